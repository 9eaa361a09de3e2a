#pragma once
// The staff editor's rules that need no window: the full name and the CNP
// check made when the CNP field is left.

#include <QString>
#include <optional>

namespace vel::masterdata {

// "name" + " " + "it" + " " + "pren", as typed: an empty initial leaves two
// blanks. The field cuts it to its width.
QString staffFullName(const QString& name, const QString& it, const QString& pren);

// What leaving the CNP field does to the row.
struct StaffCnpOutcome {
    bool accepted = false;            // the CNP stays; otherwise "cnp" and "sex" are cleared
    QString message;                  // the warning to show; empty when none
    QString sex;                      // "M" or "F" when accepted
    std::optional<QString> birthDate; // the new "data nastere" when set: the derived date, or "" on a refusal
};

// The full CNP rules of the one CNP module (first digit 1-8 with the century
// it names, a real day of the month, county, place, the control digit). A
// refusal never leaves a birth date derived from the refused code: the date
// is emptied whenever the check got as far as reading it. An empty text is
// refused with the digits message, as a text with a letter is.
StaffCnpOutcome checkStaffCnp(const QString& text);

}  // namespace vel::masterdata
