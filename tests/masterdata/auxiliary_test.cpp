// The auxiliary lists: each menu entry's page and section code, our school's
// identity feeding the rest of the program, the inspectorate wording, the
// schools' refusals and names, the bonuses panel, and closing with both
// settings records settled.

#include <QLabel>
#include <QPushButton>

#include "masterdata/F_auxiliar.h"
#include "md_fixture.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"

namespace vel::test {

using masterdata::Tauxiliar;
using ui::Answer;
using ui::NavButton;

// Drives the auxiliary lists window from the main menu and checks what each action leaves in the
// tables, the section code, the status line and the message boxes. Most cases get the window from
// open(), work its pages, navigators and editors, then read the outcome through the data module's
// shared cursors or through a separate one when stored data has to be proved. The section code,
// the school's identity and those cursors live outside the window, so they can be examined after a
// page change or after it closes. Events are settled after opening and closing, before the state
// is examined.
class Auxiliary : public MasterData {
protected:
    // Runs the menu command and lets pending events finish before looking for the window. EXPECT
    // is used because ASSERT needs a function returning void; a missing window therefore comes
    // back as null, and callers must assert before using it.
    Tauxiliar* open(const char* item)
    {
        command(item);
        settle();
        Tauxiliar* a = child<Tauxiliar>();
        EXPECT_NE(a, nullptr);
        return a;
    }
    // Looks the editor up by its Qt object name, such as "sn_nume"; a misspelt name compiles and
    // gives null at run time.
    ui::DBEdit* edit(Tauxiliar* a, const char* name) { return a->findChild<ui::DBEdit*>(QString::fromLatin1(name)); }
    QString diverse(const char* f) { return d->t_diverse.fieldByName(QString::fromLatin1(f)).asString(); }
    // Reads the shared cursor's current record. Where a value must be shown to have been stored,
    // the tests open a separate Table instead.
    QString diversebis(const char* f) { return d->t_diversebis.fieldByName(QString::fromLatin1(f)).asString(); }
};

TEST_F(Auxiliary, EachMenuEntryOpensItsPageWithItsSectionCode)
{
    // Two subjects exist before the window opens, so the first case expects "Total materii: 2"
    // while the other counted lists expect 0.
    addRow(d->diverse, "materii", {{"nume materie", "ISTORIE"}});
    addRow(d->diverse, "materii", {{"nume materie", "CHIMIE"}});
    // A null inner means the case says nothing about PageControl2. The four entries with an inner
    // page share the code "stat" and the same outer page, so only the inner page tells them apart.
    struct Case {
        const char* item;
        const char* code;
        const char* page;
        const char* inner;
        const char* status;
    } cases[] = {
        {"Materii1", "mat", "Materii", nullptr, "Total materii: 2"},
        {"Scoalanoastra1", "scns", "Şcoala noastră", nullptr, "Scoala dumneavoastra"},
        {"Scoli2", "sc", "Alte şcoli", nullptr, "Total scoli: 0"},
        {"Comisiiexamen1", "com", "Comisii", nullptr, "Total comisii: 0"},
        {"Probespecialitate1", "prb", "Probe spec.", nullptr, "Total probe de examen: 0"},
        {"Niveleinvatamant1", "stat", "Stat de funcţii", "Nivele de învăţământ", "Stat de functii"},
        {"Antete1", "stat", "Stat de funcţii", "Antete", "Stat de functii"},
        {"Sporuristatdefunctii1", "stat", "Stat de funcţii", "Sporuri", "Stat de functii"},
        {"Functii1", "stat", "Stat de funcţii", "Funcţii", "Stat de functii"},
        {"Sesiuniexamen1", "ses", "Sesiuni", nullptr, "Sesiuni de examen"},
        {"Ariicurriculare1", "ac", "Arii curriculare", nullptr, "Total arii curriculare: 0"},
    };
    // Each case opens and closes its own window, so nothing may be left over that disturbs the
    // next one. A failed ASSERT ends the whole test, not just this case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Tauxiliar* a = open(c.item);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->caption(), "Date auxiliare");
        EXPECT_EQ(shell::cod_document, c.code);
        EXPECT_EQ(a->PageControl1->activePageCaption(), QString::fromUtf8(c.page));
        if (c.inner) {
            EXPECT_EQ(a->PageControl2->activePageCaption(), QString::fromUtf8(c.inner));
        }
        EXPECT_EQ(status(), QString::fromUtf8(c.status));
        // The main toolbar is closed while the window is open; home() further down is examined
        // only after the window has gone.
        EXPECT_FALSE(w->ToolBar1->isEnabled());
        a->Button1->click();
        settle();
        EXPECT_TRUE(home());
        EXPECT_TRUE(status().isEmpty());
        EXPECT_TRUE(boxes.shown().isEmpty());
        // The subjects' cursor must close with the window, but the settings cursor must stay open.
        EXPECT_FALSE(d->t_materii.active());
        EXPECT_TRUE(d->t_diverse.active());
    }
}

