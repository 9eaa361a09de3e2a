#include "preluare.h"

#include <QRegularExpression>

#include "platform/data/errors.h"

namespace vel::port {

QString PerioadaStudii(const QString& anScolar, int count)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{4})-([0-9]{2})")));
    const QRegularExpressionMatch m = re.match(anScolar);
    const int first = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (!m.hasMatch() || m.captured(2).toInt() != (first + 1) % 100)
        throw data::DataError(QStringLiteral("„%1” nu este numele unui an şcolar.").arg(anScolar));
    if (count < 1) return {};
    return QStringLiteral("%1-%2").arg(first - count + 1).arg(first + 1);
}

}  // namespace vel::port
