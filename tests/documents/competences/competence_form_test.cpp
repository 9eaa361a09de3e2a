// The four competence certificate forms, driven as a secretary would: open
// each from its toolbar button, edit the four records together, step the
// print settings, leave "Media", spread data over the class, export, delete
// from the grids and close.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "documents/competences/F_ccd.h"
#include "documents/competences/F_ccl1.h"
#include "documents/competences/F_ccl2.h"
#include "documents/competences/F_ccl3.h"
#include "documents/entry_fixture.h"
#include "export_place.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"
#include "platform/workbook/workbook.h"

namespace vel::test {

using competences::Tcompetence;
using ui::Answer;
using ui::NavButton;
using ui::UpDown;

namespace {

// One form of the family as the tests see it. The code names the toolbar button ("b_" + code), the
// form object and the prefix of several settings, while column and membership mark a class as
// belonging to the family.
struct Member {
    const char *code, *column, *membership, *table, *caption;
    int tabs;
};

// The tests pick forms by index: 0 is ccl1, 1 ccl2, 2 ccl3 and 3 ccd. Reordering the rows would
// silently point them at another form, so append rather than insert.
const Member kMembers[] = {
    {"ccl1", "Sort9", "c1", "ccl1", "Certificat de competenţă lingvistică de comunicare orală în limba română", 6},
    {"ccl2", "Sort10", "c2", "ccl2", "Certificat de competenţă lingvistică  de comunicare orală în limba maternă", 6},
    {"ccl3", "Sort11", "c3", "ccl3",
     "Certificat de competenţă lingvistică  de comunicare orală într-o limbă de circulaţie internaţională", 7},
    {"ccd", "Sort12", "cd", "ccd", "Certificat de competenţe digitale", 6},
};

}  // namespace

// Shared steps for the form tests. The base fixture supplies the main window, the data module and
// the scripted message boxes; this class adds the students, the opening click and the typing of an
// average.
class CompetenceForms : public EntryForms {
protected:
    // Two classes of the family and one outside it, each student with his
    // row of the family's table.
    void fill(const Member& m)
    {
        // The head counts are asserted throughout: three listed in the first class, five in the
        // family and six student rows in all. Adding a name here changes those numbers.
        addClass("XII A", m.column, m.membership, {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, m.table);
        addClass("XII B", m.column, m.membership, {"DOBRE EMA", "ENE FLORIN"}, m.table);
        // The "-" in the family's column keeps this class out of the form's lists, though its
        // student still has a row in the family's table.
        addClass("XII C", m.column, "-", {"FARCAS GELU"}, m.table);
    }

    // Fills the tables before the click, so the form opens on rows that already exist. The result
    // is null when the button or the form is not found, so callers assert it before use.
    Tcompetence* openForm(const Member& m)
    {
        fill(m);
        QToolButton* button = w->ToolBar1->buttonWidget(QStringLiteral("b_") + m.code);
        if (!button) return nullptr;
        button->click();
        settle();
        return child<Tcompetence>();
    }

    // The current student's record in the family's own table, for instance ccl2. It is a different
    // record from the one in t_elevi, which holds the student's general data.
    data::Table& row(Tcompetence* f) { return f->documentRow(); }

    // The average typed into "Media" and the field left, while editing.
    void typeAverage(Tcompetence* f, const QString& text)
    {
        auto* e = f->control<QLineEdit>(QString::fromLatin1(f->info().averageEdit));
        // A failed ASSERT returns from this helper alone; the calling test runs on and its later
        // checks fail as well.
        ASSERT_TRUE(e);
        e->setFocus();
        // The old average is selected so that the keys replace it. Without this, typing "7" would
        // add to the text already in the field.
        e->selectAll();
        QTest::keyClicks(e, text);
        leave(e);
    }
};

TEST_F(CompetenceForms, EachButtonOpensItsFormOnTheRegisteredStudentsAndClosingGivesTheWindowBack)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.code);
        // The test framework runs SetUp once for the whole test, so the loop rebuilds the fixture
        // by hand. Without it the second form would open on the first one's rows and globals.
        TearDown();
        SetUp();
        Tcompetence* f = openForm(m);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->caption(), QString::fromUtf8(m.caption));
        EXPECT_EQ(f->objectName(), m.code);
        EXPECT_EQ(cod_document, m.code);
        EXPECT_EQ(nivel_document, "LIC");
        // Two classes out of three, because "XII C" is outside the family. The student list then
        // holds the three of the current class, "XII A".
        EXPECT_EQ(d->t_clase.recordCount(), 2);
        EXPECT_EQ(d->t_elevi.recordCount(), 3);
        EXPECT_EQ(w->StatusBar2->panelText(0), "Clasa  XII A: 3 elevi");
        EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 5 elevi");
        EXPECT_EQ(f->pages()->count(), m.tabs);
        EXPECT_EQ(f->pages()->pageIndex("Diplomă"), 0);
        EXPECT_EQ(f->pages()->pageIndex("Supliment"), 1);
        // The print page comes last whatever the number of tabs: index 6 on ccl3, which has seven,
        // and 5 on the others.
        EXPECT_EQ(f->pages()->pageIndex("Listare"), m.tabs - 1);
        for (const char* t : {"Diplomă", "Poziţie text", "Fonturi"}) EXPECT_FALSE(f->pages()->isPageEnabled(t)) << t;
        EXPECT_TRUE(f->pages()->isPageEnabled("Supliment"));
        // Outside an edit the delivery list page is open on ccl3 alone. On ccl2 the next test sees
        // it open with Edit and shut again with Post.
        EXPECT_EQ(f->pages()->isPageEnabled("Borderou"), QLatin1String(m.code) == "ccl3");
        // The issue-year list reaches the year after this one.
        auto* years = f->control<QComboBox>("ComboBox3");
        ASSERT_TRUE(years);
        EXPECT_EQ(years->itemText(years->count() - 1), QString::number(QDate::currentDate().year() + 1));
        // "!" lists every student of the family by name, and the close gives the class order back.
        f->button(f->spec().toggleButton)->click();
        // Three students of "XII A" and two of "XII B"; the one in "XII C" stays out even with the
        // class filter lifted.
        EXPECT_EQ(d->t_elevi.recordCount(), 5);
        f->close();
        settle();
        EXPECT_TRUE(home());
        EXPECT_EQ(cod_document, m.code);
        // The toggle had left the list in name order over the family. Closing must restore this
        // global, since the rest of the program reads it too.
        EXPECT_EQ(afisare_pe_clase, 1);
    }
}

