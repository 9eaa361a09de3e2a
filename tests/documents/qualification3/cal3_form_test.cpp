// The level-3 qualification certificate form ("c3") on the entry-form base,
// driven as a secretary would: opened from its button on the family's
// students, one Edit/Post over its six records, the schools by code, the
// average computed again, the ">" buttons over the list, the print offsets
// and sizes with their initial values, the save prompt, and the export
// workbook read back.

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "datamodel/globals.h"
#include "documents/entry_fixture.h"
#include "documents/qualification3/F_cal3.h"
#include "export_place.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/menus.h"
#include "platform/workbook/workbook.h"

namespace vel::test {

using qualification::Tcal3;
using ui::Answer;
using ui::NavButton;

// Drives the certificate form through a fixture that fills a small database with three classes
// before a test begins. A test prepares rows with setField or addRow, opens the form, works its
// controls by name, and then reads the stored tables back with valueOf, numberOf or a separately
// opened table. Values go in between the navigator's Edit and Post or Cancel, because the entry
// tabs are disabled outside an edit. Tests that close the form call settle() before they look at
// the main window again or open the form a second time.
class Cal3Form : public EntryForms {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since addClass and addRow need the database it provides.
        // Two classes carry the "Cal3" family and one does not, so the tests can tell the family
        // from the rest of the school.
        EntryForms::SetUp();
        a = addClass("X P", "Sort8", "3", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "Cal3");
        addClass("XI P", "Sort8", "3", {"DOBRE EMA"}, "Cal3");
        addClass("XII T", "Sort8", "4", {"ENE FLORIN"}, "cal4");  // level 4
        addRow(d->diverse, "probe", {{"nume proba", "PROBĂ SCRISĂ"}});
        addRow(d->diverse, "ses", {{"luna", "IUNIE"}});
    }
    Tcal3* openCal3() { return open<Tcal3>("c3"); }
    // A number of a student's "Cal3" row.
    double number(const QString& student, const char* field) { return numberOf("Cal3", student, field); }
    // True only when all three menus are enabled, so an EXPECT_FALSE on it passes as soon as one
    // of them is disabled.
    bool menusEnabled() const
    {
        return ui::isMenuEnabled(w->Utilitare1) && ui::isMenuEnabled(w->Vizualizare1) &&
               ui::isMenuEnabled(w->Imprimare1);
    }
    // Key of class "X P", the one with three students; used to find its row in "clase" by "cod".
    qint64 a = 0;
};

