// The classes editor driven as a user would: the creation panel, the
// duplicate test on the stored name, the attributes group following the
// level, editing a class and closing the window.

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "masterdata/F_clase.h"
#include "masterdata/class_rules.h"
#include "md_fixture.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"

namespace vel::test {

using masterdata::Tclase;
using ui::Answer;
using ui::NavButton;

namespace {

// Drives the classes editor from its toolbar button and compares the stored rows, the panel's
// state and the boxes with what a user should get. A NewClass holds the choices for one class as
// text, and create() carries them through the insert, the lists, the suffix and the confirmation.
// The tests then read the shared class cursor, whose position matters because field() reads the
// current row. One test stands apart from the window and checks the attribute rules as a plain
// function. The later tests edit, close and delete, and follow what happens to the main window and
// the trade cursors.
struct NewClass {
    const char* level;
    const char* form;
    const char* number;
    const char* suffix;
};

}  // namespace

// Keeps the ways into the window and the readings of the class cursor in one place. The helpers
// share that cursor, so one that moves it changes what the next reading returns.
class Classes : public MasterData {
protected:
    // Clicks the real toolbar button and settles before the lookup. A missing window is reported
    // and returned as null, so callers assert before going on.
    Tclase* open()
    {
        w->ToolBar1->buttonWidget(QStringLiteral("b_clase"))->click();
        settle();
        Tclase* c = child<Tclase>();
        EXPECT_NE(c, nullptr);
        return c;
    }

    // The navigator's insert, the panel's choices and "Creează clasa".
    void create(Tclase* c, const NewClass& n, Answer answer = Answer::Yes)
    {
        c->DBNavigator1->click(NavButton::Insert);
        // findText gives -1 for a text that is not in the list, which would clear the choice; the
        // texts in NewClass must match the list entries exactly.
        c->ComboBox1->setCurrentIndex(c->ComboBox1->findText(QString::fromUtf8(n.level)));
        c->ComboBox2->setCurrentIndex(c->ComboBox2->findText(QString::fromUtf8(n.form)));
        const int number = c->ComboBox3->findText(QString::fromLatin1(n.number));
        c->ComboBox3->setCurrentIndex(number);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand.
        emit c->ComboBox3->activated(number);  // the user's choice, also of the number already shown
        typeText(c->Edit1, QString::fromUtf8(n.suffix));
        // The answer must be waiting before the click, because the question is asked while the
        // click is handled.
        boxes.answer(answer);
        c->Button1->click();
    }

    QString field(const char* name) { return d->t_clase.fieldByName(QString::fromLatin1(name)).asString(); }