TEST_F(CompetenceForms, PostStoresTheFourRecordsAndCancelDropsThem)
{
    Tcompetence* f = openForm(kMembers[1]);  // ccl2
    ASSERT_TRUE(f);
    // A student in the middle of the class, so that a write landing on the first or last row would
    // not pass unnoticed.
    goTo(*d, "BALAN ION");
    // One click puts four records in edit: the certificate row, the student row and the two
    // settings records. The next assignments touch one field in each.
    f->editNavigator()->click(NavButton::Edit);
    EXPECT_TRUE(f->pages()->isPageEnabled("Diplomă"));
    EXPECT_TRUE(f->pages()->isPageEnabled("Borderou"));
    row(f).fieldByName("nr inreg").setAsString("77");
    d->t_elevi.fieldByName("an abs").setAsString("2025");
    d->t_diverse.fieldByName("boldf ccl2").setAsBoolean(true);
    d->t_diversebis.fieldByName("sesiune_ccl2").setAsString("IUNIE");
    f->editNavigator()->click(NavButton::Post);
    EXPECT_FALSE(f->anyEditing());
    EXPECT_FALSE(f->pages()->isPageEnabled("Borderou"));
    EXPECT_EQ(valueOf("ccl2", "BALAN ION", "nr inreg"), "77");
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "an abs"), "2025");
    // The settings are re-read before the checks, so that these see the stored values and not what
    // the edit left in memory.
    d->t_diverse.refresh();
    d->t_diversebis.refresh();
    EXPECT_TRUE(d->t_diverse.fieldByName("boldf ccl2").asBoolean());
    EXPECT_EQ(d->t_diversebis.fieldByName("sesiune_ccl2").asString(), "IUNIE");

    // A second round over values already stored. Cancel must bring back 77 and 2025, the results
    // of the Post above, and not the empty fields of the start.
    f->editNavigator()->click(NavButton::Edit);
    row(f).fieldByName("nr inreg").setAsString("88");
    d->t_elevi.fieldByName("an abs").setAsString("2026");
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_EQ(valueOf("ccl2", "BALAN ION", "nr inreg"), "77");
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "an abs"), "2025");

    // The close with the records in edit asks once, and Yes posts all of them.
    f->editNavigator()->click(NavButton::Edit);
    row(f).fieldByName("nr inreg").setAsString("99");
    // Four records are open, yet the count may grow by one: the question covers them together and
    // is not repeated for each table.
    const int before = boxes.count();
    // The answer is queued before the close because the question comes up during the close itself.
    boxes.answers({Answer::Yes});
    f->close();
    settle();
    EXPECT_EQ(boxes.count(), before + 1);
    EXPECT_EQ(valueOf("ccl2", "BALAN ION", "nr inreg"), "99");
    EXPECT_FALSE(d->t_diverse.editing());
}

