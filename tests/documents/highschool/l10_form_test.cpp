// The lower-cycle certificate form on the entry-form base, driven as a
// secretary would: open it from its toolbar button, edit the four records
// together, step the print position and the font sizes, copy values to the
// class, continue the numbering, preview the two attestations, print the
// front as the form shows it, export and close.

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include "documents/entry_fixture.h"
#include "documents/highschool/F_l10.h"
#include "export_place.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"
#include "printing/dispatch.h"

namespace vel::test {

using highschool::Tl10;
using ui::Answer;
using ui::NavButton;

// Seeds classes X A, X B and X C for the l10 document, opens the form through its own toolbar
// button and lets the tests work on it as a user would. A test edits through the form's navigator
// and controls or straight through the tables of d, and after Post it checks the rows with valueOf
// and tableRows. Edits go between a navigator Edit and a Post or Cancel, and messages are answered
// from a queue that has to be filled before the click that raises them.
class L10Form : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        // X A and X B carry "i" and X C carries "-". The counts below rest on that: two classes
        // and 3 + 2 = 5 students, with FARCAS GELU of X C left out of lists, copies and exports. A
        // class added here changes those numbers in several tests.
        a = addClass("X A", "Sort6", "i", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "l10");
        b = addClass("X B", "Sort6", "i", {"DOBRE EMA", "ENE FLORIN"}, "l10");
        addClass("X C", "Sort6", "-", {"FARCAS GELU"}, "l10");
    }
    // The form opened by the family's toolbar button, as a user opens it.
    Tl10* openForm()
    {
        // A missing button gives a null form instead of a crash, so the tests assert the result
        // before using it.
        QToolButton* button = w->ToolBar1->buttonWidget("b_l10");
        if (!button) return nullptr;
        button->click();
        // The form is looked up only after settle(), once the click has been worked through.
        settle();
        return child<Tl10>();
    }
    // Reads the table's current record, so it also sees a value not yet posted: the edit test gets
    // 9 from it before Cancel brings back 8. Use tableRows or valueOf to check what has reached
    // the database.
    static double stored(data::Table& t, const QString& field) { return t.fieldByName(field).asFloat(); }
    qint64 a = 0, b = 0;
};

TEST_F(L10Form, TheFamilysButtonOpensTheFormOnItsStudentsWithItsTabs)
{
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->caption(), "Certificat de absolvire a ciclului inferior al liceului");
    // Opening the form sets these two globals. Closing it leaves cod_document at "l10", as the end
    // of this test checks.
    EXPECT_EQ(cod_document, "l10");
    EXPECT_EQ(nivel_document, "LIC");
    // The student table holds just the current class, X A, while the second status panel counts
    // both listed classes.
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(0), "Clasa  X A: 3 elevi");
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 5 elevi");
    // The order counts: a tab's place in this list has to be its page index in the form.
    const QStringList tabs = {"Diplomă", "Adev. 2", "Poziţie text", "Fonturi", "Borderou", "Listare"};
    for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(f->pages()->pageIndex(tabs[i]), i) << tabs[i].toStdString();
    // With no edit in progress these three tabs are locked; the edit test sees "Fonturi" open on
    // Edit and "Diplomă" locked again after Post.
    for (const char* t : {"Diplomă", "Poziţie text", "Fonturi"}) EXPECT_FALSE(f->pages()->isPageEnabled(t)) << t;
    for (const char* t : {"Adev. 2", "Borderou", "Listare"}) EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t;
    EXPECT_TRUE(f->editNavigator()->isEnabled());
    for (const char* name : {"Button18", "Button4", "Button5", "Button12", "Button1"}) EXPECT_TRUE(f->button(name)) << name;
    auto* list = f->control<QComboBox>("scoala_absolvita");
    ASSERT_TRUE(list);
    // Our own school heads the list of schools graduated from.
    EXPECT_EQ(list->itemText(0), scoala_noastra);
    // The year lists reach the year after this one.
    auto* years = f->control<QComboBox>("ComboBox3");
    // The expected value follows the clock: run in 2026, the last entry has to be 2027.
    EXPECT_EQ(years->itemText(years->count() - 1), QString::number(QDate::currentDate().year() + 1));

    f->close();
    settle();
    EXPECT_TRUE(home());
    // The class filter must go with the form, or the next user of the shared student table would
    // see only part of it.
    EXPECT_FALSE(d->t_elevi.filtered());
    EXPECT_EQ(cod_document, "l10");
}

