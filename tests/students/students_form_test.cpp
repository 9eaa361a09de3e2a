// The students form driven headless from the main window: opening, the edit
// cycle with the companion row, CNP warnings, names, the close prompt, the
// per-student tables following a changed CNP, addresses, the list tools,
// view-only refusals, deleting, and what reads back after a restart.

#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "datamodel/templates.h"
#include "masterdata/F_clase.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "import_workbooks.h"
#include "students_fixture.h"

namespace vel::test {

using students::Televi;
using ui::Answer;
using ui::NavButton;

namespace {
// A CNP has thirteen digits: sex and century, the birth date as yymmdd, two for the county, three
// serial digits and a control digit. Here 5 and 080512 mean a boy born on 12.05.2008. The first
// twelve digits are multiplied by 2 7 9 1 4 6 3 5 8 2 7 9 and summed, and the remainder modulo 11
// is the control digit: 214 leaves 5. Changing a digit of a test code therefore means computing
// the last one again.
const QString kBoy = "5080512123455";
// The same birth date with 6 in front, for a girl. The weighted sum rises by 2 to 216, so the
// control digit becomes 7.
const QString kGirl = "6080512123457";
const QString kViewOnly = "Nu aveţi dreptul să utilizaţi această opţiune";
}  // namespace

// The year's count follows the students brought in by an import (written
// through the import's own cursor, the form's list read again at its end),
// and a student deleted.
TEST_F(StudentsForm, TheYearsCountFollowsTheStudentsAnImportBringsIn)
{
    // One student in each class, both stored before the form opens: the expected 2 can then only
    // be the year's count, as the class listed has a single student.
    appendRow(d->datele2000, "elevi", {{"nume elev", "POP ANA"}, {"cod clasa", cls}, {"sex", "F"}});
    appendRow(d->datele2000, "elevi", {{"nume elev", "RUS DAN"}, {"cod clasa", cls2}, {"sex", "M"}});
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total elevi: 2");
    for (int i = 0; i < 30; ++i)
        appendRow(d->datele2000, "elevi",
                  {{"nume elev", QString("ŞERBĂNESCU-ŢĂRANU ALEXANDRA-ŞTEFANIA %1").arg(i)}, {"cod clasa", cls}});
    // The thirty rows did not pass through the form's table, so this refresh is the event the
    // count has to react to: 2 + 30 = 32.
    d->t_elevi.refresh();
    settle();
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total elevi: 32");
    {
        // A second cursor on the same table deletes the student, which keeps the form's own delete
        // path, with its question and its recount, out of the test. The block closes that cursor
        // before the form's table is read again.
        data::Table other("w", &d->datele2000);
        other.setTableName("elevi");
        other.open();
        ASSERT_TRUE(other.locate("nume elev", "POP ANA"));
        other.deleteRecord();
    }
    d->t_elevi.refresh();
    settle();
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total elevi: 31");
    // An import that brings nobody into the class listed: the list keeps its
    // rows, the year's count follows all the same once its rows are read
    // again, as the import's end reads them.
    const int listed = d->t_elevi.recordCount();
    for (int i = 0; i < 5; ++i)
        appendRow(d->datele2000, "elevi",
                  {{"nume elev", QString("ŢÂRŢĂU-CONSTANTINESCU MARIA-MĂDĂLINA %1").arg(i)}, {"cod clasa", cls2}});
    // The five new rows belong to 10B while 09A is listed. The list keeps its thirty rows, so a
    // count that was renewed only when the list changed would stay at 31 instead of reaching 36.
    d->t_elevi.refresh();
    settle();
    EXPECT_EQ(d->t_elevi.recordCount(), listed);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total elevi: 36");
    f->close();
    settle();
}

// Report 401 brought in while the form lists a class the report does not
// name: the list stays as it was, the year's count takes the sixty students.
TEST_F(StudentsForm, TheYearsCountFollowsAReport401ThatBringsNobodyIntoTheClassListed)
{
    // Gives 10B one student, so that the list under test has a row which the import must leave
    // alone.
    appendRow(d->datele2000, "elevi", {{"nume elev", "RUS DAN"}, {"cod clasa", cls2}, {"sex", "M"}});
    // The report's other classes: 09A is the fixture's own.
    appendRow(d->datele2000, "clase", {{"clasa", "05A"}, {"nivel", "GIM"}, {"forma inv", "ZI"}, {"sort", 305}});
    appendRow(d->datele2000, "clase", {{"clasa", "08B"}, {"nivel", "GIM"}, {"forma inv", "ZI"}, {"sort", 308}});
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    // The student list follows the class table's current row, so moving to 10B is enough to list
    // it. The wait lets the form catch up before the import starts from that state.
    ASSERT_TRUE(d->t_clase.locate("clasa", "10B"));
    settle();
    ASSERT_EQ(d->t_elevi.recordCount(), 1);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total elevi: 1");
    const QString path = dir.file("raport401.xls");
    writeReport401(path, pupils());
    ui::DialogScript dialogs;
    // The file and the answers have to be queued before the button is clicked, because the import
    // asks for them while the click is still being handled.
    dialogs.choose(path);
    boxes.answers({Answer::Ok, Answer::Yes, Answer::Ok});
    f->Button9->click();
    settle();
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_TRUE(boxes.lastText().contains("Elevi adăugaţi: 60")) << boxes.lastText().toStdString();
    EXPECT_EQ(d->t_elevi.recordCount(), 1);  // none of them in 10B
    // The student already in 10B plus the sixty imported ones. The list's own count, still 1,
    // shows that the two figures come from different sources.
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total elevi: 61");
    boxes.clear();
    f->close();
    settle();
}

// One opening followed to its end: what the form takes over from the main window, the switch
// between the list by class and the alphabetic one, and what is handed back on closing. The steps
// share one form, so each starts from the state the step before it left.
TEST_F(StudentsForm, OpensFromTheToolbarAndGivesTheMainWindowBackOnClosing)
{
    appendRow(d->datele2000, "elevi", {{"nume elev", "POP ANA"}, {"cod clasa", cls}, {"sex", "F"}});
    appendRow(d->datele2000, "elevi", {{"nume elev", "RUS DAN"}, {"cod clasa", cls2}, {"sex", "M"}});
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), "Date generale elevi/cursanţi");
    EXPECT_EQ(cod_document, "elv");
    EXPECT_FALSE(w->StatusBar1->isVisible());
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total elevi: 2");  // the whole year, counted before the class list opened
    EXPECT_EQ(w->StatusBar2->panelText(0), "Clasa  09A: 1 elevi");
    EXPECT_TRUE(ui::isMenuEnabled(w->Diverseelevi1));
    EXPECT_FALSE(ui::isMenuEnabled(w->Utilitare1));
    EXPECT_FALSE(f->DBRadioGroup1->isHidden());  // a girl: the title choice shows at once
    // Outside an edit the controls of a data page cannot be used. The movement register has its
    // own table and navigator, so its page stays usable while the student is only browsed.
    EXPECT_FALSE(f->PageControl1->isPageEnabled("Date generale"));
    EXPECT_TRUE(f->PageControl1->isPageEnabled("Reg. mişcare"));

    // Alphabetic: every student, the class caption follows the student.
    f->Button43Click();
    EXPECT_FALSE(afisare_pe_clase);
    EXPECT_EQ(d->t_elevi.recordCount(), 2);
    EXPECT_EQ(f->clasa->text(), "09A (LIC)");
    // The alphabetic list is not bound to a class, so the next row may belong to another one: from
    // POP ANA in 09A to RUS DAN in 10B. The class caption and the title choice, which is shown for
    // girls, have to be renewed on every such step.
    f->DBNavigator1->click(NavButton::Next);
    EXPECT_EQ(f->clasa->text(), "10B (LIC)");
    EXPECT_EQ(w->StatusBar2->panelText(0), "Total: 2 elevi/cursanti");
    EXPECT_TRUE(f->DBRadioGroup1->isHidden());
    boxes.clear();
    for (QPushButton* b : {f->Button4, f->Button8, f->Button13, f->Button6, f->Button7}) b->click();
    // One refusal from each of the five buttons. They work on a class, and the alphabetic list has
    // no single class to give them.
    EXPECT_EQ(boxes.count(), 5);
    for (const QString& t : boxes.texts())
        EXPECT_EQ(t, "Elevii trebuie să fie în modul de afişare \"pe clase\", nu alfabetic!");
    // The same button switches back, and the list shrinks from two students to the one of the
    // current class.
    f->Button43Click();
    EXPECT_TRUE(afisare_pe_clase);
    EXPECT_EQ(d->t_elevi.recordCount(), 1);

    // By class, the buttons of other windows run the main window's commands:
    // here the register editor's, which this main window was not given.
    boxes.clear();
    f->Button6->click();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(w->unwiredNames(), QStringList{Televi::kRegister});

    f->Button2->click();
    settle();
    EXPECT_EQ(w->activeMdiChild(), nullptr);
    EXPECT_TRUE(w->StatusBar1->isVisibleTo(w.get()));
    EXPECT_FALSE(ui::isMenuEnabled(w->Diverseelevi1));
    EXPECT_TRUE(w->ToolBar1->isEnabled());
    EXPECT_FALSE(d->t_elevi.active());
    // The link to the class table is in place after closing, so the next opening starts with the
    // list by class.
    EXPECT_EQ(d->t_elevi.masterSource(), &d->ds_clase);
}

