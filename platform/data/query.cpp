/*
 * Runs a data set from SQL text. doOpen prepares the text only to describe its columns, loadRows
 * runs it with the parameters and keeps in rows_ the rows that pass the filter, and fetchCurrent
 * copies the one at pos_ into the buffer. The text and the database can change only while the
 * query is closed. execSql is a separate path, for statements run for their effect, and leaves
 * rows_ alone.
 */
#include "dataset.h"

#include "dataset_internal.h"
#include "filter.h"
#include "stmt.h"

namespace vel::data {

Query::Query(QString name, Database* db) : DataSet(std::move(name))
{
    usesRowids_ = false;
    readOnly_ = true;
    setDatabase(db);
}

Query::~Query()
{
    // Closing comes first, while db_ is still attached.
    forceClose();
    if (db_) db_->detach(this);
}

void Query::setDatabase(Database* db)
{
    if (db == db_) return;
    if (active()) throw DataError(QStringLiteral("%1 este deschisă: nu i se poate schimba baza de date.").arg(name_));
    if (db_) db_->detach(this);
    db_ = db;
    if (db_) db_->attach(this);
}

void Query::setSql(const QString& sql)
{
    if (active()) throw DataError(QStringLiteral("%1 este deschisă: închideţi-o înainte de a-i schimba textul.").arg(name_));
    sql_ = sql;
}

// Replaces the value of a name already present, compared exactly, case included. Parameters
// survive setSql, and bindParams throws for one that the new text does not contain.
void Query::setParam(const QString& name, const QVariant& value)
{
    for (auto& p : params_)
        if (p.first == name) {
            p.second = value;
            return;
        }
    params_.append({name, value});
}

void Query::bindParams(Stmt& s) const
{
    for (const auto& p : params_) s.bindNamed(p.first, p.second);
}

void Query::doOpen()
{
    if (!db_) throw DataError(QStringLiteral("%1 nu are o bază de date.").arg(name_));
    // Never stepped, so no parameters are needed here.
    Stmt s(db_->handle(), sql_);
    QList<FieldDef> defs;
    QHash<QString, TableDef> tables;
    for (int i = 0; i < s.columnCount(); ++i) {
        FieldDef f;
        f.name = s.columnName(i);
        f.type = FieldType::Memo;
        // A column read straight from a table keeps that field's type.
        const ColumnOrigin o = s.statement().origin(i);
        if (!o.table.isEmpty() && !o.column.isEmpty()) {
            const QString& t = o.table;
            if (!tables.contains(t)) {
                TableDef d;
                try {
                    d = db_->tableDef(t);
                } catch (const DataError&) {
                }
                // A table whose definition could not be read is stored too, with an empty
                // definition, so it is asked for once and not again for each of its columns.
                tables.insert(t, d);
            }
            if (const FieldDef* src = tables[t].field(o.column)) {
                // The name from the result wins over the table's, so a column renamed with AS is
                // found under its alias.
                const QString keepName = f.name;
                f = *src;
                f.name = keepName;
                // In a result the value is just a number; nothing is generated here.
                if (f.type == FieldType::AutoInc) f.type = FieldType::Integer;
            } else {
                f.type = s.statement().expressionType(i);
            }
        } else if (db_->engine() == Engine::Sqlite) {
            // An expression: what the file engine returns is taken as it comes.
            f.type = s.statement().expressionType(i);
        }
        defs << f;
    }
    setFieldsFromDefs(defs);
}

void Query::doClose() {}

void Query::loadRows()
{
    Stmt s(db_->handle(), sql_);
    bindParams(s);
    rows_.clear();
    // The filter is parsed before the first step, so an error in it stops the load before any row
    // is read. It runs on the fetched rows and is not added to the SQL. Its definitions belong to
    // this query's fields, which outlive it.
    std::optional<Filter> filter;
    if (filtered_ && !isBlank(filter_))
        filter.emplace(Filter::parse(filter_, [this](const QString& n) -> const FieldDef* {
            Field* f = findField(n);
            return f ? &f->def() : nullptr;
        }));
    const int n = fieldCount();
    while (s.step()) {
        std::vector<QVariant> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            QVariant v = s.value(i);
            // Expressions without a declared type: take what SQLite returned.
            if (fields_[size_t(i)].type() == FieldType::Memo && !v.isNull() && v.typeId() != QMetaType::QString &&
                v.typeId() != QMetaType::QByteArray)
                v = v.typeId() == QMetaType::Double ? QVariant(v.toDouble()) : QVariant(v.toLongLong());
            row[size_t(i)] = v;
        }
        if (filter && !filter->matches([&](const FieldDef& f) {
                // The value comes from the row being built, not from the buffer, so this must run
                // before the row is moved into rows_.
                const Field* fld = findField(f.name);
                return fld ? row[size_t(fld->index())] : QVariant();
            }))
            continue;
        rows_.push_back(std::move(row));
    }
}

void Query::fetchCurrent()
{
    if (pos_ < 0 || pos_ >= int(rows_.size())) {
        clearBuffer();
        return;
    }
    buffer_ = rows_[size_t(pos_)];
    bufferClear_ = false;
}

int Query::execSql()
{
    if (!db_) throw DataError(QStringLiteral("%1 nu are o bază de date.").arg(name_));
    Connection* h = db_->handle();
    Stmt s(h, sql_);
    // Only the prepared statement can tell whether it writes, so the check stands after preparing
    // and before anything runs.
    if (!s.statement().readOnly() && db_->readOnly())
        throw DataError(QStringLiteral("Baza de date %1 este deschisă doar pentru citire: modificarea nu este permisă.")
                            .arg(db_->name()));
    bindParams(s);
    s.exec();
    // Read straight after exec(), before another statement on the connection can replace the
    // count.
    return int(h->changes());
}

}  // namespace vel::data
