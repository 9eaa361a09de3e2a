// The level-4 qualification certificate form ("c4") on the level-3 form's
// frame, driven as a secretary would: opened from its button on the family's
// students, the "Examen" layout following the class's route as the class
// changes, the mark switch and its settings, the average of the first two
// marks, the test names over the class, the delivery list, the print offsets
// and sizes in the Document settings record, and the export workbook.

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "datamodel/globals.h"
#include "formbase/row_controls.h"
#include "documents/entry_fixture.h"
#include "documents/qualification4/F_cal4.h"
#include "export_place.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/workbook/workbook.h"

namespace vel::test {

using qualification::Tcal4;
using ui::Answer;
using ui::NavButton;

// Fixture for the level-4 form tests. It seeds three level-4 classes holding 3 + 1 + 1 = 5
// students and one level-3 class, so a test can tell that lists and exports leave the latter out.
// The helpers read layout from the form's controls and stored values from the tables; a test opens
// the form only after it has seeded the rows it needs.
class Cal4Form : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        // The returned class codes are kept because setRoute() and the stored-route check find a
        // class by "cod"; the tests reach the other two classes by name or through their students.
        tehno = addClass("XII T", "Sort8", "4", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "cal4");
        voca = addClass("XII V", "Sort8", "4", {"DOBRE EMA"}, "cal4");
        addClass("XII N", "Sort8", "4", {"ENE FLORIN"}, "cal4");  // no route yet
        addClass("X P", "Sort8", "3", {"FILIP GEO"}, "Cal3");      // level 3
        // This seeded name is the third item of the test-name lists, after the practical and oral
        // tests, which is why the opening test looks for it at index 2.
        addRow(d->diverse, "probe", {{"nume proba", "PROBĂ SCRISĂ"}});
    }
    // Writes the route through a table cursor of its own, so the form's cursors are not moved. The
    // ASSERT leaves only this helper when the class is missing; the calling test goes on.
    void setRoute(qint64 cls, const char* route)
    {
        data::Table c("c", &d->datele2000);
        c.setTableName("clase");
        c.open();
        ASSERT_TRUE(c.locate("cod", cls));
        c.edit();
        c.fieldByName("tip_cal4").setAsString(route);
        c.post();
    }
    Tcal4* openCal4() { return open<Tcal4>("c4"); }
    double number(const QString& student, const char* field) { return numberOf("cal4", student, field); }
    // isVisibleTo() answers for the control as if its page were on display, so the result depends
    // on the layout alone and not on which tab is active.
    static bool shown(Tcal4* f, const char* control)
    {
        return f->control(control)->isVisibleTo(f->pages()->page("Examen"));
    }
    // Measured against the page for the same reason: the page itself is disabled outside an edit,
    // and isEnabled() would then report false for a control that was never switched off.
    static bool usable(Tcal4* f, const char* control)
    {
        return f->control(control)->isEnabledTo(f->pages()->page("Examen"));
    }
    // Read from the form's own cursor: a refresh would drop its edit.
    double setting(const char* field)
    {
        if (!d->t_diversebis.editing()) d->t_diversebis.refresh();
        return d->t_diversebis.fieldByName(field).asFloat();
    }
    // Refreshes without looking at the editing state, unlike setting(), so it belongs after Post;
    // called during an edit it would lose the pending values.
    bool flag(const char* field)
    {
        d->t_diversebis.refresh();
        return d->t_diversebis.fieldByName(field).asBoolean();
    }
    qint64 tehno = 0, voca = 0;
};