TEST_F(StudentsForm, OutsideAnEditTheDataTabsShowTheSavedStudentReadOnly)
{
    appendRow(d->datele2000, "elevi", {{"nume elev", "POP ANA"}, {"cod clasa", cls}, {"sex", "F"}, {"cnp", kGirl},
                                       {"loc1", "ARAD"}});
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    // It opens on the first data tab, whatever tab browsing leaves usable.
    EXPECT_EQ(f->PageControl1->activePageCaption(), "Date generale");
    EXPECT_EQ(f->DBEdit2->text(), kGirl);
    EXPECT_FALSE(f->DBEdit2->isEnabled());
    // A disabled control must ignore the key, otherwise the text on the screen would differ from
    // the saved code without an edit being open.
    QTest::keyClicks(f->DBEdit2, "9");
    EXPECT_EQ(f->DBEdit2->text(), kGirl);
    // Every tab opens and shows what is saved, greyed.
    for (int i = 0; i < f->PageControl1->count(); ++i) {
        // Whether a tab can be chosen is a separate matter from whether its page can be worked on.
        // While browsing, every tab can be chosen although the controls on the data pages stay
        // disabled.
        EXPECT_TRUE(f->PageControl1->isTabEnabled(i)) << f->PageControl1->tabText(i).toStdString();
        f->PageControl1->setCurrentIndex(i);
        EXPECT_EQ(f->PageControl1->currentIndex(), i);
    }
    f->PageControl1->setActivePage("Diverse");
    EXPECT_EQ(f->addressEdit("loc1")->text(), "ARAD");
    EXPECT_FALSE(f->addressEdit("loc1")->isEnabled());
    // An edit gives the controls back; leaving it locks them again.
    f->DBNavigator1->click(NavButton::Edit);
    // The address edits are checked as well as DBEdit2 because they are reached through
    // addressEdit() on another page, and must be locked and unlocked by the same change of state.
    EXPECT_TRUE(f->addressEdit("loc1")->isEnabled());
    f->DBNavigator2->click(NavButton::Cancel);
    EXPECT_FALSE(f->addressEdit("loc1")->isEnabled());
    EXPECT_TRUE(f->PageControl1->isTabEnabled(f->PageControl1->pageIndex("Diverse")));
}

TEST_F(StudentsForm, AnEditOpensOnTheDataTabChosenWhileBrowsing)
{
    appendRow(d->datele2000, "elevi", {{"nume elev", "POP ANA"}, {"cod clasa", cls}, {"sex", "F"}, {"cnp", kGirl}});
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    // An edit left on "Diverse" must not pull the next one back there.
    f->PageControl1->setActivePage("Diverse");
    // An edit opened and cancelled on "Diverse" gives the form an earlier editing page to fall
    // back on. The first case below then shows that the page being browsed wins over it.
    f->DBNavigator1->click(NavButton::Edit);
    f->DBNavigator2->click(NavButton::Cancel);
    struct Case {
        const char* browsing;
        NavButton action;
        const char* editing;
    };
    // The order of the cases matters, since they run on one form. The third browses a register
    // tab, which is no place to edit a student, and lands on "Registru matricol" only because the
    // second case had chosen that page. Moved to the front, it would expect another page.
    const Case cases[] = {
        {"Date generale", NavButton::Insert, "Date generale"},
        {"Registru matricol", NavButton::Edit, "Registru matricol"},
        {"Reg. mişcare", NavButton::Edit, "Registru matricol"},  // a register tab: back to the last data tab
        {"Diverse", NavButton::Insert, "Diverse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.browsing);
        f->PageControl1->setActivePage(c.browsing);
        f->DBNavigator1->click(c.action);
        EXPECT_EQ(f->PageControl1->activePageCaption(), QString::fromUtf8(c.editing));
        // Back to browsing, so that the next case starts a new edit and does not continue this
        // one.
        f->DBNavigator2->click(NavButton::Cancel);
    }
}

TEST_F(StudentsForm, WithoutClassesNoStudentCanBeAdded)
{
    // Removes both classes of the fixture before the form opens. A student's row carries the code
    // of its class, so without a class there is nothing to attach a new one to, and the whole
    // navigator is disabled.
    d->datele2000.exec("DELETE FROM \"clase\"");
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->DBNavigator1->isEnabled());
}

TEST_F(StudentsForm, ATableThatCannotBeOpenedIsToldAndTheFormGoesOn)
{
    // Only the movement table is taken away, so exactly one message is expected, and the tables of
    // students and classes must still open after the failure.
    d->datele2000.dropTable("miscare");
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(boxes.texts(), QStringList{"Nu se poate deschide tabela \"miscare\".\nLuati legatura cu producatorul."});
    EXPECT_TRUE(d->t_elevi.active());
    EXPECT_TRUE(d->t_clase.active());
    // The form has to be more than visible: a student can still be added and stored while the
    // movement register is unavailable.
    addStudent(f, "POP", "ANA", kGirl);
    EXPECT_EQ(rows(d->datele2000, "elevi"), 1);
}

