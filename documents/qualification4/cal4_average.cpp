/*
 * Computes the exam average in whole hundredths, turns it into a number and stores it in the row,
 * where a missing or null mark enters as 0.
 */
#include "documents/qualification4/cal4_average.h"

#include "documents/qualification/cal3_average.h"
#include "platform/data/dataset.h"

namespace vel::qualification {

qint64 cal4AverageHundredths(std::optional<double> mark1, std::optional<double> mark2)
{
    // Each mark is brought to hundredths before adding: 9,57 and 8,34 give 957 + 834 = 1791, and
    // half of that is cut to 895.
    const qint64 sum = markHundredths(mark1.value_or(0)) + markHundredths(mark2.value_or(0));
    // Half the sum, cut downwards: an odd sum loses its half hundredth.
    return sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
}

double CalculMedieCal4(std::optional<double> mark1, std::optional<double> mark2)
{
    return double(cal4AverageHundredths(mark1, mark2)) / 100.0;
}

void writeCal4Average(data::DataSet& row)
{
    auto mark = [&row](const char* name) -> std::optional<double> {
        const data::Field* f = row.findField(QString::fromLatin1(name));
        if (!f || f->isNull()) return std::nullopt;
        return f->asFloat();
    };
    row.fieldByName(QStringLiteral("media")).setAsFloat(CalculMedieCal4(mark("nota proba1"), mark("nota proba2")));
}

}  // namespace vel::qualification