// Checks the form before any edit and before any class has a route: captions, tabs, lookups, the
// consistency of the form's specification, and the layout that stands until a route changes it. It
// ends by checking that closing gives back the link that opening took away.
TEST_F(Cal4Form, OpensFromItsButtonWithItsCaptionTabsAndOpeningLayout)
{
    Tcal4* f = openCal4();
    ASSERT_TRUE(f);
    EXPECT_EQ(cod_document, "c4");
    EXPECT_EQ(nivel_document, "LIC");
    EXPECT_EQ(f->windowTitle(), "Certificat de calificare profesionala nivel 4");
    // The level-3 class is filtered out, which leaves three of the four seeded classes.
    EXPECT_EQ(d->t_clase.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 5 elevi");
    const QStringList tabs{"Generale",  "Examen",  "Diplomă", "Poziţie text", "Font faţă", "Font Verso",
                           "Competene", "Adev. 1", "Adev. 2", "Supliment",    "Borderou",  "Listare"};
    // An ASSERT rather than an EXPECT, because the loop below indexes the expected list by the
    // form's tab count.
    ASSERT_EQ(f->pages()->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(f->pages()->tabText(i), tabs[i]);
    // The tab still takes part in the count and the order above; it is only hidden.
    EXPECT_FALSE(f->pages()->isTabVisible(f->pages()->pageIndex("Competene")));
    // mid(0, 9) runs from "Generale" to "Adev. 2". These pages stay locked until Edit is pressed;
    // "Supliment" and "Listare" are left out of the check.
    for (const QString& t : tabs.mid(0, 9) + QStringList{"Borderou"})
        EXPECT_FALSE(f->pages()->isPageEnabled(t)) << t.toStdString();
    // Only the lookup's trades list stays open, unlinked.
    EXPECT_FALSE(d->t_meserii.active());
    EXPECT_TRUE(d->t_meserii2.active());
    EXPECT_EQ(d->t_meserii2.masterSource(), nullptr);
    EXPECT_EQ(f->control<QComboBox>("DBComboBox7")->itemText(0), "ÎNVĂŢĂMÂNTUL LICEAL");
    EXPECT_EQ(f->control<QComboBox>("DBComboBox2")->itemText(2), "PROBĂ SCRISĂ");
    EXPECT_EQ(f->control<QComboBox>("Combo1")->itemText(0), "Excelent");
    EXPECT_EQ(f->control<QComboBox>("Combo3")->itemText(1), "EXCELENT");
    EXPECT_EQ(f->button("Button12")->toolTip(), "Denumirile probelor acestui elev pentru intreaga clasa");
    EXPECT_EQ(f->button("Button14")->toolTip(), "Copiaza pentru intreaga clasa numarul UNIC de inregistrare");
    EXPECT_EQ(f->button("Button2")->toolTip(), "Valori initiale");
    // Every control names a field of its record and no two controls share a
    // name; 55 sizes on the font tabs.
    int sizes = 0;
    QStringList names;
    for (const forms::TabSpec& t : f->spec().tabs) {
        for (const forms::FieldSpec& s : t.fields) {
            names << s.name;
            // A label shows fixed text and has no field behind it, so only its name is collected.
            if (s.kind != forms::FieldKind::Label) {
                EXPECT_TRUE(f->dataSet(s.source).findField(s.field)) << s.field.toStdString();
            }
        }
        for (const forms::UpDownSpec& u : t.upDowns) {
            names << u.name;
            EXPECT_TRUE(f->dataSet(u.source).findField(u.field)) << u.field.toStdString();
            // Every print setting in the Document settings record, the supplement's beside its text.
            EXPECT_TRUE(u.source == &model::Tdm::ds_diversebis || u.source == &model::Tdm::ds_cal4_supliment)
                << u.field.toStdString();
            if (t.caption.startsWith("Font")) ++sizes;
        }
    }
    EXPECT_EQ(sizes, 55);
    // Exactly one widget for each name catches both faults in the specification: a control that
    // was never built gives 0, a name used twice gives 2.
    for (const QString& n : names) EXPECT_EQ(f->findChildren<QWidget*>(n).size(), 1) << n.toStdString();
    // Before any route: the first test's name and qualifier, two marks and
    // two points, the switch, the result and its points.
    for (const char* c : {"DBComboBox3", "Combo1", "Edit1", "Edit2", "DBEdit40", "DBEdit41", "Nota1", "label_puncte",
                          "label_cal", "DBRadioGroup8", "Combom", "DBEdit46", "DBComboBox4", "DBComboBox5", "spec1"})
        EXPECT_TRUE(shown(f, c)) << c;
    for (const char* c : {"DBComboBox2", "DBComboBox8", "Combo2", "Combo3", "Edit3", "DBEdit42", "label_nota", "DBEdit8",
                          "DBEdit3"})
        EXPECT_FALSE(shown(f, c)) << c;
    f->close();
    settle();
    EXPECT_TRUE(home());
    // The trades list was unlinked while the form was open. It belongs to the shared data module,
    // so closing must link it to the students again for the windows that follow.
    EXPECT_EQ(d->t_meserii2.masterSource(), &d->ds_elevi);
}

// Walks the classes by every way a route can change: moving between classes, moving between
// students in the alphabetic list, picking a route by hand, and entering the tab again.
TEST_F(Cal4Form, TheExamLayoutFollowsTheClassRouteAtEachMove)
{
    setRoute(tehno, "tehno");
    setRoute(voca, "voca");
    // What each route does: S shown, H hidden, D disabled, '-' left as it was.
    struct Row {
        const char* control;
        char tehno, voca;
    };
    // The two columns are not symmetric: the technological route sets each control listed, while
    // the vocational one leaves four rows alone. What those four show therefore depends on the
    // layout that came before.
    const Row table[] = {
        {"DBComboBox3", 'S', 'S'}, {"DBComboBox2", 'S', 'S'}, {"label_cal", 'S', 'H'}, {"label_nota", 'H', 'S'},
        {"label_puncte", 'S', 'H'}, {"Combo1", 'H', 'H'},     {"Combo2", 'H', 'H'},    {"Edit1", 'H', 'S'},
        {"Edit2", 'H', 'S'},       {"DBEdit40", 'S', 'H'},    {"DBEdit41", 'S', 'H'},  {"Nota1", 'H', 'D'},
        {"DBComboBox8", 'H', '-'}, {"Combo3", 'S', '-'},      {"Edit3", 'H', '-'},     {"DBEdit42", 'S', '-'},
        {"Combom", 'S', 'S'},      {"DBEdit8", 'H', 'S'},     {"DBEdit46", 'H', 'H'},
    };
    Tcal4* f = openCal4();
    ASSERT_TRUE(f);
    auto expectTehno = [&] {
        for (const Row& r : table) EXPECT_EQ(shown(f, r.control), r.tehno == 'S') << "tehno " << r.control;
    };
    // After a technological class, so the untouched rows keep its layout.
    auto expectVoca = [&] {
        // Both '-' and 'D' fall back to the technological column. Combo3 is '-' and so stays shown
        // from 'S'; Nota1 is 'D' and so stays hidden from 'H', its disabled state being checked
        // separately after the loop.
        for (const Row& r : table) {
            const char s = r.voca == '-' || r.voca == 'D' ? r.tehno : r.voca;
            EXPECT_EQ(shown(f, r.control), s == 'S') << "voca " << r.control;
        }
        EXPECT_FALSE(usable(f, "Nota1"));
    };
    // The first round starts from the opening layout, the second from the vocational one left by
    // the class without a route. Only the second shows that the technological route undoes
    // everything the vocational one did.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(d->t_clase.locate("clasa", "XII T"));
        expectTehno();
        ASSERT_TRUE(d->t_clase.locate("clasa", "XII V"));
        expectVoca();
        ASSERT_TRUE(d->t_clase.locate("clasa", "XII N"));  // no route: the layout stays
        expectVoca();
    }
    // In the alphabetic list the student's class brings its route with him.
    f->button("Button53")->click();
    // The move is made on the student list, yet the layout must change with it, since the two
    // students belong to classes with different routes.
    goTo(*d, "BALAN ION");
    expectTehno();
    goTo(*d, "DOBRE EMA");
    expectVoca();
    f->button("Button53")->click();
    // A pick in the radio group during an edit stores the route and lays it out.
    ASSERT_TRUE(d->t_clase.locate("clasa", "XII V"));
    f->editNavigator()->click(NavButton::Edit);
    // Item 0 is the technological route, as the stored value "tehno" confirms after Post. The
    // class is vocational until this click, so the layout has to change at once, before anything
    // is posted.
    f->control<ui::DBRadioGroup>("DBRadioGroup8")->clickItem(0);
    expectTehno();
    // Entering the tab lays it out again.
    forms::setRowVisible(f->control("DBEdit42"), false);
    // The control was hidden by hand just before, so leaving the tab and coming back is the only
    // thing that can show it again.
    f->pages()->setActivePage("Generale");
    f->pages()->setActivePage("Examen");
    EXPECT_TRUE(shown(f, "DBEdit42"));
    f->editNavigator()->click(NavButton::Post);
    // A separate cursor reads the class row, so the check sees what was stored and not what the
    // form still holds.
    data::Table c("c", &d->datele2000);
    c.setTableName("clase");
    c.open();
    ASSERT_TRUE(c.locate("cod", voca));
    EXPECT_EQ(c.fieldByName("tip_cal4").asString(), "tehno");
    f->close();
    settle();
}

// Follows the switch on and off, then the average computed when a field is left. The average takes
// the first two marks only: (9.57 + 8.33) / 2 = 8.95, where counting the third mark of 4.0 would
// give 7.30.
TEST_F(Cal4Form, TheMarkSwitchWritesItsSettingsAndTheExitsComputeTheAverage)
{
    setField("cal4", "ENE FLORIN", "nota proba1", 9.57);
    setField("cal4", "ENE FLORIN", "nota proba2", 8.33);
    setField("cal4", "ENE FLORIN", "nota proba3", 4.0);  // never counts
    Tcal4* f = openCal4();
    ASSERT_TRUE(f);
    ASSERT_TRUE(d->t_clase.locate("clasa", "XII N"));  // no route: the switch is usable
    f->editNavigator()->click(NavButton::Edit);
    f->control<QCheckBox>("Nota1")->click();
    for (const char* c : {"Combom", "Combo1", "Combo2", "DBEdit40", "DBEdit41", "DBEdit46"}) EXPECT_FALSE(shown(f, c)) << c;
    for (const char* c : {"Edit1", "Edit2", "DBEdit8"}) EXPECT_TRUE(shown(f, c)) << c;
    // The click on the switch has already computed the average, before any mark field was entered
    // or left.
    EXPECT_DOUBLE_EQ(d->t_cal4.fieldByName("media").asFloat(), 8.95);
    // The mark is typed with a decimal comma and must reach the field as 8.3.
    type(f, "Edit2", "8,30");  // (9,57 + 8,30) / 2 = 8,935, cut
    EXPECT_DOUBLE_EQ(d->t_cal4.fieldByName("nota proba2").asFloat(), 8.3);
    f->editNavigator()->click(NavButton::Post);
    for (const char* s : {"cal4 nota1", "cal4 nota2", "cal4 nota"}) EXPECT_TRUE(flag(s)) << s;
    // One click sets three settings; the one for the third mark is not among them.
    EXPECT_FALSE(flag("cal4 nota3"));
    EXPECT_DOUBLE_EQ(number("ENE FLORIN", "media"), 8.93);
    f->editNavigator()->click(NavButton::Edit);
    // Switching off is not a return to the opening layout: Combo2, hidden when the form opened, is
    // now shown, and Edit1 and Edit2, shown then, are now hidden.
    f->control<QCheckBox>("Nota1")->click();
    for (const char* c : {"Combom", "Combo1", "Combo2", "DBEdit40", "DBEdit41", "DBEdit46"}) EXPECT_TRUE(shown(f, c)) << c;
    for (const char* c : {"Edit1", "Edit2", "DBEdit8"}) EXPECT_FALSE(shown(f, c)) << c;
    f->editNavigator()->click(NavButton::Post);
    for (const char* s : {"cal4 nota1", "cal4 nota2", "cal4 nota"}) EXPECT_FALSE(flag(s)) << s;
    f->close();
    settle();

    // Leaving the points of test 2 with its mark empty: the mark is 0, the average follows.
    setField("cal4", "BALAN ION", "nota proba1", 9.0);
    f = openCal4();
    ASSERT_TRUE(f);
    ASSERT_TRUE(d->t_clase.locate("clasa", "XII T"));
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    // The points are stored as typed and are not turned into a mark. The empty second mark becomes
    // 0, so the average is (9.0 + 0) / 2 = 4.5.
    type(f, "DBEdit41", "85");
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("cal4", "BALAN ION", "puncte2"), "85");
    EXPECT_DOUBLE_EQ(number("BALAN ION", "nota proba2"), 0.0);
    EXPECT_DOUBLE_EQ(number("BALAN ION", "media"), 4.5);
    f->close();
    settle();
}