TEST_F(L10Form, EveryControlAndUpDownNamesAFieldOfItsRecord)
{
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    int upDowns = 0;
    // Walks the form's specification rather than its widgets, so a field name that its table lacks
    // fails here under that name instead of later in some edit.
    for (const forms::TabSpec& t : f->spec().tabs) {
        for (const forms::FieldSpec& s : t.fields)
            EXPECT_TRUE(f->dataSet(s.source).findField(s.field)) << s.field.toStdString();
        for (const forms::UpDownSpec& u : t.upDowns) {
            EXPECT_TRUE(f->dataSet(u.source).findField(u.field)) << u.field.toStdString();
            EXPECT_TRUE(f->upDown(u.name)) << u.name.toStdString();
            ++upDowns;
        }
    }
    // A new up-down in the specification needs this count raised, and a new font size also needs a
    // row in the size test below.
    EXPECT_EQ(upDowns, 23);  // three offsets and twenty font sizes
    // UpDown9 to UpDown15 are the ones whose sizes lie in diversebis rather than Diverse; see the
    // bis column of the size test.
    for (int n = 9; n <= 15; ++n) EXPECT_TRUE(f->upDown(QString("UpDown%1").arg(n))) << n;
}

TEST_F(L10Form, EditPostAndCancelMoveTheFourRecordsTogether)
{
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    // Moving to a student must not start an edit by itself.
    EXPECT_FALSE(d->t_l10.editing());
    f->editNavigator()->click(NavButton::Edit);
    // The two settings records, the student and the certificate enter the edit as one, so that one
    // Post or Cancel settles them all.
    for (data::Table* t : {&d->t_diverse, &d->t_diversebis, &d->t_elevi, &d->t_l10})
        EXPECT_TRUE(t->editing()) << t->name().toStdString();
    // The table of another document stays out of the edit.
    EXPECT_FALSE(d->t_lic.editing());
    EXPECT_TRUE(f->pages()->isPageEnabled("Fonturi"));
    // This toolbar is locked while the edit is open and comes back with Post, as checked further
    // down.
    EXPECT_FALSE(w->ToolBar3->isEnabled());
    d->t_l10.fieldByName("nr inreg").setAsString("123");
    d->t_l10.fieldByName("examen").setAsString("EXAMEN");
    d->t_elevi.fieldByName("an abs").setAsString("2026");
    // Position 7 and one click up give 8, the size read back from diversebis after Post.
    f->upDown("UpDown14")->setPosition(7);
    f->upDown("UpDown14")->click(ui::UpDown::Button::Up);
    f->editNavigator()->click(NavButton::Post);
    for (data::Table* t : {&d->t_diverse, &d->t_diversebis, &d->t_elevi, &d->t_l10})
        EXPECT_FALSE(t->editing()) << t->name().toStdString();
    EXPECT_FALSE(f->pages()->isPageEnabled("Diplomă"));
    EXPECT_TRUE(w->ToolBar3->isEnabled());
    EXPECT_EQ(valueOf("l10", "BALAN ION", "nr inreg"), "123");
    EXPECT_EQ(valueOf("l10", "BALAN ION", "examen"), "EXAMEN");
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "an abs"), "2026");
    // Read from the stored row and not from the form's table, so this shows that Post reached the
    // second settings record too.
    EXPECT_EQ(tableRows(d->diverse, "diversebis").first().value("l10 secr s").toInt(), 8);

    f->editNavigator()->click(NavButton::Edit);
    d->t_l10.fieldByName("nr inreg").setAsString("999");
    // Steps from the posted 8 to 9; the pending 9 is visible in the record before Cancel.
    f->upDown("UpDown14")->click(ui::UpDown::Button::Up);
    EXPECT_EQ(stored(d->t_diversebis, "l10 secr s"), 9);
    f->editNavigator()->click(NavButton::Cancel);
    // Cancel has to reload the up-down as well as the record. If it still stood at 9, the next
    // click would step from a size that is not stored.
    EXPECT_EQ(f->upDown("UpDown14")->position(), 8);
    EXPECT_EQ(stored(d->t_diversebis, "l10 secr s"), 8);
    EXPECT_EQ(valueOf("l10", "BALAN ION", "nr inreg"), "123");
}