TEST_F(CompetenceForms, TheOffsetsWriteAtOnceTheStubAndSizesAtPostAndInitialValuesAreTheMembers)
{
    for (const Member& m : {kMembers[1], kMembers[2]}) {
        SCOPED_TRACE(m.code);
        TearDown();
        SetUp();
        {
            // The offsets are stored before the form opens, since the first checks look at the
            // positions the form derives from them.
            data::Table& t = d->t_diverse;
            if (!t.active()) t.open();
            t.edit();
            t.fieldByName(QStringLiteral("%1 f top").arg(m.code)).setAsFloat(2.75);
            t.fieldByName(QStringLiteral("%1 f cotor").arg(m.code)).setAsFloat(-2.75);
            t.post();
        }
        Tcompetence* f = openForm(m);
        ASSERT_TRUE(f);
        // A position counts half units, cut towards zero: 2.75 doubled is 5.5 and gives 5, and
        // -2.75 gives -5. Rounding to the nearest would give 6 and -6.
        EXPECT_EQ(f->upDown("UpDown1")->position(), 5);
        EXPECT_EQ(f->upDown("UpDown3")->position(), -5);
        f->editNavigator()->click(NavButton::Edit);
        f->upDown("UpDown1")->click(UpDown::Button::Up);
        // From position 5 one click up gives 6, and 6 / 2 = 3 goes straight into the record. The
        // quarter in 2.75 is lost on the first step.
        EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName(QStringLiteral("%1 f top").arg(m.code)).asFloat(), 3);
        f->upDown("UpDown3")->click(UpDown::Button::Up);
        // The stub offset steps from -5 to -4, that is -2, but the value waits as text. The record
        // keeps -2.75 until Post.
        EXPECT_EQ(f->pendingUpDown("UpDown3"), "-2");
        EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName(QStringLiteral("%1 f cotor").arg(m.code)).asFloat(), -2.75);
        // "Valori iniţiale": the body's name is 14 points, 10 on the mother-tongue form.
        f->button("Button2")->click();
        const int body = QLatin1String(m.code) == "ccl2" ? 10 : 14;
        EXPECT_EQ(f->upDown("UpDown11")->position(), body);
        f->upDown("UpDown11")->click(UpDown::Button::Up);
        EXPECT_EQ(f->pendingUpDown("UpDown11"), QString::number(body + 1));
        f->editNavigator()->click(NavButton::Post);
        d->t_diverse.refresh();
        d->t_diversebis.refresh();
        EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName(QStringLiteral("%1 f top").arg(m.code)).asFloat(), 3);
        EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName(QStringLiteral("%1 f cotor").arg(m.code)).asFloat(), -2);
        // The size stepped after "Valori iniţiale" is what gets stored: 11 on ccl2 and 15 on ccl3,
        // not the initial 10 or 14.
        EXPECT_EQ(d->t_diverse.fieldByName(QStringLiteral("%1_nume").arg(m.code)).asInteger(), body + 1);
        // The stub's name size was never stepped, so it shows that the initial values themselves
        // reach the second settings table at Post.
        EXPECT_EQ(d->t_diversebis.fieldByName(QStringLiteral("%1_nume_s").arg(m.code)).asInteger(),
                  QLatin1String(m.code) == "ccl2" ? 10 : 12);

        // Cancel: the top offset written at once goes with the record, the stub never reached it.
        f->editNavigator()->click(NavButton::Edit);
        f->upDown("UpDown1")->click(UpDown::Button::Down);
        f->upDown("UpDown3")->click(UpDown::Button::Down);
        f->editNavigator()->click(NavButton::Cancel);
        d->t_diverse.refresh();
        EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName(QStringLiteral("%1 f top").arg(m.code)).asFloat(), 3);
        EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName(QStringLiteral("%1 f cotor").arg(m.code)).asFloat(), -2);
        // After Cancel the controls follow the stored values again: 3 is position 6 and -2 is
        // position -4. Otherwise the next click would start from the abandoned step.
        EXPECT_EQ(f->upDown("UpDown1")->position(), 6);
        EXPECT_EQ(f->upDown("UpDown3")->position(), -4);
        f->close();
        settle();
    }
}

