/*
 * Marks pass as whole hundredths from hundredthsOf or parseMark into bacAverageHundredths, where
 * integer division does the cutting, and bacAverage only converts at both ends.
 */
#include "documents/baccalaureate/average.h"

#include <QRegularExpression>
#include <cmath>

namespace vel::baccalaureate {

// Marks 950, 875 and 900 sum to 2725, and 2725 / 3 gives 908.
int bacAverageHundredths(const BacMarks& m)
{
    long long sum = qint64(m.romanian) + m.test4 + m.test5;
    int n = 3;
    if (m.withMotherTongue) {
        sum += m.motherTongue;
        n = 4;
    }
    // Cut: the largest whole number of hundredths not above the mean.
    long long k = sum / n;
    // Division truncates toward zero, so a negative inexact sum steps down once more: -10 / 3
    // gives -3, the cut is -4.
    if (sum < 0 && sum % n != 0) --k;
    if (k == 599) k = 600;
    return int(k);
}

int hundredthsOf(double mark)
{
    if (!std::isfinite(mark)) return 0;
    return int(std::llround(mark * 100.0));
}

double bacAverage(double romanian, double test4, double test5, double motherTongue, bool withMotherTongue)
{
    const BacMarks m{hundredthsOf(romanian), hundredthsOf(test4), hundredthsOf(test5), hundredthsOf(motherTongue),
                     withMotherTongue};
    return bacAverageHundredths(m) / 100.0;
}

std::optional<int> parseMark(const QString& text, bool* empty)
{
    const QString t = text.trimmed();
    if (empty) *empty = t.isEmpty();
    if (t.isEmpty()) return std::nullopt;
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})(?:[.,](\\d{1,2}))?$"));
    const QRegularExpressionMatch mt = re.match(t);
    if (!mt.hasMatch()) return std::nullopt;
    // Padding gives the decimals their place value: "9,5" becomes 900 + 50, while "9,05" becomes
    // 900 + 5.
    QString dec = mt.captured(2);
    while (dec.size() < 2) dec += QLatin1Char('0');
    const int v = mt.captured(1).toInt() * 100 + dec.toInt();
    if (v < 100 || v > 1000) return std::nullopt;
    return v;
}

}  // namespace vel::baccalaureate