// The menu sets the section once; after that the pages are changed on the same window, and both
// the code and the status line have to follow.
TEST_F(Auxiliary, ShowingAPageMakesItsListTheSection)
{
    Tauxiliar* a = open("Sesiuniexamen1");
    ASSERT_NE(a, nullptr);
    a->PageControl1->setActivePage("Materii");
    EXPECT_EQ(shell::cod_document, "mat");
    EXPECT_EQ(status(), "Total materii: 0");
    a->PageControl1->setActivePage("Sesiuni");
    EXPECT_EQ(shell::cod_document, "ses");
    EXPECT_EQ(status(), "Sesiuni de examen");
    // Our school's page keeps the section it found.
    a->PageControl1->setActivePage("Şcoala noastră");
    EXPECT_EQ(shell::cod_document, "ses");
    EXPECT_EQ(status(), "Scoala dumneavoastra");
    a->PageControl1->setActivePage("Arii curriculare");
    EXPECT_EQ(shell::cod_document, "ac");
    EXPECT_EQ(status(), "Total arii curriculare: 0");

    // Leaving a page stores what was being edited on it.
    a->PageControl1->setActivePage("Probe spec.");
    // Starts a new row that is never posted by hand; the page change below has to do it.
    a->DBNavigator5->click(NavButton::Insert);
    d->t_probe.fieldByName("nume proba").setAsString("PROBA PRACTICA");
    a->PageControl1->setActivePage("Comisii");
    // Browse alone would also fit an insert that was dropped. The row count that follows shows it
    // was stored.
    EXPECT_EQ(d->t_probe.state(), data::State::Browse);
    EXPECT_EQ(rows(d->diverse, "probe"), 1);
    a->close();
    settle();
}

TEST_F(Auxiliary, OurSchoolIsWhatTheRestOfTheProgramCallsOurSchool)
{
    Tauxiliar* a = open("Scoalanoastra1");
    ASSERT_NE(a, nullptr);
    // The zoom control works only while the record is being edited, so it is examined before the
    // edit, during it and after the post.
    EXPECT_FALSE(a->UpDown1->isEnabled());
    a->DBNavigator3->click(NavButton::Edit);
    EXPECT_EQ(d->t_diverse.state(), data::State::Edit);
    EXPECT_EQ(d->t_diversebis.state(), data::State::Edit);  // both records at once
    EXPECT_TRUE(a->UpDown1->isEnabled());
    // The school's name, genitive and town are typed in lower case and expected in capitals,
    // whereas the secretary's name must keep its case, "Maria Pop".
    typeText(edit(a, "sn_nume"), "liceul teoretic ion creangă");
    typeText(edit(a, "sn_genitiv"), "liceului teoretic ion creangă");
    typeText(edit(a, "sn_loc"), "iaşi");
    typeText(edit(a, "sn_secretar_sef"), "Maria Pop");
    // The starting zoom is read, not assumed, and later values are relative to it: one more after
    // the post, still one more after the cancel, two more after the close.
    const int zoom = a->UpDown1->position();
    a->UpDown1->click(ui::UpDown::Button::Up);
    a->DBNavigator3->click(NavButton::Post);
    // These variables, outside the window, must carry the new identity as soon as the record is
    // posted, with no need to close the window.
    EXPECT_EQ(scoala_noastra, "LICEUL TEORETIC ION CREANGĂ");
    EXPECT_EQ(scoala_noastra_genitiv, "LICEULUI TEORETIC ION CREANGĂ");
    EXPECT_EQ(localitate_scoala, "IAŞI");
    EXPECT_EQ(d->t_diversebis.state(), data::State::Browse);
    EXPECT_EQ(diversebis("secretar_sef"), "Maria Pop");
    EXPECT_EQ(diversebis("scara").toInt(), zoom + 1);
    EXPECT_FALSE(a->UpDown1->isEnabled());

    // Cancel drops both.
    a->DBNavigator3->click(NavButton::Edit);
    typeText(edit(a, "sn_director"), "X");
    a->UpDown1->click(ui::UpDown::Button::Up);
    a->DBNavigator3->click(NavButton::Cancel);
    EXPECT_EQ(diversebis("scara").toInt(), zoom + 1);
    EXPECT_EQ(d->t_diversebis.state(), data::State::Browse);

    // Closing in the middle of an edit stores both records and leaves
    // neither in edit.
    a->DBNavigator3->click(NavButton::Edit);
    // The field already holds the name posted above, so it is selected first and typing replaces
    // it.
    edit(a, "sn_nume")->selectAll();
    typeText(edit(a, "sn_nume"), "colegiul naţional");
    a->UpDown1->click(ui::UpDown::Button::Up);
    a->close();
    settle();
    // No box may appear: the edit is stored on closing without a question.
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(d->t_diverse.state(), data::State::Browse);
    EXPECT_EQ(d->t_diversebis.state(), data::State::Browse);
    EXPECT_EQ(scoala_noastra, "COLEGIUL NAŢIONAL");
    // A cursor of its own reads the table afresh, so the zoom comes from the stored row and not
    // from the window's cursor.
    data::Table check("c", &d->diverse);
    check.setTableName("diversebis");
    check.open();
    EXPECT_EQ(check.fieldByName("scara").asInteger(), zoom + 2);
    EXPECT_TRUE(home());
}

