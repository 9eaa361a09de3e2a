// The primary-teaching attestation form on the entry-form base, driven as a
// secretary would: "ALSP" opens it on its members, every tab edits its
// fields into "alsp" and "diversebis", the two marks give the average cut to
// hundredths, the font sizes start from their defaults and Cancel gives back
// the stored ones, a move to another student shows his schools, secretary
// and issue date, both sides print the current student, and the workbook
// import writes the members' rows.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "datamodel/globals.h"
#include "documents/attestations/F_alsp.h"
#include "documents/entry_fixture.h"
#include "documents/import_book.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "printing/dispatch.h"

namespace vel::test {

using attestations::Talsp;
using ui::Answer;
using ui::NavButton;

// Drives the primary-teaching form from its tool-bar button to the stored rows, the printed sides
// and the workbook import. The fixture seeds two member classes, three students and one, beside a
// class of the language attestation that must stay untouched. A test usually stores its starting
// values before openAlsp(), moves with goTo(), and wraps its changes in the navigator's Edit and
// Post or Cancel. Student values live in "alsp" and are read back by name; font sizes, offsets and
// list settings live in "diversebis" and are read after a refresh. Two marks feed one average
// here, so the order in which marks are entered matters to several checks.
class AlspForm : public EntryForms {
protected:
    void SetUp() override
    {
        // The base set-up has to run before rows are added through d.
        EntryForms::SetUp();
        // IUNIE goes in first because the session list is expected to show it as item 0.
        addRow(d->diverse, "ses", {{"luna", "IUNIE"}});
        addRow(d->diverse, "ses", {{"luna", "AUGUST"}});
        a = addClass("XII P", "Sort17", "alsp", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "alsp");
        // A second class with a single student: copying and recalculating for a class must stop
        // short of her, while the count and the import include her.
        b = addClass("XII R", "Sort17", "alsp", {"DOBRE EMA"}, "alsp");
        // FARCAS GELU has his row in "acl"; an import that matched by number alone would wrongly
        // accept him.
        addClass("XII C", "Sort15", "acl", {"FARCAS GELU"}, "acl");
        vecin = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL VECIN"}});
        departe = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL DEPARTE"}});
        // Two commissions with no name in common, so a president or secretary kept from the
        // previous student is noticed.
        first = addRow(d->datele2000, "comisii", {{"presedinte", "POP PAUL"}, {"secretar", "RUS RADU"}});
        second = addRow(d->datele2000, "comisii", {{"presedinte", "MARIN MIHAI"}, {"secretar", "VASILE VLAD"}});
    }
    Talsp* openAlsp()
    {
        QToolButton* button = w->ToolBar1->buttonWidget("b_alsp");
        // Null lets the caller's ASSERT_TRUE end the test with a plain failure.
        if (!button) return nullptr;
        button->click();
        settle();
        return child<Talsp>();
    }
    QString cnpOf(const QString& name) { return valueOf("elevi", name, "cnp"); }
    // The text a school or session box displays, which is what the secretary sees, as against the
    // code stored behind it.
    QString shown(Talsp* f, const char* control) { return f->control<QComboBox>(control)->currentText(); }
    // Ids filled by SetUp(): schools are matched as item data of the boxes and against "cod scoala
    // ..." values, commissions are stored in "cod comisie". A code of 0 stands for our own school,
    // or for no commission.
    qint64 a = 0, b = 0, vecin = 0, departe = 0, first = 0, second = 0;
};

TEST_F(AlspForm, ALSPOpensTheFormOnItsMembersWithItsTabs)
{
    Talsp* f = openAlsp();
    ASSERT_TRUE(f);
    EXPECT_EQ(cod_document, "alsp");
    EXPECT_EQ(f->caption(), "Atestat de predare a unei limbi straine la invatamantul primar");
    // Both member classes, but not "XII C"; the students listed next are the 3 of the current
    // class, out of the 4 in the status bar.
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 4 elevi");
    const QStringList tabs = {"Generale", "Examen", "Diplomă", "Poziţie text", "Fonturi", "Competenţe", "Borderou",
                              "Listare"};
    for (int i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(f->pages()->pageIndex(tabs[i]), i) << tabs[i].toStdString();
        // Outside an edit just the last two tabs, indexes 6 and 7, are open.
        EXPECT_EQ(f->pages()->isPageEnabled(tabs[i]), i >= 6) << tabs[i].toStdString();
    }
    f->editNavigator()->click(NavButton::Edit);
    for (const QString& t : tabs) EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t.toStdString();
    // Asked during the edit, when their tab is open, so the boxes must be disabled themselves.
    for (const char* c : {"DBCheckBox_c01", "DBCheckBox_c20"}) EXPECT_FALSE(f->control(c)->isEnabled()) << c;
    f->editNavigator()->click(NavButton::Cancel);

    // The two tests, fixed and never stored.
    EXPECT_EQ(f->control<QLineEdit>("Edit_proba0")->text(), "PROBA PRACTICĂ");
    // The two tests are known by 0 and 3, the same digits as in "nota proba0" and "nota proba3";
    // there is no 1 or 2 between them.
    EXPECT_EQ(f->control<QLineEdit>("Edit_proba3")->text(), "PROBA SCRISĂ");
    // No test lists, no export; the ">" buttons of the form.
    for (const char* absent : {"Edit1", "Edit2", "DBComboBox3", "DBComboBox2", "DBEdit3", "Button12", "Button15",
                               "Button17", "l1", "DBCheckBox20"})
        EXPECT_EQ(f->control(absent), nullptr) << absent;
    // The buttons are looked up by name alone; being present does not say that they are enabled,
    // as no edit is open here.
    for (const char* present : {"Button8", "Button9", "Button19", "Button11", "Button10", "Button13", "Button7",
                                "Button6", "Button14", "Button52", "Button67", "Button5", "Button4", "Button2"})
        EXPECT_TRUE(f->button(present)) << present;
    EXPECT_EQ(f->control<QComboBox>("DBComboBox12")->itemText(0), "IUNIE");
}

TEST_F(AlspForm, TheAverageIsTheMeanOfTheTwoMarksCutToHundredths)
{
    Talsp* f = openAlsp();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    auto* practical = f->control<QLineEdit>("Edit0");
    auto* written = f->control<QLineEdit>("Edit3");
    ASSERT_TRUE(practical && written);
    // A refused text leaves its mark as it was.
    struct Typed {
        // p0 and p3 are the marks expected in the row after both entries, which for a refused text
        // are those of the row before.
        const char *practical, *written;
        double p0, p3, average;
    } typed[] = {
        {"9,35", "8,70", 9.35, 8.70, 9.02}, {"10", "9.99", 10, 9.99, 9.99}, {"7,50", "8,25", 7.50, 8.25, 7.87},
        {"9,95", "9,95", 9.95, 9.95, 9.95}, {"", "", 0, 0, 0},              {"9", "", 9, 0, 4.5},
        {"11", "abc", 9, 0, 4.5},           {"-1", "8", 9, 8, 8.5},
    };
    // Cut, never rounded: 9,35 and 8,70 give 9.025, stored as 9.02; 10 and 9.99 give 9.995, stored
    // as 9.99 and not 10. Twice 9,95 must stay 9.95, which cutting a binary fraction carelessly
    // would turn into 9.94. In the last rows "11", "abc" and "-1" are refused: 9 and 0 still give
    // 4.5, then 9 and 8 give 8.5.
    for (const Typed& t : typed) {
        SCOPED_TRACE(std::string(t.practical) + " " + t.written);
        practical->setText(t.practical);
        // Setting the text from code does not emit textEdited, so each mark is reported by hand,
        // the practical one before the written one is entered.
        f->controlChanged("Edit0");
        written->setText(t.written);
        f->controlChanged("Edit3");
        EXPECT_DOUBLE_EQ(d->t_alsp.fieldByName("nota proba0").asFloat(), t.p0);
        EXPECT_DOUBLE_EQ(d->t_alsp.fieldByName("nota proba3").asFloat(), t.p3);
        EXPECT_DOUBLE_EQ(d->t_alsp.fieldByName("media").asFloat(), t.average);
    }
    // Both marks are emptied before the Post, so the current student is stored with zeros and the
    // next part starts from a known row.
    practical->setText("");
    f->controlChanged("Edit0");
    written->setText("");
    f->controlChanged("Edit3");
    f->editNavigator()->click(NavButton::Post);
    // The control shows two decimals, "0,00", whereas valueOf() gives a stored zero as "0", as
    // seen below.
    EXPECT_EQ(f->control<QLineEdit>("DBEdit8")->text(), "0,00");

    // "Recalculează mediile": every student of the class from his own marks.
    setField("alsp", "ALBU ANA", "nota proba0", 9.35);
    setField("alsp", "ALBU ANA", "nota proba3", 8.70);
    // A deliberately wrong average: from 9.35 and 8.70 the button must arrive at 9,02, whatever
    // stood there.
    setField("alsp", "ALBU ANA", "media", 1);
    // A student with an average but no marks: recalculating must bring the 5 down to 0, not skip
    // the row.
    setField("alsp", "CRISAN DAN", "media", 5);
    setField("alsp", "DOBRE EMA", "media", 5);  // another class
    // The rows were changed past the form, so its dataset is reread before the edit begins.
    d->t_alsp.refresh();
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button67")->click();
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("alsp", "ALBU ANA", "media"), "9,02");
    EXPECT_EQ(valueOf("alsp", "CRISAN DAN", "media"), "0");
    EXPECT_EQ(valueOf("alsp", "DOBRE EMA", "media"), "5");
    // Recalculating goes over the whole class, yet the form must end on the student it started
    // from.
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "BALAN ION");
}

