/*
 * Runs the data module's rules for deleting, posting, scrolling and opening on both engines,
 * against a fresh installation. A test writes its rows through work cursors that trigger no rule,
 * sets cod_document to the screen supposed to be in use, then acts on the module's own cursors.
 * The rules answer through the fake host and the registered fake windows, whose recorded
 * questions, status texts and calls are compared with those expected, and through the tables
 * themselves. Answers are scripted before the action, and globals are set after the fixture is
 * built, because its constructor resets them.
 */
#include <gtest/gtest.h>

#include "dm_fixture.h"
#include "platform/data/errors.h"

#include <QFileInfo>

namespace vel::test {

using namespace vel::model;
using data::Abort;

// Holds no state of its own: each test builds its fixture from GetParam(), which lets a test build
// a new one for every case.
class DataModuleRulesOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(DataModuleRulesOn);

namespace {
const QString kCnp = "1850230123456";

// A class in "lic" and "bac", a student registered in both with a register.
struct Cascade : DmRulesFixture {
    // The codes addRow gave the rows. The classmate in other has a lic row but no bac row and no
    // CNP, so he shows whether deleting student touches anybody else.
    qint64 cls = 0, student = 0, other = 0;
    explicit Cascade(data::Engine e = data::Engine::Sqlite) : DmRulesFixture(e)
    {
        cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 512}, {"sort1", "b"}, {"sort4", "l"}});
        student = addRow("elevi", {{"nume elev", "POP ANA"}, {"cod clasa", cls}, {"cnp", kCnp}, {"sort1", "b"},
                                   {"sort4", "l"}});
        other = addRow("elevi", {{"nume elev", "RUS DAN"}, {"cod clasa", cls}, {"sort4", "l"}});
        addRow("lic", {{"cod elev", student}});
        addRow("bac", {{"cod elev", student}});
        addRow("lic", {{"cod elev", other}});
        // Rows that name him outside his families: his companion row, an
        // event, and a competence row written by an import whatever his marks.
        addRow("elevi1", {{"cod_elev", student}});
        addRow("miscare", {{"cod elev", student}});
        addRow("Ccl1", {{"cod elev", student}});
        // The register tables are copies of the templates "0" and "0a", named after the CNP, the
        // second with an "a" added. The templates are opened from their folder on both engines,
        // while foimatricole is on the server under Postgres, so there the copy goes from file to
        // server.
        data::Database tmpl;
        tmpl.setFolder(dir.path() + "/rezerva/matricol");
        tmpl.open();
        d.foimatricole.createTableFrom(tmpl, "0", kCnp);
        d.foimatricole.createTableFrom(tmpl, "0a", kCnp + "a");
        d.t_clase.open();
        d.t_elevi.open();
    }
    // When the student is still there, locate moves the cursor onto him, so the current row may
    // have changed after this call.
    bool studentGone() { return !d.t_elevi.locate("cod", student); }
};
}  // namespace

TEST_P(DataModuleRulesOn, StudentCascadeAsksThenRemovesEverythingOrNothing)
{
    const QStringList questions = {
        "?! Doriti sa stergeti elevul POP ANA ?",
        "?! Elevul va fi şters şi din baza de date BACALAUREAT.\n"
        "Elevul va fi şters şi din baza de date ABSOLVIRE LICEU.\n"
        "Elevului i se va sterge si FOAIA MATRICOLA.\n\nContinuati?",
    };
    struct Case {
        const char* what;
        QList<bool> answers;
        int asked;
        bool deleted;
    } cases[] = {
        {"no to the first", {false}, 1, false},
        {"no to the second", {true, false}, 2, false},
        {"yes to both", {true, true}, 2, true},
    };
    for (const Case& c : cases) {
        // Each case needs its own installation: a delete that succeeds removes the rows, and the
        // list of questions shown must start empty.
        Cascade f(GetParam());
        cod_document = "elv";
        ASSERT_TRUE(f.d.t_elevi.locate("cod", f.student));
        // The fake host answers no once the scripted answers run out, so a rule that asks one
        // question too many ends in Abort instead of deleting.
        f.host.answers = c.answers;
        if (c.deleted) f.d.t_elevi.deleteRecord();
        else EXPECT_THROW(f.d.t_elevi.deleteRecord(), Abort) << c.what;
        EXPECT_EQ(f.host.shown, questions.mid(0, c.asked)) << c.what;
        // On success lic falls from 2 rows to 1, not to 0, because RUS DAN's row must stay; bac
        // held only POP ANA's row and falls to 0.
        EXPECT_EQ(f.rows("lic"), c.deleted ? 1 : 2) << c.what;
        EXPECT_EQ(f.rows("bac"), c.deleted ? 0 : 1) << c.what;
        for (const char* t : {"elevi1", "miscare", "Ccl1"}) EXPECT_EQ(f.rows(t), c.deleted ? 0 : 1) << c.what << " " << t;
        EXPECT_EQ(f.d.foimatricole.tableExists(kCnp), !c.deleted) << c.what;
        EXPECT_EQ(f.d.foimatricole.tableExists(kCnp + "a"), !c.deleted) << c.what;
        EXPECT_EQ(f.studentGone(), c.deleted) << c.what;
        // The switch has to be on after a refusal too, although Abort leaves the delete by an
        // exception.
        EXPECT_TRUE(activ_sterge_elevi) << c.what;
    }
}

