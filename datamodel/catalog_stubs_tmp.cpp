/*
 * Defines catalog functions that return empty lists or a default TableDef; a program may link only
 * one definition of each, so these cannot be linked alongside catalog_student.cpp or
 * catalog_year.cpp.
 */
#include "catalog.h"
namespace vel::model {
QList<TableDef> yearMasterTables() { return {}; }
QList<TableDef> documentTables() { return {}; }
QList<TableDef> qualificationTables() { return {}; }
QList<TableDef> referenceListTables() { return {}; }
TableDef settingsTable() { return {}; }
TableDef documentSettingsTable() { return {}; }
QList<TableDef> registerTables() { return {}; }
QList<TableDef> portfolioTables() { return {}; }
}