// Checks what opening the form sets up and what closing it gives back: the record sets, the state
// of the tabs, the lists, the field names in the form's spec, and the link and filter that have to
// be restored.
TEST_F(Cal3Form, OpensFromItsButtonOnTheFamilyWithItsTabsInOrder)
{
    Tcal3* f = openCal3();
    ASSERT_TRUE(f);
    EXPECT_EQ(cod_document, "c3");
    EXPECT_EQ(nivel_document, "SP");
    EXPECT_EQ(f->windowTitle(), "Certificat de calificare nivel 3");
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    // The record set holds the current class only, three students, while the status bar counts the
    // family: 3 + 1 = 4, without the level 4 class.
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 4 elevi");
    const QStringList tabs{"Generale",    "Examen",  "Diplomă", "Poziţie text", "Font faţă", "Font verso",
                           "Competenţe", "Adev. 1", "Adev. 2", "Supliment",    "Borderou",  "Listare"};
    // An assertion, not an expectation, because the loop below indexes the tabs by this count.
    ASSERT_EQ(f->pages()->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(f->pages()->tabText(i), tabs[i]);
    EXPECT_FALSE(f->pages()->isTabVisible(f->pages()->pageIndex("Competenţe")));
    // mid(0, 9) takes "Generale" to "Adev. 2", the hidden "Competenţe" among them; with "Borderou"
    // that makes ten tabs closed outside an edit. The two left over are checked next.
    for (const QString& t : tabs.mid(0, 9) + QStringList{"Borderou"})
        EXPECT_FALSE(f->pages()->isPageEnabled(t)) << t.toStdString();
    for (const char* t : {"Supliment", "Listare"}) EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t;
    // The lists read once: the two fixed tests before those of "probe", the months of "ses".
    auto* test1 = f->control<QComboBox>("DBComboBox8");
    ASSERT_TRUE(test1);
    EXPECT_EQ(test1->itemText(0), "PROBĂ PRACTICĂ");
    EXPECT_EQ(test1->itemText(1), "PROBĂ ORALĂ");
    EXPECT_EQ(test1->itemText(2), "PROBĂ SCRISĂ");
    EXPECT_GE(f->control<QComboBox>("DBComboBox12")->findText("IUNIE"), 0);
    EXPECT_GE(f->control<QComboBox>("sesiune_borderou")->findText("IUNIE"), 0);
    EXPECT_EQ(f->control<QComboBox>("ComboBox3")->itemText(0), scoala_noastra);
    // The trades list is the lookup's while the form is open.
    EXPECT_EQ(d->t_meserii2.masterSource(), nullptr);
    // Without its master the list shows trades independently of the current student, but it still
    // has to be open to be read. The link to ds_elevi is expected back after the close.
    EXPECT_TRUE(d->t_meserii2.active());
    // Every control and up-down names a field of its record; 49 sizes on the font tabs.
    int sizes = 0;
    // Walks the form's own description instead of a copied list, so a misspelt field name fails
    // here by name. findField yields null for a name the record lacks, where the test can report
    // it and go on.
    for (const forms::TabSpec& t : f->spec().tabs) {
        for (const forms::FieldSpec& s : t.fields) EXPECT_TRUE(f->dataSet(s.source).findField(s.field)) << s.field.toStdString();
        for (const forms::UpDownSpec& u : t.upDowns) {
            EXPECT_TRUE(f->dataSet(u.source).findField(u.field)) << u.field.toStdString();
            // Up-downs on the other tabs, such as the print offsets, are checked for their field
            // but not counted.
            if (t.caption.startsWith("Font")) ++sizes;
        }
    }
    EXPECT_EQ(sizes, 49);
    EXPECT_FALSE(f->upDown("UpDown23")->isVisibleTo(f->pages()->page("Font faţă")));  // "cal3 filf": loaded, never shown
    EXPECT_TRUE(f->upDown("UpDown22")->isVisibleTo(f->pages()->page("Font faţă")));
    f->close();
    settle();
    EXPECT_TRUE(home());
    EXPECT_EQ(d->t_meserii2.masterSource(), &d->ds_elevi);
    EXPECT_FALSE(d->t_elevi.filtered());
}

// Changes fields of several tables within a single edit, posts once, and then reads the tables to
// see that one Post stored them all.
TEST_F(Cal3Form, OneEditOverTheSixRecordsLeavesTheCertificateToolbarEnabled)
{
    Tcal3* f = openCal3();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    EXPECT_FALSE(menusEnabled());
    // The toolbar stays usable while the menus are blocked.
    EXPECT_TRUE(w->ToolBar3->isEnabled());  // a preview while tuning the offsets
    for (const char* t : {"Generale", "Examen", "Diplomă", "Poziţie text", "Font faţă", "Font verso", "Borderou"})
        EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t;
    struct Edit {
        const char *control, *text, *table, *field;
    };
    // Five of these go to the "Cal3" row and one to the student's own row in "elevi", so the loop
    // after Post covers both tables.
    const Edit edits[] = {
        {"puncte1", "85", "Cal3", "puncte1"},           {"DBEdit3", "3", "Cal3", "durata"},
        {"DBEdit12", "B", "Cal3", "serie diploma"},      {"DBEdit13", "0042", "Cal3", "nr diploma"},
        {"DBEdit11", "77", "Cal3", "nr inreg"},          {"DBEdit381", "2026", "elevi", "an abs"},
    };
    for (const Edit& e : edits) type(f, e.control, e.text);
    auto* domain = f->control<QComboBox>("domeniu");
    domain->setCurrentIndex(domain->findText("TEHNIC"));
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. The form
    // has to be told by hand, or the choice would stay in the list alone.
    emit domain->activated(domain->currentIndex());
    // The position is fixed first so the result does not depend on the stored offset. One step is
    // half a millimetre: 0 goes to 1, stored as 0.5.
    f->upDown("UpDown1")->setPosition(0);
    f->upDown("UpDown1")->click(ui::UpDown::Button::Up);  // "cal3 f top" 0,5 mm
    f->upDown("UpDown24")->setPosition(8);
    f->upDown("UpDown24")->click(ui::UpDown::Button::Up);  // the supplement's "dim aptitudini"
    f->editNavigator()->click(NavButton::Post);
    EXPECT_TRUE(menusEnabled());
    for (const Edit& e : edits) EXPECT_EQ(valueOf(e.table, "BALAN ION", e.field), QString(e.text)) << e.field;
    EXPECT_EQ(number("BALAN ION", "nota proba1"), 0.0);  // an empty first mark set to 0
    EXPECT_EQ(number("BALAN ION", "media"), 0.0);
    EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName("cal3 f top").asFloat(), 0.5);
    // Opened apart from the form's own data sets, so the value read is the one stored for the
    // class and not one held in the form's record.
    data::Table cls("c", &d->datele2000);
    cls.setTableName("clase");
    cls.open();
    ASSERT_TRUE(cls.locate("cod", a));
    EXPECT_EQ(cls.fieldByName("domeniu").asString(), "TEHNIC");
    data::Table sup("s", &d->datele2000);
    sup.setTableName("cal3_supliment");
    sup.open();
    EXPECT_EQ(sup.recordCount(), 1);  // the supplement row made for him
    EXPECT_EQ(sup.fieldByName("dim aptitudini").asInteger(), 9);
    for (const char* t : {"Generale", "Examen", "Font faţă", "Borderou"}) EXPECT_FALSE(f->pages()->isPageEnabled(t)) << t;
}

