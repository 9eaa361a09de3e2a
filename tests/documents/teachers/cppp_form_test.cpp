// The psycho-pedagogical training certificate's form on the entry-form base,
// driven as a secretary would: "CPPP" opens it on the family's trainees,
// every tab edits its fields into "cppp" and "diversebis", the marks give
// the average, the sizes and offsets keep to their bounds and start from
// their defaults, a new row prints its issue date, the ">" buttons and the
// numbering in both display modes, the workbook import with the averages
// computed again, the close prompt, and both sides printing the current
// trainee.

#include <QLineEdit>
#include <algorithm>
#include <cstring>
#include <QPushButton>
#include <QToolButton>

#include "datamodel/families.h"
#include "datamodel/globals.h"
#include "documents/entry_fixture.h"
#include "documents/import_book.h"
#include "documents/teachers/F_cppp.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "printing/dispatch.h"
#include "students/membership.h"

namespace vel::test {

using teachers::Tcppp;
using ui::Answer;
using ui::NavButton;

// Two groups of the "cppp" family, so that work on one group can be told from work on the whole
// family, and one pupil of the "acl" family, whose rows and settings must come through every test
// unchanged.
class CpppForm : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        // Three trainees here and two in G2 make the family's total of five. The names are in
        // alphabetical order across both groups, which the numbering by name relies on.
        a = addClass("G1", "Sort18", "cppp", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "cppp");
        b = addClass("G2", "Sort18", "cppp", {"DOBRE EMA", "ENE FLORIN"}, "cppp");
        addClass("XII C", "Sort15", "acl", {"FARCAS GELU"}, "acl");
    }
    Tcppp* openCppp()
    {
        QToolButton* button = w->ToolBar1->buttonWidget("b_CPPP");
        // A missing button gives null instead of a crash. The ASSERT macros cannot be used in a
        // function that returns a value, so each test asserts on the pointer itself.
        if (!button) return nullptr;
        button->click();
        settle();
        return child<Tcppp>();
    }
    QString cnpOf(const QString& name) { return valueOf("elevi", name, "cnp"); }
    // Stands for one keystroke's worth of editing in a mark's box. A missing control ends only
    // this helper, after recording the failure with the control's name.
    void typeMark(Tcppp* f, const char* edit, const QString& text)
    {
        auto* e = f->control<QLineEdit>(edit);
        ASSERT_TRUE(e) << edit;
        // setText does not count as typing for a QLineEdit (it sends no textEdited), so the form
        // is told of the change by hand.
        e->setText(text);
        f->controlChanged(edit);
    }
    // The codes of G1 and G2, for adding more trainees to them.
    qint64 a = 0, b = 0;
};

// Follows the form through its states: browsing, editing, posted, and closed in the middle of an
// edit with the changes refused.
TEST_F(CpppForm, CPPPOpensTheFormOnItsMembersWithItsTabs)
{
    Tcppp* f = openCppp();
    ASSERT_TRUE(f);
    EXPECT_EQ(cod_document, "cppp");
    EXPECT_EQ(nivel_document, "CPPP");
    EXPECT_EQ(f->caption(), "Certificat de pregătire psihopedagogică");
    // The groups listed are the family's two; the trainees are those of the current group, G1,
    // while the status bar counts both groups: 3 + 2 = 5.
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 5 elevi");
    const QStringList tabs = {"Examen", "Diplomă", "Poziţie text", "Fonturi", "Borderou", "Listare"};
    for (int i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(f->pages()->pageIndex(tabs[i]), i) << tabs[i].toStdString();
        // While browsing only "Borderou" and "Listare", at 4 and 5, are open; the four tabs before
        // them change data and wait for an edit.
        EXPECT_EQ(f->pages()->isPageEnabled(tabs[i]), i >= 4) << tabs[i].toStdString();
    }
    for (const char* button : {"Button1", "Button2", "Button4", "Button5"}) EXPECT_TRUE(f->button(button)) << button;
    // The back's sizes are the back's design, not another family's settings.
    for (const char* absent : {"UpDown9", "UpDown10", "ComboBox1", "DBCheckBox2"})
        EXPECT_EQ(f->control(absent), nullptr) << absent;

    // An edit opens the tabs and closes the prints until it ends.
    f->editNavigator()->click(NavButton::Edit);
    for (const QString& t : tabs) EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t.toStdString();
    EXPECT_FALSE(w->ToolBar3->isEnabled());
    EXPECT_FALSE(ui::isMenuEnabled(w->Vizualizare1));
    f->editNavigator()->click(NavButton::Post);
    EXPECT_FALSE(f->pages()->isPageEnabled("Examen"));
    EXPECT_TRUE(w->ToolBar3->isEnabled());
    EXPECT_TRUE(ui::isMenuEnabled(w->Imprimare1));

    // Closing in an edit asks, in the form's own words; No drops the row's
    // and the settings' changes.
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    // The row and the settings are both changed without a call to edit(): the navigator's Edit has
    // put both data sets into editing, and a No must therefore drop both.
    d->t_cppp.fieldByName("perioada").setAsString("NU SE PĂSTREAZĂ");
    d->t_diversebis.fieldByName("cppp_nr").setAsString("99");
    boxes.clear();
    boxes.answers({Answer::No});
    f->button("Button1")->click();
    settle();
    EXPECT_EQ(boxes.texts(),
              QStringList{"Aţi operat modificări în înregistrarea curentă.\n\nSalvaţi modificările?"});
    EXPECT_TRUE(home());
    EXPECT_EQ(valueOf("cppp", "BALAN ION", "perioada"), "");
    // Reads the stored settings again, so the check is made on what was saved and not on what the
    // data set still holds. Just "not 99" is asked, as the starting value is not fixed here.
    d->t_diversebis.refresh();
    EXPECT_NE(d->t_diversebis.fieldByName("cppp_nr").asString(), "99");
}