// One button copies the names of the first two tests over the class and recomputes each student's
// average from his own marks. The averages show the cut: (9.55 + 8.30) / 2 = 8.925 gives 8.92, and
// (10 + 9.99) / 2 = 9.995 gives 9.99.
TEST_F(Cal4Form, TheTestNamesButtonCopiesTwoNamesAndComputesEachAverage)
{
    setRoute(tehno, "tehno");
    const std::tuple<const char*, double, double> marks[] = {
        {"ALBU ANA", 9.57, 8.33}, {"BALAN ION", 9.55, 8.30}, {"CRISAN DAN", 10, 9.99}};
    for (const auto& [name, m1, m2] : marks) {
        setField("cal4", name, "nota proba1", m1);
        setField("cal4", name, "nota proba2", m2);
        // A low third mark makes a wrong average obvious: counted in, it would pull the first
        // student from 8.95 down to about 6.63.
        setField("cal4", name, "nota proba3", 2.0);
    }
    setField("cal4", "CRISAN DAN", "nume proba3", "PROBA PROPRIE");
    Tcal4* f = openCal4();
    ASSERT_TRUE(f);
    ASSERT_TRUE(d->t_clase.locate("clasa", "XII T"));
    // The source is the middle student, so the copy has to reach the one before him as well as the
    // one after him.
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    f->control<ui::DBComboBox>("DBComboBox3")->pick(0);
    f->control<ui::DBComboBox>("DBComboBox2")->pick(1);
    // A third name is picked too, so that its absence from the other rows shows that the button
    // leaves it out.
    f->control<ui::DBComboBox>("DBComboBox8")->pick(2);
    f->button("Button12")->click();
    f->editNavigator()->click(NavButton::Post);
    for (const auto& [student, media] :
         {std::pair<const char*, double>{"ALBU ANA", 8.95}, {"BALAN ION", 8.92}, {"CRISAN DAN", 9.99}}) {
        EXPECT_EQ(valueOf("cal4", student, "nume proba1"), "PROBĂ PRACTICĂ") << student;
        EXPECT_EQ(valueOf("cal4", student, "nume proba2"), "PROBĂ ORALĂ") << student;
        EXPECT_DOUBLE_EQ(number(student, "media"), media) << student;
    }
    EXPECT_EQ(valueOf("cal4", "CRISAN DAN", "nume proba3"), "PROBA PROPRIE");  // the third name is his own
    EXPECT_EQ(valueOf("cal4", "DOBRE EMA", "nume proba1"), "");                // another class
    f->close();
    settle();
}

