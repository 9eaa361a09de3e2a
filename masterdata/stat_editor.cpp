/*
 * Opens and closes the tables behind the statement editor, builds its lists and captions, and
 * writes what follows from leaving a field or ticking a bonus. Almost everything works on the
 * shared cursors of the data module, so the current person, staff row and level row decide what a
 * call affects. The field and bonus handlers act only on a row already put in edit, and leave
 * posting it to the caller. Lists and the salary conversion use tables of their own, so that
 * reading through them does not move the editor's cursors.
 */
#include "stat_editor.h"

#include <QSet>

#include "exact.h"
#include "stat_calc.h"
#include "stat_months.h"
#include "stat_picker.h"
#include "stat_statement.h"

namespace vel::masterdata {

using data::DataSet;
using data::Table;

namespace {

// A table that is already open is left as it is, so activating the window again does not disturb
// it.
void openIfClosed(DataSet& ds)
{
    if (!ds.active()) ds.open();
}

// The row must already be in edit; the callers check that before they get here. A value already
// entered is not touched.
void zeroWhenEmpty(DataSet& ds, const QString& field)
{
    data::Field& f = ds.fieldByName(field);
    if (f.isNull()) f.setAsInteger(0);
}

// Leaves the table at its end, so it should be given a table opened for this purpose, as both
// callers do.
QStringList column(Table& t, const char* field)
{
    QStringList items;
    for (t.first(); !t.eof(); t.next()) items << t.fieldByName(QLatin1String(field)).asString();
    return items;
}

// Every level row of the current staff row recomputed from its hours, with
// the norm as it now stands in the staff row.
void recomputeLevelRows(model::Tdm& dm)
{
    Table& levels = dm.t_stat2;
    if (!levels.active() || levels.isEmpty()) return;
    // The loop moves the shared cursor through all level rows; the bookmark brings the user back
    // to the one being looked at.
    const data::Bookmark keep = levels.bookmark();
    for (levels.first(); !levels.eof(); levels.next()) {
        // Each row is edited and posted by itself before the cursor moves on.
        levels.edit();
        CalculOreTotal(levels, dm.t_stat1);
        levels.post();
    }
    if (levels.bookmarkValid(keep)) levels.gotoBookmark(keep);
}

}  // namespace

void openStatementEditor(model::Tdm& dm)
{
    openIfClosed(dm.t_diverse);
    // Closing the table would lose the current person, so it happens only when the filter is not
    // yet the wanted one. The loop below opens it again.
    if (!(dm.t_pers.filtered() && dm.t_pers.filter() == QLatin1String("stat1='D'"))) {
        dm.t_pers.close();
        dm.t_pers.setFilter(QStringLiteral("stat1='D'"));
        dm.t_pers.setFiltered(true);
    }
    // The order goes from categories to persons, staff rows and level rows; closeStatementEditor
    // closes these four the other way round.
    for (DataSet* ds : std::initializer_list<DataSet*>{&dm.t_statut, &dm.t_pers, &dm.t_stat1, &dm.t_stat2,
                                                      &dm.t_antet, &dm.t_vechinv, &dm.t_vechmunca, &dm.t_spor})
        openIfClosed(*ds);
}

// The settings table t_diverse, which openStatementEditor opens too, is left open here.
void closeStatementEditor(model::Tdm& dm)
{
    for (DataSet* ds : std::initializer_list<DataSet*>{&dm.t_stat2, &dm.t_stat1, &dm.t_pers, &dm.t_statut,
                                                      &dm.t_antet, &dm.t_vechinv, &dm.t_vechmunca, &dm.t_spor})
        ds->close();
    // The filter is taken off once the table is closed, so that other users of the shared cursor
    // find all persons again.
    dm.t_pers.setFiltered(false);
    dm.t_pers.setFilter(QString());
}

QString totalEmployeesText(model::Tdm& dm)
{
    return QStringLiteral("Total angajati: %1").arg(membersInMonth(dm));
}

QString categoryEmployeesText(model::Tdm& dm)
{
    // With the tables closed the text is still built, from an empty category name and a count of
    // 0.
    const QString category = dm.t_statut.active() ? dm.t_statut.fieldByName(QStringLiteral("statut")).asString()
                                                  : QString();
    const int n = dm.t_pers.active() ? dm.t_pers.recordCount() : 0;
    return QStringLiteral("Personal %1: %2 angajati").arg(category).arg(n);
}

// Checks activity before emptiness for both tables, so it can be called at any time, also before
// the editor has opened them.
bool currentPersonHasStaffRow(model::Tdm& dm)
{
    return dm.t_pers.active() && !dm.t_pers.isEmpty() && dm.t_stat1.active() && !dm.t_stat1.isEmpty();
}

bool beginStaffRowEdit(model::Tdm& dm)
{
    if (!currentPersonHasStaffRow(dm)) return false;
    dm.t_stat1.edit();
    return true;
}

bool beginLevelRowEdit(model::Tdm& dm)
{
    // A level row counts only under an existing staff row, so both are checked before the edit
    // begins.
    if (!currentPersonHasStaffRow(dm) || !dm.t_stat2.active() || dm.t_stat2.isEmpty()) return false;
    dm.t_stat2.edit();
    return true;
}

QStringList functionItems(model::Tdm& dm)
{
    // A table local to the call, with its own cursor; the index puts the functions in the order of
    // "i_functia".
    Table t(QStringLiteral("functii_list"), &dm.diverse);
    t.setTableName(QStringLiteral("functii"));
    t.setIndexName(QStringLiteral("i_functia"));
    t.open();
    return column(t, "functia");
}

QStringList levelItems(model::Tdm& dm)
{
    // No index is named here, unlike in functionItems, so the levels come in the table's own
    // order.
    Table t(QStringLiteral("nivel_list"), &dm.diverse);
    t.setTableName(QStringLiteral("nivel"));
    t.open();
    return column(t, "nume");
}

// The entry for every level stands first and is the same constant that bonusToggled writes, so the
// list can show the value a ticked bonus gets.
QStringList bonusLevelItems(model::Tdm& dm) { return QStringList{kToateNivelurile} + levelItems(dm); }

void staffFieldLeft(model::Tdm& dm, const QString& field)
{
    Table& staff = dm.t_stat1;
    // Leaving a field while merely browsing must not change the row.
    if (!staff.editing()) return;
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (data::sameName(field, QLatin1String(n))) return true;
        return false;
    };
    if (is({"salar inc", "prima"})) {
        zeroWhenEmpty(staff, QStringLiteral("salar inc"));
    } else if (is({"norma", "ore_cgm", "ore_cpv", "ore_noapte"})) {
        // An empty norm goes through two steps: first it becomes 0, then the test below turns that
        // 0 into 1.
        zeroWhenEmpty(staff, QStringLiteral("norma"));
        // Positions are hours divided by the norm: a norm is never 0.
        if (staff.fieldByName(QStringLiteral("norma")).asInteger() == 0)
            staff.fieldByName(QStringLiteral("norma")).setAsInteger(1);
        // Has to come after the norm is corrected, because the level rows are recomputed from the
        // staff row as it stands, before it is posted.
        recomputeLevelRows(dm);
    } else if (is({"s_cond", "s_zona", "s_cpv", "s_noapte"})) {
        zeroWhenEmpty(staff, field);
    } else if (is({"s_alte", "alte_drepturi"})) {
        zeroWhenEmpty(staff, QStringLiteral("s_alte"));
    } else if (is({"s_simult", "s_cp"})) {
        zeroWhenEmpty(staff, QStringLiteral("s_simult"));
    }
}