TEST_P(DataModuleRulesOn, StudentCascadeFailureMidwayChangesNothing)
{
    Cascade f(GetParam());
    cod_document = "elv";
    ASSERT_TRUE(f.d.t_elevi.locate("cod", f.student));
    f.host.answers = {true, true};
    // The student's own row cannot go: a rule after the cascade refuses it.
    auto cascade = f.d.t_elevi.beforeDelete;
    f.d.t_elevi.beforeDelete = [&](data::DataSet& ds) {
        cascade(ds);
        // The cascade has returned by now, so the full counts below, 2 in lic and 1 in bac, and
        // the register still in place hold only if its work is undone when the delete fails.
        throw data::DataError("disc plin");
    };
    EXPECT_THROW(f.d.t_elevi.deleteRecord(), data::DataError);
    EXPECT_EQ(f.rows("lic"), 2);
    EXPECT_EQ(f.rows("bac"), 1);
    EXPECT_TRUE(f.d.foimatricole.tableExists(kCnp));
    EXPECT_FALSE(f.studentGone());
    EXPECT_TRUE(activ_sterge_elevi);
}

TEST_P(DataModuleRulesOn, StudentWithNothingIsAskedOnceAndOtherSectionsDeleteSilently)
{
    Cascade f(GetParam());
    ASSERT_TRUE(f.d.t_elevi.locate("cod", f.other));
    f.d.t_elevi.edit();
    // An "l" here marks the student as belonging to lic. With "-" instead, and with no CNP to name
    // a register, the second question has nothing to list and is not asked.
    f.d.t_elevi.fieldByName("sort4").setAsString("-");
    f.d.t_elevi.post();
    cod_document = "elv";
    f.host.answers = {true};
    f.d.t_elevi.deleteRecord();
    EXPECT_EQ(f.host.shown, QStringList{"?! Doriti sa stergeti elevul RUS DAN ?"});

    cod_document = "lic";  // not the students screen: no question, no cascade
    f.host.shown.clear();
    // RUS DAN is already deleted, so the first row is POP ANA, who does have a register; its
    // survival shows that no cascade ran.
    f.d.t_elevi.first();
    f.d.t_elevi.deleteRecord();
    EXPECT_TRUE(f.host.shown.isEmpty());
    EXPECT_TRUE(f.d.foimatricole.tableExists(kCnp));
}

TEST_P(DataModuleRulesOn, ClassCascadeTakesStudentsRowsAndTheirRegister)
{
    Cascade f(GetParam());
    cod_document = "cls";
    f.host.answers = {false};
    EXPECT_THROW(f.d.t_clase.deleteRecord(), Abort);
    // One question covers the whole class: it lists the families first and asks last. It does not
    // mention the registers, yet they go with the students when the answer is yes.
    EXPECT_EQ(f.host.shown, QStringList{"?! Elevii clasei vor fi stersi si din baza de date BACALAUREAT.\n"
                                        "Elevii clasei vor fi stersi si din baza de date ABSOLVIRE LICEU.\n"
                                        "\nDoriti sa stergeti clasa 12A ?"});
    EXPECT_EQ(f.rows("elevi"), 2);
    f.host.answers = {true};
    f.d.t_clase.deleteRecord();
    EXPECT_EQ(f.rows("clase"), 0);
    EXPECT_EQ(f.rows("elevi"), 0);
    EXPECT_EQ(f.rows("lic"), 0);
    EXPECT_EQ(f.rows("bac"), 0);
    for (const char* t : {"elevi1", "miscare", "Ccl1"}) EXPECT_EQ(f.rows(t), 0) << t;
    // No register table outlives its student.
    EXPECT_FALSE(f.d.foimatricole.tableExists(kCnp));
    // The counts above come from separate cursors; the module's own open cursor must also have
    // noticed that its rows are gone.
    EXPECT_TRUE(f.d.t_elevi.isEmpty());
}