TEST_F(Cal4Form, TheDeliveryListAndTheBoldFlagsAreInTheDocumentSettings)
{
    Tcal4* f = openCal4();
    ASSERT_TRUE(f);
    f->editNavigator()->click(NavButton::Edit);
    type(f, "DBEdit84", "123");
    type(f, "DBEdit85", "01.07.2026");
    // The two bold settings differ by a single letter in their names, so the test checks both: the
    // one this box sets and the other, which must stay off.
    f->control<QCheckBox>("DBCheckBox4")->click();
    f->editNavigator()->click(NavButton::Post);
    d->t_diversebis.refresh();
    EXPECT_EQ(d->t_diversebis.fieldByName("cal4 nr").asString(), "123");
    EXPECT_EQ(d->t_diversebis.fieldByName("cal4 data").asString(), "01.07.2026");
    EXPECT_TRUE(flag("boldf cal4"));
    EXPECT_FALSE(flag("bold cal4"));
    f->close();
    settle();
}

// Print offsets and font sizes are saved at different moments: an offset goes into the settings
// record at each click, a size waits as pending text until Post. The buttons for initial values
// are checked for the front and for the back.
TEST_F(Cal4Form, OffsetsAtOnceAndSizesAtPostWithTheirInitialValues)
{
    if (!d->t_diversebis.active()) d->t_diversebis.open();
    d->t_diversebis.edit();
    d->t_diversebis.fieldByName("cal4 f left").setAsFloat(1.5);
    d->t_diversebis.fieldByName("cal4 v cotor").setAsFloat(-2.5);
    d->t_diversebis.post();
    Tcal4* f = openCal4();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->pages()->isPageEnabled("Font Verso"));
    // One step is half a unit, so the position is twice the stored value: 1.5 gives 3 and -2.5
    // gives -5. Positions load on opening, even while the page is locked.
    EXPECT_EQ(f->upDown("UpDown2")->position(), 3);
    EXPECT_EQ(f->upDown("UpDown6")->position(), -5);
    f->editNavigator()->click(NavButton::Edit);
    f->upDown("UpDown2")->click(ui::UpDown::Button::Up);
    EXPECT_DOUBLE_EQ(setting("cal4 f left"), 2.0);  // written at once
    // Puts the position back to 3 so that the step down is measured from the same start: 2 steps
    // of a half, hence 1.0.
    f->upDown("UpDown2")->setPosition(3);
    f->upDown("UpDown2")->click(ui::UpDown::Button::Down);
    EXPECT_DOUBLE_EQ(setting("cal4 f left"), 1.0);
    f->button("Button2")->click();  // "Valori iniţiale" of the front
    struct Step {
        const char* upDown;
        const char* after;
    };
    // Each expected text is one above the initial size, so "12" means the button had set 11. The
    // click down afterwards is needed because Post would otherwise store the raised size and fail
    // the comparison with the initial values.
    for (const Step& s : {Step{"UpDown35", "12"}, {"UpDown22", "13"}, {"UpDown30", "10"}, {"UpDown19", "11"}}) {
        f->upDown(s.upDown)->click(ui::UpDown::Button::Up);
        EXPECT_EQ(f->pendingUpDown(s.upDown), s.after) << s.upDown;
        f->upDown(s.upDown)->click(ui::UpDown::Button::Down);
    }
    f->editNavigator()->click(NavButton::Post);
    d->t_diversebis.refresh();
    for (const qualification::FontSize& s : qualification::cal4FrontSizes())
        EXPECT_EQ(d->t_diversebis.fieldByName(s.field).asInteger(), s.initial) << s.field;
    // The loop above takes its expectations from cal4FrontSizes() itself; these literal sizes
    // would also notice a changed value in that table.
    const std::pair<const char*, int> named[] = {{"cal4 nume d", 12}, {"cal4 nume s", 10},   {"cal4f_an_s", 9},
                                                 {"cal4 filf", 11},   {"cal4f_filiera_s", 9}, {"cal4_f_pres_d", 11},
                                                 {"cal4 f pres s", 9}};
    for (const auto& [field, size] : named) EXPECT_EQ(d->t_diversebis.fieldByName(field).asInteger(), size) << field;
    // The back's button: every body size 11, every stub size 9, at Post.
    d->t_diversebis.edit();
    // 5 is neither of the two initial sizes, so a field that the button skips keeps it and is
    // found below.
    for (const qualification::FontSize& s : qualification::cal4BackSizes()) d->t_diversebis.fieldByName(s.field).setAsInteger(5);
    d->t_diversebis.post();
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button64")->click();
    f->editNavigator()->click(NavButton::Post);
    d->t_diversebis.refresh();
    for (const qualification::FontSize& s : qualification::cal4BackSizes()) {
        const QString field = QString::fromUtf8(s.field);
        // On the back, fields ending in " s" or " s v" take the larger size, 11, and the rest take
        // 9. This is the reverse of the front pairs above, where the field ending in "s" has the
        // smaller size.
        EXPECT_EQ(d->t_diversebis.fieldByName(field).asInteger(),
                  field.endsWith(" s") || field.endsWith(" s v") ? 11 : 9)
            << s.field;
    }
    // The attestation's and the supplement's sizes load with the others.
    for (const char* u : {"UpDown65", "UpDown40", "UpDown41", "UpDown42"}) EXPECT_EQ(f->upDown(u)->maximum(), 12) << u;
    EXPECT_EQ(f->upDown("UpDown65")->position(), 10);
    f->close();
    settle();
}