// One long edit of a single row: the marks come first, each step building on the one before, then
// the other tabs' fields and sizes. After the Post all of them are read back from the tables.
TEST_F(CpppForm, TheAverageFollowsTheMarksAndEveryTabStoresItsFields)
{
    Tcppp* f = openCppp();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    // Leaving "Perioada" while the fourth mark was never entered makes it 0,
    // whether it was typed into or only tabbed through.
    ASSERT_TRUE(d->t_cppp.fieldByName("nota proba4").isNull());
    // Two ways of leaving the same box must end alike: stepping through it and typing into it. The
    // typing pass comes second, and its "2025-2026" is the period checked after the Post.
    for (bool typedInto : {false, true}) {
        SCOPED_TRACE(typedInto);
        // The pass before has left 0 in both fields. Without clearing them the second pass would
        // find the result already there.
        d->t_cppp.fieldByName("nota proba4").clear();
        d->t_cppp.fieldByName("media").clear();
        if (typedInto) {
            type(f, "DBEdit18", "2025-2026");
        } else {
            // The focus has to be in the box before it can be left; the leaving is what fills in
            // the mark.
            auto* period = f->control<QLineEdit>("DBEdit18");
            ASSERT_TRUE(period);
            period->setFocus();
            leave(period);
        }
        EXPECT_FALSE(d->t_cppp.fieldByName("nota proba4").isNull());
        EXPECT_DOUBLE_EQ(d->t_cppp.fieldByName("nota proba4").asFloat(), 0);
        EXPECT_FALSE(d->t_cppp.fieldByName("media").isNull());
        EXPECT_DOUBLE_EQ(d->t_cppp.fieldByName("media").asFloat(), 0);
    }
    // Typed marks, one edit after the other: a text that is no mark from 0
    // to 10 leaves the mark as it was.
    struct Typed {
        // The order matters, since each average includes the marks typed so far and counts the
        // missing ones as 0: 9.5 / 4 = 2.375 is cut to 2.37, then 19 / 4 = 4.75, 29 / 4 = 7.25 and
        // 38 / 4 = 9.5. Refused texts change neither number. Emptying the third mark gives 28 / 4
        // = 7, and 5,96 in its place gives 33.96 / 4 = 8.49.
        const char *edit, *text;
        double mark, average;
    } typed[] = {
        {"DBEdit1", "9,50", 9.5, 2.37},   {"DBEdit3", "9.5", 9.5, 4.75},  {"DBEdit15", "10", 10, 7.25},
        {"DBEdit17", "9", 9, 9.5},        {"DBEdit17", "11", 9, 9.5},     {"DBEdit17", "-1", 9, 9.5},
        {"DBEdit17", "nouă", 9, 9.5},     {"DBEdit15", "", 0, 7},         {"DBEdit15", "5,96", 5.96, 8.49},
    };
    // The two lists run in parallel: the box at one index edits the mark at the same index.
    const char* fields[] = {"nota proba1", "nota proba2", "nota proba3", "nota proba4"};
    const char* edits[] = {"DBEdit1", "DBEdit3", "DBEdit15", "DBEdit17"};
    for (const Typed& t : typed) {
        SCOPED_TRACE(std::string(t.edit) + " " + t.text);
        typeMark(f, t.edit, QString::fromUtf8(t.text));
        // Finds the mark's index from the box's name. strcmp compares the text, as == on two char
        // pointers would compare addresses. A box missing from the list would give 4, past the end
        // of "fields", so a new row in "typed" must name one of the four.
        const int k = int(std::find_if(std::begin(edits), std::end(edits), [&](const char* e) { return !strcmp(e, t.edit); }) -
                          std::begin(edits));
        EXPECT_DOUBLE_EQ(d->t_cppp.fieldByName(fields[k]).asFloat(), t.mark);
        EXPECT_DOUBLE_EQ(d->t_cppp.fieldByName("media").asFloat(), t.average);
    }

    struct Write {
        // The table decides which data set takes the value: "cppp" holds one row per trainee,
        // "diversebis" the settings. "0012" checks that the leading zeros are kept.
        const char *table, *field;
        QVariant value;
    } writes[] = {
        {"cppp", "serie diploma", "PP"},        {"cppp", "nr diploma", "0012"},   {"cppp", "nr inreg", "77"},
        {"cppp", "zi elib", "15"},              {"cppp", "luna elib", "IULIE"},   {"cppp", "an elib", "2026"},
        {"diversebis", "boldv cppp", true},     {"diversebis", "loca", true},     {"diversebis", "cppp_nr", "4"},
        {"diversebis", "cppp_data", "01.07.2026"}, {"diversebis", "nr_anulate_cppp", 2},
    };
    for (const Write& x : writes) {
        // The cast gives both branches the common base type; two different data set classes would
        // not fit in one conditional expression.
        data::DataSet& ds = QString(x.table) == "cppp" ? static_cast<data::DataSet&>(d->t_cppp) : d->t_diversebis;
        ds.fieldByName(x.field).setValue(x.value);
    }
    // The position is set first, so the result does not depend on the size stored before: 10 and
    // one step up is 11.
    f->upDown("UpDown16")->setPosition(10);
    f->upDown("UpDown16")->click(ui::UpDown::Button::Up);  // the body's secretary: 11
    // One step down from 0 gives -0.5, so this control moves by halves and accepts negative
    // offsets, unlike the sizes.
    f->upDown("UpDown62")->setPosition(0);
    f->upDown("UpDown62")->click(ui::UpDown::Button::Down);  // the back's top margin: -0,5 mm
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("cppp", "BALAN ION", "perioada"), "2025-2026");
    // 8.49 is the average left by the last typed mark, now read from the stored row.
    EXPECT_EQ(numberOf("cppp", "BALAN ION", "media"), 8.49);
    d->t_diversebis.refresh();
    for (const Write& x : writes) {
        const QString stored = QString(x.table) == "cppp" ? valueOf("cppp", "BALAN ION", x.field)
                                                          : d->t_diversebis.fieldByName(x.field).asString();
        // A stored flag reads back as "True", while QVariant writes a bool as "true", so flags are
        // compared with the stored spelling and the rest with the variant's own text.
        EXPECT_EQ(stored, x.value.typeId() == QMetaType::Bool ? QString("True") : x.value.toString()) << x.field;
    }
    EXPECT_EQ(d->t_diversebis.fieldByName("cppp_secr_d").asInteger(), 11);
    EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName("cppp v top").asFloat(), -0.5);
}