TEST_F(AlspForm, EveryTabStoresItsFields)
{
    Talsp* f = openAlsp();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    // One or more fields from the data tabs, with values that read back as the same text; "0042"
    // also shows that the number is kept as text, zeros included.
    struct Write {
        const char *table, *field;
        QVariant value;
    } writes[] = {
        {"alsp", "sesiune examen", "IUNIE"},  {"alsp", "an examen", "2026"},      {"alsp", "nr inreg", "17"},
        {"alsp", "serie diploma", "AP"},      {"alsp", "nr diploma", "0042"},     {"alsp", "data", true},
        {"alsp", "luna elib", "IULIE"},       {"diversebis", "boldf alsp", true}, {"diversebis", "boldv alsp", true},
        {"diversebis", "loca", true},         {"diversebis", "alsp_nr", "4"},     {"diversebis", "alsp_data", "01.07.2026"},
        {"diversebis", "sesiune_alsp", "IUNIE"}, {"diversebis", "nr_acte_alsp", 12},
    };
    for (const Write& x : writes) {
        // The cast makes both arms of the conditional the same base type, so ds is a reference to
        // the dataset itself.
        data::DataSet& ds = QString(x.table) == "alsp" ? static_cast<data::DataSet&>(d->t_alsp) : d->t_diversebis;
        ds.fieldByName(x.field).setValue(x.value);
    }
    auto* exam = f->control<QComboBox>("ComboBox2");
    const int place = exam->findData(vecin);
    // Item 0 is our school and -1 means not found; neither would test the choice of another
    // school.
    ASSERT_GT(place, 0);
    exam->setCurrentIndex(place);
    // activated() is Qt's signal for a choice by the user and does not follow from
    // setCurrentIndex(), so it is sent here.
    emit exam->activated(place);
    f->upDown("UpDown16")->setPosition(10);  // "Localitate jos" stored as 10 …
    f->upDown("UpDown16")->click(ui::UpDown::Button::Up);  // … one click: 11
    // Offsets are counted in half millimetres: one click below 0 is position -1, stored as -0.5.
    f->upDown("UpDown64")->setPosition(0);
    f->upDown("UpDown64")->click(ui::UpDown::Button::Down);  // the front's stub: -0,5 mm
    f->upDown("UpDown62")->setPosition(3);
    // Position 3 plus one click is 4 halves, so the field must hold 2.
    f->upDown("UpDown62")->click(ui::UpDown::Button::Up);  // the back's top margin: 2 mm
    f->editNavigator()->click(NavButton::Post);
    d->t_diversebis.refresh();
    for (const Write& x : writes) {
        // A student's field is read by his name; the settings are not tied to a student and come
        // from the refreshed dataset.
        const QString stored = QString(x.table) == "alsp" ? valueOf("alsp", "BALAN ION", x.field)
                                                          : d->t_diversebis.fieldByName(x.field).asString();
        // A stored boolean reads "True" with a capital, unlike QVariant's own "true", and is
        // compared apart from the other values.
        EXPECT_EQ(stored, x.value.typeId() == QMetaType::Bool ? QString("True") : x.value.toString()) << x.field;
    }
    // The school chosen in the box goes through the same Post as the fields written directly.
    EXPECT_EQ(valueOf("alsp", "BALAN ION", "cod scoala examen"), QString::number(vecin));
    EXPECT_EQ(d->t_diversebis.fieldByName("alsp loc d").asInteger(), 11);
    EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName("alsp f cotor").asFloat(), -0.5);
    EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName("alsp v top").asFloat(), 2);
}