TEST_F(Auxiliary, AnInspectorateSeesItsOwnWording)
{
    // The flag is stored before the window opens, so the window finds it already set.
    d->t_diverse.open();
    d->t_diverse.edit();
    d->t_diverse.fieldByName("inspectorat_da_nu").setAsBoolean(true);
    d->t_diverse.post();
    Tauxiliar* a = open("Scoalanoastra1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(status(), "Inspectoratul dumneavoastra");
    QStringList labels;
    // findChildren also returns hidden labels, so only those visible relative to the window are
    // collected.
    for (QLabel* l : a->PageControl1->page("Şcoala noastră")->findChildren<QLabel*>())
        if (l->isVisibleTo(a)) labels << l->text();
    EXPECT_TRUE(labels.contains("Nume inspectorat"));
    EXPECT_TRUE(labels.contains("Nume inspector scolar resurse umane"));
    EXPECT_FALSE(labels.contains("Nume şcoală"));
    // The comparison is case sensitive: "Nume inspectorat" must be shown while "Nume Inspectorat",
    // with a capital I, must not.
    EXPECT_FALSE(labels.contains("Nume Inspectorat"));
    EXPECT_FALSE(a->inspectoratEdit->isVisibleTo(a));
    EXPECT_FALSE(a->secrNoastra->isVisibleTo(a));
    a->close();
    settle();
}

// Each list's count follows its rows: a school added counts once posted, one
// deleted is taken off.
TEST_F(Auxiliary, TheStatusCountFollowsTheSchoolsAddedAndDeleted)
{
    Tauxiliar* a = open("Scoli2");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(status(), "Total scoli: 0");
    // Written through another cursor, the list read again (as after an import).
    for (const char* name : {"COLEGIUL NAŢIONAL „MIHAI EMINESCU” BOTOŞANI", "LICEUL TEHNOLOGIC „ŞTEFAN CEL MARE” SUCEAVA"})
        addRow(d->diverse, "scoli", {{"nume scoala", QString::fromUtf8(name)}});
    // The rows were added through another cursor, so this one has to read again before the list
    // and its count can show them.
    d->t_scoli.refresh();
    settle();
    EXPECT_EQ(rows(d->diverse, "scoli"), 2);
    EXPECT_EQ(status(), "Total scoli: 2");
    // Saves a picture only when the variable names a folder; the checks do not depend on it.
    if (const QString dir = qEnvironmentVariable("VELMORA_FIT_SHOTS"); !dir.isEmpty())
        w->grab().save(dir + "/schools_status.png");
    {
        // The second cursor lives only inside this block and is gone before the list is read
        // again.
        data::Table other("w", &d->diverse);
        other.setTableName("scoli");
        other.open();
        other.first();
        other.deleteRecord();
    }
    d->t_scoli.refresh();
    settle();
    EXPECT_EQ(rows(d->diverse, "scoli"), 1);
    EXPECT_EQ(status(), "Total scoli: 1");
    a->close();
    settle();
}

TEST_F(Auxiliary, SchoolsInUseStayAndNamesAreStoredWithSingleBlanks)
{
    // The key of LICEUL A is kept because the student's row below refers to the school by it, from
    // a different database than the schools' own.
    const qint64 used = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL A"}});
    addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL B"}});
    addRow(d->datele2000, "cal1", {{"cod elev", 1}, {"Cod scoala examen", used}});
    Tauxiliar* a = open("Scoli2");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(status(), "Total scoli: 2");

    ASSERT_TRUE(d->t_scoli.locate("nume scoala", "LICEUL A"));
    a->DBNavigator1->click(NavButton::Delete);
    // The refusal must be the only box: a school in use is turned down without first asking for
    // confirmation.
    EXPECT_EQ(boxes.texts(), QStringList{"Scoala LICEUL A nu poate fi stearsa, fiind atribuita unui elev."});
    boxes.clear();
    ASSERT_TRUE(d->t_scoli.locate("nume scoala", "LICEUL B"));
    // The answer is queued before the click because the question comes up while the click is being
    // handled.
    boxes.answer(Answer::Yes);
    a->DBNavigator1->click(NavButton::Delete);
    EXPECT_EQ(boxes.texts(), QStringList{"Scoala \"LICEUL B\" va fi stearsa definitiv din baza de date.\n\nContinuati?"});
    EXPECT_EQ(rows(d->diverse, "scoli"), 1);

    // Editing: this navigator closes until the school is accepted.
    ASSERT_TRUE(d->t_scoli.locate("nume scoala", "LICEUL A"));
    a->DBNavigator1->click(NavButton::Edit);
    EXPECT_FALSE(a->DBNavigator1->isEnabled());
    a->DBEdit1->selectAll();
    // Blanks in front and in the middle are typed on purpose. On leaving the field the leading one
    // goes, each run becomes one blank and the letters become capitals.
    typeText(a->DBEdit1, " liceul   tehnologic  nr. 2");
    leave(a->DBEdit1);
    EXPECT_EQ(d->t_scoli.fieldByName("nume scoala").asString(), "LICEUL TEHNOLOGIC NR. 2");
    typeText(a->DBEdit3, "  piatra   neamţ");
    leave(a->DBEdit3);
    EXPECT_EQ(d->t_scoli.fieldByName("loc scoala").asString(), "PIATRA NEAMŢ");
    // The post goes through another navigator, since DBNavigator1 is disabled during the edit.
    a->DBNavigator6->click(NavButton::Post);
    EXPECT_TRUE(a->DBNavigator1->isEnabled());
    a->close();
    settle();
}

TEST_F(Auxiliary, BonusesOpenOnlyWithTheirEditAndNeverHoldAnEmptyPercentage)
{
    Tauxiliar* a = open("Sporuristatdefunctii1");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->Panel1->isEnabled());
    a->DBNavigator8->click(NavButton::Edit);
    EXPECT_TRUE(a->Panel1->isEnabled());
    ui::DBEdit* fond = a->percentEdits.last();  // "Fond 2%"
    // Checks that the last editor in the list really is the one for s_fond, so a changed order
    // fails here and not in a confusing way below.
    EXPECT_EQ(fond->link().fieldName(), "s_fond");
    fond->selectAll();
    fond->del();
    typeText(fond, "");
    // Leaving the emptied field is what should turn it into "0", in the record and on the screen,
    // before any post.
    leave(fond);
    EXPECT_EQ(d->t_spor.fieldByName("s_fond").asString(), "0");
    EXPECT_EQ(fond->text(), "0");
    a->DBNavigator8->click(NavButton::Post);
    EXPECT_FALSE(a->Panel1->isEnabled());
    data::Table check("c", &d->diverse);
    check.setTableName("spor");
    check.open();
    EXPECT_EQ(check.fieldByName("s_fond").asInteger(), 0);
    // Null is tested apart from the number, so an empty field cannot pass for a stored 0.
    EXPECT_FALSE(check.fieldByName("s_fond").isNull());
    a->close();
    settle();
}

