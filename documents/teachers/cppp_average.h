#pragma once
// The exam average of the psycho-pedagogical training certificate: the mean
// of its four test marks cut (not rounded) to the hundredth, an empty mark
// counting as 0 and the sum still divided by four. A mean of 5,99 is raised
// to 6,00, the first passing average. Computed in whole hundredths, so that
// four equal marks always give that mark.

#include <array>
#include <optional>

#include "printing/text_helpers.h"

namespace vel::teachers {

// The four marks in test order; nothing for an empty one.
printing::Mark MediaCppp(const std::array<std::optional<printing::Mark>, 4>& marks);

}  // namespace vel::teachers

namespace vel::data {
class DataSet;
}

namespace vel::teachers {

// The average of a "cppp" row written into its "media" from its "nota
// proba1" to "nota proba4" (the row is being edited).
void setRowAverage(data::DataSet& row);

}  // namespace vel::teachers