// Runs the same edit twice, answering the save prompt with Yes and then with No. The order
// matters: the offset kept by the first run is what the second must leave untouched.
TEST_F(Cal3Form, ClosingDuringAnEditSavesOrDropsAllSix)
{
    for (const auto& [answer, student] : {std::pair<Answer, QString>{Answer::Yes, "ALBU ANA"},
                                          std::pair<Answer, QString>{Answer::No, "CRISAN DAN"}}) {
        Tcal3* f = openCal3();
        ASSERT_TRUE(f);
        goTo(*d, student);
        f->editNavigator()->click(NavButton::Edit);
        type(f, "DBEdit12", "Z");
        type(f, "DBEdit381", "2031");
        // With Yes the position goes from 0 to -1, giving -0.5 mm. With No it goes from 5 to 4,
        // which would be 2.0 mm, so a wrongly kept value shows up as different from -0.5.
        f->upDown("UpDown3")->setPosition(answer == Answer::Yes ? 0 : 5);
        f->upDown("UpDown3")->click(ui::UpDown::Button::Down);  // "cal3 v top" -0,5 mm
        // The answer is queued before close(), since the prompt comes up while the form is
        // closing.
        boxes.answers({answer});
        f->close();
        settle();
        EXPECT_TRUE(boxes.texts().contains("Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?"));
        const bool kept = answer == Answer::Yes;
        EXPECT_EQ(valueOf("Cal3", student, "serie diploma"), kept ? "Z" : "");
        EXPECT_EQ(valueOf("elevi", student, "an abs"), kept ? "2031" : "");
        d->t_diverse.refresh();
        // The first run kept its -0,5 mm; the second one's 2,0 mm was dropped.
        EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName("cal3 v top").asFloat(), -0.5);
        // A record left in edit state would carry the dropped changes into the next use of the
        // table.
        EXPECT_FALSE(d->t_diverse.editing());
        EXPECT_TRUE(home());
    }
}