TEST_P(DataModuleRulesOn, ReferenceRowsInUseAreRefusedOthersConfirmed)
{
    DmRulesFixture f(GetParam());
    const qint64 trade = f.addRow("meserii", {{"nume meserie", "TÂMPLAR"}}, &f.d.diverse);
    const qint64 freeTrade = f.addRow("meserii", {{"nume meserie", "ZIDAR"}}, &f.d.diverse);
    const qint64 school = f.addRow("scoli", {{"nume scoala", "LICEUL X"}}, &f.d.diverse);
    const qint64 freeSchool = f.addRow("scoli", {{"nume scoala", "LICEUL Y"}}, &f.d.diverse);
    const qint64 commission = f.addRow("comisii", {{"presedinte", "ION POP"}});
    f.addRow("clase", {{"clasa", "09A"}, {"cod meserie1", trade}});  // only as the second trade
    // No student is added in this test, so this row's school code is enough by itself to make the
    // school count as in use.
    f.addRow("cal1", {{"cod elev", 1}, {"cod scoala examen", school}});
    f.addRow("form", {{"cod elev", 1}, {"cod comisie", commission}});
    // The code returned here is not kept: the case below looks for code 1, so this must stay the
    // first row written to "probe".
    f.addRow("probe", {{"nume proba", "PROBA ORALĂ"}}, &f.d.diverse);

    // Rows in use get a message ("i") and no question, hence no answers. ZIDAR is tried with no
    // before yes; the other way round, the row would be gone before the refusal could be checked.
    struct Case {
        data::Table* table;
        qint64 code;
        QList<bool> answers;
        QString shown;
        bool deleted;
    } cases[] = {
        {&f.d.t_meserii, trade, {}, "i Meseria TÂMPLAR nu poate fi stearsa, fiind atribuita unei clase.", false},
        {&f.d.t_meserii, freeTrade, {false}, "? Meseria ZIDAR va fi stearsa definitiv din baza de date.\n\nContinuati?", false},
        {&f.d.t_meserii, freeTrade, {true}, "? Meseria ZIDAR va fi stearsa definitiv din baza de date.\n\nContinuati?", true},
        {&f.d.t_scoli, school, {}, "i Scoala LICEUL X nu poate fi stearsa, fiind atribuita unui elev.", false},
        {&f.d.t_scoli, freeSchool, {true}, "? Scoala \"LICEUL Y\" va fi stearsa definitiv din baza de date.\n\nContinuati?", true},
        {&f.d.t_comisii, commission, {}, "i Comisia selectata nu poate fi stearsa, fiind atribuita unui elev.", false},
        {&f.d.t_probe, 1, {true}, "? Proba \"PROBA ORALĂ\" va fi stearsa definitiv din baza de date.\n\nContinuati?", true},
    };
    for (Case& c : cases) {
        f.host.shown.clear();
        f.host.answers = c.answers;
        // Without a master the cursor covers the whole table, so locate finds the row whatever
        // record is current elsewhere.
        c.table->setMasterSource(nullptr);
        c.table->open();
        ASSERT_TRUE(c.table->locate("cod", c.code)) << c.shown.toStdString();
        if (c.deleted) c.table->deleteRecord();
        else EXPECT_THROW(c.table->deleteRecord(), Abort);
        EXPECT_EQ(f.host.shown, QStringList{c.shown});
        EXPECT_EQ(c.table->locate("cod", c.code), !c.deleted) << c.shown.toStdString();
        c.table->close();
    }
}