    // Walks the cursor to the end of the table, so a field() after it no longer reads the row that
    // was current before. Each entry is level, name and sort key, as in "GIM 05A 205".
    QStringList listed()
    {
        QStringList out;
        data::Table& t = d->t_clase;
        for (t.first(); !t.eof(); t.next()) out << field("nivel") + " " + field("clasa") + " " + field("sort");
        return out;
    }
};

TEST_F(Classes, CreatesClassesOfEveryKindWithTheirStoredFieldsAndSortKeys)
{
    // The expected sort key is a base for the level plus the number: GIM 05 gives 200 + 5 = 205,
    // LIC 14 gives 500 + 14 = 514 and REZERVA 15 gives 1400 + 15 = 1415. PRE has base 0 and is the
    // one case here with trade 0. The long form is stored cut to 14 characters.
    struct Case {
        NewClass input;
        const char* forma;  // "forma inv" as stored
        int sort;
        int trade;  // "cod meserie"
    } cases[] = {
        {{"GIM", "DE ZI", "05", "a"}, "DE ZI", 205, 1},  // the suffix is upper case as typed
        {{"PRE", "DE ZI", "05", "A"}, "DE ZI", 5, 0},
        {{"PRI", "SERAL", "00", ""}, "SERAL", 100, 1},
        {{"LIC", "FRECVENŢĂ REDUSĂ", "14", "A"}, "FRECVENŢĂ REDU", 514, 1},
        {{"LIC", "FF", "XX", "B"}, "FF", 514, 1},  // "XX" counts as 14
        {{"LIC", "FR", "15", "A"}, "FR", 515, 1},
        {{"REZERVA", "DE ZI", "15", ""}, "DE ZI", 1415, 1},
    };
    // One window serves all the cases, so the classes pile up and the expected total grows by one
    // each time.
    Tclase* c = open();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(shell::cod_document, "cls");
    EXPECT_EQ(c->caption(), "Date generale clase");
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.input.level + std::string(" ") + k.input.number + k.input.suffix);
        boxes.clear();
        create(c, k.input);
        // Builds the expected name the way the window should: "05" and "a" give "05A".
        const QString name = QString::fromLatin1(k.input.number) + QString::fromUtf8(k.input.suffix).toUpper();
        EXPECT_EQ(boxes.texts(), QStringList{"Doriţi să creaţi clasa: " + name + " - " + k.input.level + " ?"});
        ++n;
        EXPECT_EQ(d->t_clase.recordCount(), n);
        EXPECT_EQ(field("clasa"), name);  // the cursor is on the new class
        EXPECT_EQ(field("nivel"), k.input.level);
        EXPECT_EQ(field("forma inv"), QString::fromUtf8(k.forma));
        EXPECT_EQ(field("sort").toInt(), k.sort);
        EXPECT_EQ(field("cod meserie").toInt(), k.trade);
        EXPECT_FALSE(d->t_clase.fieldByName("ap2").asBoolean());
        EXPECT_EQ(status(), QString("Total clase: %1").arg(n));
        // Back to browsing, the panel emptied.
        EXPECT_FALSE(c->GroupBox1->isEnabled());
        EXPECT_TRUE(c->DBGrid1->isEnabled());
        EXPECT_TRUE(c->DBNavigator1->isEnabled());
        EXPECT_TRUE(c->Edit2->text().isEmpty());
        EXPECT_EQ(c->ComboBox1->currentIndex(), -1);
        EXPECT_EQ(d->t_clase.state(), data::State::Browse);
    }
    // Listed by level and number; one key value by name.
    EXPECT_EQ(listed(), (QStringList{"PRE 05A 5", "PRI 00 100", "GIM 05A 205", "LIC 14A 514", "LIC XXB 514",
                                     "LIC 15A 515", "REZERVA 15 1415"}));
    EXPECT_EQ(boxes.unanswered(), 0);
}

TEST_F(Classes, RefusesADuplicateOfTheStoredNameAtTheSameLevelOnly)
{
    Tclase* c = open();
    ASSERT_NE(c, nullptr);
    create(c, {"GIM", "DE ZI", "05", "A"});
    // A second class moves the cursor off 05A, so finding it on 05A after the refusal shows that
    // the search moved it there.
    create(c, {"GIM", "DE ZI", "07", "B"});
    boxes.clear();
    // Only the form differs from the first class, and that does not make it another class.
    create(c, {"GIM", "SERAL", "05", "A"});
    // The duplicate is looked for only after the user says Yes, so both boxes appear, the question
    // first.
    EXPECT_EQ(boxes.texts(), (QStringList{"Doriţi să creaţi clasa: 05A - GIM ?", "Clasa: 05A - GIM există"}));
    EXPECT_EQ(boxes.shown()[1].kind, ui::MsgKind::Information);
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    EXPECT_EQ(field("clasa"), "05A");  // the cursor stays on the class found
    EXPECT_FALSE(c->GroupBox1->isEnabled());

    // The same name at another level is another class.
    create(c, {"LIC", "DE ZI", "05", "A"});
    EXPECT_EQ(d->t_clase.recordCount(), 3);

    // A suffix of five letters makes a name longer than the field: what is
    // stored, and compared, is its first five characters.
    boxes.clear();
    create(c, {"SP", "DE ZI", "09", "ABCDE"});
    EXPECT_EQ(boxes.texts(), QStringList{"Doriţi să creaţi clasa: 09ABC - SP ?"});
    EXPECT_EQ(field("clasa"), "09ABC");
    boxes.clear();
    // The two suffixes differ only beyond the cut: 09ABCDE and 09ABCXY both become 09ABC, so the
    // second is refused.
    create(c, {"SP", "DE ZI", "09", "ABCXY"});
    EXPECT_EQ(boxes.texts(), (QStringList{"Doriţi să creaţi clasa: 09ABC - SP ?", "Clasa: 09ABC - SP există"}));
    EXPECT_EQ(d->t_clase.recordCount(), 4);

    // No to the question: nothing is written.
    boxes.clear();
    // The name is new at this level, so the answer No is the only reason nothing is written.
    create(c, {"SU", "DE ZI", "01", "C"}, Answer::No);
    EXPECT_EQ(d->t_clase.recordCount(), 4);
    EXPECT_FALSE(c->GroupBox1->isEnabled());
}