TEST_F(L10Form, ThePrintPositionStepsByHalfAMillimetre)
{
    // The position counts half millimetres and drops the rest towards zero: 1.3 gives 2.6, so 2,
    // and -2.6 gives -5.2, so -5. A click moves one position and stores half of it: from 2 up is
    // 3, stored as 1.5; from -5 up is -4, stored as -2.
    struct Case {
        const char* upDown;
        const char* field;
        double before;
        ui::UpDown::Button click;
        int position;  // loaded from the stored value
        // The click stores the new position, not the old value plus a half: 1.3 goes to 1.5 and
        // not to 1.8.
        double after;
    } cases[] = {
        {"UpDown1", "l10 f top", 1.3, ui::UpDown::Button::Up, 2, 1.5},
        {"UpDown1", "l10 f top", 1.3, ui::UpDown::Button::Down, 2, 0.5},
        {"UpDown2", "l10 f left", -2.6, ui::UpDown::Button::Up, -5, -2},
        {"UpDown5", "l10 f cotor", -1.3, ui::UpDown::Button::Up, -2, -0.5},
        {"UpDown5", "l10 f cotor", -5, ui::UpDown::Button::Down, -10, -5},  // the stub keeps to 5 mm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.upDown) + " " + std::to_string(c.before));
        Tl10* f = openForm();
        ASSERT_TRUE(f);
        f->editNavigator()->click(NavButton::Edit);
        // Written straight into the record, past the up-down, because clicks alone could not
        // produce a value such as 1.3.
        d->t_diverse.fieldByName(c.field).setAsFloat(c.before);
        f->editNavigator()->click(NavButton::Post);
        // Loads the positions from the stored offsets, which were changed behind the up-downs'
        // back; the expected position is checked against this load.
        f->initializare_margini_tiparire();
        EXPECT_EQ(f->upDown(c.upDown)->position(), c.position);
        f->editNavigator()->click(NavButton::Edit);
        f->upDown(c.upDown)->click(c.click);
        f->editNavigator()->click(NavButton::Post);
        EXPECT_DOUBLE_EQ(tableRows(d->diverse, "Diverse").first().value(c.field).toDouble(), c.after);
        // Closing ends the case, so the next one starts from a newly opened form with no edit
        // pending.
        f->close();
        settle();
    }
}

