// The language-competence attestation form on the entry-form base, driven as
// a secretary would: "ACL" opens it on its members, every tab edits its
// fields into "acl" and "diversebis", the mark is the average, the font
// sizes and offsets keep to their bounds and start from their defaults, a
// move to another student shows his schools and secretary, the ">" buttons
// and the numbering in both display modes, and the workbook import.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "datamodel/globals.h"
#include "documents/attestations/F_acl.h"
#include "documents/entry_fixture.h"
#include "documents/import_book.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "printing/dispatch.h"

namespace vel::test {

using attestations::Tacl;
using ui::Answer;
using ui::NavButton;

// Drives the language-competence form through its own buttons, navigator and up-downs, and checks
// the result in the stored rows. The fixture seeds two member classes of unequal size, one class
// of another attestation whose student must stay out, two schools and two commissions. A test
// stores its starting values first, opens the form with openAcl(), moves with goTo() and edits
// between the navigator's Edit and its Post or Cancel. Stored results are read with valueOf(), by
// table and student name, or from "diversebis" after a refresh. The globals afisare_pe_clase and
// doar_citire are shared with the application, so tests that change them must see them back at
// their usual values.
class AclForm : public EntryForms {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the rows below are added through d.
        EntryForms::SetUp();
        // This row has to turn up as the fifth test name, behind the four the form brings itself.
        addRow(d->diverse, "probe", {{"nume proba", "PROBĂ ORALĂ"}});
        // The order counts: IUNIE is expected as item 0 of the session list, so a box showing
        // AUGUST cannot be showing just its first item.
        addRow(d->diverse, "ses", {{"luna", "IUNIE"}});
        addRow(d->diverse, "ses", {{"luna", "AUGUST"}});
        // Three students here and two in the next class: a list of 3 is one class, a list of 5 is
        // the whole family, and the two cannot be confused.
        a = addClass("XII A", "Sort15", "acl", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "acl");
        b = addClass("XII B", "Sort15", "acl", {"DOBRE EMA", "ENE FLORIN"}, "acl");
        // FARCAS GELU has his row in "form", not in "acl". He is the control case: counts, copies,
        // numbering and import must all pass him by.
        addClass("XII C", "Sort2", "at", {"FARCAS GELU"}, "form");
        vecin = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL VECIN"}});
        departe = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL DEPARTE"}});
        // A student points to one of these rows through "cod comisie"; the names differ in both
        // columns, so a stale president or secretary shows up at once.
        first = addRow(d->datele2000, "comisii", {{"presedinte", "POP PAUL"}, {"secretar", "RUS RADU"}});
        second = addRow(d->datele2000, "comisii", {{"presedinte", "MARIN MIHAI"}, {"secretar", "VASILE VLAD"}});
    }
    Tacl* openAcl()
    {
        QToolButton* button = w->ToolBar1->buttonWidget("b_acl");
        // Without the button the result is null, and the caller's ASSERT_TRUE stops that test
        // instead of a crash here.
        if (!button) return nullptr;
        button->click();
        settle();
        return child<Tacl>();
    }
    // The import finds students by this number, so the workbooks are built from the stored value
    // and not from a literal.
    QString cnpOf(const QString& name) { return valueOf("elevi", name, "cnp"); }
    QString shown(Tacl* f, const char* control) { return f->control<QComboBox>(control)->currentText(); }
    // Row ids from SetUp(). The school ids are stored in the "cod scoala ..." fields and looked up
    // as item data of the school boxes; the commission ids go into "cod comisie". A stored 0 means
    // our own school in the former and no commission in the latter.
    qint64 a = 0, b = 0, vecin = 0, departe = 0, first = 0, second = 0;
};

