// The level-3 exam average on whole hundredths: which tests count (the
// switches of the settings and the row's test ticks), each mark cut to its
// hundredth from the decimal it stands for, the mean neither rounded nor cut
// until it is shown. The last column is what the floating computation that
// cut each binary product showed, where it differs: a cent low.

#include <gtest/gtest.h>

#include <cmath>

#include "documents/qualification/cal3_average.h"

namespace vel::test {

using qualification::markHundredths;
using qualification::QualificationMarks;

namespace {

// The floating computation: each binary product cut, the sum and the mean
// in single precision, shown with two decimals.
QString floatingShown(const QualificationMarks& m)
{
    float s = 0, n = 0;
    const bool counts[] = {m.switches[0], m.test2 && m.switches[1], m.test3 && m.switches[2]};
    for (int i = 0; i < 3; ++i)
        if (counts[i]) {
            s = float(double(s) + std::floor(m.marks[size_t(i)].value_or(0) * 100.0));
            n = n + 1;
        }
    if (n != 0) s = s / n;
    return QString::number(double(s) * 0.01, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

TEST(Cal3Average, FollowsTheSwitchesAndTicksOnExactHundredths)
{
    struct Case {
        std::optional<double> m1, m2, m3;
        bool test2, test3;
        bool s1, s2, s3;
        qint64 sum;
        int counted;
        const char* shown;
        const char* binaryShown;  // nullptr: the same
    };
    const std::optional<double> none;
    const Case cases[] = {
        // Every test counted: 2915 / 3 hundredths.
        {9.50, 9.75, 9.90, true, true, true, true, true, 2915, 3, "9,72", nullptr},
        // Nothing counted: 0.
        {9.50, 9.75, 9.90, true, true, false, false, false, 0, 0, "0,00", nullptr},
        // Test 1 alone, a third decimal cut.
        {9.576, 8.0, 7.0, false, false, true, true, true, 957, 1, "9,57", nullptr},
        // Marks whose binary product falls just below their hundredths.
        {8.29, none, none, false, false, true, false, false, 829, 1, "8,29", "8,28"},
        {1.15, none, none, false, false, true, false, false, 115, 1, "1,15", "1,14"},
        {9.20, none, none, false, false, true, false, false, 920, 1, "9,20", "9,19"},
        {8.29, 9.29, 4.35, true, true, true, true, true, 2193, 3, "7,31", "7,30"},
        {8.20, 8.70, none, true, false, true, true, true, 1690, 2, "8,45", "8,44"},
        {4.10, 5.10, none, true, false, true, true, false, 920, 2, "4,60", "4,59"},
        // Half a hundredth after the division is shown up.
        {9.15, 9.20, none, true, false, true, true, false, 1835, 2, "9,18", "9,17"},
        // Test 2 needs both its tick and its switch; an empty mark counts 0.
        {9.50, 7.00, none, false, true, true, true, true, 950, 2, "4,75", nullptr},
        {9.50, 7.00, 6.00, true, false, true, false, true, 950, 1, "9,50", nullptr},
        {none, 8.00, none, true, false, true, true, false, 800, 2, "4,00", nullptr},
        // Test 1 off counts the others only.
        {2.00, 8.00, 9.00, true, true, false, true, true, 1700, 2, "8,50", nullptr},
        {10.0, 10.0, 10.0, true, true, true, true, true, 3000, 3, "10,00", nullptr},
    };
    for (const Case& c : cases) {
        QualificationMarks m;
        m.marks = {c.m1, c.m2, c.m3};
        m.test2 = c.test2;
        m.test3 = c.test3;
        m.switches = {c.s1, c.s2, c.s3};
        const auto a = qualification::CalculMedieCal3(m);
        const std::string where = c.shown + std::string(" of ") + std::to_string(c.m1.value_or(-1));
        EXPECT_EQ(a.sum, c.sum) << where;
        EXPECT_EQ(a.counted, c.counted) << where;
        EXPECT_EQ(a.shown(), QString::fromLatin1(c.shown)) << where;
        EXPECT_DOUBLE_EQ(a.media(), c.counted ? double(c.sum) / (100.0 * c.counted) : 0.0) << where;
        // The case is one where cutting the binary product loses a cent, or not.
        EXPECT_EQ(floatingShown(m), QString::fromLatin1(c.binaryShown ? c.binaryShown : c.shown)) << where;
    }
}

TEST(Cal3Average, AMarksHundredthsAreThoseOfItsDecimal)
{
    const std::pair<double, qint64> cases[] = {
        {8.29, 829}, {9.29, 929}, {4.35, 435}, {0.29, 29}, {9.576, 957}, {9.999, 999},
        {10, 1000},  {0, 0},      {5.1, 510},  {7.0, 700}, {1e-9, 0},     {-0.5, -50},
    };
    for (const auto& [v, h] : cases) EXPECT_EQ(markHundredths(v), h) << v;
    EXPECT_EQ(markHundredths(std::nan("")), 0);
}

}  // namespace vel::test