TEST_F(AlspForm, InitialValuesWriteTheDefaultsAndCancelGivesBackTheStoredOnes)
{
    d->t_diversebis.open();
    d->t_diversebis.edit();
    // 5 is none of the defaults, which are 8, 9, 10 and 12, and not the lower bound 4 either, so
    // it marks a stored value beyond doubt, both on opening and after Cancel.
    for (const char* field : {"alsp sc abs s", "alsp cal s", "alsp_sc_elib_s", "alsp loc d", "alsp probe d"})
        d->t_diversebis.fieldByName(field).setAsInteger(5);
    d->t_diversebis.post();
    Talsp* f = openAlsp();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->upDown("UpDown16")->position(), 5);
    // The expected defaults of the "Fonturi" tab, all 17 of them; the count check below keeps this
    // table and the tab the same length.
    struct Size {
        const char *upDown, *field;
        int initial;
    } sizes[] = {
        {"UpDown50", "alsp sc abs s", 9},  {"UpDown51", "alsp fil s", 9},     {"UpDown52", "alsp pr s", 9},
        {"UpDown53", "alsp sp s", 9},      {"UpDown54", "alsp sc ex s", 9},   {"UpDown14", "alsp cal s", 8},
        {"UpDown1", "alsp_sc_elib_s", 10}, {"UpDown55", "alsp sc abs d", 12}, {"UpDown56", "alsp fil d", 12},
        {"UpDown57", "alsp pr d", 12},     {"UpDown58", "alsp sp d", 12},     {"UpDown59", "alsp sc ex d", 12},
        {"UpDown15", "alsp cal d", 12},    {"UpDown16", "alsp loc d", 12},    {"UpDown2", "alsp_sc_elib_d", 12},
        {"UpDown9", "alsp probe s", 12},   {"UpDown10", "alsp probe d", 8},
    };
    int fontRows = 0;
    for (const forms::TabSpec& t : f->spec().tabs)
        if (t.caption == "Fonturi") fontRows = int(t.upDowns.size());
    // A size added to the tab without a line in the table fails here, and so does a renamed tab,
    // which leaves the count at 0.
    EXPECT_EQ(fontRows, int(std::size(sizes)));
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button3")->click();  // "Valori initiale"
    for (const Size& s : sizes) {
        ui::UpDown* u = f->upDown(s.upDown);
        ASSERT_TRUE(u) << s.upDown;
        // The default must reach the field and the up-down alike; either one alone would leave the
        // form showing a size other than the one to be stored.
        EXPECT_EQ(d->t_diversebis.fieldByName(s.field).asInteger(), s.initial) << s.field;
        EXPECT_EQ(u->position(), s.initial) << s.upDown;
    }
    // From 4 to 12 points.
    ui::UpDown* u = f->upDown("UpDown10");
    // From the default 8 four clicks reach 12; the other six must change nothing.
    for (int i = 0; i < 10; ++i) u->click(ui::UpDown::Button::Up);
    EXPECT_EQ(d->t_diversebis.fieldByName("alsp probe d").asInteger(), 12);
    // Eight clicks lead from 12 down to 4, and the remaining twelve must stop there.
    for (int i = 0; i < 20; ++i) u->click(ui::UpDown::Button::Down);
    EXPECT_EQ(d->t_diversebis.fieldByName("alsp probe d").asInteger(), 4);
    // The stubs' offsets stop at 5 mm either way.
    ui::UpDown* stub = f->upDown("UpDown65");
    // Ten clicks of half a millimetre make 5 mm; the other twenty press against the bound.
    for (int i = 0; i < 30; ++i) stub->click(ui::UpDown::Button::Up);
    EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName("alsp v cotor").asFloat(), 5);

    // Undoes the defaults and the clicks together, as none of them was posted.
    f->editNavigator()->click(NavButton::Cancel);
    d->t_diversebis.refresh();
    for (const char* field : {"alsp sc abs s", "alsp cal s", "alsp_sc_elib_s", "alsp loc d", "alsp probe d"})
        EXPECT_EQ(d->t_diversebis.fieldByName(field).asInteger(), 5) << field;
    // This offset was never stored, so it goes back to 0 and not to one of the 5s.
    EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName("alsp v cotor").asFloat(), 0);
    EXPECT_EQ(f->upDown("UpDown16")->position(), 5);
    // Left at 4 by the clicks above; the up-down has to follow the restored field, not keep its
    // own position.
    EXPECT_EQ(f->upDown("UpDown10")->position(), 5);
    EXPECT_EQ(f->upDown("UpDown65")->position(), 0);
}