TEST_F(AclForm, ACLOpensTheFormOnItsMembersWithItsTabs)
{
    Tacl* f = openAcl();
    ASSERT_TRUE(f);
    EXPECT_EQ(cod_document, "acl");
    EXPECT_EQ(f->caption(), "Atestat de competente lingvistice");
    // Two of the three seeded classes: "XII C" belongs to another attestation.
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    // The student list holds the current class, 3, while the status bar below counts both classes,
    // 3 + 2 = 5.
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 5 elevi");
    const QStringList tabs = {"Generale", "Examen", "Diplomă", "Poziţie text", "Fonturi", "Competenţe", "Borderou",
                              "Listare"};
    // The position in the list is also the expected page index, so a tab that is moved, added in
    // between or renamed fails here.
    for (int i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(f->pages()->pageIndex(tabs[i]), i) << tabs[i].toStdString();
        // Only the delivery list and the empty listing are open outside an edit.
        EXPECT_EQ(f->pages()->isPageEnabled(tabs[i]), i >= 6) << tabs[i].toStdString();
    }
    f->editNavigator()->click(NavButton::Edit);
    for (const QString& t : tabs) EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t.toStdString();
    // The competences are shown, never changed here.
    for (const char* c : {"DBCheckBox_c01", "DBCheckBox_c20"}) EXPECT_FALSE(f->control(c)->isEnabled()) << c;
    // Checked while the edit is still open, so the button is off for its own reason and not
    // because its tab is closed.
    EXPECT_FALSE(f->button("Button12")->isEnabled());
    f->editNavigator()->click(NavButton::Cancel);

    // The test names: this attestation's four, then those of "probe".
    auto* tests = f->control<QComboBox>("DBComboBox3");
    ASSERT_TRUE(tests);
    QStringList names;
    for (int i = 0; i < tests->count(); ++i) names << tests->itemText(i);
    // The whole list is compared, order included: a duplicate or a changed sequence fails as well
    // as a missing name.
    EXPECT_EQ(names, (QStringList{"ELABORARE PROIECT", "PREZENTARE PROIECT", "SUSŢINERE LECŢIE", "ECHIVALARE IX-XII",
                                  "PROBĂ ORALĂ"}));
    // One test only, and no export.
    for (const char* absent : {"Edit2", "DBComboBox2", "DBEdit3", "Button67", "Button17", "Button18", "l3"})
        EXPECT_EQ(f->control(absent), nullptr) << absent;
    EXPECT_TRUE(f->button("Button2"));  // "!"
}

TEST_F(AclForm, TheSessionBoxShowsTheStoredSession)
{
    // The session is stored before the form opens, so what the box shows must come from the table
    // and not from a choice made in the form.
    d->t_diversebis.open();
    d->t_diversebis.edit();
    d->t_diversebis.fieldByName("sesiune_acl").setAsString("AUGUST");
    d->t_diversebis.post();
    Tacl* f = openAcl();
    ASSERT_TRUE(f);
    EXPECT_EQ(shown(f, "sesiune_borderou"), "AUGUST");
    EXPECT_EQ(f->control<QComboBox>("DBComboBox12")->itemText(0), "IUNIE");
}

