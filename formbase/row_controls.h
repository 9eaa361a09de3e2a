#pragma once
// What the entry forms of the families that keep schools by code (the
// baccalaureate forms, the qualification certificates) show of their
// document row beside the data-aware controls: the school lists put on the
// row's school codes, the commission's secretary shown with its commission,
// and the issue-date lists that follow the row's "data" (or its check box).

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace vel::data {
class Table;
}

namespace vel::forms {

class EntryForm;

// A control and the caption of its row shown or hidden together.
void setRowVisible(QWidget* w, bool visible);

// One school-code list of a form: the control, the row's code field and
// what is said when no school has the row's code.
struct SchoolCodeList {
    QString control;
    QString field;
    QString missing;
};

// Every list put on its code of the family's document row (an empty row,
// or none, is our school). A code no school has is told (one message per
// list) and leaves that list as it was; with focusMissing the focus goes to
// that list when it can take it. The lists end enabled.
void showRowSchools(EntryForm& f, const QList<SchoolCodeList>& lists, bool focusMissing);

// The commission's secretary (the control and its caption) is shown exactly
// when the commission list shows a president; the commissions are put on
// the row's "cod comisie".
void showCommissionSecretary(EntryForm& f, const QString& list, const QString& secretary);

// The day, month and year lists of the issue date follow the check box, or
// the row's "data" when there is no box: enabled in the window colour, or
// disabled in the button-face colour.
void issueDateFollows(EntryForm& f, const QStringList& lists, bool on);
// The same from the family's document row's "data".
void issueDateFollowsRow(EntryForm& f, const QStringList& lists);

// A Boolean of the family's document row; false without a row.
bool rowFlag(EntryForm& f, const QString& field);

// Every value of a field of a table, from its first row to its last, read
// once (a table not open is opened for the reading and closed again); a
// table that cannot be read gives what was read before the failure.
QStringList readColumn(data::Table& t, const QString& field);

}  // namespace vel::forms