TEST_F(Classes, CreatingWithNothingChosenOrCancellingWritesNothing)
{
    Tclase* c = open();
    ASSERT_NE(c, nullptr);
    c->DBNavigator1->click(NavButton::Insert);
    // The navigator's own insert never runs: no row is being added.
    EXPECT_EQ(d->t_clase.state(), data::State::Browse);
    EXPECT_TRUE(c->GroupBox1->isEnabled());
    EXPECT_FALSE(c->DBGrid1->isEnabled());
    EXPECT_FALSE(c->DBNavigator1->isEnabled());
    EXPECT_EQ(c->ComboBox1->currentText(), "PRE");
    EXPECT_EQ(c->ComboBox2->currentText(), "DE ZI");
    EXPECT_EQ(c->ComboBox3->currentText(), "00");
    // The lists show starting values, but no name has been composed yet; that is why the button
    // below reports that nothing was created.
    EXPECT_TRUE(c->Edit2->text().isEmpty());
    EXPECT_FALSE(c->DBMemo1->isEnabled());
    c->Button1->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Nu aţi creat nicio clasă!"});
    EXPECT_EQ(d->t_clase.recordCount(), 0);
    EXPECT_FALSE(c->GroupBox1->isEnabled());
    EXPECT_TRUE(c->DBNavigator1->isEnabled());
    EXPECT_TRUE(c->DBGrid1->isEnabled());

    boxes.clear();
    c->DBNavigator1->click(NavButton::Insert);
    // Changing the index alone is enough to compose the name here: the fourth entry is 03, and the
    // suffix "b" makes it "03B".
    c->ComboBox3->setCurrentIndex(3);
    typeText(c->Edit1, "b");
    EXPECT_EQ(c->Edit2->text(), "03B");
    // Leaves the panel without creating: no question, no row, the suffix emptied and the create
    // button disabled.
    c->Button3->click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(d->t_clase.recordCount(), 0);
    EXPECT_TRUE(c->Edit1->text().isEmpty());
    EXPECT_FALSE(c->Button1->isEnabled());

    // Edit with no class at all.
    c->DBNavigator1->click(NavButton::Edit);
    EXPECT_EQ(boxes.texts(), QStringList{"Introduceti o clasa apasand butonul +"});
    // With no row to edit, the click may only show the hint; the table must not enter an edit and
    // the attributes group must stay closed.
    EXPECT_EQ(d->t_clase.state(), data::State::Browse);
    EXPECT_FALSE(c->GroupBox2->isEnabled());
}

TEST_F(Classes, NameComposedFromNumberAndSuffixWithBlanksReduced)
{
    Tclase* c = open();
    ASSERT_NE(c, nullptr);
    c->DBNavigator1->click(NavButton::Insert);
    // The leading blank shows the two ways a name is composed: typing the suffix gives "00A B"
    // without it, while choosing the number afterwards gives "XX A B" with it.
    typeText(c->Edit1, " a b");
    EXPECT_EQ(c->Edit1->text(), " A B");
    EXPECT_EQ(c->Edit2->text(), "00A B");
    c->ComboBox3->setCurrentIndex(c->ComboBox3->findText("XX"));
    EXPECT_EQ(c->Edit2->text(), "XX A B");  // the number takes the suffix as typed
    c->Button3->click();
}