TEST_P(DataModuleRulesOn, StatusTextsFollowClassAndStudentScrolls)
{
    DmRulesFixture f(GetParam());
    const qint64 a = f.addRow("clase", {{"clasa", "09A"}, {"nivel", "GIM"}, {"sort", 209}});
    const qint64 b = f.addRow("clase", {{"clasa", "10B"}, {"nivel", "LIC"}, {"sort", 510}});
    f.addRow("clase", {{"clasa", "11C"}, {"nivel", "LIC"}, {"sort", 511}});
    f.addRow("elevi", {{"nume elev", "ANA"}, {"cod clasa", a}});
    f.addRow("elevi", {{"nume elev", "BOB"}, {"cod clasa", a}});
    f.addRow("elevi", {{"nume elev", "CIP"}, {"cod clasa", b}});
    FakeWindow lic;
    WindowRegistration reg("Tlic", &lic);
    cod_document = "lic";
    f.d.t_clase.open();
    f.d.t_elevi.open();
    f.d.t_clase.first();
    // The wording tells which rule wrote last: a class scroll leaves "Clasa/Grupa", a student
    // scroll leaves "Clasa" alone, as after the next() below.
    EXPECT_EQ(f.host.statusText(2, 0), "Clasa/Grupa  09A: 2 elevi/cursanti");
    EXPECT_EQ(f.host.statusText(2, 1), "Total: 3 elevi");
    f.d.t_elevi.next();
    EXPECT_EQ(f.host.statusText(2, 0), "Clasa  09A: 2 elevi/cursanti");
    f.d.t_clase.last();  // an empty class: the students follow first, then the class speaks
    EXPECT_EQ(f.host.statusText(2, 0), "Clasa/Grupa  11C: 0 elevi/cursanti");

    // All students alphabetically: the classes follow the student.
    afisare_pe_clase = false;
    f.d.t_elevi.setMasterSource(nullptr);
    f.d.t_elevi.setIndexName("i_nume");
    // By name the last of ANA, BOB and CIP is CIP, who is in 10B, so the class cursor has to move
    // there from 11C, where last() had left it.
    f.d.t_elevi.last();
    EXPECT_EQ(f.host.statusText(2, 0), "Total: 3 elevi/cursanti");
    EXPECT_EQ(f.d.t_clase.fieldByName("clasa").asString(), "10B");
    EXPECT_EQ(lic.texts["clasa"], "Clasa/Grupa 10B (LIC)");

    // A closed form is never called.
    f.host.toolBars.clear();
    f.d.t_lic.open();
    EXPECT_EQ(f.host.toolBars, QList<int>{2});
    // The default of true makes the check fail also when the rule never touched the tab.
    EXPECT_EQ(lic.tabs.value("Diplomă", true), false);
}

TEST_P(DataModuleRulesOn, ListsCountsAndCallBacksGoOnlyToOpenWindows)
{
    DmRulesFixture f(GetParam());
    f.addRow("meserii", {{"nume meserie", "A"}}, &f.d.diverse);
    f.addRow("meserii", {{"nume meserie", "B"}}, &f.d.diverse);
    cod_document = "mes";
    f.d.t_meserii.setMasterSource(nullptr);
    f.d.t_meserii.open();
    EXPECT_EQ(f.host.statusText(1, 0), "Total meserii: 2");

    cod_document = "c3";
    {
        FakeWindow cal3;
        // The registration lasts as long as this block. After it the name "Tcal3" leads to no
        // window, which the second open below depends on.
        WindowRegistration reg("Tcal3", &cal3);
        f.d.t_cal3.open();
        EXPECT_EQ(cal3.calls, (QStringList{"ActCal3", "ComboScoliCal3"}));
        f.d.t_cal3.close();
    }
    f.d.t_cal3.open();  // the form is gone: only the main window's part runs
    // The count covers both opens of t_cal3, one with the window and one without.
    EXPECT_EQ(f.host.menus, 2);
}

TEST_P(DataModuleRulesOn, BeforePostRulesFillWhatNobodyTypes)
{
    DmRulesFixture f(GetParam());
    FakeWindow editor;
    WindowRegistration reg("Tclase", &editor);
    editor.texts = {{"ComboBox1", "GIM"}, {"ComboBox2", "FRECVENŢĂ REDUSĂ"}, {"Edit2", "09B"}};
    cod_document = "cls";
    f.d.t_clase.open();
    f.d.t_clase.append();
    f.d.t_clase.fieldByName("sort").setAsInteger(7);
    f.d.t_clase.post();
    // The typed 7 is replaced by a value built from the form: GIM gives 200 and the 09 of "09B"
    // gives 9, so 209. The LIC classes written by hand in these tests follow the same pattern, 510
    // for 10B.
    EXPECT_EQ(f.d.t_clase.fieldByName("sort").asInteger(), 209);
    // Of the 16 characters in the combo box the first 14 are kept; the longer text is shortened
    // without an error.
    EXPECT_EQ(f.d.t_clase.fieldByName("forma inv").asString(), "FRECVENŢĂ REDU");  // cut to its width
    EXPECT_EQ(f.host.statusText(1, 0), "Total clase: 1");
    EXPECT_EQ(editor.enabled.value("DBGrid1"), true);

    editor.texts["Edit2"] = "AB";  // no number: refused, the switch comes back
    f.d.t_clase.edit();
    EXPECT_THROW(f.d.t_clase.post(), data::DataError);
    EXPECT_EQ(f.d.t_clase.state(), data::State::Edit);
    EXPECT_TRUE(activ_post_clase);
    // A refused post leaves the row in Edit with its changes pending; cancelling drops them before
    // the test goes on to the students.
    f.d.t_clase.cancel();

    cod_document = "elv";
    f.d.t_elevi.open();
    f.d.t_elevi.append();
    f.d.t_elevi.fieldByName("nume").setAsString("POP");
    f.d.t_elevi.fieldByName("pren").setAsString("ANA");
    f.d.t_elevi.post();
    // The full name is put together from the two fields, with two blanks between them; a
    // comparison with a single blank would fail.
    EXPECT_EQ(f.d.t_elevi.fieldByName("nume elev").asString(), "POP  ANA");
    EXPECT_FALSE(activ_scroll_elevi);  // the students form turns it back on
    EXPECT_EQ(f.host.statusText(2, 1), "Total elevi: 1");

    f.d.t_scoli.open();
    f.d.t_scoli.append();
    f.d.t_scoli.fieldByName("nume scoala").setAsString("  LICEUL   TEORETIC  ");
    f.d.t_scoli.post();
    // Leading blanks go and each inner run shrinks to one blank, but the run at the end also
    // shrinks to one and is kept, so the stored name ends in a blank.
    EXPECT_EQ(f.d.t_scoli.fieldByName("nume scoala").asString(), "LICEUL TEORETIC ");
}