TEST_F(AlspForm, AMoveToAnotherStudentShowsHisSchoolsSecretaryAndIssueDate)
{
    setField("alsp", "ALBU ANA", "cod scoala absolvita", vecin);
    setField("alsp", "ALBU ANA", "cod scoala examen", 0);
    setField("alsp", "ALBU ANA", "cod comisie", second);
    // "data" decides whether the three issue-date lists are enabled; ALBU ANA has it set, BALAN
    // ION has it off, and CRISAN DAN has nothing stored.
    setField("alsp", "ALBU ANA", "data", true);
    setField("alsp", "BALAN ION", "cod scoala absolvita", departe);
    setField("alsp", "BALAN ION", "cod scoala examen", vecin);
    setField("alsp", "BALAN ION", "cod comisie", first);
    setField("alsp", "BALAN ION", "data", false);
    // No school has this code, so the move must bring a message instead of quietly showing another
    // school.
    setField("alsp", "CRISAN DAN", "cod scoala examen", 999);  // a school gone since
    setField("alsp", "CRISAN DAN", "cod comisie", 0);
    Talsp* f = openAlsp();
    ASSERT_TRUE(f);
    struct Shown {
        const char *student, *graduated, *exam, *secretary;  // nullptr: our school
        // dated is the expected state of the issue-date lists; told is the message expected on the
        // move, or null when no box may appear.
        bool secretaryShown, dated;
        const char* told;
    } cases[] = {
        {"ALBU ANA", "LICEUL VECIN", nullptr, "VASILE VLAD", true, true, nullptr},
        {"BALAN ION", "LICEUL DEPARTE", "LICEUL VECIN", "RUS RADU", true, false, nullptr},
        {"CRISAN DAN", nullptr, nullptr, nullptr, false, false, "Scoala examen nu este selectata"},
        {"ALBU ANA", "LICEUL VECIN", nullptr, "VASILE VLAD", true, true, nullptr},
    };
    auto school = [](const char* name) { return name ? QString::fromUtf8(name) : scoala_noastra; };
    // The first student returns at the end, after the one with the missing school, no secretary
    // and no date: her boxes, secretary and lists must all come back.
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.student);
        // Emptied before the move, as the move itself raises the message.
        boxes.clear();
        goTo(*d, c.student);
        settle();
        EXPECT_EQ(shown(f, "ComboBox1"), school(c.graduated));
        // The exam box is compared only when its school exists; otherwise the message is checked
        // in its place.
        if (!c.told) {
            EXPECT_EQ(shown(f, "ComboBox2"), school(c.exam));
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();
        } else {
            EXPECT_TRUE(boxes.texts().contains(c.told)) << boxes.texts().join("|").toStdString();
        }
        // Visibility is asked relative to the page, so it does not depend on which tab is in
        // front.
        EXPECT_EQ(f->control("DBEdit1")->isVisibleTo(f->pages()->page("Generale")), c.secretaryShown);
        if (c.secretary) {
            EXPECT_EQ(f->control<QLineEdit>("DBEdit1")->text(), c.secretary);
        }
        // isEnabledTo() leaves the page's own state out of account: the tab is closed outside an
        // edit, and isEnabled() would be false for each list.
        for (const char* list : {"DBComboBox1", "DBComboBox6", "DBComboBox11"})
            EXPECT_EQ(f->control(list)->isEnabledTo(f->pages()->page("Diplomă")), c.dated) << list;
        EXPECT_FALSE(f->pages()->isPageEnabled("Generale"));
    }
    // A change after the move is written into the new student's row.
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    auto* exam = f->control<QComboBox>("ComboBox2");
    const int place = exam->findData(departe);
    exam->setCurrentIndex(place);
    // Sent by hand, because the form has to take the new index as the user's choice and write it
    // to the row.
    emit exam->activated(place);
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("alsp", "BALAN ION", "cod scoala examen"), QString::number(departe));
    // The previous student's 0 must survive; a write to the wrong row would show here.
    EXPECT_EQ(valueOf("alsp", "ALBU ANA", "cod scoala examen"), "0");
}