TEST_F(L10Form, EveryFontSizeStepsWithinItsRangeAndInitialValuesResetThemAll)
{
    // One row for each font size: bis tells whether the field lies in diversebis or in Diverse,
    // max is the top of the up-down's range and initial is what Button2 puts back. The name may
    // grow to 14 on the stub and 16 on the body, the other items to 12.
    struct Size {
        const char* upDown;
        bool bis;
        const char* field;
        int max, initial;
    } sizes[] = {
        {"UpDown8", false, "l10 nume s", 14, 12},     {"UpDown7", false, "l10 nume d", 16, 14},
        {"UpDown30", false, "l10 sc abs s", 12, 10},  {"UpDown35", false, "l10 sc abs d", 12, 12},
        {"UpDown11", true, "l10 loc s", 12, 10},      {"UpDown12", true, "l10 loc d", 12, 12},
        {"UpDown3", false, "l10 jud s", 12, 10},      {"UpDown13", true, "l10 jud d", 12, 12},
        {"UpDown9", true, "l10_sc_elib_s", 12, 10},   {"UpDown10", true, "l10_sc_elib_d", 12, 12},
        {"UpDown31", false, "l10 fil s", 12, 10},     {"UpDown36", false, "l10 fil d", 12, 12},
        {"UpDown32", false, "l10 pr s", 12, 10},      {"UpDown37", false, "l10 pr d", 12, 12},
        {"UpDown33", false, "l10 sp s", 12, 10},      {"UpDown38", false, "l10 sp d", 12, 12},
        {"UpDown4", false, "l10 dir s", 12, 10},      {"UpDown6", false, "l10 dir d", 12, 12},
        {"UpDown14", true, "l10 secr s", 12, 10},     {"UpDown15", true, "l10 secr d", 12, 12},
    };
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    f->editNavigator()->click(NavButton::Edit);
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.upDown);
        data::Table& t = s.bis ? d->t_diversebis : d->t_diverse;
        ui::UpDown* u = f->upDown(s.upDown);
        ASSERT_TRUE(u);
        // Starting one below the top, the first click must reach the maximum and the second must
        // change nothing: UpDown7 goes 15, 16, 16.
        u->setPosition(s.max - 1);
        u->click(ui::UpDown::Button::Up);
        EXPECT_EQ(stored(t, s.field), s.max);
        u->click(ui::UpDown::Button::Up);  // at the top of its range
        EXPECT_EQ(stored(t, s.field), s.max);
        // Leaves the size at 4, which differs from every initial value in the table. The checks
        // below can therefore tell a reset size from an untouched one.
        u->setPosition(5);
        u->click(ui::UpDown::Button::Down);
        EXPECT_EQ(stored(t, s.field), 4);
    }
    f->editNavigator()->click(NavButton::Post);

    // "Valori iniţiale", then Cancel: nothing stored changes, the up-downs show the stored sizes.
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button2")->click();
    // The reset shows at once, before any Post: 12 in place of the 4 just stored.
    EXPECT_EQ(f->upDown("UpDown8")->position(), 12);
    f->editNavigator()->click(NavButton::Cancel);
    // After Cancel both the record and the up-down must be back at 4 for all the sizes, in both
    // settings tables.
    for (const Size& s : sizes) {
        EXPECT_EQ(stored(s.bis ? d->t_diversebis : d->t_diverse, s.field), 4) << s.field;
        EXPECT_EQ(f->upDown(s.upDown)->position(), 4) << s.upDown;
    }
    // … then Post: 12/14 for the name, 10/12 for every other item.
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button2")->click();
    f->editNavigator()->click(NavButton::Post);
    // Looks at the stored rows, since the reset has to reach both settings records through the one
    // Post.
    for (const Size& s : sizes)
        EXPECT_EQ(tableRows(d->diverse, s.bis ? "diversebis" : "Diverse").first().value(s.field).toInt(), s.initial)
            << s.field;
}