TEST_F(AclForm, TheMarkIsTheAverageAndEveryTabStoresItsFields)
{
    Tacl* f = openAcl();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    auto* mark = f->control<QLineEdit>("Edit1");
    ASSERT_TRUE(mark);
    // The rows build on each other. "7,25" and "9.5" show that comma and point are both read, and
    // an empty text stores 0. "11" and "abc" are refused, so 9.5 from the row before must still
    // stand; "10" is the highest mark accepted.
    struct Typed {
        const char* text;
        double stored;
    } typed[] = {{"7,25", 7.25}, {"", 0}, {"9.5", 9.5}, {"11", 9.5}, {"abc", 9.5}, {"10", 10}};
    for (const Typed& t : typed) {
        mark->setText(t.text);
        // QLineEdit::setText() does not emit textEdited as typing does, so the test reports the
        // change to the form itself.
        f->controlChanged("Edit1");
        EXPECT_DOUBLE_EQ(d->t_acl.fieldByName("nota proba1").asFloat(), t.stored) << t.text;
        // With a single test the average is that mark, and it has to follow at once, before any
        // Post.
        EXPECT_DOUBLE_EQ(d->t_acl.fieldByName("media").asFloat(), t.stored) << t.text;
    }
    // A field of each data tab, through its control's field; the up-downs
    // write the document settings.
    struct Write {
        const char *table, *field;
        QVariant value;
    } writes[] = {
        {"acl", "nume proba1", "ELABORARE PROIECT"}, {"acl", "nr inreg", "17"},      {"acl", "serie diploma", "AC"},
        {"acl", "ap l2", true},                      {"acl", "sesiune examen", "IUNIE"}, {"diversebis", "boldv acl", true},
        {"diversebis", "acl_nr", "4"},               {"diversebis", "acl_data", "01.07.2026"},
    };
    for (const Write& x : writes) {
        // The cast gives both arms of the conditional one base type, so ds refers to the real
        // dataset, not to a copy, and the write reaches the row being edited.
        data::DataSet& ds = QString(x.table) == "acl" ? static_cast<data::DataSet&>(d->t_acl) : d->t_diversebis;
        ds.fieldByName(x.field).setValue(x.value);
    }
    f->upDown("UpDown16")->setPosition(10);  // "Localitate jos" stored as 10 …
    f->upDown("UpDown16")->click(ui::UpDown::Button::Up);  // … one click: 11
    // This up-down counts half millimetres while its field holds millimetres: position 0 less one
    // click is -1, stored as -0.5.
    f->upDown("UpDown62")->setPosition(0);
    f->upDown("UpDown62")->click(ui::UpDown::Button::Down);  // the back's top margin: -0,5 mm
    // One Post has to store both tables: the student's row in "acl" and the document settings in
    // "diversebis".
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("acl", "BALAN ION", "nota proba1"), "10");
    EXPECT_EQ(valueOf("acl", "BALAN ION", "media"), "10");
    // Reread before comparing, so that the settings are judged by what was stored and not by what
    // the edit left in the dataset.
    d->t_diversebis.refresh();
    for (const Write& x : writes) {
        // An "acl" value belongs to a student and is looked up by name; a setting has no student
        // and is read from the refreshed row.
        const QString stored = QString(x.table) == "acl" ? valueOf("acl", "BALAN ION", x.field)
                                                         : d->t_diversebis.fieldByName(x.field).asString();
        // Booleans read back as "True", whereas QVariant(true).toString() gives "true", so they
        // need an expected text of their own.
        EXPECT_EQ(stored, x.value.typeId() == QMetaType::Bool ? QString("True") : x.value.toString()) << x.field;
    }
    EXPECT_EQ(d->t_diversebis.fieldByName("acl loc d").asInteger(), 11);
    EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName("acl v top").asFloat(), -0.5);
}

