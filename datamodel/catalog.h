#pragma once
// The catalogue of every table of the four databases: fields in their stored
// order, types, widths, display formats, indexes and seed rows. The template
// databases are generated from it, and the database update brings every table
// to it.

#include "platform/data/tabledef.h"

namespace vel::model {

using data::TableDef;

// School-year database: classes, students and their companion tables, staff,
// staffing pair, receipts, movements (catalog_year.cpp).
QList<TableDef> yearMasterTables();
// School-year database: the document tables (catalog_documents.cpp).
QList<TableDef> documentTables();
// School-year database: qualification certificate and attestation tables,
// supplements (catalog_qualification.cpp).
QList<TableDef> qualificationTables();
// Reference database: schools, trades, subjects, tests, sessions, staffing
// lists, users … (catalog_reference.cpp).
QList<TableDef> referenceListTables();
// Reference database: the settings records "Diverse" and "diversebis"
// (catalog_settings.cpp).
TableDef settingsTable();
TableDef documentSettingsTable();
// Register database: the per-student grades table "0" and school-years table
// "0a"; portfolio database: "0cap2" … "0cap5" (catalog_student.cpp).
QList<TableDef> registerTables();
QList<TableDef> portfolioTables();

// Whole databases, as the template folder holds them.
QList<TableDef> schoolYearTables();  // yearMaster + documents + qualification
QList<TableDef> referenceTables();   // referenceList + both settings records

// Membership columns "sort1" … "sort18" start as "-" in every new row.
void setMembershipDefaults(TableDef& def);

}  // namespace vel::model