TEST_F(L10Form, CopyButtonsWriteTheCurrentStudentsValueIntoTheWholeClass)
{
    // Fields and values run in parallel: the value at index i belongs to the field at index i.
    // Button6 copies four fields as one date, the others one field each.
    struct Case {
        const char* button;
        const char* table;  // where the value is written
        QStringList fields;
        QStringList values;
    } cases[] = {
        {"Button8", "l10", {"serie diploma"}, {"Y"}},
        {"Button7", "l10", {"sc abs"}, {"LICEUL X"}},
        {"Button11", "l10", {"sc_elib"}, {"LICEUL Y"}},
        {"Button6", "l10", {"zi elib", "luna elib", "an elib", "data"}, {"15", "IULIE", "2026", "True"}},
        {"Button3", "elevi", {"an abs"}, {"2026"}},
        {"Button19", "l10", {"invatamant"}, {"LICEAL"}},
        {"Button20", "l10", {"data incheiere"}, {"20.06.2026"}},
        {"Button21", "l10", {"an abs"}, {"2025"}},
        {"Button22", "l10", {"data absolvire"}, {"21.06.2026"}},
        {"Button23", "l10", {"servi2"}, {"Dosar"}},
        {"Button26", "l10", {"data adev2"}, {"01.09.2026"}},
        {"Button39", "l10", {"examen"}, {"EXAMEN"}},
        {"Button40", "l10", {"cererea"}, {"PARINTE"}},
    };
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // BALAN ION is the middle one of three students, so the copy has to reach a student before
        // the current one and a student after.
        goTo(*d, "BALAN ION");
        f->editNavigator()->click(NavButton::Edit);
        // Both tables have a field "an abs": Button3 copies the student's, 2026, and Button21 the
        // certificate's, 2025. The table name keeps the two apart.
        data::Table& t = QString(c.table) == "elevi" ? d->t_elevi : d->t_l10;
        for (int i = 0; i < c.fields.size(); ++i) t.fieldByName(c.fields[i]).setAsString(c.values[i]);
        ASSERT_TRUE(f->button(c.button));
        // Clicked with the edit still open, so the copy has to take the values just typed and not
        // the ones last posted.
        f->button(c.button)->click();
        f->editNavigator()->click(NavButton::Post);
        // The copy has to come back to the student it started from; otherwise the next values
        // typed would go into another student's records.
        EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "BALAN ION");
        // For each field the whole class X A must hold the value and a student of X B must not.
        for (int i = 0; i < c.fields.size(); ++i) {
            for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"})
                EXPECT_EQ(valueOf(c.table, s, c.fields[i]), c.values[i]) << s << " " << c.fields[i].toStdString();
            EXPECT_NE(valueOf(c.table, "DOBRE EMA", c.fields[i]), c.values[i]) << "another class";
        }
    }
    // An empty issue date is copied as well as a filled one.
    goTo(*d, "ALBU ANA");
    // The loop above left 15, IULIE, 2026 and True with all three students, so an empty date and
    // False in CRISAN DAN can only come from this second copy.
    f->editNavigator()->click(NavButton::Edit);
    for (const char* field : {"zi elib", "luna elib", "an elib"}) d->t_l10.fieldByName(field).setAsString("");
    d->t_l10.fieldByName("data").setAsBoolean(false);
    f->button("Button6")->click();
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("l10", "CRISAN DAN", "luna elib"), "");
    EXPECT_EQ(valueOf("l10", "CRISAN DAN", "data"), "False");
}

TEST_F(L10Form, EachStudentsOwnUniqueNumberWhole)
{
    // A unique number longer than the five characters "nr adev2" once held.
    data::Table e("e", &d->datele2000);
    // A second table on elevi changes the student before the form opens and without moving the
    // form's own current record.
    e.setTableName("elevi");
    e.open();
    e.locate("nume elev", QString("CRISAN DAN"));
    e.edit();
    e.fieldByName("unic").setAsString("123456789012");
    e.post();
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    // Unlike the copy buttons, this one gives each student his or her own number. It is pressed
    // here with no edit open.
    f->button("Button25")->click();
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"})
        EXPECT_EQ(valueOf("l10", s, "nr adev2"), valueOf("elevi", s, "unic")) << s;
    // All twelve characters must arrive; comparing the two fields alone would not say how long the
    // number was.
    EXPECT_EQ(valueOf("l10", "CRISAN DAN", "nr adev2"), "123456789012");
    f->editNavigator()->click(NavButton::Edit);  // the tab "Diplomă" opens with an edit
    f->button("Button9")->click();
    EXPECT_EQ(valueOf("l10", "CRISAN DAN", "nr inreg"), "123456789012");
    // One longer than the registration number holds: nothing is cut, nothing
    // copied, and the student is named.
    f->editNavigator()->click(NavButton::Post);
    // Read again before the change, since the form has posted to the database after this table was
    // opened.
    e.refresh();
    e.locate("nume elev", QString("CRISAN DAN"));
    e.edit();
    // Sixteen characters, where the twelve above still fitted the registration number.
    e.fieldByName("unic").setAsString("1234567890123456");
    e.post();
    // The form's own table still holds the old number; without this refresh the button would see
    // the twelve characters again.
    d->t_elevi.refresh();
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    boxes.clear();
    f->button("Button9")->click();
    // The message gives the student's name and, in brackets, the number that does not fit.
    EXPECT_TRUE(boxes.lastText().contains("CRISAN DAN (1234567890123456)")) << boxes.lastText().toStdString();
    // The earlier number stays as it was, neither emptied nor overwritten with a shortened one.
    EXPECT_EQ(valueOf("l10", "CRISAN DAN", "nr inreg"), "123456789012");
    f->editNavigator()->click(NavButton::Post);
    // The refused run too must leave the student it started from as the current one.
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
}