TEST_F(CompetenceForms, LeavingTheAverageGivesTheMembersResult)
{
    // The level put in the row before typing, and the level expected after leaving the field.
    // Where the two are equal, the average must leave the level as it was. A null for the points
    // means the form is not checked for them.
    struct Case {
        int member;
        const char* average;
        const char *level, *points;
        const char* before;
    } cases[] = {
        {0, "4,99", "-", nullptr, "MEDIU"},       {0, "7", "AVANSAT", nullptr, "MEDIU"},
        {0, "6,995", "MEDIU", nullptr, "MEDIU"},  {0, "10,5", "AVANSAT", nullptr, "AVANSAT"},
        {2, "5,5", "A1", nullptr, "B2"},          {2, "4", "B2", nullptr, "B2"},
        {3, "6,50", "MEDIU", "43", "FĂRĂ NIVEL"}, {3, "10,01", "FĂRĂ NIVEL", "7", "FĂRĂ NIVEL"},
    };
    // The index of the form now open. Cases for one form stand next to each other in the table, so
    // a change of index is the only time the fixture is rebuilt.
    int open = -1;
    Tcompetence* f = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kMembers[c.member].code) + " " + c.average);
        if (open != c.member) {
            if (f) {
                f->close();
                settle();
                TearDown();
                SetUp();
            }
            f = openForm(kMembers[c.member]);
            open = c.member;
        }
        ASSERT_TRUE(f);
        const QString level = QString::fromLatin1(f->info().levelField);
        f->editNavigator()->click(NavButton::Edit);
        // A known level is put in first. Without it, a level left alone could not be told from one
        // that was cleared.
        row(f).fieldByName(level).setAsString(QString::fromUtf8(c.before));
        // The seed shows both outcomes: 6,50 replaces it with 43, while 10,01 lies outside the
        // scale and leaves the 7.
        if (c.points) row(f).fieldByName("puncte").setAsString("7");
        typeAverage(f, QString::fromUtf8(c.average));
        EXPECT_EQ(row(f).fieldByName(level).asString(), QString::fromUtf8(c.level));
        if (c.points) {
            EXPECT_EQ(row(f).fieldByName("puncte").asString(), c.points);
        }
        // The five skill levels take the level when one was written, and are left otherwise.
        const QString skills = qstrcmp(c.level, c.before) ? QString::fromUtf8(c.level) : QString();
        // The loop condition also tests the form, so the body runs for ccl3 alone. There 5,5 gives
        // "A1" in the five fields, and 4 leaves them empty as they were.
        for (int i = 1; c.member == 2 && i <= 5; ++i)
            EXPECT_EQ(row(f).fieldByName(QStringLiteral("niv%1").arg(i)).asString(), skills);
        // Nothing typed is posted, so the next case on the same form starts from the stored row.
        f->editNavigator()->click(NavButton::Cancel);
    }
}

// Post pressed with the focus still in "Media": the average is stored with
// its level (and points), as when the field is left first.
TEST_F(CompetenceForms, PostStraightFromTheAverageStoresItsLevel)
{
    struct Case {
        int member;
        const char *average, *level, *points;
    } cases[] = {{0, "7", "AVANSAT", nullptr}, {3, "6,50", "MEDIU", "43"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(kMembers[c.member].code);
        TearDown();
        SetUp();
        Tcompetence* f = openForm(kMembers[c.member]);
        ASSERT_TRUE(f);
        // Qt reports a focus widget only for the active window, so without this line the focus
        // check before Post could fail however the form behaves.
        QApplication::setActiveWindow(f->window());
        goTo(*d, "ALBU ANA");
        f->editNavigator()->click(NavButton::Edit);
        auto* e = f->control<QLineEdit>(QString::fromLatin1(f->info().averageEdit));
        ASSERT_TRUE(e);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(c.average));
        // If the field did not hold the focus at this point, the test would prove nothing about
        // posting straight from it.
        ASSERT_EQ(QApplication::focusWidget(), e);
        f->editNavigator()->click(NavButton::Post);
        EXPECT_FALSE(row(f).editing());
        const QString table = QString::fromLatin1(kMembers[c.member].table);
        EXPECT_EQ(valueOf(table, "ALBU ANA", QString::fromLatin1(f->info().levelField)), QString::fromUtf8(c.level));
        if (c.points) {
            EXPECT_EQ(valueOf(table, "ALBU ANA", "puncte"), c.points);
        }
        f->close();
        settle();
    }
}

