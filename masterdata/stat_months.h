#pragma once
// The months of the staffing statement: the month dialog's choice, the
// month's pair of tables made when missing, the data module pointed at it and
// the persons marked as in or out of it; and the statement's number texts.

#include <QString>
#include <QStringList>
#include <optional>

#include "datamodel/M_dm.h"
#include "messages.h"

namespace vel::masterdata {

// The month names of the dialog, September first.
const QStringList& statementMonthNames();
// The dialog's month number as two digits: 1 gives "01", 10 gives "10".
QString monthText(int month);
// "SEPTEMBRIE" for "01" … "AUGUST" for "12", "LUNA" for anything else.
QString statementMonthName(const QString& luna);
// "Stat de functii - Luna " + the month name: the editor's caption.
QString statementCaption(const QString& luna);

struct MonthChoice {
    bool opened = false;  // false: no pair at all, the statement stays closed
    QString luna;         // the month chosen
    QString copiedFrom;   // the month whose pair was copied ("00" the template), empty when none
};

// The month dialog's OK: makes the pair "stat1_MM"/"stat2_MM" when either is
// missing, as a copy of the latest earlier month that has both (or of the
// template pair "00"), points t_stat1/t_stat2 at it and marks every person
// "D" or "N" by whether they have a staff row in it. One transaction. With no
// pair at all, `show` gets the message and nothing changes. t_stat1 and
// t_stat2 are closed on return (the editor opens them); the school-year
// database must be open.
MonthChoice chooseStatementMonth(model::Tdm& dm, const QString& luna, const ShowMessage& show);

// Marks every person of "pers" "D" when they have a staff row in the month's
// table, else "N".
void markStatementMembers(model::Tdm& dm, const QString& luna);

// Numbers as the statement shows them, whatever the machine's locale: decimal
// comma, "." between thousands, halves away from zero. Patterns "0", "0.00",
// "#,##0", "#,##0  ", "0'%'" (quoted or other characters are printed as they are).
QString formatStatNumber(double v, const QString& pattern);
// A number typed into the editor: "," is the decimal separator; "." may only
// separate thousands ("1.500,50"); a trailing "%" is allowed. Empty or
// anything else gives nothing.
std::optional<double> parseStatNumber(const QString& text);

}  // namespace vel::masterdata
