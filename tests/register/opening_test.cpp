// Opening the register: from the main window's command (which the students
// form and the national-evaluation form run), the editor on the student and
// the caller's document code back afterwards, also after a refusal; a busy
// database leaves everything as it was; a damaged table is set aside only
// when the user agrees, never over an earlier one.

#include <gtest/gtest.h>

#include "masterdata/md_fixture.h"
#include "register/F_matricol.h"
#include "register/deschidere.h"
#include "register/stocare.h"
#include "register_fixture.h"

namespace vel::test {

using ui::Answer;

namespace {

// One class with two students: ALBU ANA has a CNP and can be opened, BALAN ION has none and serves
// the refusal. The cursors are opened after the rows are added.
struct Opening : MasterData {
    qint64 cls = 0;
    void SetUp() override
    {
        MasterData::SetUp();
        shell::installRegister(*w);
        cls = addRow("clase", {{"clasa", "9A"}, {"nivel", "LIC"}, {"sort", 509}});
        addRow("elevi", {{"nume elev", "ALBU ANA"}, {"cod clasa", cls}, {"cnp", kRegCnp}});
        addRow("elevi", {{"nume elev", "BALAN ION"}, {"cod clasa", cls}});
        d->t_clase.open();
        d->t_elevi.open();
    }
    void TearDown() override
    {
        // The hook outlives a test, and the lambdas put there capture the test's local variables
        // by reference. It is emptied here so that no later form calls one whose variables are
        // gone.
        ui::Form::modalHook = {};
        MasterData::TearDown();
    }
    qint64 addRow(const QString& table, const QVariantMap& v) { return appendRow(d->datele2000, table, v); }
    void run() { w->runCommand("Foaiematricola2Click", "Foaie matricolă"); }
};

// Each pass sets a different caller's code, opens the register through the main window's command
// and compares the code during and after. The first pass creates the student's two tables and the
// later ones find them.
TEST_F(Opening, TheRegisterOpensOnTheStudentAndTheCallerGetsItsCodeBack)
{
    // The main window, the students form and the national-evaluation form.
    for (const char* caller : {"", "elv", "tu"}) {
        cod_document = caller;
        QString caption, during;
        // The start value of -1 is neither open nor closed, so it would show that the hook never
        // ran.
        int open = -1;
        // The hook runs while the register is open, which is the one moment its caption, "matr"
        // and the open flag can be read. They are copied out and compared after the command
        // returns.
        ui::Form::modalHook = [&](ui::Form& f) {
            caption = f.caption();
            during = cod_document;
            open = matricol_deschis;
            auto* m = qobject_cast<reg::Tmatricol*>(&f);
            // This leaves the lambda only, not the test; it keeps the next line from using a null
            // pointer.
            ASSERT_TRUE(m);
            // The register is left through its own button, so the code that restores the caller's
            // state takes part in the test.
            m->Button2Click();
        };
        run();
        EXPECT_EQ(caption, "Foaia matricola >>> ALBU ANA") << caller;
        EXPECT_EQ(during, "matr") << caller;
        EXPECT_EQ(open, 1) << caller;
        EXPECT_EQ(cod_document, caller);
        EXPECT_EQ(cod_document_anterior, caller);
        EXPECT_EQ(matricol_deschis, 0);
        EXPECT_EQ(text_total_elevi, "Total elevi: 2");
        EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
        // The form is already gone when the command returns, before any pending events are
        // handled.
        EXPECT_FALSE(reg::matricol);
        settle();
    }
    EXPECT_TRUE(d->foimatricole.tableExists(kRegCnp));
    EXPECT_TRUE(d->foimatricole.tableExists(kRegCnp + "a"));
}

TEST_F(Opening, ARefusalGivesTheCodeBackToo)
{
    int shown = 0;
    // The count must still be 0 at the end: both refusals come before any form is shown.
    ui::Form::modalHook = [&](ui::Form&) { ++shown; };
    cod_document = "tu";
    d->t_elevi.last();  // no CNP
    run();
    EXPECT_EQ(boxes.lastText(), "CNP-ul acestui elev nu este introdus.");
    EXPECT_EQ(boxes.shown().last().icon, ui::MsgIcon::Information);
    EXPECT_EQ(cod_document, "tu");

    // A class without students.
    const qint64 empty = addRow("clase", {{"clasa", "9B"}, {"nivel", "LIC"}, {"sort", 510}});
    // The class was added past the open cursor, so it is refreshed before the search. Without the
    // class found, the command would run on 9A and its students.
    d->t_clase.refresh();
    ASSERT_TRUE(d->t_clase.locate("cod", empty));
    run();
    EXPECT_EQ(boxes.lastText(), "Nu aţi selectat niciun elev.");
    EXPECT_EQ(cod_document, "tu");
    EXPECT_EQ(shown, 0);
}

TEST_F(Opening, ABusyRegisterIsNotDamaged)
{
    // Another program holds the register's write lock.
    data::Database other("other");
    // A second connection to the same folder plays the other program. The CREATE TABLE is a write
    // inside an open transaction, so the lock is held until the rollback, which also removes the
    // probe table.
    other.setFolder(d->foimatricole.folder());
    other.open();
    other.begin();
    other.exec("CREATE TABLE \"lock_probe\"(x)");
    // A short wait keeps the test from sitting out the usual time before the register gives up.
    d->foimatricole.setBusyTimeout(50);
    int shown = 0;
    ui::Form::modalHook = [&](ui::Form&) { ++shown; };
    cod_document = "elv";
    run();
    // The lock is released before the checks, because they read the register's tables and the
    // second run has to write to them.
    other.rollback();
    EXPECT_EQ(shown, 0);
    // The text between the fixed start and end is left uncompared.
    EXPECT_TRUE(boxes.lastText().startsWith("Foaia matricolă nu poate fi deschisă acum: ")) << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.lastText().endsWith("Nu s-a modificat nimic. Încercaţi din nou mai târziu."));
    // A lock must not be taken for damage: no table may have been renamed to a "_defect" name, and
    // the school years' table must not have been started.
    for (const QString& t : d->foimatricole.tableNames()) EXPECT_FALSE(t.contains("defect")) << t.toStdString();
    EXPECT_FALSE(d->foimatricole.tableExists(kRegCnp + "a"));
    EXPECT_EQ(cod_document, "elv");