TEST_F(AlspForm, TheSidesRegisteredUnderALSPPrintTheCurrentStudent)
{
    setField("alsp", "ALBU ANA", "cod comisie", second);
    setField("alsp", "BALAN ION", "cod comisie", first);
    setField("alsp", "BALAN ION", "nota proba0", 10);
    setField("alsp", "BALAN ION", "nota proba3", 9.99);
    // The average is stored by hand, because setField() does not pass through the form's
    // calculation; 9.99 is what it gives for 10 and 9.99.
    setField("alsp", "BALAN ION", "media", 9.99);
    Talsp* f = openAlsp();
    ASSERT_TRUE(f);
    const printing::FillRoutine front = printing::printRegistry().fill("alsp", printing::Side::Front),
                                back = printing::printRegistry().fill("alsp", printing::Side::Back);
    // Checked before the first call, since an empty routine cannot be called.
    ASSERT_TRUE(front && back);
    // One whole mark, one with hundredths and a student with no marks cover the three ways a mark
    // is printed; the missing marks come out as zero, not as blank.
    struct Case {
        const char *student, *president, *secretary, *practical, *average;
    } cases[] = {{"BALAN ION", "POP PAUL", "RUS RADU", "10 (zece)", "9,99 (nouă\u00a099%)"},
                 {"ALBU ANA", "MARIN MIHAI", "VASILE VLAD", "0,00 (zero\u00a000%)", "0,00 (zero\u00a000%)"}};
    // The routines were fetched once and run again after each move, so whatever they print must
    // come from the row current at that moment.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.student);
        goTo(*d, c.student);
        const printing::FillResult r = front();
        EXPECT_EQ(r.layout->at("nume_d").text, c.student);
        EXPECT_EQ(r.layout->at("pres_d").text, c.president);
        const printing::FillResult v = back();
        // The president stands on both sides, so the back is checked apart from the front.
        EXPECT_EQ(v.layout->at("pres_s").text, c.president);
        EXPECT_EQ(v.layout->at("secr_s").text, c.secretary);
        EXPECT_EQ(v.layout->at("nota0_s").text, QString::fromUtf8(c.practical));
        EXPECT_EQ(v.layout->at("media_d").text, QString::fromUtf8(c.average));
    }
}