TEST_F(L10Form, AClassOfOneAndEveryStudentOfTheFamilyInAlphabeticMode)
{
    // A sixth student in the listed classes, alone in a class: the copy must end properly with
    // nobody else to write to.
    addClass("X D", "Sort6", "i", {"GHEORGHE A"}, "l10");
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    d->t_clase.locate("clasa", QString("X D"));
    f->editNavigator()->click(NavButton::Edit);
    d->t_l10.fieldByName("serie diploma").setAsString("S");
    f->button("Button8")->click();
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("l10", "GHEORGHE A", "serie diploma"), "S");
    // With a single student there is nowhere else to go, and the position must still be that
    // student.
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "GHEORGHE A");

    // Button10 switches between one class at a time and all the students of the family. In the
    // second mode the table holds 3 + 2 + 1 = 6 students.
    f->button("Button10")->click();
    EXPECT_FALSE(afisare_pe_clase);
    EXPECT_EQ(d->t_elevi.recordCount(), 6);
    f->editNavigator()->click(NavButton::Edit);
    // Across the whole family the copy asks first and names the number of students, so the answer
    // is queued before the click.
    boxes.answers({Answer::Yes});
    f->button("Button8")->click();
    EXPECT_TRUE(boxes.lastText().contains("6 elevi")) << boxes.lastText().toStdString();
    // The value comes from the current student. Only GHEORGHE A had "S" until now, so the switch
    // of mode must have kept that student current.
    for (const char* s : {"ALBU ANA", "DOBRE EMA", "ENE FLORIN"}) EXPECT_EQ(valueOf("l10", s, "serie diploma"), "S");
    // X C is not among the listed classes, and the copy to everyone passes it by.
    EXPECT_EQ(valueOf("l10", "FARCAS GELU", "serie diploma"), "");
    f->button("Button10")->click();
    EXPECT_TRUE(afisare_pe_clase);
}

TEST_F(L10Form, TheNumberContinuesOverTheFollowingStudents)
{
    addClass("X D", "Sort6", "i", {"GHEORGHE A", "GHEORGHE B", "GHEORGHE C", "GHEORGHE D"}, "l10");
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    // The class is chosen first, as goTo then looks for the student in it.
    d->t_clase.locate("clasa", QString("X D"));
    goTo(*d, "GHEORGHE A");
    f->editNavigator()->click(NavButton::Edit);
    // The leading zeros are part of the number: the count carries from 0099 to 0100 and keeps four
    // characters, where plain arithmetic would give 100.
    d->t_l10.fieldByName("nr diploma").setAsString("0099");
    f->button("Button52")->click();
    f->editNavigator()->click(NavButton::Post);
    // The starting student keeps the typed number; the counting begins with the next one.
    EXPECT_EQ(valueOf("l10", "GHEORGHE A", "nr diploma"), "0099");
    EXPECT_EQ(valueOf("l10", "GHEORGHE B", "nr diploma"), "0100");
    EXPECT_EQ(valueOf("l10", "GHEORGHE C", "nr diploma"), "0101");
    EXPECT_EQ(valueOf("l10", "GHEORGHE D", "nr diploma"), "0102");
}