// The first edit tries the initial values and the bounds of the sizes, the second the bounds of
// the offsets. Both end in Cancel, so nothing tried here stays stored.
TEST_F(CpppForm, SizesAndOffsetsKeepToTheirBoundsAndInitialValuesTouchOnlyThisFamily)
{
    // Stored before the form opens, so that the form has to read them. 7 differs from the initial
    // 12, which lets the later checks tell the initial value from the stored one; the three "acl"
    // values are there to be left alone.
    d->t_diversebis.open();
    d->t_diversebis.edit();
    d->t_diversebis.fieldByName("cppp_loc_d").setAsInteger(7);
    d->t_diversebis.fieldByName("acl probe s").setAsInteger(5);
    d->t_diversebis.fieldByName("acl probe d").setAsInteger(6);
    d->t_diversebis.fieldByName("acl_sc_elib_d").setAsInteger(7);
    d->t_diversebis.post();
    Tcppp* f = openCppp();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->upDown("UpDown56")->position(), 7);
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button3")->click();  // "Valori iniţiale"
    struct Case {
        const char *upDown, *field;
        // "initial" is what Button3 must write, "max" the highest size accepted. For the last
        // three sizes the two are equal, so their first step up must already be held back.
        int initial, max;
    } cases[] = {
        {"UpDown1", "cppp_nume_s", 10, 12},  {"UpDown50", "cppp_sc_abs_s", 10, 12}, {"UpDown53", "cppp_med_s", 8, 12},
        {"UpDown3", "cppp_secr_s", 10, 12},  {"UpDown2", "cppp_nume_d", 12, 14},    {"UpDown56", "cppp_loc_d", 12, 12},
        {"UpDown59", "cppp_per_d", 12, 12},  {"UpDown16", "cppp_secr_d", 12, 12},
    };
    for (const Case& c : cases) {
        ui::UpDown* u = f->upDown(c.upDown);
        ASSERT_TRUE(u) << c.upDown;
        // The field and the control are both checked, since the button must write the setting and
        // also move the arrows' position to match.
        EXPECT_EQ(d->t_diversebis.fieldByName(c.field).asFloat(), c.initial) << c.field;
        EXPECT_EQ(u->position(), c.initial) << c.upDown;
        // Ten steps are more than any of these sizes needs, the widest gap being the 4 between 8
        // and 12. The surplus clicks must stop at the bound and not go past it or wrap round.
        for (int i = 0; i < 10; ++i) u->click(ui::UpDown::Button::Up);
        EXPECT_EQ(d->t_diversebis.fieldByName(c.field).asFloat(), c.max) << c.field;
        // From 14, the highest bound, 4 is ten single steps away; the other ten clicks push
        // against the floor.
        for (int i = 0; i < 20; ++i) u->click(ui::UpDown::Button::Down);
        EXPECT_EQ(u->position(), 4) << c.upDown;
    }
    // Another family's settings are left as they were.
    EXPECT_EQ(d->t_diversebis.fieldByName("acl probe s").asInteger(), 5);
    EXPECT_EQ(d->t_diversebis.fieldByName("acl probe d").asInteger(), 6);
    EXPECT_EQ(d->t_diversebis.fieldByName("acl_sc_elib_d").asInteger(), 7);
    // Cancel must give up the initial values as well as the clicks: the stored 7 is back, and the
    // control's position returns with it.
    f->editNavigator()->click(NavButton::Cancel);
    d->t_diversebis.refresh();
    EXPECT_EQ(d->t_diversebis.fieldByName("cppp_loc_d").asInteger(), 7);
    EXPECT_EQ(f->upDown("UpDown56")->position(), 7);

    f->editNavigator()->click(NavButton::Edit);
    struct Offset {
        const char *upDown, *field;
        // The bound is the same on both sides of zero: 50 for the margins, 5 for the "cotor"
        // offsets.
        double limit;
    } offsets[] = {{"UpDown60", "cppp f top", 50}, {"UpDown61", "cppp f left", 50}, {"UpDown64", "cppp f cotor", 5},
                   {"UpDown63", "cppp v left", 50}, {"UpDown65", "cppp v cotor", 5}};
    for (const Offset& o : offsets) {
        ui::UpDown* u = f->upDown(o.upDown);
        ASSERT_TRUE(u) << o.upDown;
        // At half a unit a click, the whole way from -50 to 50 takes 200 clicks, so 250 reach the
        // upper bound from any allowed start and 500 then reach the lower one. Halves are exact in
        // a double, so so many steps add up without drift.
        for (int i = 0; i < 250; ++i) u->click(ui::UpDown::Button::Up);
        EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName(o.field).asFloat(), o.limit) << o.field;
        for (int i = 0; i < 500; ++i) u->click(ui::UpDown::Button::Down);
        EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName(o.field).asFloat(), -o.limit) << o.field;
    }
    f->editNavigator()->click(NavButton::Cancel);
}

