/*
 * Moves persons into and out of the chosen month's statement, keeping the staff row, its level
 * rows and the "stat1" mark in "pers" in step. selectPerson and deselectPerson do the work through
 * short-lived cursors of their own but take the table names from the data module, so a month must
 * have been chosen before. StaffPicker wraps them for the window: it reads codes from the visible
 * lists, asks before deleting and refreshes the shared cursors after the changes.
 */
#include "stat_picker.h"

#include "platform/data/errors.h"
#include "stat_months.h"
#include "stat_statement.h"

namespace vel::masterdata {

using data::Database;
using data::Table;

namespace {

// The month is what follows the six characters of the prefix: stat1_03 with stat2_03 passes,
// stat1_03 with stat2_04 throws before any row is touched.
void checkMonthPair(model::Tdm& dm)
{
    // The names come from the month choice; anything else is not a statement.
    const QString s1 = dm.t_stat1.tableName(), s2 = dm.t_stat2.tableName();
    if (!s1.startsWith(QLatin1String("stat1_")) || !s2.startsWith(QLatin1String("stat2_")) ||
        !isStatementMonth(s1.mid(6)) || s1.mid(6) != s2.mid(6))
        throw data::DataError(QStringLiteral("Tabelele lunii nu sunt alese (%1, %2).").arg(s1, s2));
}

// Runs inside the caller's transaction, so the exception for a person who no longer exists also
// takes back the staff row changes made before it.
void setMembership(Database& year, qint64 persCod, const QString& mark)
{
    Table pers(QStringLiteral("pers_pick"), &year);
    pers.setTableName(QStringLiteral("pers"));
    pers.open();
    if (!pers.locate(QStringLiteral("cod"), persCod))
        throw data::DataError(QStringLiteral("Angajatul cu codul %1 nu mai există.").arg(persCod));
    pers.edit();
    pers.fieldByName(QStringLiteral("stat1")).setAsString(mark);
    pers.post();
}

// Copies the codes out before anything changes, because selecting or deselecting a person takes
// the row out of the very list being walked. A closed list gives no codes, and the user's position
// is put back while its bookmark is valid.
QList<qint64> codesOf(Table& list)
{
    QList<qint64> codes;
    if (!list.active()) return codes;
    const data::Bookmark keep = list.bookmark();
    for (list.first(); !list.eof(); list.next()) codes << list.fieldByName(QStringLiteral("cod")).asInteger();
    if (list.bookmarkValid(keep)) list.gotoBookmark(keep);
    return codes;
}

}  // namespace

void selectPerson(model::Tdm& dm, qint64 persCod)
{
    checkMonthPair(dm);
    Database& year = dm.datele2000;
    year.transaction([&] {
        Table staff(QStringLiteral("stat1_pick"), &year);
        staff.setTableName(dm.t_stat1.tableName());
        staff.setIndexName(QStringLiteral("i_codpers"));
        // The new row must pass the same before-post rule as one added through the shared cursor,
        // so this cursor borrows its handler.
        staff.beforePost = dm.t_stat1.beforePost;
        staff.open();
        // "cod pers" is unique: a person whose mark was lost keeps their row.
        if (!staff.locate(QStringLiteral("cod pers"), persCod)) {
            staff.append();
            staff.fieldByName(QStringLiteral("cod pers")).setAsInteger(persCod);
            staff.post();
        }
        setMembership(year, persCod, QStringLiteral("D"));
    });
}

void deselectPerson(model::Tdm& dm, qint64 persCod)
{
    checkMonthPair(dm);
    Database& year = dm.datele2000;
    year.transaction([&] {
        Table staff(QStringLiteral("stat1_pick"), &year);
        staff.setTableName(dm.t_stat1.tableName());
        staff.setIndexName(QStringLiteral("i_codpers"));
        staff.open();
        if (staff.locate(QStringLiteral("cod pers"), persCod)) {
            // Read before the row goes, as the level rows are found by this code.
            const qint64 staffCod = staff.fieldByName(QStringLiteral("cod")).asInteger();
            Table levels(QStringLiteral("stat2_pick"), &year);
            levels.setTableName(dm.t_stat2.tableName());
            levels.setIndexName(QStringLiteral("i_codstat1"));
            levels.open();
            while (levels.locate(QStringLiteral("cod stat1"), staffCod)) levels.deleteRecord();
            staff.deleteRecord();
        }
        // Outside the test, so a person without a staff row is still marked as out.
        setMembership(year, persCod, QStringLiteral("N"));
    });
}

// Counts marks through a cursor of its own, so category filters on the shared cursors don't narrow
// the total.
int membersInMonth(model::Tdm& dm)
{
    Table pers(QStringLiteral("pers_count"), &dm.datele2000);
    pers.setTableName(QStringLiteral("pers"));
    pers.setFilter(QStringLiteral("stat1='D'"));
    pers.setFiltered(true);
    pers.open();
    return pers.recordCount();
}

QString pickerTotalText(int members) { return QStringLiteral("Total: %1 angajati").arg(members); }

StaffPicker::StaffPicker(model::Tdm& dm, AskYesNo ask) : dm_(dm), ask_(std::move(ask)) {}

void StaffPicker::activate()
{
    if (!dm_.t_statut.active()) dm_.t_statut.open();
    dm_.t_pers_i.open();
}

// A closed list counts as an empty one, so its buttons stay off.
StaffPicker::Buttons StaffPicker::buttons()
{
    Buttons b;
    b.select = b.selectAll = dm_.t_pers_i.active() && !dm_.t_pers_i.isEmpty();
    b.deselect = b.deselectAll = dm_.t_pers.active() && !dm_.t_pers.isEmpty();
    return b;
}

// Rows were changed through other cursors, so the open shared ones must be read again; closed ones
// are left closed.
void StaffPicker::refreshLists()
{
    for (Table* t : {&dm_.t_pers_i, &dm_.t_pers, &dm_.t_stat1, &dm_.t_stat2})
        if (t->active()) t->refresh();
}

void StaffPicker::selectCurrent()
{
    if (!dm_.t_pers_i.active() || dm_.t_pers_i.isEmpty()) return;
    selectPerson(dm_, dm_.t_pers_i.fieldByName(QStringLiteral("cod")).asInteger());
    refreshLists();
}

void StaffPicker::selectAll()
{
    const QList<qint64> codes = codesOf(dm_.t_pers_i);
    if (codes.isEmpty()) return;
    // The outer transaction spans every person, so a failure halfway leaves none of them selected.
    dm_.datele2000.transaction([&] {
        for (qint64 cod : codes) selectPerson(dm_, cod);
    });
    refreshLists();
}

void StaffPicker::deselectCurrent()
{
    if (!dm_.t_pers.active() || dm_.t_pers.isEmpty()) return;
    const QString nume = dm_.t_pers.fieldByName(QStringLiteral("nume")).asString();
    // Without a callback the answer counts as no, so nothing is deleted unconfirmed.
    if (!ask_ || !ask_(QStringLiteral("Datele despre ") + nume +
                       QStringLiteral("\nvor fi sterse din statul de functii.\n\nContinuati?")))
        return;
    deselectPerson(dm_, dm_.t_pers.fieldByName(QStringLiteral("cod")).asInteger());
    refreshLists();
}

void StaffPicker::deselectAll()
{
    if (!dm_.t_pers.active() || dm_.t_pers.isEmpty()) return;
    if (!ask_ || !ask_(QStringLiteral("Datele despre toate persoanele selectate\nvor fi sterse din statul de "
                                      "functii.\n\nContinuati?")))
        return;
    const QList<qint64> codes = codesOf(dm_.t_pers);
    dm_.datele2000.transaction([&] {
        for (qint64 cod : codes) deselectPerson(dm_, cod);
    });
    refreshLists();
}

void StaffPicker::close() { dm_.t_pers_i.close(); }

}  // namespace vel::masterdata