TEST_F(AclForm, FontSizesAndOffsetsKeepToTheirBoundsAndStartFromTheirDefaults)
{
    // 10 differs from the default 12 and from the lower bound 4, so after Cancel it can only be
    // the stored value come back.
    d->t_diversebis.open();
    d->t_diversebis.edit();
    d->t_diversebis.fieldByName("acl loc d").setAsInteger(10);
    d->t_diversebis.post();
    Tacl* f = openAcl();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->upDown("UpDown16")->position(), 10);
    // Stays 0 if no tab has this caption, and the count below then fails. The table further down
    // samples 11 of the 21 sizes.
    int sizes = 0;
    for (const forms::TabSpec& t : f->spec().tabs)
        if (t.caption == "Fonturi") sizes = int(t.upDowns.size());
    EXPECT_EQ(sizes, 21);
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button3")->click();  // "Valori initiale"
    // The expected default and upper bound of each size. "acl f nume d" is the one row that may
    // grow to 14; the others stop at 12.
    struct Case {
        const char *upDown, *field;
        int initial, max;
    } cases[] = {
        {"UpDown1", "acl f nume s", 10, 12}, {"UpDown50", "acl sc abs s", 9, 12}, {"UpDown14", "acl cal s", 8, 12},
        {"UpDown3", "acl_sc_elib_s", 10, 12}, {"UpDown2", "acl f nume d", 12, 14}, {"UpDown16", "acl loc d", 12, 12},
        {"UpDown4", "acl_sc_elib_d", 12, 12}, {"UpDown9", "acl probe s", 12, 12}, {"UpDown5", "acl_pres_s", 12, 12},
        {"UpDown10", "acl probe d", 8, 12},   {"UpDown6", "acl_pres_d", 10, 12},
    };
    for (const Case& c : cases) {
        ui::UpDown* u = f->upDown(c.upDown);
        ASSERT_TRUE(u) << c.upDown;
        // Field and up-down are both checked: the button has to write the default to the dataset,
        // and the control has to follow it.
        EXPECT_EQ(d->t_diversebis.fieldByName(c.field).asFloat(), c.initial) << c.field;
        EXPECT_EQ(u->position(), c.initial) << c.upDown;
        // More clicks than needed: the lowest default, 8, reaches 12 after four, so the remaining
        // six prove that the bound holds.
        for (int i = 0; i < 10; ++i) u->click(ui::UpDown::Button::Up);
        EXPECT_EQ(d->t_diversebis.fieldByName(c.field).asFloat(), c.max) << c.field;
        // From 14, the highest bound, ten clicks lead down to 4; twenty press on well past it.
        for (int i = 0; i < 20; ++i) u->click(ui::UpDown::Button::Down);
        EXPECT_EQ(u->position(), 4) << c.upDown;
    }
    // Cancel gives back the stored sizes, and the up-downs follow them.
    f->editNavigator()->click(NavButton::Cancel);
    d->t_diversebis.refresh();
    // Neither the default 12 nor the 4 at which the clicks ended may remain in the row.
    EXPECT_EQ(d->t_diversebis.fieldByName("acl loc d").asInteger(), 10);
    EXPECT_EQ(f->upDown("UpDown16")->position(), 10);
    // Offsets by half millimetres up to 50 mm, the stubs' up to 5 mm.
    f->editNavigator()->click(NavButton::Edit);
    struct Offset {
        const char *upDown, *field;
        double limit;
    } offsets[] = {{"UpDown60", "acl f top", 50}, {"UpDown61", "acl f left", 50}, {"UpDown64", "acl f cotor", 5},
                   {"UpDown65", "acl v cotor", 5}};
    for (const Offset& o : offsets) {
        ui::UpDown* u = f->upDown(o.upDown);
        ASSERT_TRUE(u) << o.upDown;
        // From 0 to 50 mm takes 100 clicks of half a millimetre, so 250 overrun the bound; the
        // stubs' 5 mm are reached after ten.
        for (int i = 0; i < 250; ++i) u->click(ui::UpDown::Button::Up);
        EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName(o.field).asFloat(), o.limit) << o.field;
        // From +50 to -50 mm takes 200 clicks; 500 overrun the lower bound, which mirrors the
        // upper one.
        for (int i = 0; i < 500; ++i) u->click(ui::UpDown::Button::Down);
        EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName(o.field).asFloat(), -o.limit) << o.field;
    }
    f->editNavigator()->click(NavButton::Cancel);
    d->t_diversebis.refresh();
    EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName("acl f top").asFloat(), 0);
}