// Exports through the real button and reads the workbook back. The level-3 student is given a
// certificate row numbered "0000", so a filter that looked only for such a row would let him in.
TEST_F(Cal4Form, TheExportListsLevelFourStudentsWithoutPoints)
{
    setField("cal4", "ALBU ANA", "nr diploma", "0002");
    setField("cal4", "DOBRE EMA", "nr diploma", "0001");
    setField("cal4", "DOBRE EMA", "media", 8.95);
    setField("cal4", "FILIP GEO", "nr diploma", "0000");  // a level-4 row of a level-3 student
    Tcal4* f = openCal4();
    ASSERT_TRUE(f);
    QString written;
    // The hook runs the export straight from the grid and keeps the path of the file; written is
    // captured by reference and must outlive the click.
    f->exportWindowHook = [&](ui::ExcelExportGrid& g) { written = g.exportToExcel(); };
    TempDir out;
    ExportFolder place(out.path());
    f->button("Button3")->click();
    ASSERT_TRUE(QFileInfo(written).exists()) << written.toStdString();
    const workbook::Workbook wb = workbook::Workbook::load(written);
    const workbook::Sheet& s = wb.sheet(0);
    QStringList header;
    for (int c = 0; c < s.columnCount(); ++c) header << s.text(0, c);
    EXPECT_EQ(header, QStringList({"Nr. inreg", "Serie", "Nr.", "Clasa", "Nume", "CNP", "Sesiune", "Proba 1", "Nota 1",
                                   "Calif. 1", "Proba 2", "Nota 2", "Calif. 2", "Proba 3", "Nota 3", "Calif. 3", "Media",
                                   "Calif. final"}));
    const int name = int(header.indexOf("Nume")), media = int(header.indexOf("Media"));
    QStringList listed;
    for (int r = 1; r < s.rowCount(); ++r) listed << s.text(r, name);
    EXPECT_EQ(listed.size(), 5);
    EXPECT_FALSE(listed.contains("FILIP GEO"));
    // Rows are ordered by certificate number, with empty numbers first: three students without
    // one, then "0001" at index 3, then "0002". In the sheet he is on row 4, because row 0 is the
    // header.
    EXPECT_EQ(listed.value(3), "DOBRE EMA");  // after the three without a number
    EXPECT_TRUE(s.text(4, media).startsWith("8,95")) << s.text(4, media).toStdString();
    f->close();
    settle();
}

