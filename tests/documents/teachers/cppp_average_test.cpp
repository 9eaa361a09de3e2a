// The psycho-pedagogical certificate's exam average: the mean of the four
// marks cut to the hundredth, an empty mark counting as 0, 5,99 raised to
// 6,00; exact in hundredths where doubles lose one.

#include <gtest/gtest.h>

#include "documents/teachers/cppp_average.h"

namespace vel::test {

using printing::Mark;
using teachers::MediaCppp;

TEST(CpppAverage, MeanOfTheFourMarksCutToTheHundredth)
{
    constexpr int kEmpty = -1;
    struct Case {
        int marks[4];  // hundredths
        int average;
        const char* why;
    } cases[] = {
        {{950, 950, 1000, 900}, 950, "an exact mean"},
        {{700, 800, 900, 999}, 849, "8,4975 cut, not rounded"},
        {{596, 600, 600, 600}, 600, "5,99 raised to 6,00"},
        {{599, 599, 599, 599}, 600, "four marks of 5,99 pass"},
        {{598, 600, 600, 600}, 600, "5,995 cut to 5,99, then raised"},
        {{595, 600, 600, 600}, 598, "5,9875 is no 5,99"},
        {{594, 600, 600, 600}, 598, "5,985"},
        {{1000, 1000, 1000, 1000}, 1000, "four tens"},
        // Doubles make 8,29 x 100 a little less than 829 and give 8,28.
        {{829, 829, 829, 829}, 829, "four equal marks give that mark"},
        {{995, 995, 995, 995}, 995, "9,95 stays 9,95"},
        {{900, 900, 900, kEmpty}, 675, "an empty fourth mark counts 0, still over four"},
        {{kEmpty, kEmpty, kEmpty, kEmpty}, 0, "nothing entered"},
        {{0, 0, 0, 1}, 0, "a quarter of a hundredth"},
        {{600, 600, 600, 596}, 600, "the raised value by any test"},
        {{600, 600, 600, 600}, 600, "6,00 stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::array<std::optional<Mark>, 4> marks;
        for (int k = 0; k < 4; ++k)
            if (c.marks[k] != kEmpty) marks[size_t(k)] = Mark::fromHundredths(c.marks[k]);
        EXPECT_EQ(MediaCppp(marks).hundredths(), c.average);
    }
}

}  // namespace vel::test
