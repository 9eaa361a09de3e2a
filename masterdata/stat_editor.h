#pragma once
// The data side of the statement editor (window "Stat de functii - Luna …"):
// what its activation opens and its closing closes, the lists it offers, what
// leaving a field and ticking a bonus write, and the lei conversion of every
// salary of the month. The window calls these from its events.

#include <QString>
#include <QStringList>

#include "datamodel/M_dm.h"
#include "messages.h"

namespace vel::masterdata {

// The bonus level that means "every level".
inline const QString kToateNivelurile = QStringLiteral("TOATE NIVELURILE");

// Activation: the settings record, the categories, the persons in the month
// (t_pers filtered to "stat1='D'"), the month's tables, "antet", "vechinv",
// "vechmunca" and "spor" opened (what is open stays open).
void openStatementEditor(model::Tdm& dm);
// Closing: the same cursors closed and the persons' filter removed.
void closeStatementEditor(model::Tdm& dm);

QString totalEmployeesText(model::Tdm& dm);     // "Total angajati: N", every category
QString categoryEmployeesText(model::Tdm& dm);  // "Personal <category>: n angajati"
// The navigators of "Date generale" and "Repartizarea orelor" are enabled
// only while the current person has a staff row.
bool currentPersonHasStaffRow(model::Tdm& dm);

// Edit pressed on "Date generale" / "Sporuri" (the staff row) or on
// "Repartizarea orelor" (the level row): false, and nothing happens, when
// there is no such row. A cursor's own Edit would append a row to an empty
// detail instead.
bool beginStaffRowEdit(model::Tdm& dm);
bool beginLevelRowEdit(model::Tdm& dm);

// The editor's lists, built anew on every activation.
QStringList functionItems(model::Tdm& dm);    // "functii"
QStringList bonusLevelItems(model::Tdm& dm);  // "TOATE NIVELURILE", then the names of "nivel"
QStringList levelItems(model::Tdm& dm);       // the names of "nivel" ("nivel sf")

// Leaving a field of the staff row (t_stat1, in edit): an empty field becomes
// 0; a norm of 0 is stored as 1 and every level row of the staff row is
// recomputed. Fields the table does not name are left alone.
void staffFieldLeft(model::Tdm& dm, const QString& field);
// Leaving a field of the level row (t_stat2, in edit): an empty hours or
// positions field becomes 0, then the hours total and positions follow.
void levelFieldLeft(model::Tdm& dm, const QString& field);

// A bonus check box clicked ("b_cond", "b_zona" …): the switch written as
// "D"/"N" and what goes with it (an unticked percentage and its hours become
// 0, a ticked bonus is booked on every level). Only while the staff row is
// being edited.
void bonusToggled(data::DataSet& staff, const QString& checkField, bool ticked);

enum class LeiDirection {
    VechiToRon,  // "Lei vechi >>> RON": divided by 10 000, rounded up
    RonToVechi,  // "RON >>> Lei vechi": multiplied by 10 000
};
// Every salary ("salar inc") of the persons listed in the month, after the
// warning; false when the user said No. One transaction. The other amounts
// are not converted.
bool convertSalaries(model::Tdm& dm, LeiDirection direction, const AskYesNo& ask);

}  // namespace vel::masterdata