TEST_F(Auxiliary, ClosingStoresANewCommissionWithoutAsking)
{
    Tauxiliar* a = open("Comisiiexamen1");
    ASSERT_NE(a, nullptr);
    a->DBNavigator4->click(NavButton::Insert);
    // The row is still being inserted when the window closes; the close itself has to post it.
    EXPECT_EQ(d->t_comisii.state(), data::State::Insert);
    d->t_comisii.fieldByName("presedinte").setAsString("PROF. ION POP");
    a->close();
    settle();
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Commissions are counted in datele2000, not in the database that holds the schools and
    // subjects.
    EXPECT_EQ(rows(d->datele2000, "comisii"), 1);
    EXPECT_TRUE(home());
}

TEST_F(Auxiliary, WithoutTheCurriculumTableTheWindowStillWorks)
{
    // The table is dropped before the window opens, so opening, showing an empty grid and closing
    // all have to cope without it.
    d->diverse.dropTable("ac");
    // The count is read beforehand and compared at the end, so only errors shown during this
    // window's life make the test fail.
    const int errors = ui::Application::exceptionsShown();
    Tauxiliar* a = open("Ariicurriculare1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->DBGrid11->dataModel()->rowCount(), 0);
    a->close();
    settle();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(ui::Application::exceptionsShown(), errors);
    EXPECT_TRUE(home());
}

}  // namespace vel::test