TEST_F(StudentsForm, ANewStudentAndItsCompanionRowArePostedTogether)
{
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    f->DBNavigator1->click(NavButton::Insert);
    // Insert puts the student's table itself into the insert state. The checks that follow show
    // how the rest of the window reacts to it: list locked, data page usable, student menu off.
    ASSERT_EQ(d->t_elevi.state(), data::State::Insert);
    EXPECT_EQ(w->StatusBar2->panelText(0), "Inserare elev");
    EXPECT_TRUE(f->PageControl1->isPageEnabled("Date generale"));
    EXPECT_FALSE(f->DBGrid2->isEnabled());
    EXPECT_FALSE(ui::isMenuEnabled(w->Diverseelevi1));  // nothing works on the current student meanwhile
    // Leading blanks are dropped and inner runs shrink to one, so this is stored as "POP ANA". The
    // full name is then built from name, initial and first name: "POP ANA I. MARIA".
    type(f->DBEdit1, "  POP   ANA");
    type(f->DBEdit12, "I.");
    type(f->DBEdit13, "MARIA");
    type(f->DBEdit2, kGirl);
    // Leaving the code field filled these in, with nothing posted yet: the leading 6 gives F, and
    // 080512 gives the birth date, kept once as text and once as a real date.
    EXPECT_EQ(field("sex"), "F");
    EXPECT_EQ(field("data nastere"), "12.05.2008");
    EXPECT_EQ(d->t_elevi.fieldByName("datan").asDateTime().date(), QDate(2008, 5, 12));
    EXPECT_FALSE(f->DBRadioGroup1->isHidden());
    // The parents' codes and the age are stored in the companion table elevi1, not in the
    // student's row. They are typed within the same edit, which is why one Post has to write two
    // tables.
    type(f->DBEdit35, "1750512123456");
    type(f->DBEdit36, "2780101123456");
    type(f->varsta, "17");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();
    f->DBNavigator2->click(NavButton::Post);
    EXPECT_EQ(d->t_elevi.state(), data::State::Browse);
    EXPECT_EQ(field("nume"), "POP ANA");
    EXPECT_EQ(field("nume elev"), "POP ANA I. MARIA");

    const QList<QVariantMap> students = tableRows(d->datele2000, "elevi");
    const QList<QVariantMap> companions = tableRows(d->datele2000, "elevi1");
    ASSERT_EQ(students.size(), 1);
    ASSERT_EQ(companions.size(), 1);
    // The companion points at the student through the student's own code, so both rows must agree
    // on it. The class code is repeated in the companion row too.
    EXPECT_EQ(companions[0].value("cod_elev").toLongLong(), students[0].value("cod").toLongLong());
    EXPECT_EQ(companions[0].value("cod_clasa").toLongLong(), cls);
    EXPECT_EQ(companions[0].value("cnp_tata").toString(), "1750512123456");
    EXPECT_EQ(companions[0].value("cnp_mama").toString(), "2780101123456");
    EXPECT_EQ(companions[0].value("varsta").toInt(), 17);
    // Browsing again: the status bar follows the list.
    EXPECT_TRUE(activ_scroll_elevi);
    EXPECT_EQ(w->StatusBar2->panelText(0), "Clasa  09A: 1 elevi/cursanti");
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total elevi: 1");
    EXPECT_TRUE(ui::isMenuEnabled(w->Diverseelevi1));
    EXPECT_FALSE(ui::isMenuEnabled(w->Utilitare1));  // as the students screen found it

    // An edit of a student without a companion row gives it one, linked to it.
    const qint64 lone = appendRow(d->datele2000, "elevi", {{"nume elev", "RUS DAN"}, {"cod clasa", cls}});
    // The row was added without the form's table, which has to be read again before the student
    // can be found in it. No companion was written with it, and that is the starting point wanted
    // here.
    d->t_elevi.refresh();
    ASSERT_TRUE(d->t_elevi.locate("cod", lone));
    // Nothing is typed between Edit and Post: the missing companion has to be created by the edit
    // itself, not by a change in one of its fields.
    f->DBNavigator1->click(NavButton::Edit);
    f->DBNavigator2->click(NavButton::Post);
    EXPECT_EQ(rows(d->datele2000, "elevi1"), 2);
    d->t_elevi1.refresh();
    EXPECT_EQ(d->t_elevi1.fieldByName("cod_elev").asInteger(), lone);
}

TEST_F(StudentsForm, CnpWarningsOnLeavingTheField)
{
    const QString kLength = "Lungimea CNP trebuie să fie de 13 caractere.\n";
    const QString kDigits = "CNP trebuie să conţină doar cifre.\n";
    const QString kDay = "Ziua naşterii (caracterele 6-7 din CNP) nu este corectă.\n(Trebuie să fie între 01 şi 31.)\n";
    const QString kCounty = "Judeţul naşterii (caracterele 8-9 din CNP) nu este corect.\n(Trebuie să fie 01-47 sau 51-52.)\n";
    // For 608123099345 the weighted sum is 307, which leaves 10 modulo 11, and a remainder of 10
    // is written as 1. That is the 1 named in this text, while the case below types a 9.
    const QString kControl1 = "Cifra de control (caracterul 13 din CNP) nu este corectă.\n(Pentru cifrele introduse de dvs. "
                              "pe poziţiile 1-12, cifra de control trebuie să fie 1.)\n";
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    f->DBNavigator1->click(NavButton::Insert);
    // The cases share one insert, so each begins with what the one before it left in the fields.
    // The short code and the empty one rely on this: they derive nothing, and their expected sex
    // and date are those of the case before them. Reordering the list changes the expectations.
    struct Case {
        const char* cnp;
        QString warning;
        const char* sex;
        const char* birth;
        QDate datan;  // invalid: empty
        bool title;
    } cases[] = {
        {"5080512123455", "", "M", "12.05.2008", QDate(2008, 5, 12), false},
        {"508051212345", kLength, "M", "12.05.2008", QDate(2008, 5, 12), false},  // nothing derived, nothing changed
        {"6081230123452", "", "F", "30.12.2008", QDate(2008, 12, 30), true},
        {"5080231123452", kDay, "M", "", QDate(), false},  // 31 February: a warning, no date, no error
        {"6081230993459", kCounty + kControl1, "F", "30.12.2008", QDate(2008, 12, 30), true},
        {"50805121X3455", kDigits, "M", "12.05.2008", QDate(2008, 5, 12), true},  // the title keeps its visibility
        {"", "", "M", "12.05.2008", QDate(2008, 5, 12), true},
    };
    // The code with an X shows what still gets derived after a warning. Sex and date come from the
    // first seven characters, which are digits, so F becomes M and 30.12.2008 becomes 12.05.2008.
    // The X stands in the county's place, yet the only warning is the one about digits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cnp);
        boxes.clear();
        type(f->DBEdit2, QString::fromLatin1(c.cnp));
        // Several problems in one code are told in one box, their texts joined: a wrong county
        // together with a wrong control digit still makes a list of one.
        EXPECT_EQ(boxes.texts(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(boxes.shown().first().kind, ui::MsgKind::Warning);
        }
        EXPECT_EQ(field("cnp"), c.cnp);
        EXPECT_EQ(field("sex"), c.sex);
        EXPECT_EQ(field("data nastere"), c.birth);
        // An empty date field yields an invalid date, which equals the default QDate() of the case
        // with 31 February. A date left over from the case before would fail here.
        EXPECT_EQ(d->t_elevi.fieldByName("datan").asDateTime().date(), c.datan);
        EXPECT_EQ(!f->DBRadioGroup1->isHidden(), c.title);
    }
    // The sex chosen by hand shows or hides the title.
    f->DBRadioGroup2->clickItem(0);
    // Item 0 is the boy and item 1 the girl. Button17 hands the title on to other girls, so it
    // appears and disappears with the title choice.
    EXPECT_TRUE(f->Button17->isHidden());
    f->DBRadioGroup2->clickItem(1);
    EXPECT_FALSE(f->Button17->isHidden());
}