TEST_F(L10Form, TheIssueDateBoxEnablesItsListsAndTheFrontPrintsAsTheFormShows)
{
    // Added before the form opens, so that the form's list of schools can offer it.
    addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL VECIN"}, {"director", "DIRVECIN"}});
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    auto* box = f->control<ui::DBCheckBox>("DBCheckBox2");
    ASSERT_TRUE(box);
    // Ends with the box unticked, which the check of "zi_s" further down relies on.
    for (bool on : {true, false}) {
        box->setChecked(on);
        // Setting the box from code is no mouse action, so the handler that enables the three
        // lists is called by hand.
        f->DBCheckBox2MouseUp();
        for (const char* list : {"ComboBox1", "ComboBox2", "ComboBox3"}) EXPECT_EQ(f->control(list)->isEnabled(), on) << list;
    }
    auto* list = f->control<ui::DBComboBox>("scoala_elib");
    const int i = list->findText("LICEUL VECIN");
    // Stops here if the school is not listed, since pick() needs a real index.
    ASSERT_GE(i, 0);
    list->pick(i);
    // Nothing posted yet: the front takes what the form shows.
    printing::FillRoutine fill = printing::printRegistry().fill("l10", printing::Side::Front);
    ASSERT_TRUE(fill);
    const printing::FillResult r = fill();
    // DIRVECIN belongs to the school just picked and not yet posted, so the fill must have asked
    // the open form and not the stored row.
    EXPECT_EQ(r.layout->item("dir_d")->text, "DIRVECIN");
    // The date follows the unticked box in the same way.
    EXPECT_FALSE(r.layout->item("zi_s")->enabled);
    EXPECT_EQ(r.layout->item("nume_d")->text, "ALBU ANA");
    f->editNavigator()->click(NavButton::Cancel);
}

TEST_F(L10Form, TheAttestationButtonsPreviewTheCurrentStudentAndTheSearchIsNotBuiltYet)
{
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    QStringList shown;
    // The hook receives the finished pages and the window title, so the test can read the
    // attestation without a window.
    f->previewHook = [&](const report::PreparedReport& pages, const QString& title) {
        // A failed ASSERT leaves only this lambda, not the test. Nothing is then added to the
        // list, and the comparison at the end fails as well.
        ASSERT_EQ(pages.pageCount(), 1);
        // The attestation names the student in its paragraph, the model 2 on its own line.
        const report::PageItem* name = pages.pages[0].find("nume");
        const report::PageItem* text = pages.pages[0].find("text1");
        QString who = name ? name->text : QString();
        // The paragraph counts only if it holds the name with the words around it, so a name
        // standing in the wrong place is not accepted.
        if (text && text->text.contains(" BALAN ION, având")) who = "BALAN ION";
        shown << title + "|" + who;
    };
    goTo(*d, "BALAN ION");
    f->button("Button5")->click();
    f->button("Button18")->click();
    // Titles and names in the order of the clicks: Button5 first, then Button18.
    EXPECT_EQ(shown, QStringList({"Adeverinţă|BALAN ION", "Adeverinţa de absolvire a studiilor|BALAN ION"}));
    // The search is the students' window, which this main window was not given.
    boxes.clear();
    f->button("Button4")->click();
    // A window that is not wired raises no message; the main window only notes its name.
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(w->unwiredNames().contains("Tcaut_elev"));
}

