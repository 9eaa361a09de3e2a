#pragma once
// How field values are stored and converted: the one place that knows that a
// text is kept as UTF-8 cut to its width, an empty text as NULL, a boolean as
// 0/1, a date as ISO text, money rounded to four decimals.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "tabledef.h"

namespace vel::data {

QString sqlLiteral(const QVariant& v);

// Converts any value to the stored form of a field; throws DataError for a
// value the field cannot hold (text that is no number, a number out of range).
QVariant toStored(const FieldDef& f, const QVariant& v);

// Decimal comma whatever the locale: 9.5 -> "9,5".
QString formatNumber(double v);
// A display format of the "0.00", "#,##0.00", "0.0" family; thousands with ".".
QString formatWithPattern(double v, const QString& pattern);
// Accepts "9,5", "9.5", " 10 "; false for anything else.
bool parseNumber(const QString& text, double* out);

QString dateTimeToStored(const QDateTime& dt);
QDateTime dateTimeFromStored(const QString& s);
// dd.mm.yyyy (with or without the time), or ISO.
QDateTime parseDateTimeText(const QString& s, bool* ok);
QString formatDateTime(const QDateTime& dt);

}  // namespace vel::data
