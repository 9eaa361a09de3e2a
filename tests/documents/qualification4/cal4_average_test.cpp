// The level-4 exam average: the mean of the first two marks cut to the
// hundredth, on the decimals the marks stand for.

#include <gtest/gtest.h>

#include "documents/qualification4/cal4_average.h"

namespace vel::test {

using qualification::cal4AverageHundredths;
using qualification::CalculMedieCal4;

TEST(Cal4Average, TheMeanOfTheFirstTwoMarksCutToTheHundredth)
{
    struct Case {
        std::optional<double> m1, m2;
        qint64 hundredths;
    };
    const Case cases[] = {
        {9.57, 8.33, 895},           // an even sum: exact
        {9.55, 8.30, 892},           // 892,5 cut, not rounded
        {10, 9.99, 999},             // 999,5 cut
        {5, 5, 500},
        {8.29, 9.29, 879},           // exact, where the binary products fall a cent low
        {std::nullopt, 7, 350},      // an empty mark counts 0
        {std::nullopt, std::nullopt, 0},
        {9.999, 9.999, 999},         // each mark taken to its hundredth first
        {0.01, 0, 0},                // half a hundredth is nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m1.value_or(-1) << " " << c.m2.value_or(-1));
        EXPECT_EQ(cal4AverageHundredths(c.m1, c.m2), c.hundredths);
        EXPECT_DOUBLE_EQ(CalculMedieCal4(c.m1, c.m2), double(c.hundredths) / 100.0);
    }
}

}  // namespace vel::test
