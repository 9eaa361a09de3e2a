#pragma once
// Table definitions as data: the fields, indexes and seed rows of a table.
// A definition is what a template holds; every table is created from one.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace vel::data {

enum class FieldType {
    AutoInc,   // 32-bit counter assigned on insert, never reused
    String,    // text of at most `size` characters
    Smallint,  // signed 16-bit
    Integer,   // signed 32-bit
    Word,      // unsigned 16-bit
    Float,     // double
    Currency,  // fixed point, four decimals, kept exact
    Boolean,
    DateTime,
    Memo,      // unbounded text
    Graphic,   // picture kept in the row
};

QString fieldTypeName(FieldType t);
bool fieldTypeFromName(const QString& name, FieldType* out);
// Whether a field's values survive a change of its type, as a restructure
// converts them: text and numbers into one another, text into a date, a date
// and a picture only into their own kind. Values that do not survive become
// empty.
bool typeCarriesOver(FieldType from, FieldType to);

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;            // String only
    QString displayFormat;   // e.g. "0.00"; how the value is shown, not how it is stored
    QVariant defaultValue;   // given to new rows (e.g. "-" for membership columns)

    bool isText() const { return type == FieldType::String || type == FieldType::Memo; }
    bool operator==(const FieldDef& o) const;
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
    bool caseInsensitive = true;
    bool operator==(const IndexDef& o) const;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
    QList<QVariantMap> seedRows;  // rows a new table starts with, by field name

    int fieldIndex(const QString& fieldName) const;  // -1 when absent; case-insensitive
    const FieldDef* field(const QString& fieldName) const;
    const IndexDef* index(const QString& indexName) const;
    int autoIncIndex() const;
    QString toJson() const;
    static TableDef fromJson(const QString& json);
    bool sameStructure(const TableDef& o) const;  // fields and indexes, seed rows ignored
};

// A table's field names to their positions: as the definition spells them,
// and folded for the case-insensitive look-up. Built once per definition and
// shared by every cursor opened on it (a settings table has hundreds).
struct FieldNameIndex {
    QHash<QString, int> folded;
    QHash<QString, int> exact;  // the first field of each spelling
    static FieldNameIndex of(const QList<FieldDef>& fields);
};

// Name comparison used for tables, fields and indexes: case-insensitive,
// diacritics kept.
bool sameName(const QString& a, const QString& b);
QString foldName(const QString& n);

// Fluent construction, so that a catalogue reads as a list of fields:
//   TableBuilder("clase").autoInc("cod").str("clasa", 5)
//       .strs("sort", 1, 12, 3).index("i_sort_clasa", {"sort", "clasa"})
class TableBuilder {
public:
    explicit TableBuilder(const QString& name) { def_.name = name; }
    explicit TableBuilder(TableDef def) : def_(std::move(def)) {}  // to extend an existing one

    TableBuilder& field(const QString& name, FieldType type, int size = 0,
                        const QString& displayFormat = {});
    TableBuilder& autoInc(const QString& name) { return field(name, FieldType::AutoInc); }
    TableBuilder& str(const QString& name, int size) { return field(name, FieldType::String, size); }
    TableBuilder& smallint(const QString& name) { return field(name, FieldType::Smallint); }
    TableBuilder& integer(const QString& name) { return field(name, FieldType::Integer); }
    TableBuilder& word(const QString& name) { return field(name, FieldType::Word); }
    TableBuilder& flt(const QString& name, const QString& displayFormat = {})
    { return field(name, FieldType::Float, 0, displayFormat); }
    TableBuilder& currency(const QString& name, const QString& displayFormat = {})
    { return field(name, FieldType::Currency, 0, displayFormat); }
    TableBuilder& boolean(const QString& name) { return field(name, FieldType::Boolean); }
    TableBuilder& dateTime(const QString& name) { return field(name, FieldType::DateTime); }
    TableBuilder& memo(const QString& name) { return field(name, FieldType::Memo); }
    TableBuilder& graphic(const QString& name) { return field(name, FieldType::Graphic); }

    // A numbered run of fields: strs("sort", 1, 12, 3) gives "sort1" … "sort12";
    // a width > 0 pads the number: strs("a", 1, 13, 3, 2) gives "a01" … "a13".
    TableBuilder& strs(const QString& prefix, int from, int to, int size, int width = 0,
                       const QString& suffix = {});
    TableBuilder& flts(const QString& prefix, int from, int to, const QString& displayFormat = {},
                       int width = 0, const QString& suffix = {});
    TableBuilder& fields(const QString& prefix, int from, int to, FieldType type, int width = 0,
                         const QString& suffix = {});

    // The default of the last field added (or of every field named).
    TableBuilder& withDefault(const QVariant& v);
    TableBuilder& defaultFor(const QStringList& names, const QVariant& v);

    TableBuilder& index(const QString& name, const QStringList& fields, bool unique = false);
    TableBuilder& unique(const QString& name, const QStringList& fields) { return index(name, fields, true); }
    TableBuilder& seed(const QVariantMap& row);

    const TableDef& def() const { return def_; }
    operator TableDef() const { return def_; }

private:
    TableDef def_;
};

}  // namespace vel::data