    // Free again, it opens.
    ui::Form::modalHook = [&](ui::Form& f) {
        ++shown;
        qobject_cast<reg::Tmatricol*>(&f)->Button2Click();
    };
    run();
    // The counter goes from 0 to 1, so the failed attempt left nothing behind that blocks the
    // next.
    EXPECT_EQ(shown, 1);
    settle();
}

class RegisterSetAside : public EngineTest {};
VEL_ON_BOTH_ENGINES(RegisterSetAside);

TEST_P(RegisterSetAside, OnlyWhenConfirmedAndNeverOverAnEarlierOne)
{
    RegisterFixture r(GetParam());
    data::Database& db = r.d.foimatricole;
    const QString warning = "Fişierul care conţine mediile este defect şi va fi eliminat.";
    // An earlier set-aside table occupies the plain "_defect" name, so the next free one is
    // "_defect2". The different subjects, VECHE and DEFECTĂ, later tell which table is which.
    r.makeGrades(kRegCnp + "_defect", {{{"cod", 1}, {"Disc", "VECHE"}}});
    r.makeGrades(kRegCnp, {{{"cod", 1}, {"Disc", "DEFECTĂ"}}});
    EXPECT_EQ(reg::asideName(db, kRegCnp), kRegCnp + "_defect2");

    r.boxes.answer(Answer::No);
    // With No the result is false and the table keeps its name; the question already states the
    // name it would get.
    EXPECT_FALSE(reg::setAside(r.d, kRegCnp, warning, false));
    EXPECT_EQ(r.boxes.lastText(), warning + "\n\nTabela va fi păstrată deoparte sub numele „" + kRegCnp +
                                      "_defect2”; la următoarea deschidere se face una nouă.\n\nContinuaţi?");
    EXPECT_EQ(r.boxes.shown().last().icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(db.tableExists(kRegCnp));

    r.boxes.answer(Answer::Yes);
    EXPECT_TRUE(reg::setAside(r.d, kRegCnp, warning, false));
    EXPECT_FALSE(db.tableExists(kRegCnp));
    EXPECT_EQ(r.byCode(kRegCnp + "_defect"), QStringList{"1|VECHE|"});
    EXPECT_EQ(r.byCode(kRegCnp + "_defect2"), QStringList{"1|DEFECTĂ|"});
    // The table keeps its kind under the new name.
    EXPECT_EQ(db.kindOf(kRegCnp + "_defect2"), "note");

    // A user who may only view is told; nothing is renamed.
    r.makeGrades(kRegCnp, {{{"cod", 1}, {"Disc", "ALTA"}}});
    EXPECT_FALSE(reg::setAside(r.d, kRegCnp, warning, true));
    EXPECT_TRUE(r.boxes.lastText().startsWith(warning + "\n\nNu aveţi dreptul"));
    EXPECT_TRUE(db.tableExists(kRegCnp));
    // "_defect3" would be the next free name here, so its absence shows that nothing was renamed.
    EXPECT_FALSE(db.tableExists(kRegCnp + "_defect3"));

    // The school years' tables alike.
    data::TableDef years = RegisterFixture::years();
    // The suffix follows the whole table name, so the years are numbered apart from the grades:
    // "a_defect" is taken and "a_defect2" is next.
    db.createTable(years, kRegCnp + "a");
    db.createTable(years, kRegCnp + "a_defect");
    r.boxes.answer(Answer::Yes);
    EXPECT_TRUE(reg::setAside(r.d, kRegCnp + "a", warning, false));
    EXPECT_TRUE(db.tableExists(kRegCnp + "a_defect2"));
    EXPECT_EQ(db.kindOf(kRegCnp + "a_defect2"), "ani");
}

TEST_P(RegisterSetAside, TheSchoolYearsAreNumberedInTheirStoredOrder)
{
    RegisterFixture r(GetParam());
    // This creates the years table and leaves it open in t_matricol_a, which the lines below need.
    reg::matricola(r.d);
    data::Table& ani = r.d.t_matricol_a;
    // The classes are stored out of their natural order and all carry 9, so the result can come
    // only from the stored order: VII gets 1, V gets 2 and VI gets 3.
    for (const char* c : {"VII", "V", "VI"}) {
        ani.append();
        ani.fieldByName("Clasa").setAsString(c);
        ani.fieldByName("an").setAsInteger(9);
        ani.post();
    }
    reg::numberYears(ani);
    QStringList seen;
    for (ani.first(); !ani.eof(); ani.next())
        seen << ani.fieldByName("Clasa").asString() + "=" + ani.fieldByName("an").asString();
    EXPECT_EQ(seen, (QStringList{"VII=1", "V=2", "VI=3"}));
    ani.close();
    // numberYears does not open the table itself; a closed one is an error.
    EXPECT_THROW(reg::numberYears(ani), data::DataError);
}

}  // namespace
}  // namespace vel::test
