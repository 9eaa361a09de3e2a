// The memory touched ahead of the main thread: the code mappings picked from
// the process's map, and a heap block that the next allocations come from
// and whose contents the touching leaves as they are.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/os/touch_ahead.h"

namespace vel::test {

TEST(TouchAhead, CodeRangesAreTheExecutableMappingsOfTheProgramAndTheNamedLibraries)
{
    const std::string maps =
        "55d0c0a00000-55d0c0bda000 r--p 00000000 fe:01 1234   /opt/velmora/velmora\n"
        "55d0c0bda000-55d0c10a7000 r-xp 001da000 fe:01 1234   /opt/velmora/velmora\n"
        "55d0c2000000-55d0c2400000 rw-p 00000000 00:00 0      [heap]\n"
        "7f10a0000000-7f10a0100000 r--p 00000000 fe:01 77     /usr/lib/x86_64-linux-gnu/libQt6Gui.so.6.4.2\n"
        "7f10a0100000-7f10a0600000 r-xp 00100000 fe:01 77     /usr/lib/x86_64-linux-gnu/libQt6Gui.so.6.4.2\n"
        "7f10a0700000-7f10a0800000 r-xp 00000000 fe:01 78     /usr/lib/x86_64-linux-gnu/libQt6GuiExtra.so.6\n"
        "7f10a0900000-7f10a0a00000 r-xp 00000000 fe:01 79     /usr/lib/x86_64-linux-gnu/libQt6Core.so.6.4.2\n"
        "7f10a0b00000-7f10a0b10000 rwxp 00000000 00:00 0 \n"
        "7f10a0c00000-7f10a0c80000 r-xp 00000000 fe:01 80     /home/a b/libharfbuzz.so.0\n"
        "7ffc00000000-7ffc00001000 r-xp 00000000 00:00 0      [vdso]\n"
        "broken line\n"
        "7f10a0d00000-7f10a0c00000 r-xp 00000000 fe:01 81     /usr/lib/libfreetype.so.6";
    const std::vector<os::AddressRange> want{{0x55d0c0bda000, 0x55d0c10a7000},
                                             {0x7f10a0100000, 0x7f10a0600000},
                                             {0x7f10a0c00000, 0x7f10a0c80000}};
    EXPECT_EQ(os::codeRanges(maps, "/opt/velmora/velmora", {"libQt6Gui", "libharfbuzz", "libfreetype"}), want);
    EXPECT_TRUE(os::codeRanges(maps, "", {}).empty());
}

TEST(TouchAhead, TheNextAllocationsComeFromTheTouchedBlockAndKeepWhatIsWritten)
{
    os::TouchAhead touched(4 << 20, {"libc"});
    const os::AddressRange heap = touched.heap();
    // The system allocator's heap is prepared; another allocator is left alone.
    ASSERT_FALSE(heap.empty());
    EXPECT_GE(heap.end - heap.begin, std::uintptr_t(3) << 20);
    // Written while the thread may be reading the same pages.
    std::vector<char*> blocks;
    for (int i = 0; i < 2000; ++i) {
        auto* p = static_cast<char*>(std::malloc(size_t(16 + i % 300)));
        std::memset(p, char(i), size_t(16 + i % 300));
        blocks.push_back(p);
    }
    touched.wait();
    int inside = 0;
    for (int i = 0; i < int(blocks.size()); ++i) {
        inside += heap.contains(blocks[size_t(i)]);
        for (size_t k = 0; k < size_t(16 + i % 300); ++k) ASSERT_EQ(blocks[size_t(i)][k], char(i));
        std::free(blocks[size_t(i)]);
    }
    EXPECT_GT(inside, 1800);
}

TEST(TouchAhead, EndsAtOnceWhenItGoesBeforeItIsDone)
{
    for (int i = 0; i < 3; ++i) os::TouchAhead touched(8 << 20, {"libc", "libstdc++", "libQt6Core"});
    // The heap is usable as before.
    void* p = std::malloc(1 << 20);
    ASSERT_NE(p, nullptr);
    std::free(p);
}

}  // namespace vel::test