TEST_F(StudentsForm, AParentsCodeThatFailsKeepsTheRowInEdit)
{
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    f->DBNavigator1->click(NavButton::Insert);
    type(f->DBEdit1, "POP");
    boxes.clear();
    // A parent's code is checked on leaving its edit, like the student's, but it is told with a
    // plain message instead of a warning.
    type(f->DBEdit35, "3750512123456");
    EXPECT_EQ(boxes.texts(), QStringList{"Primul caracter din CNP trebuie sa fie intre '1' si '8'.\n"});
    EXPECT_EQ(boxes.shown().first().kind, ui::MsgKind::Message);
    boxes.clear();
    f->DBNavigator2->click(NavButton::Post);
    // Post checks the parent's code again and gives one more box, even though the user was told on
    // leaving the edit. The table stays in Insert, so what was typed is kept and can be corrected.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(d->t_elevi.state(), data::State::Insert);
    EXPECT_EQ(rows(d->datele2000, "elevi"), 0);
    // An empty parent's code is accepted, which makes clearing the field enough for the next Post
    // to succeed.
    type(f->DBEdit35, "");
    f->DBNavigator2->click(NavButton::Post);
    EXPECT_EQ(rows(d->datele2000, "elevi"), 1);
}

TEST_F(StudentsForm, NamesAreCleanedAndComposedOnLeavingTheirEdits)
{
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    f->DBNavigator1->click(NavButton::Insert);
    type(f->DBEdit1, "  DE   LA  CRUZ ");
    // The cleaning keeps one trailing blank: a run of blanks becomes one wherever it stands, and
    // only a leading one is dropped.
    EXPECT_EQ(field("nume"), "DE LA CRUZ ");
    type(f->DBEdit13, "ANA");
    // The parts are joined as name, blank, initial, blank, first name. The name's own trailing
    // blank comes on top of the two separators, which makes three blanks before ANA.
    EXPECT_EQ(field("nume elev"), "DE LA CRUZ   ANA");  // an empty initial leaves two blanks
    type(f->DBEdit12, "P.");
    // With an initial the same rule gives two blanks before "P.", the name's own and the
    // separator, and one after it.
    EXPECT_EQ(field("nume elev"), "DE LA CRUZ  P. ANA");
}

TEST_F(StudentsForm, CancelAndTheClosePrompt)
{
    const qint64 s = appendRow(d->datele2000, "elevi", {{"nume elev", "POP ANA"}, {"nume", "POP"}, {"pren", "ANA"},
                                                        {"cod clasa", cls}, {"mama", "IOANA"}});
    // The companion row starts with a code of its own, so the test can tell whether Cancel and
    // Save treat both tables alike.
    appendRow(d->datele2000, "elevi1", {{"cod_elev", s}, {"cnp_mama", "2780101123456"}});
    {
        Televi* f = open();
        ASSERT_NE(f, nullptr);
        // Cancel drops the student's and the companion row's changes.
        f->DBNavigator1->click(NavButton::Edit);
        type(f->mama, "ELENA");
        // Clearing the mother's code changes only the companion row. If Cancel were applied to the
        // student's table alone, the code would stay empty in the check below.
        type(f->DBEdit36, "");
        f->DBNavigator2->click(NavButton::Cancel);
        EXPECT_EQ(field("mama"), "IOANA");
        EXPECT_EQ(companion("cnp_mama"), "2780101123456");
        EXPECT_TRUE(activ_scroll_elevi);
        EXPECT_TRUE(f->DBGrid2->isEnabled());

        // Closing during an edit asks; No drops the changes.
        f->DBNavigator1->click(NavButton::Edit);
        type(f->mama, "ELENA");
        // The answer has to be waiting before the click, since the question comes up while the
        // form is closing.
        boxes.answer(Answer::No);
        f->Button2->click();
        settle();
        EXPECT_EQ(boxes.texts(), QStringList{"Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?"});
    }
    // Read from the stored table, as closing the form ended its view of the student. f belongs to
    // the closed form and is not used past its block.
    EXPECT_EQ(tableRows(d->datele2000, "elevi")[0].value("mama").toString(), "IOANA");
    {
        // Yes stores them, the companion row's with them.
        Televi* f = open();
        ASSERT_NE(f, nullptr);
        f->DBNavigator1->click(NavButton::Edit);
        type(f->mama, "ELENA");
        // The edit touches both tables again, so a Yes that posted only the student would leave
        // the old code in elevi1 and fail below.
        type(f->DBEdit36, "2790101123456");
        boxes.clear();
        boxes.answer(Answer::Yes);
        f->Button2->click();
        settle();
        EXPECT_EQ(boxes.count(), 1);
    }
    EXPECT_EQ(tableRows(d->datele2000, "elevi")[0].value("mama").toString(), "ELENA");
    EXPECT_EQ(tableRows(d->datele2000, "elevi1")[0].value("cnp_mama").toString(), "2790101123456");
    {
        // A new student with nothing typed is dropped without a question;
        // one with a name is kept.
        Televi* f = open();
        ASSERT_NE(f, nullptr);
        boxes.clear();
        f->DBNavigator1->click(NavButton::Insert);
        f->Button2->click();
        settle();
        EXPECT_EQ(boxes.count(), 0);
        // The dropped insert must leave no trace in either table. A companion row without its
        // student would show up as a second row in elevi1.
        EXPECT_EQ(rows(d->datele2000, "elevi"), 1);
        EXPECT_EQ(rows(d->datele2000, "elevi1"), 1);
        f = open();
        ASSERT_NE(f, nullptr);
        f->DBNavigator1->click(NavButton::Insert);
        type(f->DBEdit1, "NOU");
        f->Button2->click();
        settle();
        // A typed name is enough for the new student to be stored without a question, unlike the
        // change to an existing student above. The companion row is written with it.
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(rows(d->datele2000, "elevi"), 2);
        EXPECT_EQ(rows(d->datele2000, "elevi1"), 2);
    }
}