// Needs no window and no tables, so it runs without the fixture and can go through many
// combinations cheaply.
TEST(ClassAttributes, FollowTheLevelTheDocumentKindAndTheSecondAttestation)
{
    using masterdata::ClassAttributeLook;
    // Sets the first member, group, to true and takes the other eight in their order in the
    // struct. A swapped argument would still compile, as they are all bool.
    auto look = [](bool note, bool pathway, bool exam, bool qual, bool box, bool second, bool domain, bool kind) {
        return ClassAttributeLook{true, note, pathway, exam, qual, box, second, domain, kind};
    };
    // Only the pathway is shown. GIM with FARA and a second attestation still expects this look,
    // so those two values count for nothing there.
    const ClassAttributeLook plain = look(false, true, false, false, false, false, false, false);
    // The look with exam, qualification and domain, expected for the listed technical levels and
    // also for an empty level or one in lower case.
    const ClassAttributeLook technical = look(false, false, true, true, false, false, true, false);
    struct Case {
        const char* nivel;
        const char* tipap;
        bool ap2;
        ClassAttributeLook expected;
    } cases[] = {
        {"PRE", "", false, plain},
        {"PRI", "", false, plain},
        {"GIM", "FARA", true, plain},
        {"REZERVA", "", false, plain},
        {"LIC", "FARA", true, look(false, true, true, true, true, true, false, true)},
        {"LIC", "FARA", false, look(false, true, true, true, true, false, false, true)},
        {"LIC", "CU", true, look(true, true, true, false, false, false, false, true)},
        {"LIC", "", false, look(true, true, true, false, false, false, false, true)},
        {"SP", "", false, look(true, true, true, false, false, false, false, false)},
        {"SU", "FARA", true, look(true, true, true, false, false, false, false, false)},
        {"SAM", "", false, technical},
        {"AC", "", false, technical},
        {"SPL", "", false, technical},
        {"SM", "", false, technical},
        {"CCD", "", false, technical},
        {"REV", "", false, technical},
        {"CPPP", "", false, technical},
        {"lic", "FARA", false, technical},  // exact comparison
        {"", "", false, technical},
    };
    // The level is printed on failure, but several LIC rows share it, so the document kind and
    // attestation have to be read from the compared values.
    for (const Case& c : cases) EXPECT_EQ(masterdata::classAttributeLook(c.nivel, c.tipap, c.ap2), c.expected) << c.nivel;
    // Only group is compared for DEF: once the whole group is hidden, the other members have
    // nothing to show.
    EXPECT_FALSE(masterdata::classAttributeLook("DEF", "", false).group);
}

