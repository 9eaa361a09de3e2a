#pragma once
// The statement computed from the month's tables into the report tables
// "stat" and "statsum" of the reference database, and the positions of a
// level row while the user edits it.

#include <QString>

#include "datamodel/M_dm.h"
#include "stat_calc.h"

namespace vel::masterdata {

// "01" … "12" are the months of the school year, "00" the template pair.
bool isStatementMonth(const QString& luna);  // "00" … "12"
QString staffTableName(const QString& luna);  // "stat1_" + luna; throws for anything but "00" … "12"
QString levelTableName(const QString& luna);  // "stat2_" + luna

// The settings record's "sort sf", "did", "aux", "ned" and "nivel sf" as its
// current row holds them (edits not yet posted included).
StatementSettings readStatementSettings(data::DataSet& diverse);
// "spor" (its first row), "vechmunca" and "vechinv" of the reference database.
StatementReferences readStatementReferences(data::Database& reference);

// The rows of the month `luna` for the variant, appended to "stat" and
// finished (Tstat::ActStatSF). "stat" is expected empty. One transaction: a
// failure leaves "stat" as it was.
void ActStatSF(model::Tdm& dm, const QString& luna, Variant v, const StatementSettings& s);
// The category sums of "stat" appended to "statsum" (Tstat::ActStatSum).
void ActStatSum(model::Tdm& dm, Variant v, const StatementSettings& s);
// Empties both report tables and fills them again, as the print commands do
// before printing.
void computeStatement(model::Tdm& dm, const QString& luna, Variant v, const StatementSettings& s);

// The current level row's positions from its hours (CalculPosturi): only while
// the row is in edit mode, not while a new row is inserted. With "calc" off
// only "post total" is recomputed, from the typed positions. `staff` is the
// level row's staff row, whose "norma" divides the hours.
void CalculPosturi(data::DataSet& level, data::DataSet& staff);
// "ore total" as the sum of the four hours, then CalculPosturi; only while
// the row is being edited.
void CalculOreTotal(data::DataSet& level, data::DataSet& staff);

}  // namespace vel::masterdata
