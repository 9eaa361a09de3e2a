#pragma once
// Memory the main thread is about to use, touched beforehand on a thread of
// its own.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vel::os {

struct AddressRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool empty() const { return end <= begin; }
    bool contains(const void* p) const
    {
        const auto a = reinterpret_cast<std::uintptr_t>(p);
        return a >= begin && a < end;
    }
    bool operator==(const AddressRange&) const = default;
};

// The executable mappings that `maps` (the text of /proc/self/maps) lists
// for the file `program` and for the libraries whose file name begins with
// one of `libraries` ("libQt6Gui" takes /usr/lib/…/libQt6Gui.so.6.4.2, not
// libQt6GuiExtra.so).
std::vector<AddressRange> codeRanges(std::string_view maps, std::string_view program,
                                     const std::vector<std::string>& libraries);

// The first touch of a page costs the process a fault: a fresh heap page is
// zeroed and mapped, a code page of a library is mapped from the page cache,
// and on a virtual machine that keeps its own copy of the page tables each
// costs several microseconds more. The start of the window toolkit and of
// the first windows touches thousands of them on the main thread. This
// thread touches them first, while the main thread waits for the display:
//  - a block of `heapBytes` of the heap, left free for the main thread's next
//    allocations, which are served from it in order (a block held
//    above it keeps it from going back to the system until it is touched);
//  - then the code of the program itself and of `libraries`.
// Only reads are made (after the kernel is asked to put fresh pages in
// place), so what the main thread writes there meanwhile is left as it is.
// Made first in main, before the other threads; where the heap is not the
// system allocator's own (or the kernel cannot put pages in place), only the
// code is touched.
class TouchAhead {
public:
    TouchAhead(std::size_t heapBytes, std::vector<std::string> libraries);
    // Stops at the next block and waits for the thread.
    ~TouchAhead();
    TouchAhead(const TouchAhead&) = delete;
    TouchAhead& operator=(const TouchAhead&) = delete;

    // The heap block made ready; empty when none could be.
    AddressRange heap() const { return heap_; }
    // Waits until everything is touched.
    void wait();

private:
    void prepareHeap(std::size_t bytes);
    void run(std::vector<std::string> libraries);

    AddressRange heap_;
    void* fence_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace vel::os