TEST_F(Classes, TheAttributesGroupAdaptsToTheCurrentClass)
{
    // The rows are written straight to the table, with the DEF class first. Its key 1101 puts it
    // after the two classes with 512, so the cursor meets 12A, 12B and then 01.
    addRow(d->datele2000, "clase", {{"clasa", "01"}, {"nivel", "DEF"}, {"sort", 1101}});
    addRow(d->datele2000, "clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 512}, {"tipap", "FARA"}, {"ap2", true}});
    addRow(d->datele2000, "clase", {{"clasa", "12B"}, {"nivel", "LIC"}, {"sort", 512}, {"tipap", "CU"}});
    Tclase* c = open();
    ASSERT_NE(c, nullptr);
    // Asks whether a widget would show if the window did, so the result follows the window's own
    // hiding and not its state on the screen.
    auto shown = [c](QWidget* x) { return x->isVisibleTo(c); };

    d->t_clase.first();  // 12A
    ASSERT_EQ(field("clasa"), "12A");
    EXPECT_TRUE(shown(c->GroupBox2));
    EXPECT_TRUE(shown(c->spec1));
    EXPECT_TRUE(shown(c->cal2));
    EXPECT_TRUE(shown(c->spec2));
    EXPECT_TRUE(shown(c->atp));
    EXPECT_FALSE(shown(c->Memo1));
    EXPECT_FALSE(shown(c->domeniu));

    d->t_clase.next();  // 12B: the red note instead of the trade pickers
    EXPECT_TRUE(shown(c->Memo1));
    EXPECT_FALSE(shown(c->spec1));
    EXPECT_FALSE(shown(c->spec2));
    EXPECT_TRUE(shown(c->forma));

    d->t_clase.next();  // DEF hides the whole group
    ASSERT_EQ(field("nivel"), "DEF");
    EXPECT_FALSE(shown(c->GroupBox2));
    // Goes back from DEF to 12A to show that hiding the group is undone.
    d->t_clase.first();
    EXPECT_TRUE(shown(c->GroupBox2));

    // The second-attestation box shows and hides the second trade picker.
    c->DBNavigator1->click(NavButton::Edit);
    // The box starts ticked because 12A was stored with ap2 true, so the first click clears it.
    // The field changes at once, before any post, and the second trade picker with it.
    c->cal2->click();
    EXPECT_FALSE(d->t_clase.fieldByName("ap2").asBoolean());
    EXPECT_FALSE(shown(c->spec2));
    c->cal2->click();
    EXPECT_TRUE(shown(c->spec2));
    c->DBNavigator1->click(NavButton::Cancel);
}

TEST_F(Classes, EditingKeepsTheNameAndWritesTheChosenLevelAndForm)
{
    Tclase* c = open();
    ASSERT_NE(c, nullptr);
    // Chosen for what is hard to take apart again: a number that is not a figure and a form longer
    // than its field.
    create(c, {"SAM", "FRECVENŢĂ REDUSĂ", "XX", "B"});
    ASSERT_EQ(field("clasa"), "XXB");
    boxes.clear();

    c->DBNavigator1->click(NavButton::Edit);
    EXPECT_EQ(d->t_clase.state(), data::State::Edit);
    // The stored name has to be split back into its parts, "XXB" into "XX" and "B". Both are then
    // locked, since an edit may not rename the class.
    EXPECT_EQ(c->ComboBox3->currentText(), "XX");
    EXPECT_EQ(c->Edit1->text(), "B");
    EXPECT_EQ(c->Edit2->text(), "XXB");
    EXPECT_FALSE(c->ComboBox3->isEnabled());
    EXPECT_FALSE(c->Edit1->isEnabled());
    EXPECT_EQ(c->ComboBox1->currentText(), "SAM");
    // The stored form is the list entry cut to the field: it is still recognised.
    EXPECT_EQ(c->ComboBox2->currentText(), "FRECVENŢĂ REDUSĂ");
    EXPECT_FALSE(c->DBGrid1->isEnabled());
    typeText(c->DBEdit2, "popescu ion");
    c->DBNavigator1->click(NavButton::Post);
    EXPECT_EQ(field("nivel"), "SAM");
    // The post writes the form back from the list, so the full entry must be cut again to the same
    // 14 characters.
    EXPECT_EQ(field("forma inv"), "FRECVENŢĂ REDU");
    EXPECT_EQ(field("dir"), "popescu ion");
    EXPECT_FALSE(c->GroupBox1->isEnabled());
    EXPECT_FALSE(c->GroupBox2->isEnabled());
    EXPECT_TRUE(c->DBGrid1->isEnabled());

    // Another level chosen while editing: level and sort key follow.
    c->DBNavigator1->click(NavButton::Edit);
    c->ComboBox1->setCurrentIndex(c->ComboBox1->findText("LIC"));
    c->DBNavigator1->click(NavButton::Post);
    EXPECT_EQ(field("nivel"), "LIC");
    // The key is worked out again from the new level and the unchanged number: 500 for LIC plus 14
    // for XX.
    EXPECT_EQ(field("sort").toInt(), 514);

    // A class written elsewhere with a level and form outside the lists
    // keeps both when it is edited.
    addRow(d->datele2000, "clase", {{"clasa", "02"}, {"nivel", "ALTUL"}, {"forma inv", "CU TAXĂ"}, {"sort", 2}});
    // The row came in through another cursor, so the class cursor reads again before it can locate
    // 02.
    d->t_clase.refresh();
    ASSERT_TRUE(d->t_clase.locate("clasa", "02"));
    c->DBNavigator1->click(NavButton::Edit);
    // Posted without touching the lists. Neither list contains the stored value, and what they
    // show instead must not overwrite it.
    c->DBNavigator1->click(NavButton::Post);
    EXPECT_EQ(field("nivel"), "ALTUL");
    EXPECT_EQ(field("forma inv"), "CU TAXĂ");
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(Classes, ClosingAsksAboutAnEditAndGivesTheMainWindowBack)
{
    Tclase* c = open();
    ASSERT_NE(c, nullptr);
    create(c, {"GIM", "DE ZI", "06", "A"});
    EXPECT_FALSE(w->ToolBar1->isEnabled());
    // While the window is open the trades are cut loose from the current class; the link is
    // expected back on both trade cursors after the close.
    EXPECT_EQ(d->t_meserii.masterSource(), nullptr);  // the pickers list every trade
    boxes.clear();

    c->DBNavigator1->click(NavButton::Edit);
    typeText(c->DBEdit2, "IONESCU");
    boxes.answer(Answer::No);
    // Closes by the window's button; the second half of the test calls close() directly, and both
    // ways have to ask.
    c->Button2->click();
    settle();
    EXPECT_EQ(boxes.texts(), QStringList{"Aţi operat modificări în înregistrarea curentă.\n\nSalvaţi modificările?"});
    EXPECT_TRUE(home());
    EXPECT_TRUE(status().isEmpty());
    // The class cursor closes with the window, so the test opens it again to read what was stored.
    EXPECT_FALSE(d->t_clase.active());
    EXPECT_EQ(d->t_meserii.masterSource(), &d->ds_clase);
    EXPECT_EQ(d->t_meserii1.masterSource(), &d->ds_clase);
    // The global pointer and the lookup by class name must both forget the window, or later code
    // could reach one that is gone.
    EXPECT_FALSE(masterdata::clase);
    EXPECT_EQ(model::openWindow("Tclase"), nullptr);
    d->t_clase.open();
    // The class was created without a "dir" and the edit was refused, so the field is still empty.
    EXPECT_EQ(field("dir"), "");

    // Yes stores the edit.
    c = open();
    // The first window is gone, so the pointer must be taken again before it is used.
    ASSERT_NE(c, nullptr);
    c->DBNavigator1->click(NavButton::Edit);
    typeText(c->DBEdit2, "POP");
    boxes.clear();
    boxes.answer(Answer::Yes);
    c->close();
    settle();
    EXPECT_TRUE(home());
    d->t_clase.open();
    EXPECT_EQ(field("dir"), "POP");
}

TEST_F(Classes, DeletingGoesThroughTheDataModule)
{
    Tclase* c = open();
    ASSERT_NE(c, nullptr);
    create(c, {"GIM", "DE ZI", "08", "A"});
    boxes.clear();
    // No is tried first, while the class still exists; the same click with Yes then removes it.
    boxes.answer(Answer::No);
    c->DBNavigator1->click(NavButton::Delete);
    EXPECT_EQ(boxes.texts(), QStringList{"\nDoriti sa stergeti clasa 08A ?"});
    EXPECT_EQ(d->t_clase.recordCount(), 1);
    boxes.answer(Answer::Yes);
    c->DBNavigator1->click(NavButton::Delete);
    EXPECT_EQ(d->t_clase.recordCount(), 0);
    // The status line has to follow the deletion while the window is still open.
    EXPECT_EQ(status(), "Total clase: 0");
}

}  // namespace vel::test