// The lists hold our school at index 0, then the added ones: ALFA at 1 and the two BETA at 2 and
// 3. Two schools share a name, so only the code can tell which is meant.
TEST_F(Cal3Form, TheSchoolListsFollowTheRowByCode)
{
    const qint64 s1 = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL ALFA"}});
    const qint64 s2 = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL BETA"}});
    const qint64 s3 = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL BETA"}});  // another school, one name
    setField("Cal3", "BALAN ION", "cod scoala absolvita", s3);
    setField("Cal3", "BALAN ION", "cod scoala examen", 999);  // a school gone
    setField("Cal3", "BALAN ION", "cod scoala elib", s1);
    Tcal3* f = openCal3();
    ASSERT_TRUE(f);
    // Clears the messages gathered while opening, so the one about the missing school 999 must
    // come from moving to this student.
    boxes.clear();
    goTo(*d, "BALAN ION");
    settle();
    EXPECT_EQ(f->control<QComboBox>("ComboBox1")->currentIndex(), 3);  // the second LICEUL BETA
    EXPECT_EQ(f->control<QComboBox>("ComboBox3")->currentText(), "LICEUL ALFA");
    EXPECT_TRUE(boxes.texts().contains("Scoala examen nu este selectata")) << boxes.texts().join("|").toStdString();
    goTo(*d, "ALBU ANA");  // every code 0: our school
    for (const char* c : {"ComboBox1", "ComboBox2", "ComboBox3"})
        EXPECT_EQ(f->control<QComboBox>(c)->currentIndex(), 0) << c;
    // Edit, choose a school, Cancel: the row's code and its list come back.
    f->editNavigator()->click(NavButton::Edit);
    auto* graduated = f->control<QComboBox>("ComboBox1");
    graduated->setCurrentIndex(1);
    emit graduated->activated(1);
    EXPECT_EQ(d->t_cal3.fieldByName("cod scoala absolvita").asInteger(), s1);
    // Index 3 and then index 2 show the same text but must write different codes, s3 and s2. A
    // lookup by name would give one code for both.
    graduated->setCurrentIndex(3);
    emit graduated->activated(3);
    EXPECT_EQ(d->t_cal3.fieldByName("cod scoala absolvita").asInteger(), s3);
    graduated->setCurrentIndex(2);
    emit graduated->activated(2);
    EXPECT_EQ(d->t_cal3.fieldByName("cod scoala absolvita").asInteger(), s2);
    f->editNavigator()->click(NavButton::Cancel);
    // Cancel must undo the code in the record and also move the list back; otherwise the screen
    // would show a school the row does not have.
    EXPECT_EQ(d->t_cal3.fieldByName("cod scoala absolvita").asInteger(), 0);
    EXPECT_EQ(graduated->currentIndex(), 0);
    f->close();
    settle();
}

// One press on the middle student's row has to name the test and recompute the average for the
// whole class, the student before him included, without touching the other class.
TEST_F(Cal3Form, TheTestNamesButtonComputesEachAverageAgain)
{
    // The form is not open yet, so the table with the switches may still be closed. All three are
    // turned on here, which leaves the student's ticks to decide which tests count.
    if (!d->t_diversebis.active()) d->t_diversebis.open();
    d->t_diversebis.edit();
    for (const char* s : {"cal3 nota1", "cal3 nota2", "cal3 nota3"}) d->t_diversebis.fieldByName(s).setAsBoolean(true);
    d->t_diversebis.post();
    // In hundredths: 829 + 929 = 1758, halved 879, so 8.79. With test 2 unticked 950 stands alone,
    // so 9.50. 435 + 435 = 870, halved 435, so 4.35. The third test must stay out: dividing 1758
    // by 3 would give 5.86.
    const std::tuple<const char*, double, double, bool> marks[] = {
        {"ALBU ANA", 8.29, 9.29, true},   // 8,79 exactly; a cent low when each binary product is cut
        {"BALAN ION", 9.5, 7.0, false},   // test 2 not ticked: 9,50
        {"CRISAN DAN", 4.35, 4.35, true}, // 4,35
    };
    for (const auto& [name, m1, m2, t2] : marks) {
        setField("Cal3", name, "nota proba1", m1);
        setField("Cal3", name, "nota proba2", m2);
        setField("Cal3", name, "proba2", t2);
    }
    Tcal3* f = openCal3();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    f->control<ui::DBComboBox>("DBComboBox3")->pick(0);  // "PROBĂ PRACTICĂ"
    f->button("Button12")->click();  // the ">" buttons stand on the tabs an edit opens
    f->editNavigator()->click(NavButton::Post);
    for (const auto& [student, expected] :
         {std::pair<const char*, double>{"ALBU ANA", 8.79}, {"BALAN ION", 9.5}, {"CRISAN DAN", 4.35}}) {
        EXPECT_EQ(valueOf("Cal3", student, "nume proba1"), "PROBĂ PRACTICĂ") << student;
        // The average is compared as a floating number, so a tiny tolerance is allowed, far below
        // the one cent a wrong cut would cost.
        EXPECT_NEAR(number(student, "media"), expected, 1e-9) << student;
    }
    EXPECT_EQ(valueOf("Cal3", "DOBRE EMA", "nume proba1"), "");  // another class
    f->close();
    settle();
}

