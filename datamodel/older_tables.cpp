/*
 * Recognises tables that are present in the database but have no kind there, and copies a table's
 * rows into memory through a read-only cursor.
 */
#include "older_tables.h"

#include "platform/data/database.h"
#include "platform/data/dataset.h"

namespace vel::model {

bool olderTableExists(const data::Database& db, const QString& name)
{
    return !name.isEmpty() && db.kindOf(name).isEmpty() && db.tableExists(name);
}

QList<QVariantMap> storedRows(data::Database& db, const QString& table)
{
    data::Table t(QStringLiteral("ff"), &db);
    t.setTableName(table);
    t.setReadOnly(true);
    t.open();
    QList<QVariantMap> rows;
    for (t.first(); !t.eof(); t.next()) {
        QVariantMap row;
        // A null field gets no key: a = 1 with b null gives {a: 1}, and an all-null row still adds
        // an empty map.
        for (int i = 0; i < t.fieldCount(); ++i)
            if (!t.field(i).isNull()) row.insert(t.field(i).name(), t.field(i).value());
        rows.append(row);
    }
    t.close();
    return rows;
}

}  // namespace vel::model