// A row can come into being in two ways, by selecting a person into the family or by the first
// edit on the form, and both must leave "data" set.
TEST_F(CpppForm, ANewRowPrintsItsIssueDate)
{
    // One trainee without a row, and one selected into the family later.
    const qint64 lone = addRow(d->datele2000, "elevi",
                               {{"nume elev", "AVRAM AL"}, {"cod clasa", a}, {"Sort18", "cppp"}, {"cnp", "1850101000001"}});
    // Without "Sort18" this person belongs to G2 but not to the family; selectIntoFamily brings
    // her in and makes her row.
    const qint64 later = addRow(d->datele2000, "elevi", {{"nume elev", "ZAHARIA ZOE"}, {"cod clasa", b}});
    students::selectIntoFamily(*d, *model::documentFamily("cppp"), later);
    EXPECT_EQ(valueOf("cppp", "ZAHARIA ZOE", "data"), "True");

    Tcppp* f = openCppp();
    ASSERT_TRUE(f);
    goTo(*d, "AVRAM AL");
    // Makes sure the list stands on the trainee just added. The empty t_cppp after it proves there
    // is no row yet, so the Edit below has to make one.
    ASSERT_EQ(d->t_elevi.fieldByName("cod").asInteger(), lone);
    EXPECT_TRUE(d->t_cppp.isEmpty());
    f->editNavigator()->click(NavButton::Edit);
    d->t_cppp.fieldByName("an elib").setAsString("2026");
    d->t_cppp.fieldByName("luna elib").setAsString("IULIE");
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("cppp", "AVRAM AL", "data"), "True");
    // fill() hands back a routine and the second pair of brackets runs it for the current trainee.
    // The year prints as its last two digits, 2026 as "26". The test never sets "data" itself, so
    // the date prints because the new row came with the flag on.
    const printing::FillResult r = printing::printRegistry().fill("cppp", printing::Side::Front)();
    EXPECT_EQ(r.layout->at("an_d").text, "26");
    EXPECT_EQ(r.layout->at("luna_s").text, "IULIE");
}