void levelFieldLeft(model::Tdm& dm, const QString& field)
{
    Table& level = dm.t_stat2;
    if (!level.editing()) return;
    auto in = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (data::sameName(field, QLatin1String(n))) return true;
        return false;
    };
    if (in({"ore baza", "ore cumul", "ore po", "ore vacante", "ore total"})) {
        // For the total, the field checked for emptiness is "ore vacante"; every other field is
        // checked itself. This comes before the calculation, which then finds a number there.
        zeroWhenEmpty(level, data::sameName(field, QStringLiteral("ore total")) ? QStringLiteral("ore vacante") : field);
        CalculOreTotal(level, dm.t_stat1);
    } else if (in({"post baza", "post cumul", "post po", "post vacante", "post total"})) {
        zeroWhenEmpty(level,
                      data::sameName(field, QStringLiteral("post total")) ? QStringLiteral("post vacante") : field);
        // Here the positions were typed in, so the calculation starts from them and not from the
        // hours. The row stays in edit, whereas recomputeLevelRows posts each one.
        CalculPosturi(level, dm.t_stat1);
    }
}

void bonusToggled(DataSet& staff, const QString& checkField, bool ticked)
{
    if (!staff.editing()) return;
    struct Effect {
        const char* check;
        const char* level;    // booked on every level when ticked
        const char* zeroed1;  // set to 0 when unticked
        const char* zeroed2;
    };
    // One line per check box; a null entry means there is nothing to write. Unticking "b_cgm", for
    // instance, clears "s_alte" and "ore_cgm". A switch not listed here is still written as "D" or
    // "N", with no further effect.
    static const Effect effects[] = {
        {"b_cond", "niv_cond", "s_cond", nullptr},
        {"b_invspec", "niv_spec", nullptr, nullptr},
        {"b_gradmerit", "niv_grmerit", nullptr, nullptr},
        {"b_dirig", "niv_dirig", nullptr, nullptr},
        {"b_salmerit", "niv_salmerit", nullptr, nullptr},
        {"b_zona", nullptr, "s_zona", nullptr},
        {"b_simult", nullptr, "s_simult", nullptr},
        {"b_cp", nullptr, "s_cp", nullptr},
        {"b_noapte", nullptr, "s_noapte", "ore_noapte"},
        {"b_cpv", nullptr, "s_cpv", "ore_cpv"},
        {"b_cgm", nullptr, "s_alte", "ore_cgm"},
    };
    // An unknown field name ends the call before anything is written.
    data::Field* sw = staff.findField(checkField);
    if (!sw) return;
    sw->setAsString(ticked ? QStringLiteral("D") : QStringLiteral("N"));
    for (const Effect& e : effects) {
        if (!data::sameName(checkField, QLatin1String(e.check))) continue;
        // Ticking replaces a level chosen earlier with the entry for every level. Unticking leaves
        // the level as it is and clears only the percentage and hours named in the table.
        if (ticked) {
            if (e.level) staff.fieldByName(QLatin1String(e.level)).setAsString(kToateNivelurile);
        } else {
            for (const char* z : {e.zeroed1, e.zeroed2})
                if (z) staff.fieldByName(QLatin1String(z)).setAsInteger(0);
        }
    }
}