TEST_F(CompetenceForms, TheLevelButtonGivesEachListedStudentHisOwnResultAndReturns)
{
    Tcompetence* f = openForm(kMembers[3]);  // ccd
    ASSERT_TRUE(f);
    // These writes go to the table and not through the form, so the form's row is refreshed
    // afterwards, before the button is pressed.
    setField("ccd", "ALBU ANA", "media", 5.0);
    setField("ccd", "BALAN ION", "media", 8.5);
    setField("ccd", "CRISAN DAN", "media", 10.01);
    // A text no calculation would give. Finding it unchanged shows that an average of 10.01 skips
    // the student instead of writing empty points.
    setField("ccd", "CRISAN DAN", "puncte", "x");
    setField("ccd", "DOBRE EMA", "media", 9.0);  // another class: not listed
    row(f).refresh();
    goTo(*d, "BALAN ION");
    f->button("Button23")->click();
    // The button walks through the listed students and must come back to the one the user was on,
    // here neither the first nor the last.
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "BALAN ION");
    EXPECT_FALSE(f->anyEditing());
    EXPECT_EQ(valueOf("ccd", "ALBU ANA", "puncte"), "20");
    EXPECT_EQ(valueOf("ccd", "ALBU ANA", "nivel4"), "ÎNCEPĂTOR");
    EXPECT_EQ(valueOf("ccd", "BALAN ION", "puncte"), "75");
    EXPECT_EQ(valueOf("ccd", "BALAN ION", "nivel4"), "EXPERIMENTAT");
    EXPECT_EQ(valueOf("ccd", "CRISAN DAN", "puncte"), "x");
    EXPECT_EQ(valueOf("ccd", "DOBRE EMA", "puncte"), "");

    // A view-only user is refused, and nothing changes.
    setField("ccd", "ALBU ANA", "media", 9.0);
    // The flag is a global. It is reset directly after the click, so that the checks below and
    // later tests do not run as a view-only user.
    doar_citire = true;
    f->button("Button23")->click();
    doar_citire = false;
    EXPECT_EQ(boxes.lastText(), "Nu aveţi dreptul să utilizaţi această opţiune!");
    EXPECT_EQ(valueOf("ccd", "ALBU ANA", "puncte"), "20");
}

TEST_F(CompetenceForms, TheInternationalLanguageSpreadsEachStudentsOwnLevelAndTheAttestationText)
{
    Tcompetence* f = openForm(kMembers[2]);  // ccl3
    ASSERT_TRUE(f);
    setField("ccl3", "ALBU ANA", "nivel", "B1");
    setField("ccl3", "BALAN ION", "nivel", "A2");
    setField("ccl3", "BALAN ION", "servi1", "la angajare");
    setField("ccl3", "BALAN ION", "nr adev2", "12");
    row(f).refresh();
    goTo(*d, "BALAN ION");
    f->button("Button34")->click();
    for (int i = 1; i <= 5; ++i) {
        // The current student is the one with "A2", yet this one gets his own "B1". The button
        // spreads a level within each row and does not copy the current row over the class.
        EXPECT_EQ(valueOf("ccl3", "ALBU ANA", QStringLiteral("niv%1").arg(i)), "B1");
        EXPECT_EQ(valueOf("ccl3", "BALAN ION", QStringLiteral("niv%1").arg(i)), "A2");
    }
    // The "Adev. 2" copies work outside an edit: "servi1" and the number.
    f->button("Button35")->click();
    // Unlike the level button, this pair copies the current row's text and number to the whole
    // class. The student of the other class stays empty.
    f->button("Button16")->click();
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) {
        EXPECT_EQ(valueOf("ccl3", s, "servi1"), "la angajare") << s;
        EXPECT_EQ(valueOf("ccl3", s, "nr adev2"), "12") << s;
    }
    EXPECT_EQ(valueOf("ccl3", "DOBRE EMA", "servi1"), "");
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "BALAN ION");
}