// First by groups, where the copies stay within G1, then by name, where they go through the whole
// family. The second part starts from the numbers the first one left.
TEST_F(CpppForm, CopiesAndTheNumberingInBothDisplayModes)
{
    // The starting values make the copying visible: 2024 is on one trainee alone, and BALAN ION's
    // flag is on, so he can end with "False" only if a clear flag is copied too.
    setField("elevi", "ALBU ANA", "an abs", "2024");
    setField("cppp", "BALAN ION", "data", true);
    Tcppp* f = openCppp();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    d->t_cppp.fieldByName("perioada").setAsString("2024-2025");
    // A button copies what the current row holds when it is pressed, so the period is set before
    // this one and the date before Button7.
    f->button("Button8")->click();
    // The date goes with its flag, also a clear one.
    d->t_cppp.fieldByName("zi elib").setAsString("3");
    d->t_cppp.fieldByName("luna elib").setAsString("MAI");
    d->t_cppp.fieldByName("an elib").setAsString("2026");
    d->t_cppp.fieldByName("data").setAsBoolean(false);
    f->button("Button7")->click();
    f->button("Button14")->click();
    f->button("Button6")->click();
    // Numbering begins with the current trainee's number and goes up by one along the list: 0099,
    // 0100, 0101. The number's width is kept when the nines roll over.
    d->t_cppp.fieldByName("nr diploma").setAsString("0099");
    f->button("Button52")->click();
    f->editNavigator()->click(NavButton::Post);
    // The copying goes through the other trainees' rows and must come back to the one being
    // edited.
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    struct Row {
        const char *student, *number;
    } rows[] = {{"ALBU ANA", "0099"}, {"BALAN ION", "0100"}, {"CRISAN DAN", "0101"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.student);
        EXPECT_EQ(valueOf("cppp", r.student, "perioada"), "2024-2025");
        EXPECT_EQ(valueOf("cppp", r.student, "nr diploma"), r.number);
        EXPECT_EQ(valueOf("cppp", r.student, "luna elib"), "MAI");
        EXPECT_EQ(valueOf("cppp", r.student, "data"), "False");
        // The registration number differs from one trainee to the next, as it comes from each
        // person's own "unic" and is not copied from the current row.
        EXPECT_EQ(valueOf("cppp", r.student, "nr inreg"), valueOf("elevi", r.student, "unic"));
        EXPECT_EQ(valueOf("elevi", r.student, "an abs"), "2024");
    }
    EXPECT_EQ(valueOf("cppp", "DOBRE EMA", "perioada"), "");  // another group

    // By name: the list is every trainee of the family.
    f->button("Button2")->click();
    // Button2 turns the display over to names. The list is then five long, both groups together,
    // and it is the list the next buttons work on.
    EXPECT_FALSE(afisare_pe_clase);
    EXPECT_EQ(d->t_elevi.recordCount(), 5);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    d->t_cppp.fieldByName("serie diploma").setAsString("PP");
    boxes.answers({Answer::Yes});  // the whole family
    f->button("Button13")->click();
    d->t_cppp.fieldByName("nr diploma").setAsString("7");
    f->button("Button52")->click();
    f->editNavigator()->click(NavButton::Post);
    // The series reaches all five, ALBU ANA included, but the numbering starts at BALAN ION: he
    // has 7 and those after him 8, 9 and 10, across the group's border, while ALBU ANA, who comes
    // before him, keeps 0099.
    struct Alpha {
        const char *student, *number;
    } alpha[] = {{"ALBU ANA", "0099"}, {"BALAN ION", "7"}, {"CRISAN DAN", "8"}, {"DOBRE EMA", "9"}, {"ENE FLORIN", "10"}};
    for (const Alpha& r : alpha) {
        EXPECT_EQ(valueOf("cppp", r.student, "serie diploma"), "PP") << r.student;
        EXPECT_EQ(valueOf("cppp", r.student, "nr diploma"), r.number) << r.student;
    }
    EXPECT_EQ(valueOf("acl", "FARCAS GELU", "serie diploma"), "");
    // Closing must also set the display back to groups; the flag is a global and would otherwise
    // carry over to the next form opened.
    f->button("Button1")->click();
    settle();
    EXPECT_TRUE(afisare_pe_clase);
    EXPECT_TRUE(home());
}