// Covers two ways of filling a column down the class: diploma numbers counted on from the current
// row, and registration numbers copied from the student's own "unic".
TEST_F(Cal3Form, NumbersContinueAndEachStudentGetsHisOwnUnic)
{
    setField("Cal3", "ALBU ANA", "nr diploma", "0099");
    Tcal3* f = openCal3();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button63")->click();
    EXPECT_EQ(valueOf("Cal3", "ALBU ANA", "nr diploma"), "0099");
    // The count goes on from "0099" across the change of digits and keeps the four-character
    // width: "0100", then "0101".
    EXPECT_EQ(valueOf("Cal3", "BALAN ION", "nr diploma"), "0100");
    EXPECT_EQ(valueOf("Cal3", "CRISAN DAN", "nr diploma"), "0101");
    f->button("Button14")->click();
    f->editNavigator()->click(NavButton::Post);
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"})
        EXPECT_EQ(valueOf("Cal3", s, "nr inreg"), valueOf("elevi", s, "unic")) << s;
    // A number too long for "nr inreg" is refused, naming the student.
    f->close();
    settle();
    // Sixteen characters, set while the form is closed so that it reads the long value on opening.
    setField("elevi", "BALAN ION", "unic", "1234567890123456");
    f = openCal3();
    ASSERT_TRUE(f);
    boxes.clear();
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button14")->click();
    f->editNavigator()->click(NavButton::Cancel);
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_TRUE(boxes.texts().last().contains("BALAN ION (1234567890123456)")) << boxes.texts().last().toStdString();
    EXPECT_EQ(valueOf("Cal3", "ALBU ANA", "nr inreg"), valueOf("elevi", "ALBU ANA", "unic"));  // as before
    f->close();
    settle();
}

// Of the two buttons pressed, the number must differ by student, coming from his "unic", while the
// date is the current student's copied to the others. The cursor has to end on the student it
// started from.
TEST_F(Cal3Form, TheAttestationTabsWithTheirOptionsAndTheirNumbersFromEachUnic)
{
    setField("elevi", "ALBU ANA", "unic", "U1");
    setField("elevi", "BALAN ION", "unic", "U2");
    setField("Cal3", "ALBU ANA", "data adev2", "02.07.2024");
    Tcal3* f = openCal3();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    for (const char* box : {"DBCheckBox_opt1", "DBCheckBox_opt2"}) {
        ASSERT_NE(f->control(box), nullptr) << box;
        EXPECT_EQ(f->control(box)->toolTip(),
                  "S-a eliberat prezenta fiindu-i necesara pentru recunoasterea probelor promovate.");
    }
    EXPECT_EQ(f->button("Button25")->toolTip(), "Copiaza nr. unic pentru intreaga clasa");
    ASSERT_NE(f->control("DBRadioGroup2"), nullptr);
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button16")->click();
    f->button("Button17")->click();
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("Cal3", "ALBU ANA", "nr adev2"), "U1");
    EXPECT_EQ(valueOf("Cal3", "BALAN ION", "nr adev2"), "U2");
    EXPECT_EQ(valueOf("Cal3", "BALAN ION", "data adev2"), "02.07.2024");
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    f->close();
    settle();
}

TEST_F(Cal3Form, InitialValuesOfEachFontTabAndTheOffsetsAtOnce)
{
    Tcal3* f = openCal3();
    ASSERT_TRUE(f);
    f->editNavigator()->click(NavButton::Edit);
    const QVariant nameBefore = d->t_diverse.fieldByName("cla3 nume d").value();
    f->button("Button2")->click();  // "Valori iniţiale" of the front
    // The new size is held as pending by the up-down and reaches the record at Post, so the stored
    // value is compared before and after the press.
    EXPECT_EQ(f->pendingUpDown("UpDown22"), "12");
    EXPECT_EQ(d->t_diverse.fieldByName("cla3 nume d").value(), nameBefore);  // waits for Post
    f->editNavigator()->click(NavButton::Post);
    d->t_diverse.refresh();
    d->t_diversebis.refresh();
    // The sizes are split between two tables, so the field is sought in the first and otherwise
    // read from the second. The casts give both branches the same base type, as the conditional
    // needs for binding one reference.
    auto size = [&](const char* field) {
        data::DataSet& s = d->t_diverse.findField(field) ? static_cast<data::DataSet&>(d->t_diverse)
                                                          : static_cast<data::DataSet&>(d->t_diversebis);
        return s.fieldByName(field).asInteger();
    };
    for (const qualification::FontSize& s : qualification::cal3FrontSizes()) EXPECT_EQ(size(s.field), s.initial) << s.field;
    EXPECT_EQ(size("cla3 nume d"), 12);
    EXPECT_EQ(size("cla3 nume s"), 10);
    EXPECT_EQ(size("cal3 filf"), 11);
    // Read after the front's reset was posted, so it is the value the cancelled reset of the back
    // must leave in place.
    const qint64 backBefore = size("cal3 c s");
    // The back's button resets the back only; Cancel leaves the stored sizes.
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button64")->click();
    EXPECT_EQ(f->upDown("UpDown13")->position(), 11);
    f->editNavigator()->click(NavButton::Cancel);
    d->t_diverse.refresh();
    EXPECT_EQ(size("cal3 c s"), backBefore);
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button64")->click();
    f->editNavigator()->click(NavButton::Post);
    d->t_diverse.refresh();
    d->t_diversebis.refresh();
    for (const qualification::FontSize& s : qualification::cal3BackSizes()) EXPECT_EQ(size(s.field), s.initial) << s.field;
    // A stored 1,5 mm puts its arrows at 3; the body's name goes to 14 points, no further.
    f->editNavigator()->click(NavButton::Edit);
    d->t_diverse.fieldByName("cal3 f top").setAsFloat(1.5);
    f->editNavigator()->click(NavButton::Post);
    // Called directly to set the arrows from the stored offsets again, without reopening the form:
    // 1.5 mm in half-millimetre steps is 3.
    f->initializare_margini_tiparire();
    EXPECT_EQ(f->upDown("UpDown1")->position(), 3);
    EXPECT_EQ(f->upDown("UpDown22")->maximum(), 14);
    EXPECT_EQ(f->upDown("UpDown19")->maximum(), 12);
    f->close();
    settle();
}