TEST_F(CompetenceForms, TheCopiesNumberingAndRegistrationNumbersReachTheListedStudents)
{
    Tcompetence* f = openForm(kMembers[0]);  // ccl1
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    // The number is chosen for its carry: 0099 is followed by 0100 and 0101, which shows that the
    // leading zeros and the width of four survive the counting.
    row(f).fieldByName("nr diploma").setAsString("0099");
    row(f).fieldByName("zi elib").setAsString("5");
    row(f).fieldByName("luna elib").setAsString("IUNIE");
    row(f).fieldByName("an elib").setAsString("2026");
    row(f).fieldByName("data").setAsBoolean(true);
    d->t_elevi.fieldByName("an abs").setAsString("2026");
    row(f).fieldByName("niv3").setAsString("AVANSAT");
    f->button("Button52")->click();  // numbering
    f->button("Button5")->click();   // issue date with its check
    f->button("Button3")->click();   // "an abs" of the student rows
    f->button("Button13")->click();  // third supplement level
    f->button("Button19")->click();  // registration numbers from "unic"
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("ccl1", "BALAN ION", "nr diploma"), "0100");
    EXPECT_EQ(valueOf("ccl1", "CRISAN DAN", "nr diploma"), "0101");
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) {
        EXPECT_EQ(valueOf("ccl1", s, "luna elib"), "IUNIE") << s;
        // Compared with the first student's stored value, so the test need not know how a yes/no
        // field reads as text.
        EXPECT_EQ(valueOf("ccl1", s, "data"), valueOf("ccl1", "ALBU ANA", "data")) << s;
        EXPECT_EQ(valueOf("elevi", s, "an abs"), "2026") << s;
        EXPECT_EQ(valueOf("ccl1", s, "niv3"), "AVANSAT") << s;
        // Here nothing is copied from the current row: each student's number comes from his own
        // "unic" in the student table.
        EXPECT_EQ(valueOf("ccl1", s, "nr inreg"), valueOf("elevi", s, "unic")) << s;
    }
    EXPECT_EQ(valueOf("ccl1", "DOBRE EMA", "nr diploma"), "");
    EXPECT_EQ(valueOf("elevi", "DOBRE EMA", "an abs"), "");
}

TEST_F(CompetenceForms, TheSupplementGroupsAreOpenOutsideAnEditAndTheLevelsOnlyInside)
{
    Tcompetence* f = openForm(kMembers[0]);
    ASSERT_TRUE(f);
    QWidget* page = f->pages()->page("Supliment");
    ASSERT_TRUE(page);
    // Finds a group by its object name on this page. The names hold Romanian letters, hence the
    // conversion from UTF-8.
    auto group = [&](const char* name) { return page->findChild<QGroupBox*>(QString::fromUtf8(name)); };
    ASSERT_TRUE(group("Supliment FAŢĂ"));
    ASSERT_TRUE(group("#niveluri"));
    EXPECT_TRUE(group("Supliment FAŢĂ")->isEnabled());
    EXPECT_TRUE(group("Supliment VERSO")->isEnabled());
    // The levels follow the opposite rule to the two print groups beside them: shut while browsing
    // and open during an edit.
    EXPECT_FALSE(group("#niveluri")->isEnabled());
    f->editNavigator()->click(NavButton::Edit);
    EXPECT_FALSE(group("Supliment FAŢĂ")->isEnabled());
    EXPECT_FALSE(group("Supliment VERSO")->isEnabled());
    EXPECT_TRUE(group("#niveluri")->isEnabled());
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_TRUE(group("Supliment FAŢĂ")->isEnabled());
    EXPECT_FALSE(group("#niveluri")->isEnabled());
    // The supplement's front is previewed for the current student.
    QString title;
    f->previewHook = [&](const report::PreparedReport&, const QString& t) { title = t; };
    f->button("Button40")->click();
    EXPECT_EQ(title, "Vizualizare");
    // The delivery list has its session list over the family's field.
    auto* session = f->control<QComboBox>("DBComboBox_sesiune_borderou");
    ASSERT_TRUE(session);
    // The entry must be the last of the list, not merely present in it.
    EXPECT_EQ(session->findText("AUGUST-SEPTEMBRIE"), session->count() - 1);
}