// Adds a student whose school records exist as separate tables named after the CNP. A new code for
// the student therefore means renaming tables in two databases besides changing the row, and these
// tests check that both happen or neither does.
class StudentsFormTables : public StudentsForm {
protected:
    qint64 student = 0;
    void SetUp() override
    {
        StudentsForm::SetUp();
        student = appendRow(d->datele2000, "elevi", {{"nume elev", "POP ANA"}, {"cod clasa", cls}, {"cnp", kBoy}});
        own(kBoy, true);
    }
    // The student's own tables under a code: grades, school years, chapters 2 and 4.
    void own(const QString& cnp, bool withPortfolio)
    {
        // Copies the empty models "0" and "0a" to names made from the code. For kBoy this gives
        // 5080512123455 and 5080512123455a in foimatricole, and with a portfolio also
        // 5080512123455cap2 and 5080512123455cap4 in portofoliu.
        d->foimatricole.createTableFrom(d->foimatricole, "0", cnp);
        d->foimatricole.createTableFrom(d->foimatricole, "0a", cnp + "a");
        if (withPortfolio)
            for (const char* c : {"cap2", "cap4"})
                d->portofoliu.createTableFrom(d->portofoliu, QString("0") + c, cnp + c);
    }
    bool under(const QString& cnp)
    {
        return d->foimatricole.tableExists(cnp) && d->foimatricole.tableExists(cnp + "a") &&
               d->portofoliu.tableExists(cnp + "cap2") && d->portofoliu.tableExists(cnp + "cap4");
    }
    // Not the opposite of under(): if two of the four tables have moved, both functions return
    // false for either code. Checking under() for one code and noneUnder() for the other therefore
    // catches a move that stopped halfway.
    bool noneUnder(const QString& cnp)
    {
        return !d->foimatricole.tableExists(cnp) && !d->foimatricole.tableExists(cnp + "a") &&
               !d->portofoliu.tableExists(cnp + "cap2") && !d->portofoliu.tableExists(cnp + "cap4");
    }
};

TEST_F(StudentsFormTables, TheStudentsOwnTablesFollowAChangedCnpOnlyOnceItIsPosted)
{
    const QString next = "5080512123463";  // another valid code
    Televi* f = open();
    ASSERT_NE(f, nullptr);

    // Cancel: nothing moves.
    f->DBNavigator1->click(NavButton::Edit);
    type(f->DBEdit2, next);
    EXPECT_TRUE(under(kBoy));
    f->DBNavigator2->click(NavButton::Cancel);
    EXPECT_TRUE(under(kBoy));
    EXPECT_TRUE(noneUnder(next));

    // Leaving the field without a change, then posting, moves nothing.
    f->DBNavigator1->click(NavButton::Edit);
    // The same code is typed again in full, so the field is entered, emptied and left, yet ends
    // with its old value. The decision to rename must compare values and not rest on the field
    // having been touched.
    type(f->DBEdit2, kBoy);
    f->DBNavigator2->click(NavButton::Post);
    EXPECT_TRUE(under(kBoy));

    // A code that cannot name the tables is refused: they would be lost.
    boxes.clear();
    f->DBNavigator1->click(NavButton::Edit);
    type(f->DBEdit2, "508051212346");
    // The code has twelve characters, so leaving the field already gave a length warning. That is
    // cleared here so that the one box counted below comes from Post.
    boxes.clear();
    f->DBNavigator2->click(NavButton::Post);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.lastText().startsWith("Elevul are foaie matricolă sau portofoliu sub CNP-ul " + kBoy));
    EXPECT_EQ(d->t_elevi.state(), data::State::Edit);
    EXPECT_EQ(tableRows(d->datele2000, "elevi")[0].value("cnp").toString(), kBoy);

    // Posted with a valid new code: every table moves with it.
    type(f->DBEdit2, next);
    boxes.clear();
    f->DBNavigator2->click(NavButton::Post);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(d->t_elevi.state(), data::State::Browse);
    EXPECT_TRUE(under(next));
    EXPECT_TRUE(noneUnder(kBoy));
    EXPECT_EQ(tableRows(d->datele2000, "elevi")[0].value("cnp").toString(), next);
    // The renames were written down with the school year and, once done, cleared.
    EXPECT_FALSE(model::areRenamesUnderWay(d->datele2000));
    // The marker is looked for in the folder of the year's database. A leftover there, or a rename
    // still on record, would mean that the move is not regarded as finished.
    EXPECT_FALSE(QFileInfo::exists(model::deletionMarkerInProgress(d->datele2000.folder())));
}

TEST_F(StudentsFormTables, AChangeOntoAnotherStudentsTablesIsRefusedAndChangesNothing)
{
    const QString taken = "5080512123463";
    // Without a portfolio under the taken code, two of the four target names are still free. One
    // existing register must be enough to refuse the whole change, before any table has moved.
    own(taken, false);  // only a register under that code
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    f->DBNavigator1->click(NavButton::Edit);
    type(f->DBEdit2, taken);
    boxes.clear();
    f->DBNavigator2->click(NavButton::Post);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.lastText().startsWith("Există deja o foaie matricolă sau un portofoliu pe CNP-ul " + taken));
    EXPECT_EQ(d->t_elevi.state(), data::State::Edit);
    EXPECT_TRUE(under(kBoy));
    // The stored row still has the old code while the edit holds the new one. Cancel then brings
    // the field back to what is stored.
    EXPECT_EQ(tableRows(d->datele2000, "elevi")[0].value("cnp").toString(), kBoy);
    f->DBNavigator2->click(NavButton::Cancel);
    EXPECT_EQ(field("cnp"), kBoy);
}

TEST_F(StudentsFormTables, ARenameThatFailsLeavesEverythingAsItWasAndTheTypingInPlace)
{
    const QString next = "5080512123463";
    // With the portfolio read-only, the renames in the register database can go through and those
    // in the portfolio cannot. This gives a failure partway, with work already done that has to be
    // undone. The mode is changed while the database is closed, then it is opened again.
    d->portofoliu.close();
    d->portofoliu.setReadOnly(true);
    d->portofoliu.open();
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    f->DBNavigator1->click(NavButton::Edit);
    type(f->DBEdit2, next);
    type(f->tata, "ION");
    // The counter belongs to the application and may already be above zero from earlier tests, so
    // the difference is compared and not the value.
    const int errors = ui::Application::exceptionsShown();
    f->DBNavigator2->click(NavButton::Post);
    EXPECT_EQ(ui::Application::exceptionsShown(), errors + 1);
    // The register's renames were undone with the school year's post.
    EXPECT_TRUE(under(kBoy));
    EXPECT_TRUE(noneUnder(next));
    EXPECT_EQ(tableRows(d->datele2000, "elevi")[0].value("cnp").toString(), kBoy);
    EXPECT_EQ(tableRows(d->datele2000, "elevi")[0].value("tata").toString(), "");
    // The stored row and the edit now differ on purpose: the table has the old code and no
    // father's name, the fields keep both typed values. The user can try again without typing them
    // anew.
    ASSERT_EQ(d->t_elevi.state(), data::State::Edit);
    EXPECT_EQ(field("cnp"), next);
    EXPECT_EQ(field("tata"), "ION");
}