TEST_F(AclForm, AMoveToAnotherStudentShowsHisSchoolsAndSecretary)
{
    // The three students get different mixtures of schools and commissions, so a box left over
    // from the previous student would show a wrong name. All is stored before the form opens.
    setField("acl", "ALBU ANA", "cod scoala absolvita", vecin);
    setField("acl", "ALBU ANA", "cod scoala examen", 0);
    setField("acl", "ALBU ANA", "cod scoala elib", 0);
    setField("acl", "ALBU ANA", "cod comisie", second);
    setField("acl", "BALAN ION", "cod scoala absolvita", departe);
    setField("acl", "BALAN ION", "cod scoala examen", vecin);
    setField("acl", "BALAN ION", "cod scoala elib", 0);
    setField("acl", "BALAN ION", "cod comisie", first);
    setField("acl", "CRISAN DAN", "cod scoala elib", 999);  // a school gone since
    // No commission: the secretary's field is expected to be hidden, not merely empty.
    setField("acl", "CRISAN DAN", "cod comisie", 0);
    Tacl* f = openAcl();
    ASSERT_TRUE(f);
    // nullptr: our school, item 0 of the lists.
    struct Shown {
        // A null secretary means that the field's text is not checked; secretaryShown then says
        // that it is hidden. told is the message the move must bring, null for none.
        const char *student, *graduated, *exam, *issuing, *secretary;
        bool secretaryShown;
        const char* told;
    } cases[] = {
        {"ALBU ANA", "LICEUL VECIN", nullptr, nullptr, "VASILE VLAD", true, nullptr},
        {"BALAN ION", "LICEUL DEPARTE", "LICEUL VECIN", nullptr, "RUS RADU", true, nullptr},
        {"CRISAN DAN", nullptr, nullptr, nullptr, nullptr, false, "Scoala care elibereaza diploma nu este selectata"},
        {"ALBU ANA", "LICEUL VECIN", nullptr, nullptr, "VASILE VLAD", true, nullptr},
    };
    // Turns the table's null into our school's name, which is a global and not a constant the
    // table could hold.
    auto school = [](const char* name) { return name ? QString::fromUtf8(name) : scoala_noastra; };
    // ALBU ANA comes first and again last, straight after the student with the missing school: the
    // message and the hidden secretary of that row must not linger.
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.student);
        // The message comes up during the move, so the boxes are emptied before it.
        boxes.clear();
        goTo(*d, c.student);
        settle();
        EXPECT_EQ(shown(f, "ComboBox1"), school(c.graduated));
        EXPECT_EQ(shown(f, "ComboBox2"), school(c.exam));
        // For a school that no longer exists the box has no name worth fixing here; the message is
        // what counts.
        if (!c.told) {
            EXPECT_EQ(shown(f, "ComboBox3"), school(c.issuing));
        }
        // isVisibleTo() asks about the control within its page, so the answer holds even while
        // another tab is in front; isVisible() would be false there.
        EXPECT_EQ(f->control("DBEdit1")->isVisibleTo(f->pages()->page("Generale")), c.secretaryShown);
        if (c.secretary) {
            EXPECT_EQ(f->control<QLineEdit>("DBEdit1")->text(), c.secretary);
        }
        if (c.told) {
            EXPECT_TRUE(boxes.texts().contains(c.told)) << boxes.texts().join("|").toStdString();
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();
        }
        // Filling the boxes on a move must not open the tab for editing.
        EXPECT_FALSE(f->pages()->isPageEnabled("Generale"));
    }
    // A change after the move is written into the new student's row.
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    auto* exam = f->control<QComboBox>("ComboBox2");
    const int place = exam->findData(departe);
    // findData() gives -1 for a school not in the list, and item 0 is our school; a real other
    // school lies above 0.
    ASSERT_GT(place, 0);
    exam->setCurrentIndex(place);
    // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so the test
    // emits it to have the choice handled.
    emit exam->activated(place);
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("acl", "BALAN ION", "cod scoala examen"), QString::number(departe));
    // The student shown before keeps his 0: the choice must not go to the row the boxes were first
    // filled from.
    EXPECT_EQ(valueOf("acl", "ALBU ANA", "cod scoala examen"), "0");
}

TEST_F(AclForm, TheSidesRegisteredUnderACLPrintTheCurrentStudent)
{
    setField("acl", "ALBU ANA", "cod comisie", second);
    setField("acl", "BALAN ION", "cod comisie", first);
    // Only the mark is stored, not "media"; the back's "media_s" is still expected to read "10
    // (zece)".
    setField("acl", "BALAN ION", "nota proba1", 10);
    Tacl* f = openAcl();
    ASSERT_TRUE(f);
    const printing::FillRoutine front = printing::printRegistry().fill("acl", printing::Side::Front),
                                back = printing::printRegistry().fill("acl", printing::Side::Back);
    // Both routines are called below, and calling one that was never registered would end the test
    // run instead of failing this test.
    ASSERT_TRUE(front && back);
    // A whole 10 prints without decimals; a student with no mark prints as 0,00, with a no-break
    // space between the word and the hundredths.
    struct Case {
        const char *student, *president, *secretary, *mark;
    } cases[] = {{"BALAN ION", "POP PAUL", "RUS RADU", "10 (zece)"},
                 {"ALBU ANA", "MARIN MIHAI", "VASILE VLAD", "0,00 (zero\u00a000%)"}};
    // The same two routines serve both students, so they must read the current row at each call
    // and keep nothing from the last one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.student);
        goTo(*d, c.student);
        const printing::FillResult r = front();
        EXPECT_EQ(r.layout->at("nume_d").text, c.student);
        EXPECT_EQ(r.layout->at("pres_d").text, c.president);
        const printing::FillResult v = back();
        EXPECT_EQ(v.layout->at("secr_s").text, c.secretary);
        EXPECT_EQ(v.layout->at("media_s").text, QString::fromUtf8(c.mark));
    }
}