// Exports from the form and reads the workbook back, checking who is listed, in what order, and
// which table the average comes from.
TEST_F(Cal3Form, TheExportListsTheFamilysStudentsWithARowBySeriesAndNumber)
{
    setField("Cal3", "ALBU ANA", "nr diploma", "0003");
    setField("Cal3", "BALAN ION", "nr diploma", "0001");
    setField("Cal3", "DOBRE EMA", "nr diploma", "0002");
    setField("Cal3", "DOBRE EMA", "media", 9.25);
    {
        // CRISAN DAN has no row: not listed.
        data::Table t("t", &d->datele2000);
        t.setTableName("Cal3");
        t.open();
        data::Table e("e", &d->datele2000);
        e.setTableName("elevi");
        e.open();
        ASSERT_TRUE(e.locate("nume elev", "CRISAN DAN"));
        // The certificate row is found through the student's key, since "Cal3" refers to him by
        // "cod elev". The student himself stays in "elevi", so only the missing row can keep him
        // off the list.
        ASSERT_TRUE(t.locate("cod elev", e.fieldByName("cod").value()));
        t.deleteRecord();
    }
    setField("elevi", "DOBRE EMA", "media", 5.0);  // the student's own "media" is not the certificate's
    Tcal3* f = openCal3();
    ASSERT_TRUE(f);
    QString written;
    // Runs the export inside the form's click and keeps the path of the file. The lambda holds
    // "written" by reference, so that variable has to outlive the click.
    f->exportWindowHook = [&](ui::ExcelExportGrid& g) { written = g.exportToExcel(); };
    TempDir out;
    ExportFolder place(out.path());
    f->button("Button3")->click();
    ASSERT_TRUE(QFileInfo(written).exists()) << written.toStdString();
    const workbook::Workbook wb = workbook::Workbook::load(written);
    const workbook::Sheet& s = wb.sheet(0);
    QStringList header;
    // Row 0 holds the headings. Columns are found by heading and not by position, so a reordered
    // grid does not break the checks.
    for (int c = 0; c < s.columnCount(); ++c) header << s.text(0, c);
    const int name = int(header.indexOf("Nume")), number = int(header.indexOf("Nr.")), media = int(header.indexOf("Media"));
    ASSERT_GE(name, 0);
    ASSERT_GE(media, 0);
    EXPECT_TRUE(header.contains("Calif. final"));
    EXPECT_FALSE(header.contains("Mama"));  // hidden at the start
    // One heading row and three students, from both classes of the family.
    ASSERT_EQ(s.rowCount(), 4);
    // By diploma number, 0001, 0002, 0003, which mixes the two classes; this test sets no series,
    // so the number decides.
    const QStringList order{"BALAN ION", "DOBRE EMA", "ALBU ANA"};
    for (int r = 0; r < order.size(); ++r) EXPECT_EQ(s.text(r + 1, name), order[r]) << r;
    EXPECT_EQ(s.text(1, number), "0001");
    EXPECT_TRUE(s.text(2, media).startsWith("9,25")) << s.text(2, media).toStdString();
    f->close();
    settle();
}

}  // namespace vel::test