// Each refused copy must name its reason and leave the other rows as they were. For the "unic"
// cases the form stands on the first student while the overlong number belongs to the second, so
// the check has to cover the class and not just the current row.
TEST_F(Cal4Form, NumberingAndTheUnicNumberRefuseWhatCannotBeWritten)
{
    struct Case {
        const char* button;
        const char* field;   // of the current student's row (or his "unic")
        const char* value;
        const char* said;    // a part of the refusal
        const char* target;  // a field of the next students' rows, left as it was
    };
    const Case cases[] = {
        {"Button63", "nr diploma", "A12", "nu este un număr întreg", "nr diploma"},
        {"Button63", "nr diploma", "9999999", "nu încape", "nr diploma"},
        {"Button14", "unic", "1234567890123456", "BALAN ION (1234567890123456)", "nr inreg"},
        // The attestations' numbers are never cut either.
        {"Button25", "unic", "12345678901", "BALAN ION (12345678901)", "nr adev1"},
        {"Button16", "unic", "12345678901", "BALAN ION (12345678901)", "nr adev2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // "unic" is a field of the student's own record, the other values are on his certificate
        // row; this flag picks both the table and the student to seed.
        const bool unic = QString(c.field) == "unic";
        setField(unic ? "elevi" : "cal4", unic ? "BALAN ION" : "ALBU ANA", c.field, c.value);
        // The third student comes after the bad value, so a copy that stopped only halfway, or
        // went on past it, is judged by whether his 77 survives.
        setField("cal4", "CRISAN DAN", c.target, "77");
        Tcal4* f = openCal4();
        ASSERT_TRUE(f);
        ASSERT_TRUE(d->t_clase.locate("clasa", "XII T"));
        goTo(*d, "ALBU ANA");
        // Earlier messages are dropped, so the text found below comes from this pass.
        boxes.clear();
        f->editNavigator()->click(NavButton::Edit);
        f->button(c.button)->click();
        f->editNavigator()->click(NavButton::Cancel);
        EXPECT_TRUE(boxes.texts().join("|").contains(c.said)) << boxes.texts().join("|").toStdString();
        EXPECT_EQ(valueOf("cal4", "CRISAN DAN", c.target), "77");
        f->close();
        settle();
        // The passes share one set of rows, so the bad value is removed before the next case seeds
        // its own.
        setField(unic ? "elevi" : "cal4", unic ? "BALAN ION" : "ALBU ANA", c.field, "");
    }
}

// Each button copies one field of the current student over his class, except the two for
// attestation numbers, which give each student his own "unic". The data is seeded on the first
// student only, so a match on the other two can come only from the copy.
TEST_F(Cal4Form, TheAttestationTabsCopyEachDatumOrEachOwnUnicOverTheClass)
{
    struct Case {
        const char* button;
        const char* field;
        const char* value;  // null: each student's own "unic"
    };
    const Case cases[] = {
        {"Button19", "invatamant", "LICEAL"},      {"Button20", "data incheiere", "20.06.2024"},
        {"Button21", "an abs", "2024"},            {"Button22", "data abs", "30.06.2024"},
        {"Button23", "servi1", "ANGAJARE"},        {"Button25", "nr adev1", nullptr},
        {"Button26", "data adev1", "01.07.2024"},  {"Button39", "examen", "CERTIFICARE"},
        {"Button40", "cererea", "TITULARULUI"},    {"Button16", "nr adev2", nullptr},
        {"Button17", "data adev2", "02.07.2024"},  {"Button24", "servi2", "INSCRIERE"},
    };
    const char* students[] = {"ALBU ANA", "BALAN ION", "CRISAN DAN"};
    for (int i = 0; i < 3; ++i) setField("elevi", students[i], "unic", QString("U%1").arg(i + 1));
    for (const Case& c : cases)
        if (c.value) setField("cal4", "ALBU ANA", c.field, c.value);
    Tcal4* f = openCal4();
    ASSERT_TRUE(f);
    ASSERT_TRUE(d->t_clase.locate("clasa", "XII T"));
    goTo(*d, "ALBU ANA");
    // The captions without diacritics, the secretary's title, no option boxes.
    EXPECT_EQ(f->button("Button16")->toolTip(), "Copiaza nr. unic pentru intreaga clasa numarul UNIC de inregistrare");
    EXPECT_EQ(f->button("Button19")->toolTip(), "Copiaza pentru intreaga clasa");
    // control() gives null for a name the form does not have, which is how the absence of the
    // option boxes is checked.
    EXPECT_EQ(f->control("DBCheckBox_opt1"), nullptr);
    EXPECT_EQ(f->control("DBCheckBox_opt2"), nullptr);
    EXPECT_NE(f->control("DBRadioGroup_secr"), nullptr);
    f->editNavigator()->click(NavButton::Edit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        f->button(c.button)->click();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(valueOf("cal4", students[i], c.field), c.value ? QString(c.value) : QString("U%1").arg(i + 1))
                << students[i];
        // The copy must leave the form on the student it started from; otherwise the next button
        // would take its value from a student whose field is still empty.
        EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    }
    f->editNavigator()->click(NavButton::Post);
    // The other class keeps its own.
    EXPECT_EQ(valueOf("cal4", "DOBRE EMA", "examen"), "");
    f->close();
    settle();
}

// The view-only flag is a global, set before the form opens and cleared at the end so that it does
// not carry over into later tests. Pressing Edit must then change nothing: no edit starts, the
// copy button stays disabled and the exam page stays locked.
TEST_F(Cal4Form, AViewOnlyUserCannotEditNorCopy)
{
    doar_citire = true;
    Tcal4* f = openCal4();
    ASSERT_TRUE(f);
    boxes.clear();
    f->editNavigator()->click(NavButton::Edit);
    EXPECT_FALSE(f->editing());
    EXPECT_FALSE(f->button("Button12")->isEnabled());
    EXPECT_FALSE(f->pages()->isPageEnabled("Examen"));
    f->close();
    settle();
    doar_citire = false;
}

}  // namespace vel::test