// Three runs on one form: a workbook with errors that must write nothing, a mixed one that updates
// three trainees and reports three, and a refused click by a view-only user.
TEST_F(CpppForm, TheImportWritesTheMembersMarksWithTheirAverage)
{
    // The old mark and an average that does not match it show that an empty cell clears the mark
    // and that the average is worked out anew rather than kept.
    setField("cppp", "CRISAN DAN", "nota proba1", 4);
    setField("cppp", "CRISAN DAN", "media", 1);
    // A trainee of the family without a row: the import never makes one.
    addRow(d->datele2000, "elevi", {{"nume elev", "FARA RAND"}, {"cod clasa", a}, {"Sort18", "cppp"}, {"cnp", "2850101000002"}});
    const QString path = dir.file("cppp.xlsx");
    Tcppp* f = openCppp();
    ASSERT_TRUE(f);
    // Writes the workbook, presses Button5 and returns the texts of this press alone, as the boxes
    // are cleared first. OK answers the instructions and Yes the overwrite question. The path is
    // the same each time, so each run replaces the workbook before it.
    auto run = [&](const QList<QStringList>& rows) {
        writeImportBook(path, rows, "CPPP");
        ui::DialogScript dialogs;
        dialogs.choose(path);
        boxes.clear();
        boxes.answers({Answer::Ok, Answer::Yes});
        f->button("Button5")->click();
        return boxes.texts();
    };
    // A mark beyond 10 or a CNP too short: nothing is written.
    QStringList shown = run({{cnpOf("ALBU ANA"), "9", "9", "9", "9"}, {cnpOf("BALAN ION"), "9", "10,5"}, {"123", "9"}});
    // Both errors come in one report, a mark in sheet row 3 and a CNP in row 4, so the checking
    // does not stop at the first. ALBU ANA's row is in order, yet her mark stays empty, which
    // numberOf gives as -2.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith("Pentru a putea importa datele de examen parcurgeţi următoarele etape:"));
    EXPECT_TRUE(shown[1].endsWith(" vor fi copiate prin suprascriere în baza de date a programului Velmora.\n\nContinuaţi?"))
        << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains("Rândul 3, coloana C")) << shown[2].toStdString();
    EXPECT_TRUE(shown[2].contains("Rândul 4: CNP-ul")) << shown[2].toStdString();
    EXPECT_EQ(numberOf("cppp", "ALBU ANA", "nota proba1"), -2);

    // The blanks round " 9,50 " are dropped and both decimal signs are read. ALBU ANA's fifth cell
    // is ignored: her average is 38 / 4 = 9.5, not 1.
    shown = run({{cnpOf("ALBU ANA"), " 9,50 ", "9.5", "10", "9", "1"},
                 {cnpOf("DOBRE EMA"), "5,96", "6", "6", "6"},
                 {cnpOf("CRISAN DAN"), "", "8", "8", "8"},
                 {cnpOf("FARCAS GELU"), "10", "10", "10", "10"},  // another family's
                 {"2850101000002", "7", "7", "7", "7"},
                 {"1234567890123", "7"}});
    // Six rows, numbered 2 to 7 on the sheet: three updated, one of another family, one without a
    // row and one unknown.
    const QString summary = shown.last();
    EXPECT_TRUE(summary.contains("Înregistrări actualizate: 3")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 5: " + cnpOf("FARCAS GELU"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 6: 2850101000002")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("CNP-uri negăsite (1):\nrândul 7: 1234567890123")) << summary.toStdString();
    struct Value {
        const char *student, *field;
        // DOBRE EMA's 23.96 / 4 = 5.99 is raised to 6. CRISAN DAN's empty first mark counts as 0,
        // so 24 / 4 is also 6. ENE FLORIN is not in the workbook and stays without an average.
        double value;  // -2: empty
    } values[] = {
        {"ALBU ANA", "nota proba1", 9.5},  {"ALBU ANA", "nota proba4", 9},  {"ALBU ANA", "media", 9.5},
        {"DOBRE EMA", "media", 6},         {"CRISAN DAN", "nota proba1", -2}, {"CRISAN DAN", "media", 6},
        {"FARCAS GELU", "nota proba1", -2}, {"ENE FLORIN", "media", -2},
    };
    // FARCAS GELU has his row in "acl", so that is where a mark written by mistake would have to
    // be looked for.
    for (const Value& v : values)
        EXPECT_EQ(numberOf(QString(v.student) == "FARCAS GELU" ? "acl" : "cppp", v.student, v.field), v.value)
            << v.student << " " << v.field;
    EXPECT_EQ(valueOf("cppp", "FARA RAND", "media"), "<no row>");
    // The form shows what was imported.
    goTo(*d, "ALBU ANA");
    EXPECT_DOUBLE_EQ(d->t_cppp.fieldByName("media").asFloat(), 9.5);

    // The flag is a global and is put back right after the click. The single box shows that the
    // refusal comes before the instructions.
    doar_citire = true;
    boxes.clear();
    f->button("Button5")->click();
    doar_citire = false;
    EXPECT_EQ(boxes.texts(), QStringList{"Nu aveţi dreptul să utilizaţi această opţiune!"});
}

