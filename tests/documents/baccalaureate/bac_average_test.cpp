// The baccalaureate average: whole hundredths, cut, 5,99 counted as 6,00, and
// the mother tongue counted only when the student takes it.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "documents/baccalaureate/average.h"

namespace vel::test {

using baccalaureate::bacAverage;
using baccalaureate::parseMark;

TEST(BacAverage, TheCasesOfTheExam)
{
    struct Case {
        double rom, p4, p5, mother;
        bool withMother;
        double expected;
    };
    const Case cases[] = {
        {9.50, 8.00, 6.00, 0, false, 7.83},   // 2350 / 3 = 783,33
        {6.00, 6.00, 5.97, 0, false, 6.00},   // 1797 / 3 = 599 -> 600
        {6.00, 6.00, 5.99, 0, false, 6.00},   // 599,67 cut to 599 -> 600
        {6.00, 6.00, 6.00, 0, false, 6.00},
        {6.00, 6.00, 5.94, 0, false, 5.98},   // only 5,99 is lifted
        {10, 10, 9.99, 0, false, 9.99},       // 999,67 is cut, not rounded up
        {9, 8, 7, 10, true, 8.50},            // 3400 / 4
        {9, 8, 7, 10, false, 8.00},           // the mother-tongue mark left out without the flag
        {8.95, 8.95, 8.95, 0, false, 8.95},   // not 8,94
        {9.95, 9.95, 9.95, 9.95, true, 9.95},
        {0, 0, 0, 0, false, 0.00},            // every mark empty
        {5.99, 5.99, 5.99, 5.99, true, 6.00},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(bacAverage(c.rom, c.p4, c.p5, c.mother, c.withMother), c.expected)
            << c.rom << " " << c.p4 << " " << c.p5 << " " << c.mother << " " << c.withMother;
}

// The program this one replaces summed the marks x 100 in single precision.
// For marks with two decimals the exact average and that one agree; a sample
// over the whole range of marks keeps it so.
TEST(BacAverage, AgreesWithTheSinglePrecisionSumForMarksOfTwoDecimals)
{
    auto single = [](const double* marks, int n) {
        float s = 0;
        for (int i = 0; i < n; ++i) s = float((long double)s + (long double)marks[i] * 100.0L);
        const float q = float(s / float(n));
        int k = int(std::floor(q));
        if (k == 599) k = 600;
        return k;
    };
    std::mt19937 gen(2026);
    std::uniform_int_distribution<int> mark(100, 1000);
    int differences = 0;
    for (int i = 0; i < 200000; ++i) {
        const double m[4] = {mark(gen) / 100.0, mark(gen) / 100.0, mark(gen) / 100.0, mark(gen) / 100.0};
        const bool mother = i % 2;
        const int exact = int(std::llround(bacAverage(m[0], m[1], m[2], m[3], mother) * 100));
        if (exact != single(m, mother ? 4 : 3)) ++differences;
    }
    EXPECT_EQ(differences, 0);
}

TEST(BacAverage, MarksAsTypedOrRead)
{
    struct Case {
        const char* text;
        int hundredths;  // -1: refused
        bool empty;
    };
    const Case cases[] = {
        {"9.50", 950, false}, {"9,50", 950, false}, {"10", 1000, false}, {"1", 100, false},  {" 7,5 ", 750, false},
        {"", -1, true},       {"  ", -1, true},     {"0", -1, false},    {"10,01", -1, false}, {"11", -1, false},
        {"9.555", -1, false}, {"abc", -1, false},   {"-5", -1, false},   {"9.5.0", -1, false},
    };
    for (const Case& c : cases) {
        bool empty = false;
        const std::optional<int> v = parseMark(QString::fromUtf8(c.text), &empty);
        EXPECT_EQ(v.value_or(-1), c.hundredths) << c.text;
        EXPECT_EQ(empty, c.empty) << c.text;
    }
}

}  // namespace vel::test