TEST_F(CompetenceForms, TheExportHoldsTheMembersColumnsForEveryClassBySeriesAndNumber)
{
    Tcompetence* f = openForm(kMembers[2]);  // ccl3
    ASSERT_TRUE(f);
    // The student of the second class gets the lower number, so ordering by class or by name would
    // put the two rows the other way round.
    setField("ccl3", "ENE FLORIN", "nr diploma", "001");
    setField("ccl3", "ENE FLORIN", "moderna", "ENGLEZĂ");
    setField("ccl3", "ENE FLORIN", "nivel3", "B2");
    setField("ccl3", "ENE FLORIN", "niv4", "B1");
    setField("ccl3", "ALBU ANA", "nr diploma", "002");
    QString written, window;
    f->exportWindowHook = [&](ui::ExcelExportGrid& g) {
        window = g.objectName();
        written = g.exportToExcel();
    };
    TempDir out;
    ExportFolder place(out.path());
    f->button("Button12")->click();
    EXPECT_EQ(window, "excel_ccl3");
    ASSERT_FALSE(written.isEmpty());
    const workbook::Sheet s = workbook::Workbook::load(written).sheet(0);
    QStringList header;
    // Reads past the thirteen expected columns, so an extra heading would show up in the
    // comparison.
    for (int c = 0; c < 20; ++c)
        if (!s.text(0, c).isEmpty()) header << s.text(0, c);
    EXPECT_EQ(header, (QStringList{"Nr. inreg", "Serie", "Nr.", "Clasa", "Nume", "CNP", "Nivel competente", "Moderna",
                                   "niv1", "niv2", "niv3", "niv4", "niv5"}));
    // Stays -1 when the name is not found. Row 0 holds the headings, so a student found has a row
    // above 0.
    int ene = -1, albu = -1;
    for (int r = 1; r <= 5; ++r) {
        if (s.text(r, 4) == "ENE FLORIN") ene = r;
        if (s.text(r, 4) == "ALBU ANA") albu = r;
    }
    ASSERT_GT(ene, 0);
    EXPECT_LT(ene, albu) << "every class, by series and number";
    EXPECT_EQ(s.text(ene, 6), "B2");
    EXPECT_EQ(s.text(ene, 7), "ENGLEZĂ");
    EXPECT_EQ(s.text(ene, 11), "B1");
    EXPECT_EQ(s.text(6, 4), "");  // five students of the family, none of the class outside it
}

TEST_F(CompetenceForms, CtrlDeleteRemovesTheStudentFromTheWholeYearOnlyWhenAgreed)
{
    Tcompetence* f = openForm(kMembers[0]);
    ASSERT_TRUE(f);
    // The same student in the digital certificate's family too.
    setField("elevi", "BALAN ION", "Sort12", "cd");
    // Gives the delete something to take from a second certificate's table; the last checks expect
    // that table to be empty.
    setField("ccd", "BALAN ION", "puncte", "50");
    goTo(*d, "BALAN ION");
    ui::DBGrid* grid = f->studentGrid();

    doar_citire = true;
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    doar_citire = false;
    EXPECT_EQ(boxes.lastText(), "Nu aveţi dreptul să utilizaţi această opţiune!");
    EXPECT_EQ(rows(d->datele2000, "elevi"), 6);

    // No to the data module's question: nothing goes.
    boxes.answers({Answer::Yes, Answer::No});
    // The form's own question is answered Yes and the data module's No. The second refusal alone
    // must be enough to keep the student.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows(d->datele2000, "elevi"), 6);
    EXPECT_EQ(cod_document, "ccl1");

    boxes.answers({Answer::Yes, Answer::Yes, Answer::Yes});
    const int before = boxes.count();
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // The count taken before the key press is also the index of the first box that press opens.
    EXPECT_TRUE(boxes.texts().value(before).contains("întregul an şcolar")) << boxes.texts().value(before).toStdString();
    EXPECT_EQ(rows(d->datele2000, "elevi"), 5);
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "cod"), "<no student>");
    EXPECT_EQ(rows(d->datele2000, "ccl1"), 5);
    EXPECT_EQ(rows(d->datele2000, "ccd"), 0);
    EXPECT_EQ(cod_document, "ccl1");
    // The list on the open form follows the delete: two of the three students of "XII A" remain.
    EXPECT_EQ(d->t_elevi.recordCount(), 2);
}

}  // namespace vel::test