bool convertSalaries(model::Tdm& dm, LeiDirection direction, const AskYesNo& ask)
{
    const QString question =
        direction == LeiDirection::VechiToRon
            ? QStringLiteral("Prin aceasta operatie se convertesc leii vechi in lei noi (impartire la 10.000) pentru "
                             "toti angajatii.\n\nContinuati?")
            : QStringLiteral("Prin aceasta operatie se convertesc leii noi in lei vechi (inmultire cu 10.000) pentru "
                             "toti angajatii.\n\nContinuati?");
    // Without a callback to ask, the answer counts as No and nothing is converted.
    if (!ask || !ask(question)) return false;
    // An edit still open in the editor's staff cursor is settled before a second cursor writes to
    // the same table.
    if (dm.t_stat1.active()) dm.t_stat1.checkBrowseMode();

    data::Database& year = dm.datele2000;
    // The persons the editor lists: in the month, of a category of "statut".
    QSet<QString> categories;
    {
        Table statut(QStringLiteral("statut_lei"), &dm.diverse);
        statut.setTableName(QStringLiteral("statut"));
        statut.open();
        for (statut.first(); !statut.eof(); statut.next())
            categories.insert(statut.fieldByName(QStringLiteral("cod1")).asString());
    }
    QSet<qint64> listed;
    {
        Table pers(QStringLiteral("pers_lei"), &year);
        pers.setTableName(QStringLiteral("pers"));
        pers.setFilter(QStringLiteral("stat1='D'"));
        pers.setFiltered(true);
        pers.open();
        for (pers.first(); !pers.eof(); pers.next())
            if (categories.contains(pers.fieldByName(QStringLiteral("cod statut")).asString()))
                listed.insert(pers.fieldByName(QStringLiteral("cod")).asInteger());
    }
    // All salaries change within one transaction, so that the month is not left with some in old
    // and some in new lei.
    year.transaction([&] {
        Table staff(QStringLiteral("stat1_lei"), &year);
        // The name is taken from the editor's own cursor, so the conversion writes to the same
        // month's table the editor is using.
        staff.setTableName(dm.t_stat1.tableName());
        staff.open();
        for (staff.first(); !staff.eof(); staff.next()) {
            if (!listed.contains(staff.fieldByName(QStringLiteral("cod pers")).asInteger())) continue;
            data::Field& salar = staff.fieldByName(QStringLiteral("salar inc"));
            if (salar.isNull()) continue;  // no salary yet: nothing to convert
            // Read in exact form because rounding up depends on the smallest remainder: 12 340 000
            // gives 1 234, while 12 340 001 gives 1 235.
            const Exact s = Exact::fromStored(salar.value());
            staff.edit();
            salar.setValue((direction == LeiDirection::VechiToRon ? oldLeiToRon(s) : ronToOldLei(s)).toStored());
            staff.post();
        }
    });
    // The salaries were written through another cursor, so the editor's open cursors have to be
    // brought up to date before they show or edit a row.
    for (Table* t : {&dm.t_stat1, &dm.t_stat2})
        if (t->active()) t->resyncAfterExternalChange();
    // Means that the user agreed, not that some salary was changed; the result is the same when no
    // listed person has one.
    return true;
}

}  // namespace vel::masterdata