TEST_F(AclForm, CopiesAndTheNumberingInBothDisplayModes)
{
    Tacl* f = openAcl();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    auto* exam = f->control<QComboBox>("ComboBox2");
    const int place = exam->findData(vecin);
    exam->setCurrentIndex(place);
    emit exam->activated(place);
    // Pressed while the edit is still open, so the copy takes the school just chosen, before any
    // Post.
    f->button("Button9")->click();
    for (const char* l : {"ap l1", "ap l3", "ap l7"}) d->t_acl.fieldByName(l).setAsBoolean(true);
    f->button("Button16")->click();
    // The leading zeros matter: counting on from "0099" must give "0100" and "0101", keeping the
    // four digits.
    d->t_acl.fieldByName("nr diploma").setAsString("0099");
    f->button("Button52")->click();
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");  // back where it was
    struct Row {
        const char *student, *number;
    } rows[] = {{"ALBU ANA", "0099"}, {"BALAN ION", "0100"}, {"CRISAN DAN", "0101"}};
    for (const Row& r : rows) {
        EXPECT_EQ(valueOf("acl", r.student, "cod scoala examen"), QString::number(vecin)) << r.student;
        EXPECT_EQ(valueOf("acl", r.student, "nr diploma"), r.number) << r.student;
        for (const char* l : {"ap l1", "ap l3", "ap l7"}) EXPECT_EQ(valueOf("acl", r.student, l), "True") << l;
        // An untouched box may be stored as empty or as false, so the test asks merely that it is
        // not true.
        EXPECT_NE(valueOf("acl", r.student, "ap l2"), "True") << r.student;
    }
    EXPECT_EQ(valueOf("acl", "DOBRE EMA", "nr diploma"), "");  // another class

    // Alphabetical: the list is every member of the family.
    f->button("Button2")->click();
    EXPECT_FALSE(afisare_pe_clase);
    // The 3 + 2 members of both classes; FARCAS GELU stays out in this mode too.
    EXPECT_EQ(d->t_elevi.recordCount(), 5);
    // The second student on purpose: a number run starting from him must leave ALBU ANA, who
    // stands before him, her 0099.
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    d->t_acl.fieldByName("serie diploma").setAsString("LC");
    // Queued before the click, because the question is asked while the click is being handled.
    boxes.answers({Answer::Yes});  // the whole family
    f->button("Button13")->click();
    // Without leading zeros the run is 7, 8, 9, 10, and it crosses from the first class into the
    // second.
    d->t_acl.fieldByName("nr diploma").setAsString("7");
    f->button("Button52")->click();
    f->editNavigator()->click(NavButton::Post);
    struct Alpha {
        const char *student, *number;
    } alpha[] = {{"ALBU ANA", "0099"}, {"BALAN ION", "7"}, {"CRISAN DAN", "8"}, {"DOBRE EMA", "9"}, {"ENE FLORIN", "10"}};
    // The series reaches all five, also the student before the current one, while the numbers run
    // only from the current one onward.
    for (const Alpha& r : alpha) {
        EXPECT_EQ(valueOf("acl", r.student, "serie diploma"), "LC") << r.student;
        EXPECT_EQ(valueOf("acl", r.student, "nr diploma"), r.number) << r.student;
    }
    EXPECT_EQ(valueOf("form", "FARCAS GELU", "serie diploma"), "");
    f->close();
    settle();
    // Closing the form has to put the display mode back, as the global would otherwise carry over
    // to the next form opened.
    EXPECT_TRUE(afisare_pe_clase);
    EXPECT_TRUE(home());
}

