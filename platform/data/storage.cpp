/*
 * Converts values between what callers hold and what the database keeps, and writes or reads their
 * text form. toStored is the centre: it picks the conversion by the field's type, hands whole
 * numbers to toInteger and text to parseNumber or parseDateTimeText, and reports refusals through
 * badValue as DataError. A cursor runs new-row defaults and searched values through it, so both
 * compare equal to stored data. The functions keep no state between calls.
 */
#include "storage.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "errors.h"

namespace vel::data {

QString sqlLiteral(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QString::number(v.toLongLong());
    // Seventeen significant digits are enough for a double to be read back as the same value.
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 17);
    default: {
        QString s = v.toString();
        // Doubling the inner quotes keeps the text one literal: d'or becomes 'd''or'.
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

QString formatNumber(double v)
{
    if (std::isnan(v) || std::isinf(v)) return QString();
    // Fifteen digits hide binary noise, so 0.1 + 0.2 gives "0,3". Very large or small values come
    // out with an exponent and are written again with six fixed decimals: 0.00001 gives
    // "0,000010".
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) s = QString::number(v, 'f', 6);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString formatWithPattern(double v, const QString& pattern)
{
    if (pattern.isEmpty()) return formatNumber(v);
    const int dot = pattern.indexOf(QLatin1Char('.'));
    int decimals = 0;
    // "0" and "#" count alike here, so "0.##" pads with zeros just as "0.00" does.
    if (dot >= 0)
        for (int i = dot + 1; i < pattern.size() && (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#')); ++i)
            ++decimals;
    const bool thousands = pattern.left(dot < 0 ? pattern.size() : dot).contains(QLatin1Char(','));
    QString s = QString::number(std::fabs(v), 'f', decimals);
    QString intPart = s.section(QLatin1Char('.'), 0, 0);
    const QString frac = s.section(QLatin1Char('.'), 1, 1);
    // Goes from the right so that earlier insertions do not shift the next position: "1234567"
    // becomes "1234.567", then "1.234.567".
    if (thousands)
        for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char('.'));
    QString out = intPart;
    if (decimals) out += QLatin1Char(',') + frac;
    // The sign depends on the rounded text: -0.004 under "0.00" shows "0,00", not "-0,00".
    if (v < 0 && (s.toDouble() != 0.0)) out.prepend(QLatin1Char('-'));
    return out;
}

bool parseNumber(const QString& text, double* out)
{
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // Both marks mean the decimal point, never thousands: "1.234" is read as 1.234, and "1.234,5"
    // is refused because it ends up with two points. On failure *out is left untouched.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok && out) *out = d;
    return ok;
}

QString dateTimeToStored(const QDateTime& dt)
{
    if (!dt.isValid()) return QString();
    // Fixed width, largest unit first, so that sorting the text sorts the dates. Fractions of a
    // second are dropped.
    return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QDateTime dateTimeFromStored(const QString& s)
{
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Accepts other ISO forms too, such as a date without a time.
    if (!dt.isValid()) dt = QDateTime::fromString(s, Qt::ISODate);
    return dt;
}

QDateTime parseDateTimeText(const QString& text, bool* ok)
{
    const QString s = text.trimmed();
    static const char* formats[] = {"d.M.yyyy H:m:s", "d.M.yyyy H:m", "d.M.yyyy", "yyyy-MM-ddTHH:mm:ss",
                                    "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"};
    for (const char* f : formats) {
        QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(s, QString::fromLatin1(f));
            if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
        }
        if (dt.isValid()) {
            if (ok) *ok = true;
            return dt;
        }
    }
    if (ok) *ok = false;
    return {};
}

QString formatDateTime(const QDateTime& dt)
{
    if (!dt.isValid()) return QString();
    // Midnight shows as a date alone; parseDateTimeText reads that back as midnight, so nothing is
    // lost.
    if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("dd.MM.yyyy"));
    return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

namespace {

[[noreturn]] void badValue(const FieldDef& f, const QString& text)
{
    // The two-argument arg() fills both places in one pass, so a "%2" typed by the user is not
    // replaced by the field's name.
    throw DataError(QStringLiteral("„%1” nu este o valoare validă pentru câmpul „%2”.").arg(text, f.name));
}

qint64 toInteger(const FieldDef& f, const QVariant& v)
{
    qint64 n = 0;
    switch (v.typeId()) {
    case QMetaType::Bool: n = v.toBool() ? 1 : 0; break;
    case QMetaType::Double:
    // A double is rounded, halves away from zero (2.5 gives 3), whereas the text "2,5" is refused
    // below and "2,0" passes as 2.
    case QMetaType::Float: n = qint64(std::llround(v.toDouble())); break;
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        bool ok = false;
        n = t.toLongLong(&ok);
        if (!ok) {
            double d;
            if (!parseNumber(t, &d) || d != std::floor(d)) badValue(f, v.toString());
            n = qint64(d);
        }
        break;
    }
    default: {
        bool ok = false;
        n = v.toLongLong(&ok);
        if (!ok) badValue(f, v.toString());
    }
    }
    qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    if (f.type == FieldType::Smallint) lo = -32768, hi = 32767;
    if (f.type == FieldType::Word) lo = 0, hi = 65535;
    // Must come before the range check: any non-zero number counts as true, however large.
    if (f.type == FieldType::Boolean) return n != 0 ? 1 : 0;
    if (n < lo || n > hi)
        throw DataError(QStringLiteral("Valoarea %1 este în afara domeniului câmpului „%2” (%3 … %4).")
                            .arg(n).arg(f.name).arg(lo).arg(hi));
    return n;
}

}  // namespace

QVariant toStored(const FieldDef& f, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (f.type) {
    case FieldType::String:
    case FieldType::Memo: {
        QString s;
        if (v.typeId() == QMetaType::Double) s = formatNumber(v.toDouble());
        else if (v.typeId() == QMetaType::QDateTime) s = formatDateTime(v.toDateTime());
        else s = v.toString();
        // The width counts UTF-16 units, not bytes; a size of zero means no limit, and a Memo is
        // not cut.
        if (f.type == FieldType::String && f.size > 0 && s.size() > f.size) s.truncate(f.size);
        if (s.isEmpty()) return QVariant();
        return s;
    }
    case FieldType::Boolean:
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return QVariant();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") ||
                t.compare(QLatin1String("da"), Qt::CaseInsensitive) == 0)
                return qint64(1);
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0") ||
                t.compare(QLatin1String("nu"), Qt::CaseInsensitive) == 0)
                return qint64(0);
            // Text must be one of the words above: "2" is refused, though the number 2 is stored
            // as 1.
            badValue(f, t);
        }
        return qint64(toInteger(f, v));
    case FieldType::AutoInc:
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return QVariant();
        // The qint64 matters: Table::rowsReadAhead accepts a range value only as LongLong.
        return qint64(toInteger(f, v));
    case FieldType::Float:
    case FieldType::Currency: {
        double d = 0;
        if (v.typeId() == QMetaType::QString) {
            if (v.toString().trimmed().isEmpty()) return QVariant();
            if (!parseNumber(v.toString(), &d)) badValue(f, v.toString());
        } else if (v.typeId() == QMetaType::Bool) {
            d = v.toBool() ? 1 : 0;
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok) badValue(f, v.toString());
        }
        // Rounds to four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346.
        if (f.type == FieldType::Currency) d = double(std::llround(d * 10000.0)) / 10000.0;
        return d;
    }
    case FieldType::DateTime: {
        if (v.typeId() == QMetaType::QDateTime) return dateTimeToStored(v.toDateTime());
        if (v.typeId() == QMetaType::QDate) return dateTimeToStored(QDateTime(v.toDate(), QTime(0, 0)));
        const QString t = v.toString();
        if (t.trimmed().isEmpty()) return QVariant();
        bool ok = false;
        const QDateTime dt = parseDateTimeText(t, &ok);
        if (!ok) badValue(f, t);
        return dateTimeToStored(dt);
    }
    case FieldType::Graphic: {
        const QByteArray b = v.toByteArray();
        if (b.isEmpty()) return QVariant();
        return b;
    }
    }
    return QVariant();
}

}  // namespace vel::data