// The front strikes the stub's two lowest lines and the body's lowest as the
// current student's boxes say; ">" gives the class the same lines.
TEST_F(AlspForm, TheLineBoxesSwitchTheFrontsStrikeLines)
{
    Talsp* f = openAlsp();
    ASSERT_TRUE(f);
    const printing::FillRoutine front = printing::printRegistry().fill("alsp", printing::Side::Front);
    ASSERT_TRUE(front);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    // Control, field and printed line do not share a name: control "l5" belongs to "ap l1" and
    // line "l1", "DBCheckBox21" to "ap l2" and line "l2". This local boxes hides the fixture's
    // message boxes in this test.
    struct Box {
        const char *control, *field, *line;
    } boxes[] = {{"l5", "ap l1", "l1"}, {"l3", "ap l3", "l3"}, {"DBCheckBox21", "ap l2", "l2"}};
    for (const Box& b : boxes) {
        auto* c = f->control<QCheckBox>(b.control);
        ASSERT_TRUE(c) << b.control;
        // click() does nothing on a disabled box, so this tells a closed control from one that
        // failed to store.
        EXPECT_TRUE(c->isEnabled()) << b.control;
        // "l3" is left off on purpose: with one line off and two on, a front that struck all lines
        // or none would fail.
        if (QLatin1String(b.control) != "l3") c->click();
    }
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("alsp", "BALAN ION", "ap l1"), "True");
    // Empty and false both count as off.
    EXPECT_NE(valueOf("alsp", "BALAN ION", "ap l3"), "True");
    EXPECT_EQ(valueOf("alsp", "BALAN ION", "ap l2"), "True");
    {
        const printing::FillResult r = front();
        ASSERT_TRUE(r.layout);
        for (const auto& [line, on] : {std::pair{"l1", true}, {"l3", false}, {"l2", true}})
            EXPECT_EQ(r.layout->at(QString::fromLatin1(line)).enabled, on) << line;
    }
    f->editNavigator()->click(NavButton::Edit);
    // Now the third line is on as well, and the copy is pressed in the same edit, so it must take
    // the box as just changed.
    f->control<QCheckBox>("l3")->click();
    f->button("Button16")->click();
    f->editNavigator()->click(NavButton::Post);
    // ALBU ANA had no boxes set herself; her lines can come only from the copy to the class.
    for (const char* student : {"BALAN ION", "ALBU ANA"}) {
        SCOPED_TRACE(student);
        goTo(*d, student);
        const printing::FillResult r = front();
        ASSERT_TRUE(r.layout);
        for (const char* line : {"l1", "l2", "l3"}) EXPECT_TRUE(r.layout->at(QString::fromLatin1(line)).enabled) << line;
    }
}

