#pragma once
// The personal numeric code (CNP): its shape, its checks and what can be
// read from it. One module for students, staff and every import: it stands
// below the forms, so that any of them may ask.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace vel::model {

// The digits of a CNP.
inline constexpr int kCnpLength = 13;

// The shape of a CNP: exactly 13 digits 0-9, nothing around them. It is what
// a student's register and portfolio tables are named by, and what an import
// accepts in a CNP cell; the checks below go further.
bool isCnpShape(const QString& text);

// What is wrong with a CNP cell as the imports take it (blanks around it
// dropped): "lipseşte CNP-ul", a letter or another sign at a position, or
// the count of its digits; empty when it is 13 digits.
QString importCnpFault(const QString& cell);
// A CNP cell as the imports accept it: 13 digits, blanks around it dropped;
// empty when the cell is anything else.
QString importCnp(const QString& cell);

enum class Century {
    FromYear,        // students' rule: a two-digit year above 50 is 19yy, else 20yy
    FromFirstDigit,  // the full rule: 1/2 → 19yy, 3/4 → 18yy, 5/6 → 20yy (7/8: by the year)
};

struct CnpCheck {
    bool empty = false;                 // nothing to check
    bool nonDigit = false;              // a character that is no digit stopped the check
    QStringList faults;                 // the lines of every fault found, in order
    std::optional<QString> sex;         // "M" or "F" when the first digit says so
    std::optional<QString> birthText;   // "dd.mm.yyyy", "" when month or day is wrong; unset: not read
    int expectedControl = -1;           // the control digit positions 1-12 call for
    bool realDate = false;              // the birth date exists in the calendar

    bool ok() const { return !empty && !nonDigit && faults.isEmpty(); }
    // The warning to show, each line ending with a line break; empty when none.
    QString message() const;
};

CnpCheck checkCnp(const QString& cnp, Century century = Century::FromYear);

// A student's CNP as the students form checks it when its field is left:
// every fault in one warning, the sex and the birth date read from it.
struct StudentCnpOutcome {
    bool check = false;             // the code was checked (not empty)
    QString message;                // the warning, empty when none
    std::optional<QString> sex;     // "M" or "F" to write
    std::optional<QString> birthText;  // "data nastere" to write ("" when the code names no date)
    bool titleVisibility = false;   // the title choice follows "sex" after this check
};
StudentCnpOutcome VerificareCNP(const QString& cnp);

// "datan" from "data nastere": a date to write, nullopt to leave it, or an
// invalid QDate to empty it (a day and month in range that name no day).
std::optional<QDate> birthDateField(const QString& birthText);

// The reduced check of a parent's CNP: the message to show, empty when the
// code passes (an empty code always does).
QString VerificareCNPParinte(const QString& cnp);

// Sex and birth date read from a CNP (DataNastereDinCnp): the first digit
// 1, 3, 5, 7 gives "M", 2, 4, 6, 8 gives "F", anything else leaves the sex as
// it was; day, month and two-digit year from positions 6-7, 4-5 and 2-3,
// "19" before a year above 50 and "20" before one of 50 or below. A month of
// 0 or above 12, a day of 0 or above 31, or a CNP too short or with other
// characters than digits there gives an empty birth date.
struct CnpBirth {
    std::optional<QString> sex;
    QString birthText;  // "dd.mm.yyyy" or empty
};
CnpBirth DataNastereDinCnp(const QString& cnp);

// The birth date from a "dd.mm.yyyy" text; invalid when the text names no
// date or a day its month does not have.
QDate birthDateFromText(const QString& text);

}  // namespace vel::model
