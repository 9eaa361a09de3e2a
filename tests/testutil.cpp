/*
 * Writes and reads table rows for tests, and names a throwaway schema on an optional PostgreSQL
 * server. Both row writers share one routine that posts through its own cursor, and reading back
 * opens another. Server settings are parsed from the environment on each call; a schema object
 * keeps its copy for the drop at destruction.
 */
#include "testutil.h"

#include <QDir>

#include "platform/data/dataset.h"

namespace vel::test {

namespace {
qint64 append(data::Database& db, const QString& table, const QVariantMap& values, bool onlyKnown)
{
    data::Table t(QStringLiteral("w"), &db);
    t.setTableName(table);
    t.open();
    t.append();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (!onlyKnown) {
            t.fieldByName(it.key()).setValue(it.value());
            continue;
        }
        // One description serves tables of several kinds: a value a field of
        // this one refuses leaves the field at its default.
        if (data::Field* f = t.findField(it.key())) try {
                f->setValue(it.value());
            } catch (const std::exception&) {
            }
    }
    t.post();
    // Looked up only after the post, so a value filled in while posting is seen; 0 means the table
    // has no such field.
    data::Field* cod = t.findField(QStringLiteral("cod"));
    return cod ? cod->asInteger() : 0;
}
}  // namespace

qint64 appendRow(data::Database& db, const QString& table, const QVariantMap& values)
{
    return append(db, table, values, false);
}

qint64 appendKnownRow(data::Database& db, const QString& table, const QVariantMap& values)
{
    return append(db, table, values, true);
}

QList<QVariantMap> tableRows(data::Database& db, const QString& table)
{
    data::Table t(QStringLiteral("rows"), &db);
    t.setTableName(table);
    t.open();
    QList<QVariantMap> out;
    for (t.first(); !t.eof(); t.next()) {
        QVariantMap m;
        for (int i = 0; i < t.fieldCount(); ++i)
            if (!t.field(i).isNull()) m.insert(t.field(i).name(), t.field(i).value());
        // A row whose fields are all null still adds an empty map, so list positions match row
        // positions.
        out << m;
    }
    return out;
}

}  // namespace vel::test

#include <QCoreApplication>
#include <QUuid>

namespace vel::test {

std::optional<data::ServerSettings> testServer()
{
    const QString spec = qEnvironmentVariable("VELMORA_TEST_PG");
    if (spec.trimmed().isEmpty()) return std::nullopt;
    return data::parseServerSettings(spec);
}

TempSchema::TempSchema(const QString& prefix)
{
    if (auto s = testServer()) server_ = *s;
    // Id128 gives 32 hex digits without braces or hyphens; prefix "t" yields "t_" plus 16 digits,
    // 18 characters.
    name_ = prefix + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

TempSchema::~TempSchema()
{
    if (!server_.valid()) return;
    // An exception leaving a destructor would terminate the whole test process.
    try {
        data::postgresDropSchema(server_, name_);
    } catch (...) {
    }
}

}  // namespace vel::test