TEST_F(StudentsForm, AddressButtonsWriteIntoTheRowBeingEdited)
{
    // The school's county is set before the form opens. The address used below names no county, so
    // this is where CLUJ in jud1 comes from.
    d->t_diverse.edit();
    d->t_diverse.fieldByName("jud scoala").setAsString("CLUJ");
    d->t_diverse.post();
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    f->DBNavigator1->click(NavButton::Insert);
    type(f->DBEdit1, "POP");
    // The address is split at its commas and each part goes by its prefix: "STR. MARE" fills str1
    // with MARE, "BL. A2" fills bl1 with A2, "AP. 7" fills ap1 with 7. The first part has no
    // prefix and becomes the locality.
    d->t_elevi.fieldByName("domiciliu1").setAsString("APAHIDA, STR. MARE, NR. 5, BL. A2, AP. 7");
    d->t_elevi.fieldByName("cp1").setAsString("407035");
    f->Button15->click();
    EXPECT_EQ(field("loc1"), "APAHIDA");
    EXPECT_EQ(field("str1"), "MARE");
    EXPECT_EQ(field("nr1"), "5");
    EXPECT_EQ(field("bl1"), "A2");
    EXPECT_EQ(field("ap1"), "7");
    EXPECT_EQ(field("jud1"), "CLUJ");
    EXPECT_EQ(f->addressEdit("loc1")->text(), "APAHIDA");
    set("nr1", "");
    set("sc1", "B");
    // The other direction: the single fields are joined into one address. The emptied number
    // leaves no "NR." behind, the new staircase takes its place between block and flat, and the
    // county follows the locality. The postal code is not part of the text.
    f->Button19->click();
    EXPECT_EQ(field("domiciliu1"), "APAHIDA, JUD. CLUJ, STR. MARE, BL. A2, SC. B, AP. 7");
    // The second address becomes a copy of the first, field by field. The loop compares the empty
    // ones as well, such as the floor, so a value left over in the second address would be
    // noticed.
    f->Button14->click();
    for (const char* stem : {"domiciliu", "str", "nr", "bl", "sc", "et", "ap", "loc", "jud", "tara", "cp"})
        EXPECT_EQ(field((QString(stem) + "2").toLatin1().constData()), field((QString(stem) + "1").toLatin1().constData()))
            << stem;
    f->DBNavigator2->click(NavButton::Post);
    EXPECT_EQ(tableRows(d->datele2000, "elevi")[0].value("domiciliu2").toString(),
              "APAHIDA, JUD. CLUJ, STR. MARE, BL. A2, SC. B, AP. 7");
}

