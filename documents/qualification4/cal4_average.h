#pragma once
// The exam average of the level-4 qualification certificate ("media"): the
// mean of the first two tests' marks, cut (not rounded) to the hundredth.
// The third mark never counts, and neither the class's exam route nor the
// "Nota" switches change it.
//
// Computed on whole hundredths of the marks (9,55 counts 955 however the
// stored double falls), so the mean of 9,57 and 8,33 is exactly 8,95 and
// that of 10 and 9,99 is 9,99.

#include <QString>
#include <optional>

namespace vel::data {
class DataSet;
}

namespace vel::qualification {

// The mean of the two marks in hundredths, cut towards minus infinity; an
// empty mark counts 0.
qint64 cal4AverageHundredths(std::optional<double> mark1, std::optional<double> mark2);

// The value "media" takes: the hundredths above, as a number.
double CalculMedieCal4(std::optional<double> mark1, std::optional<double> mark2);

// The row's "media" written from its "nota proba1" and "nota proba2"; the
// row must be in edit.
void writeCal4Average(data::DataSet& row);

}  // namespace vel::qualification