TEST_P(DataModuleRulesOn, ConnectionLossClosesTheProgram)
{
    DmRulesFixture f(GetParam());
    // The handler is called directly and no connection is broken, so the test works on the file
    // engine as well.
    f.d.ffLegacyTransport1ConnectionLost();
    EXPECT_EQ(f.host.shown, QStringList{"end Conexiunea cu serverul s-a întrerupt. Aplicaţia va fi închisă!"});
    EXPECT_TRUE(f.host.closed);
    // An edit under way is named in one more line.
    f.host.shown.clear();
    f.host.edit = "Modificările din fereastra „Elevi”, la înregistrarea „POPESCU ION”, nu au fost salvate.";
    f.d.ffLegacyTransport1ConnectionLost();
    EXPECT_EQ(f.host.shown, QStringList{"end Conexiunea cu serverul s-a întrerupt. Aplicaţia va fi închisă!\n\n" +
                                        f.host.edit});
}

}  // namespace vel::test

namespace vel::test {

TEST_P(DataModuleRulesOn, APostAfterAClearedPhotoReclaimsSpaceOnceAndKeepsTheStudent)
{
    DmRulesFixture f(GetParam());
    const qint64 cls = f.addRow("clase", {{"clasa", "09A"}});
    // SQLite pages hold at most 65536 bytes, so a photo of 200000 takes several whole pages, and
    // clearing it leaves free pages that can be counted.
    const QByteArray photo(200000, 'x');
    f.addRow("elevi", {{"nume", "ANA"}, {"cod clasa", cls}, {"poza", photo}});
    f.addRow("elevi", {{"nume", "BOB"}, {"cod clasa", cls}, {"poza", photo}});
    auto freePages = [&] {
        data::Query q("q", &f.d.datele2000);
        q.setSql("PRAGMA freelist_count");
        q.open();
        return q.field(0).asInteger();
    };
    cod_document = "elv";
    f.d.t_clase.open();
    f.d.t_elevi.open();
    struct Step {
        const char* student;
        const char* flag;
        bool reclaimed;
    } steps[] = {{"BOB", "nu", false}, {"ANA", "da", true}};
    // The order matters: BOB's pages are still free in the file when ANA's turn comes, so the 0
    // expected after her post covers both photos.
    for (const Step& s : steps) {
        ASSERT_TRUE(f.d.t_elevi.locate("nume", s.student));
        const qint64 cod = f.d.t_elevi.fieldByName("cod").asInteger();
        f.d.t_elevi.edit();
        f.d.t_elevi.fieldByName("poza").clear();
        poza_stearsa = s.flag;
        f.d.t_elevi.post();
        // The post puts the flag back to "nu", so one "da" reclaims space for one post and not for
        // those after it.
        EXPECT_EQ(poza_stearsa, "nu") << s.student;
        // The file gives the space back at once; the server's own vacuum does it later.
        if (GetParam() == data::Engine::Sqlite) {
            EXPECT_EQ(freePages() == 0, s.reclaimed) << s.student;
        }
        // Reclaiming must not lose the place: after the post the cursor still has to stand on the
        // student just saved.
        EXPECT_EQ(f.d.t_elevi.fieldByName("cod").asInteger(), cod) << s.student;
    }
}

}  // namespace vel::test
