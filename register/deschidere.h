#pragma once
// Opening the register of the current student (the main window's "Foaie
// matricolă", also run by the students form and the national-evaluation
// form): the student's two tables prepared, the school years numbered, the
// editor shown modally; the caller's document code back afterwards, whatever
// happened.

#include <QString>

class QWidget;

namespace vel::model {
class Tdm;
}
namespace vel::data {
class Database;
class Table;
}  // namespace vel::data

namespace vel::reg {

enum class Deschidere {
    Inchis,             // the editor was shown and closed
    FaraElev,           // no student selected
    FaraCnp,            // the student has no (usable) CNP
    AniDefecti,         // the school-years table is damaged (set aside when the user agreed)
    NoteDefecte,        // the grades table is damaged (likewise)
    BazaIndisponibila,  // the register's database is busy or failing: nothing changed
};

Deschidere Foaiematricola2Click(model::Tdm& dm, QWidget* parent = nullptr);

// The name a damaged table is set aside under: its name and "_defect", with a
// number from 2 on when that name is taken, so no earlier one is replaced.
QString asideName(const data::Database& db, const QString& table);

// Sets a damaged table aside when the user agrees (the warning, then the
// question naming where it goes); a user who may only view is told and
// nothing changes. True when it was renamed.
bool setAside(model::Tdm& dm, const QString& table, const QString& warning, bool viewOnly);

// "an" 1, 2, 3 … in the stored order of the school years; only the rows
// whose number changes are written, in one transaction.
void numberYears(data::Table& ani);

}  // namespace vel::reg
