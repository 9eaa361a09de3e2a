#pragma once
// What a restore checks in each database of an archive before it takes the
// place of the live data: that it is a database this program wrote, whole
// in the data layer's own catalogue, and that every table the program knows
// has the columns of its definition, or of an older version's that the
// database update brings to it.

#include <QString>

#include "datamodel/templates.h"

namespace vel::data {
class Database;
}

namespace vel::shell {

// Throws data::DataError with the reason (a line for the refusal) when `db`,
// an open SQLite database of the kind, does not pass:
// - the data layer's catalogue tables ("__tables", "__kinds", "__keyed") have
//   their columns, each definition they hold reads as one with fields, each
//   table and kind they name is stored with those fields, each keyed table
//   names a declared kind, each row of a kind belongs to a keyed table they
//   list, and no table is stored that they do not name;
// - the tables of the database's kind that a new installation has are there
//   (the update would create the others only for newer tables);
// - each table and per-student kind the program knows keeps its key field and
//   no field under a name of its definition whose type the update cannot
//   convert into the definition's (data::typeCarriesOver): an older
//   version's layout passes, and the restore brings it up to date;
// - a school year holds no work under way: each record of it (deletes,
//   renames, averages) it has is empty and of the program's columns.
void checkDatabaseAgainstCatalogue(data::Database& db, model::DbKind kind);

}  // namespace vel::shell
