#pragma once
// What the sides of the level-4 certificate and its attestations read alike:
// their designs, the class's route and the marks in words.

#include <QString>
#include <optional>

#include "platform/report/layout.h"
#include "printing/text_helpers.h"

namespace vel::data {
class DataSet;
}
namespace vel::printing {
class MissingFields;
}

namespace vel::qualification {

// The design of a side, from the program's resources.
report::Layout cal4Layout(const QString& name);

// The route of the class's exam ("tip_cal4"): "tehno" is the technological
// one (tests by points), "voca" the vocational one (tests by marks); any
// other value, or none, is no route. Case and surrounding blanks do not count.
enum class Cal4Route { None, Technological, Vocational };
Cal4Route cal4Route(data::DataSet& classes);

// A mark or average of a row to the hundredth; nothing when the field holds
// no value or the cursor has no row.
std::optional<printing::Mark> cal4Mark(data::DataSet& row, const char* field);

// A mark in words as the level prints it: two decimals, "10 (zece)" for what
// rounds to ten, else "7,25 (şapte 25%)" with an ordinary blank. A mark that
// holds no value is 0.
QString cal4MarkText(const std::optional<printing::Mark>& mark);
// The exam's result with its average: the result alone without an average,
// the average in words alone without a result, else "result / average".
QString cal4ResultWithAverage(const QString& result, const std::optional<printing::Mark>& average);

// The vocational tests' marks, and with `average` the average, that a page
// prints in words and the row leaves unset, named among the missing data
// ("NOTA PROBA 1", "NOTA PROBA 2", "MEDIA"): unset, each would print as 0.
void requireCal4Marks(printing::MissingFields& list, data::DataSet& row, bool average);

}  // namespace vel::qualification
