/*
 * Converts one field of a DataSet between the dataset's stored values and the types a caller asks
 * for. Reading goes through value(), which takes the value from the dataset's buffer and has it
 * read first when it is not loaded; the typed getters then convert it, with null giving results
 * such as 0, false or an empty text. Writing goes through setValue, where toStored puts the value
 * in stored form before fieldWrite; clear() writes null directly.
 */
#include "dataset.h"

#include <QFile>

#include "storage.h"

namespace vel::data {

QVariant Field::value() const
{
    DataSet* d = ds_;
    const size_t i = size_t(index_);
    // While a fetch is pending or this field is not loaded, the row id is answered from
    // currentRowid_ without a read; other fields call readValues before the buffer is used.
    if (d->fetchPending_ || (d->partial_ && !d->loaded_[i])) {
        if (index_ == d->rowIdField_) return QVariant(qlonglong(d->currentRowid_));
        d->readValues(index_);
    }
    if (i < d->touched_.size()) d->touched_[i] = 1;
    return i < d->buffer_.size() ? d->buffer_[i] : QVariant();
}

void Field::setValue(const QVariant& v) { ds_->fieldWrite(index_, toStored(def_, v)); }

bool Field::isNull() const { return value().isNull(); }

void Field::clear() { ds_->fieldWrite(index_, QVariant()); }

QString Field::asString() const { return textOf(value()); }

QString Field::textOf(const QVariant& v) const
{
    if (v.isNull()) return QString();
    switch (def_.type) {
    case FieldType::String:
    case FieldType::Memo: return v.toString();
    case FieldType::Boolean: return v.toLongLong() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Float:
    case FieldType::Currency: return formatNumber(v.toDouble());
    case FieldType::DateTime: return formatDateTime(dateTimeFromStored(v.toString()));
    case FieldType::Graphic: return QString();
    default: return QString::number(v.toLongLong());
    }
}

void Field::setAsString(const QString& s) { setValue(s); }

qint64 Field::asInteger() const { return integerOf(value()); }

qint64 Field::integerOf(const QVariant& v) const
{
    if (v.isNull()) return 0;
    if (def_.isText()) {
        const FieldDef asInt{def_.name, FieldType::Integer, 0, {}, {}};
        const QVariant n = toStored(asInt, v);
        return n.isNull() ? 0 : n.toLongLong();
    }
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (def_.type == FieldType::Float || def_.type == FieldType::Currency) return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}

void Field::setAsInteger(qint64 v) { setValue(QVariant(v)); }

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull()) return 0.0;
    if (def_.isText()) {
        double d = 0;
        // Text that is not a number throws here, unlike in asDateTime, which answers unreadable
        // text with an invalid date.
        if (!parseNumber(v.toString(), &d))
            throw DataError(QStringLiteral("„%1” nu este un număr (câmpul „%2”).").arg(v.toString(), def_.name));
        return d;
    }
    return v.toDouble();
}

void Field::setAsFloat(double v) { setValue(QVariant(v)); }

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull()) return false;
    // Text is true only as true, 1 or da, whatever the case and outer spaces; the text 2 is false,
    // while the number 2 is true.
    if (def_.isText()) {
        const QString t = v.toString().trimmed();
        return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") ||
               t.compare(QLatin1String("da"), Qt::CaseInsensitive) == 0;
    }
    return v.toDouble() != 0.0;
}

void Field::setAsBoolean(bool v) { setValue(QVariant(v)); }

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull()) return {};
    if (def_.type == FieldType::DateTime) return dateTimeFromStored(v.toString());
    bool ok = false;
    const QDateTime dt = parseDateTimeText(v.toString(), &ok);
    return ok ? dt : QDateTime();
}

void Field::setAsDateTime(const QDateTime& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

// Empty bytes are written as null, so loading an empty file also clears the field.
void Field::setAsBytes(const QByteArray& b) { setValue(b.isEmpty() ? QVariant() : QVariant(b)); }

// Counts ten-thousandths: 12.3456 gives 123456. Rounding is needed because the binary product may
// fall just below the whole number, and a plain cast would cut it down.
qint64 Field::asCurrencyUnits() const { return qint64(std::llround(asFloat() * 10000.0)); }

QString Field::displayText() const
{
    const QVariant v = value();
    if (v.isNull()) return QString();
    if ((def_.type == FieldType::Float || def_.type == FieldType::Currency) && !def_.displayFormat.isEmpty())
        return formatWithPattern(v.toDouble(), def_.displayFormat);
    return asString();
}

void Field::loadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw DataError(QStringLiteral("Nu pot citi fişierul %1.").arg(path));
    setAsBytes(f.readAll());
}

}  // namespace vel::data