TEST_F(StudentsForm, ThePhotoIsScaledBeforeItIsStoredAndAFileThatIsNoPictureIsRefused)
{
    // The picture has the proportions of the 600 by 800 limit and is four times as large both
    // ways, so it exceeds both limits and has to be scaled.
    QImage big(2400, 3200, QImage::Format_RGB32);
    big.fill(Qt::darkBlue);
    ASSERT_TRUE(big.save(dir.file("big.jpg"), "JPG"));
    QFile junk(dir.file("junk.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    f->DBNavigator1->click(NavButton::Insert);
    type(f->DBEdit1, "POP");
    ui::DialogScript dialogs;
    // The three choices serve the three clicks on Button3 in this order: a file that is no
    // picture, the large picture, and an empty path for a dialog that was cancelled.
    dialogs.choose(dir.file("junk.jpg")).choose(dir.file("big.jpg")).choose("");
    f->Button3->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Fişierul „" + dir.file("junk.jpg") + "” nu este o imagine care poate fi citită."});
    EXPECT_TRUE(d->t_elevi.fieldByName("poza").isNull());
    f->Button3->click();
    // The stored bytes are decoded again, because the scaled picture is a new encoding and cannot
    // be compared with the file. Decoding also shows that what was stored is a readable picture.
    const QImage stored = QImage::fromData(d->t_elevi.fieldByName("poza").asBytes());
    ASSERT_FALSE(stored.isNull());
    EXPECT_LE(stored.width(), 600);
    EXPECT_LE(stored.height(), 800);
    EXPECT_TRUE(f->DBImage1->hasPicture());
    f->Button3->click();  // cancelled: nothing changes
    EXPECT_FALSE(d->t_elevi.fieldByName("poza").isNull());
    f->DBNavigator2->click(NavButton::Post);
    EXPECT_FALSE(tableRows(d->datele2000, "elevi")[0].value("poza").isNull());

    f->DBNavigator1->click(NavButton::Edit);
    f->Button1->click();
    // The global records that the picture was removed during the edit that is still open, and Post
    // sets it back. Left at "da", it would carry over into the edit of another student.
    EXPECT_EQ(poza_stearsa, "da");
    f->DBNavigator2->click(NavButton::Post);
    EXPECT_EQ(poza_stearsa, "nu");
    EXPECT_TRUE(tableRows(d->datele2000, "elevi")[0].value("poza").isNull());
}

TEST_F(StudentsForm, ListToolsWorkOnTheListShown)
{
    // Class 09A in name order: A, B, C, D; class 10B: E.
    QList<qint64> s;
    // The insertion order differs from the name order on purpose, so s[0] is C, s[1] is A, s[2] is
    // D and s[3] is B. Tools that went by stored order instead of the list shown would number the
    // wrong students.
    for (const char* n : {"C", "A", "D", "B"})
        s << appendRow(d->datele2000, "elevi", {{"nume elev", n}, {"nume", n}, {"cod clasa", cls}, {"unic", "7"},
                                                {"sex", QString(n) == "A" || QString(n) == "D" ? "F" : "M"},
                                                {"nationalitate", "MAGHIARĂ"}});
    const qint64 other = appendRow(d->datele2000, "elevi", {{"nume elev", "E"}, {"cod clasa", cls2}, {"sex", "F"}, {"unic", "7"}});
    // Looks a student up by code in the stored table, whatever row the form is on. A missing
    // student gives "?", which matches none of the expected values.
    auto value = [&](qint64 cod, const char* f) {
        for (const QVariantMap& r : tableRows(d->datele2000, "elevi"))
            if (r.value("cod").toLongLong() == cod) return r.value(f).toString();
        return QString("?");
    };
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(field("nume"), "A");

    // Renumbering from B (the second) on: A keeps its number.
    f->DBNavigator1->click(NavButton::Next);
    f->DBNavigator1->click(NavButton::Edit);
    type(f->unic, "100");
    // The tool starts from the number in the current row and counts upwards along the list to its
    // end: 100 for B, 101 for C, 102 for D. A stands before the current row and keeps 7, as does E
    // in the class not listed.
    f->Button30->click();
    EXPECT_EQ(d->t_elevi.state(), data::State::Browse);  // the edit was posted first
    EXPECT_EQ(field("nume"), "B");
    EXPECT_EQ(value(s[1], "unic"), "7");    // A
    EXPECT_EQ(value(s[3], "unic"), "100");  // B
    EXPECT_EQ(value(s[0], "unic"), "101");  // C
    EXPECT_EQ(value(s[2], "unic"), "102");  // D
    EXPECT_EQ(value(other, "unic"), "7");   // another class

    // A number that is not a whole number changes nothing.
    f->DBNavigator1->click(NavButton::Edit);
    type(f->unic, "10A");
    boxes.clear();
    // The number is read before anything is changed. A partial reading of "10A" as 10 would
    // renumber the class from B on, and C would no longer have 101.
    f->Button30->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Verificaţi dacă nr. unic al elevului curent este introdus corect."});
    EXPECT_EQ(value(s[0], "unic"), "101");

    // Nationality: every student of the class, an empty one as empty.
    f->DBNavigator1->click(NavButton::Edit);
    // An empty value is spread like any other and overwrites the four stored nationalities. A tool
    // that took empty for "nothing to do" would leave them in place.
    d->t_elevi.fieldByName("nationalitate").setAsString("");
    set("unic", "100");
    f->Button27->click();
    for (qint64 c : s) EXPECT_EQ(value(c, "nationalitate"), "") << c;
    EXPECT_EQ(value(other, "nationalitate"), "");  // had none

    // The title of a girl goes to the girls of the list, whatever their CNP.
    f->DBNavigator1->click(NavButton::Prior);  // A, a girl
    f->DBNavigator1->click(NavButton::Edit);
    f->DBRadioGroup1->clickItem(1);  // "doamna"
    f->Button17->click();
    // The stored rows come in insertion order, C, A, D, B and then E, so index 1 is A, the girl
    // being edited.
    EXPECT_EQ(tableRows(d->datele2000, "elevi")[1].value("cas").toBool(), true);
    for (const QVariantMap& r : tableRows(d->datele2000, "elevi")) {
        // Both conditions are needed to tell the expected rows apart: A and D are girls of 09A and
        // get the title, B and C fail on sex, and E is a girl but of 10B.
        const bool girlOfTheClass = r.value("cod clasa").toLongLong() == cls && r.value("sex").toString() == "F";
        EXPECT_EQ(r.value("cas").toBool(), girlOfTheClass) << r.value("nume elev").toString().toStdString();
    }

    // In the alphabetic list the tools reach every student of the year.
    f->Button43Click();
    // Switching the list may leave another student current, so the test goes back to A by code
    // before it edits.
    ASSERT_TRUE(d->t_elevi.locate("cod", s[1]));
    f->DBNavigator1->click(NavButton::Edit);
    d->t_elevi.fieldByName("nationalitate").setAsString("ROMÂNĂ");
    f->Button27->click();
    EXPECT_EQ(value(other, "nationalitate"), "ROMÂNĂ");
}

TEST_F(StudentsForm, AViewOnlyUserIsRefusedEveryWriteUpFront)
{
    appendRow(d->datele2000, "elevi", {{"nume elev", "POP ANA"}, {"cod clasa", cls}, {"sex", "F"}});
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    // The flag is set with the form already open. The refusals below must therefore look at it
    // when an action is tried, and not just once at opening.
    doar_citire = true;
    boxes.clear();
    f->DBNavigator1->click(NavButton::Insert);
    f->DBNavigator1->click(NavButton::Edit);
    f->DBNavigator1->click(NavButton::Delete);
    f->DBNavigator3->click(NavButton::Insert);
    for (QPushButton* b : {f->Button9, f->Button10, f->Button11}) b->click();
    // The tools sit on pages usable only while editing; refused even when reached.
    f->Button17Click();
    f->Button27Click();
    f->Button30Click();
    f->Button3Click();
    f->Button1Click();
    // Three from the student navigator, one from the movement navigator, three from the buttons
    // and five from the direct calls make 12. An action that let the user through would lower the
    // count, and one that told him twice would raise it.
    EXPECT_EQ(boxes.count(), 12);
    for (const QString& t : boxes.texts()) EXPECT_EQ(t, kViewOnly);
    EXPECT_EQ(d->t_elevi.state(), data::State::Browse);
    EXPECT_EQ(rows(d->datele2000, "elevi"), 1);
    EXPECT_FALSE(f->PageControl1->isPageEnabled("Date generale"));
}

TEST_F(StudentsForm, TheDataLayerRefusesWritesOnAReadOnlyYear)
{
    appendRow(d->datele2000, "elevi", {{"nume elev", "POP ANA"}, {"cod clasa", cls}});
    // The database is reopened read-only before the form opens. The mode belongs to the database
    // and not to the user, so the buttons themselves are disabled and there is no refusal to click
    // through.
    d->datele2000.close();
    d->datele2000.setReadOnly(true);
    d->datele2000.open();
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    // The navigator offers no change at all.
    for (NavButton b : {NavButton::Insert, NavButton::Edit, NavButton::Delete})
        EXPECT_FALSE(f->DBNavigator1->isButtonEnabled(b));
    EXPECT_FALSE(f->DBNavigator3->isButtonEnabled(NavButton::Insert));
}

TEST_F(StudentsForm, DeletingAStudentAsksAndTakesItsOwnRowsOnly)
{
    const qint64 a = appendRow(d->datele2000, "elevi", {{"nume elev", "A"}, {"cod clasa", cls}});
    const qint64 b = appendRow(d->datele2000, "elevi", {{"nume elev", "B"}, {"cod clasa", cls}});
    // A gets a companion row and a movement, B a companion row with a code of its own. What is
    // left after deleting A then shows whether rows were picked by their student or the table was
    // emptied.
    appendRow(d->datele2000, "elevi1", {{"cod_elev", a}});
    appendRow(d->datele2000, "elevi1", {{"cod_elev", b}, {"cnp_tata", "1750512123456"}});
    appendRow(d->datele2000, "miscare", {{"cod elev", a}, {"denumire_eveniment", "TRANSFER"}});
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    // Refusing comes first, on the same student, so the second attempt also proves that a No
    // leaves the form ready to ask again.
    boxes.answer(Answer::No);
    f->DBNavigator1->click(NavButton::Delete);
    EXPECT_EQ(boxes.texts(), QStringList{"Doriti sa stergeti elevul A ?"});
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Warning);  // the data module's delete question warns
    EXPECT_EQ(boxes.shown()[0].buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(rows(d->datele2000, "elevi"), 2);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total elevi: 2");
    boxes.answer(Answer::Yes);
    f->DBNavigator1->click(NavButton::Delete);
    EXPECT_EQ(rows(d->datele2000, "elevi"), 1);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total elevi: 1");
    // The remaining companion must be B's with its content intact, while the movement of A is
    // gone. Rows left under a deleted student's code would belong to nobody.
    const QList<QVariantMap> left = tableRows(d->datele2000, "elevi1");
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].value("cod_elev").toLongLong(), b);
    EXPECT_EQ(left[0].value("cnp_tata").toString(), "1750512123456");
    EXPECT_EQ(rows(d->datele2000, "miscare"), 0);
    EXPECT_EQ(field("nume elev"), "B");
}

