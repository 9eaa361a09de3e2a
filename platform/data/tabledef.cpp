/*
 * Compares table definitions, builds them field by field and carries their structure through JSON.
 * TableDef's look-ups and the equality tests go through sameName, so they ignore the case of
 * names, while one table of type names serves both writing and reading. TableBuilder calls append
 * to a single TableDef in the order they are made, and that order decides the field positions and
 * which field withDefault touches. FieldNameIndex::of turns a field list into hashes of positions,
 * which a later change to the list does not update.
 */
#include "tabledef.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vel::data {

namespace {
struct TypeName {
    FieldType type;
    const char* name;
};
// Both directions of the mapping read this table. A type without a row here would be written by
// toJson with an empty type name and read back as String, so a new FieldType needs its own row.
constexpr TypeName kTypeNames[] = {
    {FieldType::AutoInc, "AutoInc"}, {FieldType::String, "String"},
    {FieldType::Smallint, "Smallint"}, {FieldType::Integer, "Integer"},
    {FieldType::Word, "Word"}, {FieldType::Float, "Float"},
    {FieldType::Currency, "Currency"}, {FieldType::Boolean, "Boolean"},
    {FieldType::DateTime, "DateTime"}, {FieldType::Memo, "Memo"},
    {FieldType::Graphic, "Graphic"},
};
}  // namespace

QString fieldTypeName(FieldType t)
{
    for (const auto& tn : kTypeNames)
        if (tn.type == t) return QString::fromLatin1(tn.name);
    return {};
}

bool typeCarriesOver(FieldType from, FieldType to)
{
    auto isText = [](FieldType t) { return t == FieldType::String || t == FieldType::Memo; };
    // Equal types are settled first: otherwise Graphic to Graphic would be refused by the next
    // test.
    if (from == to) return true;
    if (from == FieldType::Graphic || to == FieldType::Graphic) return false;
    // Between different types, a date comes only from text and turns only into text: Memo to
    // DateTime gives true, Integer to DateTime false, DateTime to String true. Pairs that pass
    // these tests, such as Boolean to Float, carry over.
    if (to == FieldType::DateTime) return isText(from);
    if (from == FieldType::DateTime) return isText(to);
    return true;
}

// An unknown name gives false and leaves *out untouched, so fromJson ends up with FieldDef's
// initial type, String.
bool fieldTypeFromName(const QString& name, FieldType* out)
{
    for (const auto& tn : kTypeNames)
        if (name.compare(QLatin1String(tn.name), Qt::CaseInsensitive) == 0) {
            *out = tn.type;
            return true;
        }
    return false;
}

QString foldName(const QString& n) { return n.toCaseFolded(); }

bool sameName(const QString& a, const QString& b)
{
    // Names are mostly spelt alike: no folding then.
    return a.size() == b.size() && (a == b || foldName(a) == foldName(b));
}

// Only the name ignores case: display formats "0.00" and "0.0" make two fields different.
bool FieldDef::operator==(const FieldDef& o) const
{
    return sameName(name, o.name) && type == o.type && size == o.size &&
           displayFormat == o.displayFormat && defaultValue == o.defaultValue;
}

// Columns are compared position by position, so an index on a, b differs from one on b, a. The
// test of the sizes also keeps o.fields[i] within range in the loop.
bool IndexDef::operator==(const IndexDef& o) const
{
    if (!sameName(name, o.name) || unique != o.unique || caseInsensitive != o.caseInsensitive ||
        fields.size() != o.fields.size())
        return false;
    for (int i = 0; i < fields.size(); ++i)
        if (!sameName(fields[i], o.fields[i])) return false;
    return true;
}

int TableDef::fieldIndex(const QString& fieldName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (sameName(fields[i].name, fieldName)) return i;
    return -1;
}

// The pointer leads into the fields list, so it holds only until that list is changed or
// destroyed; null when the name is absent.
const FieldDef* TableDef::field(const QString& fieldName) const
{
    int i = fieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[i];
}

// Null when absent; the pointer is tied to the indexes list as field's is to fields.
const IndexDef* TableDef::index(const QString& indexName) const
{
    for (const auto& ix : indexes)
        if (sameName(ix.name, indexName)) return &ix;
    return nullptr;
}

// Position of the first AutoInc field, or -1 when the table has none.
int TableDef::autoIncIndex() const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].type == FieldType::AutoInc) return i;
    return -1;
}

// Order counts: the same fields in another sequence are a different structure. The tables' own
// names are not compared.
bool TableDef::sameStructure(const TableDef& o) const
{
    return fields == o.fields && indexes == o.indexes;
}