TEST_F(AclForm, TheImportWritesOnlyTheMembersRowsFoundByTheirCnp)
{
    // CRISAN DAN is in neither workbook, so this old value shows whether the import touches
    // members it was not given.
    setField("acl", "CRISAN DAN", "nume proba1", "VECHI");
    const QString path = dir.file("acl.xlsx");
    auto writeBook = [&](const QList<QStringList>& rows) { writeImportBook(path, rows); };
    Tacl* f = openAcl();
    ASSERT_TRUE(f);
    auto run = [&] {
        // The scripted file choice has to be in place before the click and last until it returns;
        // it is made anew for each run.
        ui::DialogScript dialogs;
        dialogs.choose(path);
        boxes.clear();
        // The boxes are cleared first, so the text returned belongs to this run; the two answers
        // are queued for the boxes the import shows.
        boxes.answers({Answer::Ok, Answer::Yes});
        f->button("Button5")->click();
        return boxes.lastText();
    };
    // A mark beyond 10: nothing is written.
    writeBook({{cnpOf("ALBU ANA"), "ELABORARE PROIECT", "", "9,50"}, {cnpOf("BALAN ION"), "X", "", "10,5"}});
    QString summary = run();
    // The second row of data is told as row 3 of the sheet, so data begins in row 2; the mark is
    // the fourth value, column D.
    EXPECT_TRUE(summary.contains("Rândul 3, coloana D")) << summary.toStdString();
    // The first row was valid and is still not written: one bad mark stops the whole workbook.
    EXPECT_EQ(valueOf("acl", "ALBU ANA", "nume proba1"), "");

    // Blanks round the test name must be trimmed. The fourth value, column D, is the mark, and the
    // twelfth, column L, the average.
    writeBook({{cnpOf("ALBU ANA"), " ELABORARE PROIECT ", "", "9,50", "", "", "", "", "", "", "", "9,50"},
               {cnpOf("DOBRE EMA"), "PREZENTARE PROIECT", "", "8"},
               {cnpOf("FARCAS GELU"), "ALTA"},  // the professional attestation's
               {"1234567890123", "ALTA"}});
    summary = run();
    // DOBRE EMA counts although her class is not the one listed: the import looks among the
    // members of both classes.
    EXPECT_TRUE(summary.contains("Înregistrări actualizate: 2")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 4: " + cnpOf("FARCAS GELU"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 5: 1234567890123")) << summary.toStdString();
    struct Value {
        const char *student, *field, *value;
    } values[] = {{"ALBU ANA", "nume proba1", "ELABORARE PROIECT"}, {"ALBU ANA", "nota proba1", "9,5"},
                  {"ALBU ANA", "media", "9,5"},                     {"DOBRE EMA", "nota proba1", "8"},
                  {"CRISAN DAN", "nume proba1", "VECHI"}};
    for (const Value& v : values) EXPECT_EQ(valueOf("acl", v.student, v.field), v.value) << v.student << " " << v.field;
    EXPECT_EQ(valueOf("form", "FARCAS GELU", "nume proba1"), "");
    // The form shows what was imported.
    goTo(*d, "ALBU ANA");
    // Read from the form's own dataset, which must not go on showing the row as it was before the
    // import.
    EXPECT_EQ(d->t_acl.fieldByName("nume proba1").asString(), "ELABORARE PROIECT");

    // With read-only rights the refusal must be the sole box: no question and no file choice come
    // before it.
    doar_citire = true;
    boxes.clear();
    f->button("Button5")->click();
    // Put back before the check, since the flag is global and would otherwise stay set for the
    // tests that follow.
    doar_citire = false;
    EXPECT_EQ(boxes.texts(), QStringList{"Nu aveţi dreptul să utilizaţi această opţiune!"});
}

}  // namespace vel::test
