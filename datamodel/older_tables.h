#pragma once
// The per-student tables an older version kept as plain tables of their own,
// named by the student's "cod": found, and read to carry them over to the
// CNP-named table, which only reads them.

#include <QList>
#include <QString>
#include <QVariantMap>

namespace vel::data {
class Database;
}

namespace vel::model {

// A plain table of that name, never a student's keyed one; false for an empty name.
bool olderTableExists(const data::Database& db, const QString& name);

// Every row of a table in stored order, each as its non-empty fields by name:
// the new table keeps the fields of the same names, its new ones start empty.
QList<QVariantMap> storedRows(data::Database& db, const QString& table);

}  // namespace vel::model
