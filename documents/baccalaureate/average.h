#pragma once
// The baccalaureate exam average ("Media bac"): the mean of the written
// tests — Romanian, the track's compulsory test, the chosen test and, when
// the student takes it, the mother tongue — in whole hundredths, cut, never
// rounded up; a computed 5,99 counts as 6,00.
//
// Computed exactly on integer hundredths. A mark is taken to the nearest
// hundredth first: the form shows and stores marks with two decimals.

#include <QString>
#include <optional>

namespace vel::baccalaureate {

struct BacMarks {
    // In hundredths of a mark (9,50 is 950); an empty mark is 0.
    int romanian = 0;
    int test4 = 0;
    int test5 = 0;
    int motherTongue = 0;
    bool withMotherTongue = false;
};

// The average in hundredths.
int bacAverageHundredths(const BacMarks& m);

// A stored mark (a floating field) to the nearest hundredth.
int hundredthsOf(double mark);

// The average of stored marks, as the value "Media bac" takes.
double bacAverage(double romanian, double test4, double test5, double motherTongue, bool withMotherTongue);

// A mark as typed or read from a workbook: empty (no value), or a number from
// 1 to 10 with at most two decimals, decimal comma or point. nullopt for
// anything else; *empty tells the empty text.
std::optional<int> parseMark(const QString& text, bool* empty = nullptr);

}  // namespace vel::baccalaureate