// The averages differ between the two trainees, and one has decimals while the other is whole, so
// each form of the text is tried on both sides.
TEST_F(CpppForm, BothSidesRegisteredUnderCPPPPrintTheCurrentTrainee)
{
    setField("cppp", "ALBU ANA", "media", 10);
    setField("cppp", "BALAN ION", "media", 7.77);
    Tcppp* f = openCppp();
    ASSERT_TRUE(f);
    // The routines are fetched once and run after each move to another trainee, so they must read
    // the current row when called and not when fetched.
    const printing::FillRoutine front = printing::printRegistry().fill("cppp", printing::Side::Front),
                                back = printing::printRegistry().fill("cppp", printing::Side::Back);
    // Checked before the loop calls them; an unregistered side would otherwise fail inside the
    // call without saying which check it broke.
    ASSERT_TRUE(front && back);
    struct Case {
        // The front keeps the words on one line with a no-break space, while the back starts a new
        // line before the bracket. The escape takes exactly four hexadecimal digits, so the 77
        // after it is text. An average of 10 has no hundredths to write and reads the same on both
        // sides. The group's first trainee comes second, so her result needs a real move.
        const char *student, *front, *back;
    } cases[] = {{"BALAN ION", "7,77 (şapte\u00a077%)", "7,77\r\n(şapte 77%)"}, {"ALBU ANA", "10 (zece)", "10 (zece)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.student);
        goTo(*d, c.student);
        const printing::FillResult r = front();
        EXPECT_EQ(r.layout->at("nume_d").text, c.student);
        EXPECT_EQ(r.layout->at("media_d").text, QString::fromUtf8(c.front));
        EXPECT_EQ(back().layout->at("media_s").text, QString::fromUtf8(c.back));
    }
}

}  // namespace vel::test