// Integers and doubles become JSON numbers. Types not listed, such as a date, go through toString
// and are therefore read back as text.
static QJsonValue variantToJson(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QJsonValue();
    switch (v.typeId()) {
    case QMetaType::Bool: return QJsonValue(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QJsonValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return QJsonValue(v.toDouble());
    default: return QJsonValue(v.toString());
    }
}

// Seed rows are not written, so they do not survive a round trip. A zero size, an empty format and
// a missing default are left out, and fromJson arrives at the same values from the absent keys.
QString TableDef::toJson() const
{
    QJsonObject root;
    root["name"] = name;
    QJsonArray fa;
    for (const auto& f : fields) {
        QJsonObject o;
        o["name"] = f.name;
        o["type"] = fieldTypeName(f.type);
        if (f.size) o["size"] = f.size;
        if (!f.displayFormat.isEmpty()) o["format"] = f.displayFormat;
        if (f.defaultValue.isValid() && !f.defaultValue.isNull()) o["default"] = variantToJson(f.defaultValue);
        fa.append(o);
    }
    root["fields"] = fa;
    QJsonArray ia;
    for (const auto& ix : indexes) {
        QJsonObject o;
        o["name"] = ix.name;
        o["fields"] = QJsonArray::fromStringList(ix.fields);
        o["unique"] = ix.unique;
        o["ci"] = ix.caseInsensitive;
        ia.append(o);
    }
    root["indexes"] = ia;
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Malformed text raises no error: the parsed document yields an empty object, and the result is a
// definition with an empty name and no fields or indexes.
TableDef TableDef::fromJson(const QString& json)
{
    // Read at every first open of a table (a settings table has hundreds of
    // fields): keys are looked up as Latin-1 views, without building a string
    // for each lookup.
    static constexpr QLatin1StringView kName("name"), kFields("fields"), kType("type"), kSize("size"),
        kFormat("format"), kDefault("default"), kIndexes("indexes"), kUnique("unique"), kCi("ci");
    TableDef d;
    const QJsonObject root = QJsonDocument::fromJson(json.toUtf8()).object();
    d.name = root.value(kName).toString();
    const QJsonArray fields = root.value(kFields).toArray();
    d.fields.reserve(fields.size());
    for (const auto& v : fields) {
        const QJsonObject o = v.toObject();
        FieldDef f;
        f.name = o.value(kName).toString();
        fieldTypeFromName(o.value(kType).toString(), &f.type);
        f.size = o.value(kSize).toInt();
        f.displayFormat = o.value(kFormat).toString();
        const QJsonValue def = o.value(kDefault);
        // An absent key leaves defaultValue invalid, which is how a field without a default is
        // represented.
        if (!def.isUndefined()) f.defaultValue = def.toVariant();
        d.fields.append(std::move(f));
    }
    for (const auto& v : root.value(kIndexes).toArray()) {
        const QJsonObject o = v.toObject();
        IndexDef ix;
        ix.name = o.value(kName).toString();
        for (const auto& fv : o.value(kFields).toArray()) ix.fields << fv.toString();
        ix.unique = o.value(kUnique).toBool();
        // A missing "ci" counts as true, the same as IndexDef's initial value; a missing "unique"
        // counts as false.
        ix.caseInsensitive = o.value(kCi).toBool(true);
        d.indexes.append(std::move(ix));
    }
    return d;
}

TableBuilder& TableBuilder::field(const QString& name, FieldType type, int size,
                                  const QString& displayFormat)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    // A size given for another type is dropped, so it cannot make two otherwise equal fields
    // differ.
    f.size = type == FieldType::String ? size : 0;
    f.displayFormat = displayFormat;
    def_.fields.append(f);
    return *this;
}

// Pads with zeros but never cuts: 3 at width 2 gives "03", 113 stays "113", and width 0 pads
// nothing. The number is formatted apart from the prefix, so a "%1" in a prefix is not taken for a
// placeholder.
static QString numbered(const QString& prefix, int n, int width, const QString& suffix)
{
    return prefix + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')) + suffix;
}

// Both ends are included, and from greater than to adds nothing; flts and fields run the same way.
TableBuilder& TableBuilder::strs(const QString& prefix, int from, int to, int size, int width,
                                 const QString& suffix)
{
    for (int i = from; i <= to; ++i) str(numbered(prefix, i, width, suffix), size);
    return *this;
}

TableBuilder& TableBuilder::flts(const QString& prefix, int from, int to,
                                 const QString& displayFormat, int width, const QString& suffix)
{
    for (int i = from; i <= to; ++i) flt(numbered(prefix, i, width, suffix), displayFormat);
    return *this;
}

TableBuilder& TableBuilder::fields(const QString& prefix, int from, int to, FieldType type,
                                   int width, const QString& suffix)
{
    for (int i = from; i <= to; ++i) field(numbered(prefix, i, width, suffix), type);
    return *this;
}

// Reaches only the last field: after strs("sort", 1, 12, 3) it sets "sort12" alone. Without any
// field it does nothing.
TableBuilder& TableBuilder::withDefault(const QVariant& v)
{
    if (!def_.fields.isEmpty()) def_.fields.last().defaultValue = v;
    return *this;
}

// Works only on fields already added; names not found are skipped silently.
TableBuilder& TableBuilder::defaultFor(const QStringList& names, const QVariant& v)
{
    for (const auto& n : names) {
        int i = def_.fieldIndex(n);
        if (i >= 0) def_.fields[i].defaultValue = v;
    }
    return *this;
}

// The index stays case-insensitive, IndexDef's initial value, and its columns are not checked
// against the fields.
TableBuilder& TableBuilder::index(const QString& name, const QStringList& fields, bool unique)
{
    IndexDef ix;
    ix.name = name;
    ix.fields = fields;
    ix.unique = unique;
    def_.indexes.append(ix);
    return *this;
}

TableBuilder& TableBuilder::seed(const QVariantMap& row)
{
    def_.seedRows.append(row);
    return *this;
}

}  // namespace vel::data

namespace vel::data {

FieldNameIndex FieldNameIndex::of(const QList<FieldDef>& fields)
{
    FieldNameIndex n;
    n.folded.reserve(fields.size());
    n.exact.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        n.folded.insert(foldName(fields[i].name), i);
        // insert would replace an earlier entry, so the test keeps the first position of a
        // repeated spelling.
        if (!n.exact.contains(fields[i].name)) n.exact.insert(fields[i].name, i);
    }
    return n;
}

}  // namespace vel::data
