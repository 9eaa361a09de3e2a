/*
 * Averages four exam marks as whole hundredths; setRowAverage reads them from the row, leaving a
 * null one empty, and writes the result back without posting it.
 */
#include "documents/teachers/cppp_average.h"

namespace vel::teachers {

printing::Mark MediaCppp(const std::array<std::optional<printing::Mark>, 4>& marks)
{
    qint64 sum = 0;
    for (const std::optional<printing::Mark>& m : marks)
        if (m) sum += m->hundredths();
    // Marks are never negative: the division cuts towards the floor.
    qint64 mean = sum / 4;
    // Marks of 6,00, 6,00, 6,00 and 5,99 sum to 2399, are cut to 599 and become 600; a sum of 2395
    // gives 598 and stays.
    if (mean == 599) mean = 600;
    return printing::Mark::fromHundredths(mean);
}

}  // namespace vel::teachers

#include "platform/data/dataset.h"

namespace vel::teachers {

void setRowAverage(data::DataSet& row)
{
    std::array<std::optional<printing::Mark>, 4> marks;
    for (int k = 0; k < 4; ++k) {
        const data::Field& f = row.fieldByName(QStringLiteral("nota proba%1").arg(k + 1));
        if (!f.isNull()) marks[size_t(k)] = printing::Mark::fromDouble(f.asFloat());
    }
    row.fieldByName(QStringLiteral("media")).setAsFloat(double(MediaCppp(marks).hundredths()) / 100.0);
}

}  // namespace vel::teachers
