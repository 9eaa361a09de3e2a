#pragma once
// The staff picker of the statement (window "Selectare personal"): moves the
// persons of the current category into the month's statement and out of it.
// The window shows t_statut, t_pers_i (available, "stat1" = "N") and t_pers
// (selected, filtered to "D" by the editor) and calls these on its buttons.

#include <QString>

#include "datamodel/M_dm.h"
#include "messages.h"

namespace vel::masterdata {

// One person into the month: an empty staff row with "cod pers" (through the
// staff row's before-post rule) and "stat1" = "D". A person who already has a
// staff row keeps it. One transaction.
void selectPerson(model::Tdm& dm, qint64 persCod);
// One person out of the month: every level row of their staff row, then the
// staff row, deleted, and "stat1" = "N". One transaction.
void deselectPerson(model::Tdm& dm, qint64 persCod);

// Persons in the month's statement, every category ("Total: N angajati").
int membersInMonth(model::Tdm& dm);
QString pickerTotalText(int members);  // "Total: " + N + " angajati"

class StaffPicker {
public:
    StaffPicker(model::Tdm& dm, AskYesNo ask);

    struct Buttons {
        bool select = false;       // ">"
        bool selectAll = false;    // ">>"
        bool deselectAll = false;  // "<<"
        bool deselect = false;     // "<"
        bool operator==(const Buttons&) const = default;
    };

    // Activation: the available list opened; then buttons().
    void activate();
    // actualizare_butoane: ">" and ">>" while the category has available
    // persons, "<" and "<<" while it has selected ones.
    Buttons buttons();

    void selectCurrent();    // ">" (selectare_persoana)
    void selectAll();        // ">>": every available person of the category
    void deselectCurrent();  // "<" after its confirmation (deselectare_persoana)
    void deselectAll();      // "<<" after its confirmation

    void close();  // "Iesire": the available list closed

private:
    void refreshLists();
    model::Tdm& dm_;
    AskYesNo ask_;
};

}  // namespace vel::masterdata