TEST_F(AlspForm, TheImportWritesOnlyTheMembersRowsFoundByTheirCnp)
{
    // The workbook has no place for the practical mark, so this 9 must outlast an import that
    // writes her other values.
    setField("alsp", "ALBU ANA", "nota proba0", 9);
    // CRISAN DAN stands in no workbook, and his 7 must stay.
    setField("alsp", "CRISAN DAN", "nota proba3", 7);
    const QString path = dir.file("alsp.xlsx");
    Talsp* f = openAlsp();
    ASSERT_TRUE(f);
    auto run = [&] {
        // Made for one run and kept until the click returns, so that the import finds its file
        // chosen.
        ui::DialogScript dialogs;
        dialogs.choose(path);
        boxes.clear();
        // Answers for the boxes of one import, queued afresh because the boxes were just cleared.
        boxes.answers({Answer::Ok, Answer::Yes});
        f->button("Button5")->click();
        return boxes.lastText();
    };
    // A mark beyond 10 anywhere: nothing is written.
    writeImportBook(path, {{cnpOf("ALBU ANA"), "", "", "", "", "", "", "", "", "8,50", "", "8,75"},
                           {cnpOf("BALAN ION"), "", "", "", "", "", "", "", "", "10,5"}});
    QString summary = run();
    // Row 3 is the second student, as data starts in row 2 of the sheet; the tenth value, column
    // J, is the written mark.
    EXPECT_TRUE(summary.contains("Rândul 3, coloana J")) << summary.toStdString();
    // The valid 8,50 of the first row must not be stored either.
    EXPECT_EQ(valueOf("alsp", "ALBU ANA", "nota proba3"), "");

    // " 8,50 " has blanks to be trimmed. Column J goes to "nota proba3" and the twelfth value,
    // column L, to "media"; 8,75 is also the mean of the stored 9 and the new 8,50.
    writeImportBook(path, {{cnpOf("ALBU ANA"), "", "", "", "", "", "", "", "", " 8,50 ", "", "8,75"},
                           {cnpOf("DOBRE EMA"), "", "", "", "", "", "", "", "", "9", "", "9"},
                           {cnpOf("FARCAS GELU"), "", "", "", "", "", "", "", "", "6"},  // the language attestation's
                           {"1234567890123", "", "", "", "", "", "", "", "", "6"}});
    summary = run();
    // ALBU ANA and DOBRE EMA, from both member classes; the other two rows are reported with their
    // sheet row and number.
    EXPECT_TRUE(summary.contains("Înregistrări actualizate: 2")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 4: " + cnpOf("FARCAS GELU"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 5: 1234567890123")) << summary.toStdString();
    struct Value {
        const char *student, *field, *value;
    } values[] = {{"ALBU ANA", "nota proba3", "8,5"}, {"ALBU ANA", "media", "8,75"},
                  {"ALBU ANA", "nota proba0", "9"},   // never imported
                  {"DOBRE EMA", "nota proba3", "9"},  {"CRISAN DAN", "nota proba3", "7"}};
    for (const Value& v : values) EXPECT_EQ(valueOf("alsp", v.student, v.field), v.value) << v.student << " " << v.field;
    // The row of the other attestation must not be written, even though the student exists.
    EXPECT_EQ(valueOf("acl", "FARCAS GELU", "nota proba3"), "");
    // The form shows what was imported.
    goTo(*d, "ALBU ANA");
    // The control, not the table, is read here: the form has to reload what the import stored.
    EXPECT_EQ(f->control<QLineEdit>("DBEdit8")->text(), "8,75");

    doar_citire = true;
    boxes.clear();
    f->button("Button5")->click();
    // Reset at once, because the flag is global and the next test expects full rights.
    doar_citire = false;
    // The exact list is compared, so the refusal must come alone, before any question.
    EXPECT_EQ(boxes.texts(), QStringList{"Nu aveţi dreptul să utilizaţi această opţiune!"});
}

}  // namespace vel::test
