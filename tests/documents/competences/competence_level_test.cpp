// The competence result from the exam average, at every edge of every band:
// the averages are compared as the decimals their fields hold.

#include <gtest/gtest.h>

#include "documents/competences/competence_level.h"

namespace vel::test {

using competences::competenceFromAverage;
using competences::Decimal;
using competences::Member;

namespace {

// Expected text for an empty optional. It must differ from "-", which is itself a result: an
// average below 5 gives "-", one that no band covers gives this.
const char* kKeep = "<keep>";

// Returns a std::string so that EXPECT_EQ compares characters with the tables' C strings, not
// addresses.
std::string shown(const std::optional<QString>& v) { return v ? v->toStdString() : kKeep; }

}  // namespace

TEST(CompetenceLevel, TheDecimalOfAStoredAverageIsTheOneTyped)
{
    // expected is the sign of the average against the hundredths. "6.995" gives 1 against 699 and
    // -1 against 700, so the third decimal is neither cut nor rounded. Empty text and "abc" both
    // compare as 0.
    struct Case {
        const char* text;
        qint64 hundredths;
        int expected;
    } cases[] = {
        {"6,99", 699, 0}, {"6.995", 699, 1}, {"6.995", 700, -1}, {"", 0, 0},      {"-0.5", 0, -1},
        {"10", 1000, 0},  {"10.01", 1000, 1}, {"1e1", 1000, 0},  {"abc", 0, 0},  {"5.0800", 508, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decimal::parse(QString::fromUtf8(c.text)).compareHundredths(c.hundredths), c.expected) << c.text;
    // A double that is not exactly 6.995 in binary is still compared as 6.995.
    EXPECT_EQ(Decimal::of(6.995).compareHundredths(699), 1);
    EXPECT_EQ(Decimal::of(6.995).compareHundredths(700), -1);
    // 8.49 has no exact binary form either, yet it must compare equal to 849.
    EXPECT_EQ(Decimal::of(8.49).compareHundredths(849), 0);
}

TEST(CompetenceLevel, LanguageLevelsAtEveryBandEdge)
{
    // ccl1 holds for Ccl2 as well. The gaps differ by member: 5.995 is still MEDIU for the first
    // two, whose band runs from 5 to 6.99, but it falls between A1's end at 5.99 and A2's start at
    // 6.
    struct Case {
        const char* average;
        const char *ccl1, *ccl3;
    } cases[] = {
        {"", "-", kKeep},          {"0", "-", kKeep},         {"-2", "-", kKeep},
        {"4", "-", kKeep},         {"4.99", "-", kKeep},      {"5", "MEDIU", "A1"},
        {"5.5", "MEDIU", "A1"},    {"5.99", "MEDIU", "A1"},   {"5.995", "MEDIU", kKeep},
        {"6", "MEDIU", "A2"},      {"6.99", "MEDIU", "A2"},   {"6.995", kKeep, kKeep},
        {"7", "AVANSAT", "B1"},    {"8.49", "AVANSAT", "B1"}, {"8.495", kKeep, kKeep},
        {"8.5", "EXPERIMENTAT", "B2"}, {"10", "EXPERIMENTAT", "B2"}, {"10.01", kKeep, kKeep},
        {"10.5", kKeep, kKeep},
    };
    for (const Case& c : cases) {
        const Decimal a = Decimal::parse(QString::fromUtf8(c.average));
        for (Member m : {Member::Ccl1, Member::Ccl2}) {
            EXPECT_EQ(shown(competenceFromAverage(m, a).level), c.ccl1) << c.average;
            // For Ccl1 and Ccl2 the points must be an empty optional, even where the level is "-".
            EXPECT_FALSE(competenceFromAverage(m, a).points) << c.average;
        }
        EXPECT_EQ(shown(competenceFromAverage(Member::Ccl3, a).level), c.ccl3) << c.average;
    }
}

TEST(CompetenceLevel, DigitalLevelsAtEveryBandEdge)
{
    // 5.085 has a level here although the points test expects none for it: the level band runs on
    // across it, the points intervals do not.
    struct Case {
        const char *average, *level;
    } cases[] = {
        {"", "-"},          {"4.99", "-"},       {"5", "ÎNCEPĂTOR"},  {"5.99", "ÎNCEPĂTOR"}, {"5.995", kKeep},
        {"6", "MEDIU"},     {"6.99", "MEDIU"},   {"6.995", kKeep},    {"7", "AVANSAT"},      {"8.49", "AVANSAT"},
        {"8.495", kKeep},   {"8.5", "EXPERIMENTAT"}, {"10", "EXPERIMENTAT"}, {"10.01", kKeep},
        {"5.085", "ÎNCEPĂTOR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(competenceFromAverage(Member::Ccd, Decimal::parse(QString::fromUtf8(c.average))).level),
                  c.level)
            << c.average;
}

TEST(CompetenceLevel, DigitalPointsAtBothEdgesOfEveryInterval)
{
    // The last average of each interval, from 20 points on.
    const int upTo[] = {508, 517, 526, 535, 544, 553, 562, 571, 580, 589, 599, 603, 607, 611, 615, 619, 623,
                        627, 631, 635, 639, 643, 647, 650, 654, 658, 662, 666, 670, 674, 678, 682, 686, 690,
                        694, 699, 707, 715, 723, 730, 738, 746, 754, 762, 770, 777, 785, 793, 801, 809, 817,
                        824, 832, 840, 849, 855, 861, 866, 872, 878, 884, 889, 895, 901, 907, 912, 918, 924,
                        930, 936, 941, 947, 953, 959, 964, 970, 976, 982, 987, 993, 1000};
    int from = 500;
    // The 81 intervals stand for 20 to 100 points: 5.00 to 5.08 gives 20, 5.09 to 5.17 gives 21,
    // and 9.94 to 10.00 gives 100.
    for (int i = 0; i < 81; ++i) {
        const QString points = QString::number(20 + i);
        for (int h : {from, upTo[i]}) {
            // Two fixed decimals turn 508 into "5.08", so no binary remainder of the division
            // reaches the parser.
            const Decimal a = Decimal::parse(QString::number(h / 100.0, 'f', 2));
            EXPECT_EQ(shown(competenceFromAverage(Member::Ccd, a).points), points.toStdString()) << h;
            // The same average as the float field holds it.
            EXPECT_EQ(shown(competenceFromAverage(Member::Ccd, h / 100.0).points), points.toStdString()) << h;
        }
        // The next interval starts one hundredth later: after 508 comes 509.
        from = upTo[i] + 1;
    }
    // 5.085 lies after the end of one interval, 5.08, and before the start of the next, 5.09, so
    // it gets no points.
    struct Case {
        const char *average, *points;
    } cases[] = {
        {"4.99", "-"}, {"", "-"},   {"-1", "-"},   {"5.085", kKeep}, {"10.01", kKeep},
        {"6.50", "43"}, {"6.51", "44"}, {"9.93", "99"}, {"9.94", "100"}, {"10.00", "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(competenceFromAverage(Member::Ccd, Decimal::parse(QString::fromUtf8(c.average))).points),
                  c.points)
            << c.average;
}

}  // namespace vel::test
