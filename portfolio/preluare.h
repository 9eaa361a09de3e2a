#pragma once
// What the portfolio takes from the school-year databases: the study period
// a chapter row is written with.

#include <QString>

namespace vel::port {

// The period of `count` school years that ends with the school year named
// like "2019-20": "2016-2020" for four. Worked out from the four-digit first
// year, so a long period reaching into the previous century is still right;
// a count below 1 gives no period (empty). A name that is not a school
// year's ("2019-20", the second year following the first) throws
// data::DataError.
QString PerioadaStudii(const QString& anScolar, int count);

}  // namespace vel::port