TEST_F(StudentsForm, TheMovementRegisterIsKeptWithoutEditingTheStudent)
{
    const qint64 a = appendRow(d->datele2000, "elevi", {{"nume elev", "A"}, {"cod clasa", cls}});
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    // The third navigator works on the movement table alone, so an event can be added without
    // opening an edit on the student.
    f->DBNavigator3->click(NavButton::Insert);
    ASSERT_EQ(d->t_miscare.state(), data::State::Insert);
    type(f->data_eveniment, "03.09.2024");
    d->t_miscare.fieldByName("denumire_eveniment").setAsString("ÎNSCRIERE");
    f->DBNavigator3->click(NavButton::Post);
    const QList<QVariantMap> events = tableRows(d->datele2000, "miscare");
    ASSERT_EQ(events.size(), 1);
    // The test never sets this field: the event takes its student's code from the row current in
    // the list when it is inserted.
    EXPECT_EQ(events[0].value("cod elev").toLongLong(), a);
    EXPECT_EQ(d->t_miscare.fieldByName("data_eveniment").asDateTime().date(), QDate(2024, 9, 3));
    boxes.clear();
    f->DBNavigator3->click(NavButton::Delete);
    // Deleting an event asks nothing, unlike deleting a student. A box here would mean that the
    // student's question had been applied to this table too.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(rows(d->datele2000, "miscare"), 0);
}

TEST_F(StudentsForm, EverythingReadsBackAfterARestart)
{
    {
        Televi* f = open();
        ASSERT_NE(f, nullptr);
        // The student is stored first and changed in a second edit, so the restart has to bring
        // back both an insert and an update, in the student's row and in the companion.
        addStudent(f, "POP", "ANA", kGirl);
        f->DBNavigator1->click(NavButton::Edit);
        type(f->DBEdit36, "2780101123456");
        type(f->tata, "ION");
        d->t_elevi.fieldByName("domiciliu1").setAsString("CLUJ-NAPOCA, STR. MARE, NR. 1");
        f->DBNavigator2->click(NavButton::Post);
        f->Button2->click();
        settle();
    }
    // Window and data module are destroyed and built again on the same folder, so whatever had
    // been held in memory only is lost. Pointers to the old form are dead from here on, hence the
    // block above and the new open().
    stop();
    start();
    Televi* f = open();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(d->t_elevi.recordCount(), 1);
    // Two blanks, as the empty initial still has a separator on either side of it.
    EXPECT_EQ(field("nume elev"), "POP  ANA");
    EXPECT_EQ(field("cnp"), kGirl);
    EXPECT_EQ(field("sex"), "F");
    EXPECT_EQ(field("data nastere"), "12.05.2008");
    EXPECT_EQ(field("tata"), "ION");
    EXPECT_EQ(field("domiciliu1"), "CLUJ-NAPOCA, STR. MARE, NR. 1");
    EXPECT_EQ(companion("cnp_mama"), "2780101123456");
    // Read from the edit on the form as well as from the table, which shows that the companion row
    // is found and bound again for the first student of the list.
    EXPECT_EQ(f->DBEdit36->text(), "2780101123456");
    EXPECT_EQ(f->DBGrid2->cellText(0, 1), "POP  ANA");
}

}  // namespace vel::test

namespace vel::test {

// The whole road of a first user: a class made in the classes window, then
// students added, browsed, edited, cancelled, deleted and read back.
TEST_F(StudentsForm, AFirstUserFromAFreshInstallation)
{
    // The fixture's classes are removed so that the first one comes from the classes window, as it
    // would for a new user.
    d->datele2000.exec("DELETE FROM \"clase\"");
    w->b_claseClick();
    settle();
    auto* c = qobject_cast<masterdata::Tclase*>(w->activeMdiChild());
    ASSERT_NE(c, nullptr);
    c->DBNavigator1->click(NavButton::Insert);
    c->ComboBox1->setCurrentIndex(c->ComboBox1->findText("LIC"));
    const int number = c->ComboBox3->findText("09");
    c->ComboBox3->setCurrentIndex(number);
    // Qt emits activated only when a user picks an item, not when the index is set from code, so
    // the signal is sent by hand for the window to react to the chosen number.
    emit c->ComboBox3->activated(number);
    typeText(c->Edit1, "A");
    boxes.answer(Answer::Yes);
    c->Button1->click();
    c->Button2->click();
    settle();
    ASSERT_EQ(rows(d->datele2000, "clase"), 1);

    Televi* f = open();
    ASSERT_NE(f, nullptr);
    // The counterpart of the test without classes: the class just made in the other window is
    // enough for the student navigator to be usable.
    ASSERT_TRUE(f->DBNavigator1->isEnabled());
    addStudent(f, "POP", "ANA", kGirl);
    addStudent(f, "RUS", "DAN", kBoy);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total elevi: 2");
    f->DBNavigator1->click(NavButton::First);
    EXPECT_EQ(field("nume"), "POP");
    f->Button43Click();
    f->DBNavigator1->click(NavButton::Last);
    EXPECT_EQ(field("nume"), "RUS");
    EXPECT_EQ(f->clasa->text(), "09A (LIC)");
    f->Button43Click();  // by class again, from the first student
    EXPECT_EQ(field("nume"), "POP");
    f->DBNavigator1->click(NavButton::Edit);
    type(f->tata, "ION");
    f->DBNavigator2->click(NavButton::Cancel);
    // The cancelled name must not be stored for POP. The same text is later saved for RUS, so
    // finding ION after the restart says something about the second edit only.
    EXPECT_EQ(field("tata"), "");
    boxes.clear();
    boxes.answers({Answer::Yes});
    f->DBNavigator1->click(NavButton::Delete);
    // The question quotes the composed name as it is stored, with the two blanks that an empty
    // initial leaves.
    EXPECT_EQ(boxes.texts(), QStringList{"Doriti sa stergeti elevul POP  ANA ?"});
    EXPECT_EQ(rows(d->datele2000, "elevi"), 1);
    f->DBNavigator1->click(NavButton::Edit);
    type(f->tata, "ION");
    boxes.clear();
    boxes.answer(Answer::Yes);
    // Closing with an edit open, answered with Yes, is what stores this change. Post is not
    // pressed, so the restart below depends on the close prompt having saved it.
    f->Button2->click();
    settle();
    EXPECT_EQ(boxes.count(), 1);
    stop();
    start();
    f = open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(d->t_elevi.recordCount(), 1);
    EXPECT_EQ(field("nume"), "RUS");
    EXPECT_EQ(field("tata"), "ION");
    // Two students were added, each with a companion row, and one was deleted. A single row left
    // means that POP's companion went with POP and stayed gone after the restart.
    EXPECT_EQ(rows(d->datele2000, "elevi1"), 1);
}

}  // namespace vel::test
