#pragma once
// The template databases ("rezerva") generated from the catalogue, and the
// installation root with its "Data", "rezerva" and "Arhive" folders.

#include <QString>

#include "catalog.h"
#include "platform/data/database.h"

namespace vel::model {

enum class DbKind { SchoolYear, Reference, Register, Portfolio };

QList<TableDef> tablesOf(DbKind kind);

// Student table names: the CNP, then the table's own suffix.
QString gradesTableName(const QString& cnp);        // "1850230123456"
QString schoolYearsTableName(const QString& cnp);   // "1850230123456a"
QString chapterTableName(const QString& cnp, int chapter);  // "1850230123456cap2"

// What a database of the program is, by its alias, as a message to the user
// names it (a genitive): "foimatricole" -> "registrului matricol",
// "datele2021-22" -> "anului şcolar 2021-22" (data::Database::setDescription).
QString databaseDescription(const QString& alias);

// Declares the per-student kinds a register or portfolio database holds; the
// other databases have none.
void defineStudentKinds(data::Database& db, DbKind kind);

// Creates a database of the kind in an empty folder, with every table.
void createDatabase(const QString& folder, DbKind kind, const QString& name = {});

// A fingerprint of the whole catalogue: the templates are regenerated when the
// program's tables change.
QString catalogSignature();

// Relative folders under the installation root.
QString templateFolder(DbKind kind);  // "rezerva/2000" …
QString dataFolder(DbKind kind);      // "Data/2000", "Data/diverse", "Data/Matricol", "Data/Portofoliu"

// $XDG_DATA_HOME/Velmora, by default ~/.local/share/Velmora.
QString defaultInstallationRoot();

// A school year's folder name, such as "2025-26": four digits, "-", two
// digits. Tells the years apart in a listing without a regular expression.
bool isSchoolYearName(const QString& name);

// Creates what is missing: the root, "rezerva" from the catalogue (again when
// the catalogue changed), "Arhive", and, withData, a first "Data" copied from
// the templates. Throws data::DataError when a folder cannot be made.
void ensureInstallationRoot(const QString& root, bool withData = true);

}  // namespace vel::model
