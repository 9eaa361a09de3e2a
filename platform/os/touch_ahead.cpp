#include "touch_ahead.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace vel::os {

namespace {

constexpr std::uintptr_t kPage = 4096;
// The stop is looked at after every block of this many bytes.
constexpr std::uintptr_t kBlock = 64 * kPage;
// What the heap block leaves of the size asked for: the large block that
// prepares the heap must be larger than the one kept.
constexpr std::size_t kSlack = 16 * kPage;
// The block held above it.
constexpr std::size_t kFence = 64 * kPage;

std::string_view field(std::string_view& line)
{
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find(' '), line.size());
    const std::string_view f = line.substr(0, end);
    line.remove_prefix(end);
    return f;
}

bool parseHex(std::string_view s, std::uintptr_t& out)
{
    if (s.empty()) return false;
    std::uintptr_t v = 0;
    for (const char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return false;
        v = v * 16 + std::uintptr_t(d);
    }
    out = v;
    return true;
}

bool isWanted(std::string_view path, std::string_view program, const std::vector<std::string>& libraries)
{
    if (path.empty()) return false;
    if (!program.empty() && path == program) return true;
    const std::string_view name = path.substr(path.rfind('/') + 1);
    for (const std::string& lib : libraries)
        if (name.size() > lib.size() && name.substr(0, lib.size()) == lib && name[lib.size()] == '.') return true;
    return false;
}

std::string readWhole(const char* path)
{
    std::string out;
    if (FILE* f = std::fopen(path, "re")) {
        char buf[16384];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

std::string programPath()
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    return n > 0 && std::size_t(n) < sizeof buf ? std::string(buf, std::size_t(n)) : std::string();
}

}  // namespace

std::vector<AddressRange> codeRanges(std::string_view maps, std::string_view program,
                                     const std::vector<std::string>& libraries)
{
    std::vector<AddressRange> out;
    while (!maps.empty()) {
        const std::size_t eol = std::min(maps.find('\n'), maps.size());
        std::string_view line = maps.substr(0, eol);
        maps.remove_prefix(std::min(eol + 1, maps.size()));
        // start-end perms offset device inode path
        const std::string_view span = field(line);
        const std::string_view perms = field(line);
        for (int i = 0; i < 3; ++i) field(line);
        const std::size_t pathStart = line.find_first_not_of(' ');
        const std::string_view path = pathStart == std::string_view::npos ? std::string_view() : line.substr(pathStart);
        if (perms.size() < 3 || perms[2] != 'x' || !isWanted(path, program, libraries)) continue;
        const std::size_t dash = span.find('-');
        AddressRange r;
        if (dash == std::string_view::npos || !parseHex(span.substr(0, dash), r.begin) ||
            !parseHex(span.substr(dash + 1), r.end) || r.empty())
            continue;
        out.push_back(r);
    }
    return out;
}

TouchAhead::TouchAhead(std::size_t heapBytes, std::vector<std::string> libraries)
{
    prepareHeap(heapBytes);
    thread_ = std::thread([this, libs = std::move(libraries)]() mutable { run(std::move(libs)); });
}

TouchAhead::~TouchAhead()
{
    stop_.store(true, std::memory_order_relaxed);
    wait();
    std::free(fence_);
}

void TouchAhead::wait()
{
    if (thread_.joinable()) thread_.join();
}

void TouchAhead::prepareHeap(std::size_t bytes)
{
    if (bytes < 2 * (kSlack + kFence)) return;
    // A block this large is mapped on its own; freed, it has the allocator
    // serve blocks of its size from the heap from then on, as it does by
    // itself once a program frees its first large block.
    // (Through a volatile pointer: the compiler would drop the pair.)
    void* volatile large = std::malloc(bytes);
    std::free(large);
    const std::size_t size = bytes - kSlack;
    char* block = static_cast<char*>(std::malloc(size));
    if (!block) return;
    // Larger than the free blocks a program has at its start, so that it is
    // cut from the top of the heap, above the large one.
    void* fence = std::malloc(kFence);
    const auto* top = static_cast<const char*>(sbrk(0));
    const auto* f = static_cast<const char*>(fence);
    // Kept only where both lie in the heap, the fence above the block: a
    // block mapped on its own (another allocator, other settings) would go
    // back to the system when freed.
    const bool held = top != reinterpret_cast<const char*>(-1) && f && f >= block + size && f + kFence <= top;
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(kPage - 1);
    std::free(block);
    if (!held) {
        std::free(fence);
        return;
    }
    fence_ = fence;
    if (begin < end) heap_ = {begin, end};
}

void TouchAhead::run(std::vector<std::string> libraries)
{
    // Reads through a volatile pointer, so that none is left out; the main
    // thread may be writing the same heap pages meanwhile, and a read of a
    // byte there changes nothing.
    unsigned sink = 0;
    const auto touch = [&](const AddressRange& r, bool fresh) {
        for (std::uintptr_t p = r.begin; p < r.end; p += kBlock) {
            if (stop_.load(std::memory_order_relaxed)) return false;
            const std::uintptr_t e = std::min(r.end, p + kBlock);
            // A read of a fresh page maps the shared page of zeros, which the
            // first write replaces: the kernel puts the pages in place first.
            if (fresh && madvise(reinterpret_cast<void*>(p), e - p, MADV_POPULATE_WRITE) != 0) return false;
            for (std::uintptr_t q = p; q < e; q += kPage) sink += *reinterpret_cast<const volatile unsigned char*>(q);
        }
        return true;
    };
    if (!heap_.empty()) touch(heap_, true);
    // The block may go back to the system from here on, as any freed block.
    std::free(fence_);
    fence_ = nullptr;
    const std::string maps = readWhole("/proc/self/maps");
    for (const AddressRange& r : codeRanges(maps, programPath(), libraries))
        if (!touch(r, false)) break;
    static_cast<void>(sink);
}

}  // namespace vel::os