TEST_F(L10Form, CloseAsksOnlyWithAPendingEditAndYesStoresTheDocumentSettingsToo)
{
    {
        Tl10* f = openForm();
        ASSERT_TRUE(f);
        // Drops earlier messages, so that the empty list below speaks for this close alone.
        boxes.clear();
        f->close();
        settle();
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_TRUE(home());
    }
    // No comes first on purpose: it expects the number still empty and the size still 12, which
    // would no longer hold once Yes had stored 42 and 7.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        Tl10* f = openForm();
        ASSERT_TRUE(f);
        goTo(*d, "ALBU ANA");
        f->editNavigator()->click(NavButton::Edit);
        d->t_l10.fieldByName("nr inreg").setAsString("42");
        // Position 6 and one click up give the 7 expected when the change is saved.
        f->upDown("UpDown12")->setPosition(6);
        f->upDown("UpDown12")->click(ui::UpDown::Button::Up);
        boxes.clear();
        // Queued before close(), which asks its question at once.
        boxes.answers({answer});
        f->close();
        settle();
        EXPECT_EQ(boxes.lastText(), "Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?");
        const bool saved = answer == Answer::Yes;
        // One answer decides for the certificate and for the settings record: both are stored or
        // neither is.
        EXPECT_EQ(valueOf("l10", "ALBU ANA", "nr inreg"), saved ? "42" : "");
        EXPECT_EQ(tableRows(d->diverse, "diversebis").first().value("l10 loc d").toInt(), saved ? 7 : 12);
        EXPECT_TRUE(home());
    }
}

TEST_F(L10Form, AViewOnlyUserCannotEditOrCopy)
{
    // Set before the form opens, because the navigator and the button are checked in the state
    // they have on opening.
    doar_citire = true;
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->editNavigator()->isEnabled());
    EXPECT_FALSE(f->button("Button25")->isEnabled());
    // Calls the action directly, past the disabled navigator: the action itself must refuse and
    // tell the user why.
    f->editAction(NavButton::Edit);
    EXPECT_FALSE(d->t_l10.editing());
    EXPECT_EQ(boxes.lastText(), "Nu aveţi dreptul să utilizaţi această opţiune!");
}

TEST_F(L10Form, TheExportListsTheFamilyByItsOwnColumnsAndWritesItsWorkbook)
{
    Tl10* f = openForm();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    d->t_elevi.fieldByName("an abs").setAsString("2026");
    // The student and the certificate both have an "an abs". The two different years show which
    // one the export reads: 2026 is wanted, 1999 would be the wrong table.
    d->t_l10.fieldByName("an abs").setAsString("1999");  // the attestation's, not exported
    d->t_l10.fieldByName("serie diploma").setAsString("A");
    f->editNavigator()->click(NavButton::Post);
    QStringList seen;
    QString written;
    // Runs on the export window's grid: it first walks the rows the grid will export, then has the
    // workbook written.
    f->exportWindowHook = [&](ui::ExcelExportGrid& g) {
        data::DataSet* q = g.source()->dataSet();
        for (q->first(); !q->eof(); q->next())
            seen << q->fieldByName("nume elev").asString() + "|" + q->fieldByName("an abs").asString() + "|" +
                        q->fieldByName("clasa").asString();
        written = g.exportToExcel();
    };
    TempDir out;
    // Sends the export to the temporary folder and records which files are opened afterwards.
    ExportFolder place(out.path());
    f->button("Button12")->click();
    // Five rows are X A and X B together: the export covers the family and not just the class on
    // screen.
    EXPECT_EQ(seen.size(), 5);
    EXPECT_TRUE(seen.contains("ALBU ANA|2026|X A")) << seen.join(",").toStdString();
    EXPECT_FALSE(seen.join(",").contains("FARCAS"));
    EXPECT_TRUE(written.endsWith("excel.xlsx")) << written.toStdString();
    EXPECT_TRUE(QFileInfo(written).size() > 0);
    // The workbook just written is opened, once and nothing else with it.
    EXPECT_EQ(place.opened, QStringList{written});
}

}  // namespace vel::test
