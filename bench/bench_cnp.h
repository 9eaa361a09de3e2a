// A valid personal code of its own for each student of a benchmark's school
// (an import turns away what is no code): born in 20`year`, in `county`, the
// control digit computed.

#pragma once

#include <QString>

#include "datamodel/cnp.h"

namespace vel::bench {

inline QString studentCnp(int i, int year = 10, int county = 40)
{
    const QString first12 = QStringLiteral("%1%2%3%4%5%6")
                                .arg(i % 2 ? 6 : 5)
                                .arg(year, 2, 10, QLatin1Char('0'))
                                .arg(1 + i / (999 * 28) % 12, 2, 10, QLatin1Char('0'))
                                .arg(1 + i / 999 % 28, 2, 10, QLatin1Char('0'))
                                .arg(county, 2, 10, QLatin1Char('0'))
                                .arg(1 + i % 999, 3, 10, QLatin1Char('0'));
    return first12 + QString::number(model::checkCnp(first12 + QLatin1Char('0')).expectedControl);
}

}  // namespace vel::bench
