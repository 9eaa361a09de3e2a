// The baccalaureate form ("bac", "bac2") on the entry-form base, driven as a
// secretary would: open it on the family, pick the schools by code, type the
// written marks and watch the average, step the font sizes within their
// bounds, copy to the class, spread the language levels, filter by appeal,
// continue the diploma numbers and import the exam results from a workbook.

#include <iostream>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "datamodel/families.h"
#include "datamodel/globals.h"
#include "documents/baccalaureate/F_bac.h"
#include "documents/entry_fixture.h"
#include "platform/report/preview.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/workbook/xlsx_writer.h"

namespace vel::test {

using baccalaureate::Tbac;
using ui::Answer;
using ui::NavButton;

// Fixture with two classes of family "b", three students in XII A and two in XII B, so the tests
// can check the listed class against a family total of five. XI C carries "-" instead and stands
// for the outsider: its student must stay out of the lists and be left untouched by the import.
// Student names are the keys by which the tests find rows in the tables.
class BacForm : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        a = addClass("XII A", "Sort1", "b", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "bac");
        b = addClass("XII B", "Sort1", "b", {"DOBRE EMA", "ENE FLORIN"}, "bac");
        addClass("XI C", "Sort1", "-", {"FARCAS GELU"}, "bac");
    }
    // "bac2" puts a question on the way in, so its answer is queued before the opening starts. The
    // result is null when the form could not open, which is why callers test the pointer before
    // using it.
    Tbac* openBac(const char* code = "bac")
    {
        if (QString(code) == "bac2") boxes.answers({Answer::Ok});
        return open<Tbac>(code);
    }
    QString cnpOf(const QString& student) { return valueOf("elevi", student, "cnp"); }
    qint64 a = 0, b = 0;
};

TEST_F(BacForm, OpensOnTheFamilyWithItsTabsLockedAndItsListsFilled)
{
    addRow(d->diverse, "materii", {{"nume materie", "BIOLOGIE"}});
    addRow(d->diverse, "ses", {{"luna", "IUNIE-IULIE"}});
    Tbac* f = openBac();
    ASSERT_TRUE(f);
    EXPECT_EQ(cod_document, "bac");
    // XI C is left out, which leaves two classes. The student table shows only the current class,
    // three rows, while the total panel counts 3 + 2 over the family.
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(0), "Clasa  XII A: 3 elevi");
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 5 elevi");
    // These tabs stay closed until an edit begins, so other tests click Edit before they use a
    // control on them. The next three tabs are open from the start.
    for (const char* t : {"Generale", "Examen", "Diplomă", "Poziţie text", "Fonturi", "Adev. 1", "Adev. 2"})
        EXPECT_FALSE(f->pages()->isPageEnabled(t)) << t;
    for (const char* t : {"Adev. 3", "Borderou", "Legislaţie"}) EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t;
    EXPECT_EQ(f->control<QComboBox>("ComboBox1")->itemText(0), scoala_noastra);
    EXPECT_GE(f->control<QComboBox>("DBComboBox_proba5")->findText("BIOLOGIE"), 0);
    EXPECT_GE(f->control<QComboBox>("DBComboBox_sesiune")->findText("IUNIE-IULIE"), 0);
    // The list must reach at least the year after the current one. The expected value comes from
    // the system date, so the test does not age.
    EXPECT_GE(f->control<QComboBox>("ComboBox_an")->findText(QString::number(QDate::currentDate().year() + 1)), 0);
    EXPECT_TRUE(f->button("Button43"));  // the display toggle, beside the session's Button10
    EXPECT_EQ(f->appealChoice(), 0);
    f->close();
    settle();
    EXPECT_TRUE(home());
    // The tables belong to the shared data module and outlive the form, so a filter left behind
    // here would hide students from whatever opens next.
    EXPECT_FALSE(d->t_elevi.filtered());
}

// Field names are plain strings in the form's spec, so a misspelt one would show up only at run
// time. Walking the whole spec catches it for both form codes.
TEST_F(BacForm, EveryControlAndUpDownNamesAFieldOfItsTable)
{
    for (const char* code : {"bac", "bac2"}) {
        Tbac* f = openBac(code);
        ASSERT_TRUE(f) << code;
        for (const forms::TabSpec& t : f->spec().tabs) {
            // A Plain control is bound to no field and is skipped. Every other control, and each
            // up-down, must find its field in the table its source names.
            for (const forms::FieldSpec& s : t.fields)
                if (s.kind != forms::FieldKind::Plain) {
                    EXPECT_TRUE(f->dataSet(s.source).findField(s.field)) << s.field.toStdString();
                }
            for (const forms::UpDownSpec& u : t.upDowns)
                EXPECT_TRUE(f->dataSet(u.source).findField(u.field)) << u.field.toStdString();
        }
        f->close();
        settle();
    }
}

TEST_F(BacForm, ATableThatCannotBeOpenedEndsTheOpening)
{
    // The table is dropped before the opening, so the form fails on the way in. The checks then
    // ask for a full retreat: null returned, the table named in the message, the main window back
    // home, and the student table neither open nor filtered.
    d->datele2000.dropTable("Ccd");
    EXPECT_FALSE(openBac());
    EXPECT_TRUE(boxes.lastText().contains("Nu se poate deschide tabela \"Ccd\"")) << boxes.lastText().toStdString();
    EXPECT_TRUE(home());
    EXPECT_FALSE(d->t_elevi.active());
    EXPECT_FALSE(d->t_elevi.filtered());
}

// The tick "bac fr" in table bac is the source, and "sort13" in elevi is the mark the list is
// built from. Opening "bac2" brings the second in line with the first, writing "f" for a tick and
// "-" where a tick was taken away.
TEST_F(BacForm, TheFrenchListFollowsTheTickBothWaysAndAViewerChangesNothing)
{
    setField("bac", "BALAN ION", "bac fr", true);
    Tbac* f = openBac("bac2");
    ASSERT_TRUE(f);
    EXPECT_EQ(d->t_elevi.recordCount(), 1);
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "sort13"), "f");
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 1 elevi");
    f->close();
    settle();

    // The ticks are swapped while the form is closed, so both directions are waiting at the next
    // opening: one mark to remove and one to add.
    setField("bac", "BALAN ION", "bac fr", false);
    setField("bac", "DOBRE EMA", "bac fr", true);
    // A global flag that makes the session read-only. The opening must then leave "sort13" alone,
    // even though it no longer matches the ticks.
    doar_citire = true;
    f = openBac("bac2");
    ASSERT_TRUE(f);
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "sort13"), "f");  // a viewer sees the list as it stands
    EXPECT_NE(valueOf("elevi", "DOBRE EMA", "sort13"), "f");
    f->close();
    settle();

    // With writing allowed again, the same opening does the update that the viewer's opening left
    // undone.
    doar_citire = false;
    f = openBac("bac2");
    ASSERT_TRUE(f);
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "sort13"), "-");
    EXPECT_EQ(valueOf("elevi", "DOBRE EMA", "sort13"), "f");
    EXPECT_EQ(d->t_clase.recordCount(), 1);  // XII A has no French member any more
    EXPECT_EQ(d->t_clase.fieldByName("clasa").asString(), "XII B");
}

// The combo boxes show school names, while the row stores the school's code. The test goes both
// ways: from a choice to the stored code, and from the stored code back to the choice when the row
// changes.
TEST_F(BacForm, TheSchoolListsStoreTheSchoolsCodeAndFollowTheRow)
{
    const qint64 near = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL VECIN"}});
    addRow(d->diverse, "scoli", {{"nume scoala", "COLEGIUL ALT"}});  // before it in name order
    setField("bac", "CRISAN DAN", "cod scoala examen", 999);  // a deleted school
    Tbac* f = openBac();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    auto* absolved = f->control<QComboBox>("ComboBox1");
    const int i = absolved->findText("LICEUL VECIN");
    // Our own school holds place 0 and the others follow by name: COLEGIUL ALT at 1, LICEUL VECIN
    // at 2, although LICEUL VECIN was added first. A place in the list is therefore not a code.
    ASSERT_EQ(i, 2);
    absolved->setCurrentIndex(i);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to run the form's handler.
    emit absolved->activated(i);
    EXPECT_EQ(d->t_bac.fieldByName("cod scoala absolvita").asInteger(), near);
    f->button("Button8")->click();  // to the class
    f->editNavigator()->click(NavButton::Post);
    // The copy reaches all three students of the class, the current one included, and stops at the
    // class border: DOBRE EMA of XII B keeps an empty code.
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"})
        EXPECT_EQ(valueOf("bac", s, "cod scoala absolvita"), QString::number(near)) << s;
    EXPECT_EQ(valueOf("bac", "DOBRE EMA", "cod scoala absolvita"), "");

    goTo(*d, "ALBU ANA");
    EXPECT_EQ(absolved->currentIndex(), 2);
    EXPECT_EQ(f->control<QComboBox>("ComboBox2")->currentIndex(), 0);  // code 0: our school
    // Cleared just before the move, so that the message found afterwards can only come from
    // reaching CRISAN DAN, whose code 999 matches no school.
    boxes.clear();
    goTo(*d, "CRISAN DAN");
    EXPECT_TRUE(boxes.texts().contains("Scoala de examen nu este selectata")) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(f->control<QComboBox>("ComboBox2")->currentIndex(), 0);  // kept as it was
}

TEST_F(BacForm, TheAverageFollowsTheMarksAndTheMotherTongue)
{
    Tbac* f = openBac();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    struct Box {
        const char* name;
        const char* text;
    };
    // Types as a user does: select, delete, type, then leave the field. Delete is needed for the
    // empty text, where keyClicks would send nothing and the old mark would remain. The ASSERT
    // ends only this lambda, not the test.
    auto type = [&](const char* name, const char* text) {
        auto* e = f->control<QLineEdit>(name);
        ASSERT_TRUE(e) << name;
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        leave(e);
    };
    type("DBEdit_rom", "9,50");
    type("DBEdit_proba4", "8");
    type("DBEdit_proba5", "6");
    EXPECT_DOUBLE_EQ(d->t_bac.fieldByName("media bac").asFloat(), 7.83) << boxes.texts().join("|").toStdString();
    // The emptied mark still counts in the divisor: (950 + 800 + 0) / 3 = 583,33, cut to 5,83.
    type("DBEdit_proba5", "");  // an empty mark is 0
    EXPECT_DOUBLE_EQ(d->t_bac.fieldByName("nota proba5").asFloat(), 0);
    EXPECT_DOUBLE_EQ(d->t_bac.fieldByName("media bac").asFloat(), 5.83);

    auto* mother = f->control<QCheckBox>("DBCheckBox1");
    // Ticking the box fills in a default language and opens the mark field, which must be enabled
    // before anything can be typed in it.
    mother->click();
    EXPECT_EQ(d->t_bac.fieldByName("limba materna").asString(), "MAGHIARĂ");
    EXPECT_TRUE(f->control<QWidget>("DBEdit_materna")->isEnabled());
    type("DBEdit_materna", "10");
    // The fifth test is still 0 here, so the sum is 950 + 800 + 0 + 1000. The half is cut, not
    // rounded: 687, not 688.
    EXPECT_DOUBLE_EQ(d->t_bac.fieldByName("media bac").asFloat(), 6.87);  // 2750 / 4 = 687,5
    // Given a value only so that the untick below has something to clear.
    d->t_bac.fieldByName("nota materna oral").setAsString("FB");
    // Unticking wipes everything tied to the mother tongue: the language, the oral result and the
    // written mark. The average goes back to three marks, 5,83 as before.
    mother->click();
    EXPECT_EQ(d->t_bac.fieldByName("limba materna").asString(), "");
    EXPECT_EQ(d->t_bac.fieldByName("nota materna oral").asString(), "");
    EXPECT_DOUBLE_EQ(d->t_bac.fieldByName("nota materna scris").asFloat(), 0);
    EXPECT_FALSE(f->control<QWidget>("DBEdit_materna")->isEnabled());
    EXPECT_TRUE(forms::isGreyed(f->control<QWidget>("DBEdit_materna")));
    EXPECT_DOUBLE_EQ(d->t_bac.fieldByName("media bac").asFloat(), 5.83);
    f->editNavigator()->click(NavButton::Post);
    // Read back from the stored row after Post, as text with a decimal comma, whereas the checks
    // above looked at the row still being edited.
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "media bac"), "5,83");
}

TEST_F(BacForm, FontSizesKeepToTheirBoundsAndStartFromTheirDefaults)
{
    Tbac* f = openBac();
    ASSERT_TRUE(f);
    int sizes = 0;
    for (const forms::TabSpec& t : f->spec().tabs)
        if (t.caption == "Fonturi") sizes = int(t.upDowns.size());
    // Pins the number of font sizes on the tab, so that one dropped from or added to the spec is
    // noticed.
    EXPECT_EQ(sizes, 41);
    f->editNavigator()->click(NavButton::Edit);
    // The defaults are written into the open edit, so Edit has to come first.
    f->button("Button2")->click();  // "Valori iniţiale"
    struct Case {
        const char *upDown, *field;
        bool bis;
        int initial, max;
    };
    // Upper bounds differ from field to field, while the lower bound is 4 for all of these. The
    // bis flag tells which of the two settings tables holds the field.
    const Case cases[] = {
        {"UpDown21", "bac nume s", false, 10, 14}, {"UpDown30", "B sc abs s", false, 9, 12},
        {"UpDown42", "bacf_loc0_s", true, 9, 12},  {"UpDown35", "nume bac f", false, 12, 16},
        {"UpDown7", "B sc ex d", false, 11, 15},   {"UpDown8", "b ses d", false, 11, 12},
        {"UpDown23", "b sc s", false, 11, 14},     {"UpDown26", "bac limba digi s", false, 11, 12},
        {"UpDown11", "b sc d", false, 9, 12},      {"UpDown28", "bac limba digi d", false, 9, 12},
    };
    for (const Case& c : cases) {
        data::DataSet& ds = c.bis ? static_cast<data::DataSet&>(d->t_diversebis) : d->t_diverse;
        ui::UpDown* u = f->upDown(c.upDown);
        ASSERT_TRUE(u) << c.upDown;
        EXPECT_EQ(ds.fieldByName(c.field).asFloat(), c.initial) << c.field;
        EXPECT_EQ(u->position(), c.initial) << c.upDown;
        // Ten clicks overshoot every bound listed, the widest gap being 4 (10 to 14, for one).
        // Twenty clicks down from the highest bound, 16, likewise run past 4. Position and field
        // must both stop at the bound.
        for (int i = 0; i < 10; ++i) u->click(ui::UpDown::Button::Up);
        EXPECT_EQ(u->position(), c.max) << c.upDown;
        EXPECT_EQ(ds.fieldByName(c.field).asFloat(), c.max) << c.field;
        for (int i = 0; i < 20; ++i) u->click(ui::UpDown::Button::Down);
        EXPECT_EQ(u->position(), 4) << c.upDown;
    }
    // A stored 14,6 puts the up-down at 14; one click writes 15.
    d->t_diverse.fieldByName("nume bac f").setAsFloat(14.6);
    // Post stores the 14,6, so the Cancel two lines below falls back to it and not to an earlier
    // size. The position drops the fraction, and the next click counts on from 14, giving 15 and
    // not 15,6.
    f->editNavigator()->click(NavButton::Post);
    f->editNavigator()->click(NavButton::Edit);
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_EQ(f->upDown("UpDown35")->position(), 14);
    f->editNavigator()->click(NavButton::Edit);
    f->upDown("UpDown35")->click(ui::UpDown::Button::Up);
    EXPECT_EQ(d->t_diverse.fieldByName("nume bac f").asString(), "15");
    // The offsets in half millimetres.
    f->upDown("UpDown4")->setPosition(0);
    // Starting from a known 0, one click moves the position to 1, and the field receives half of
    // that, 0,5.
    f->upDown("UpDown4")->click(ui::UpDown::Button::Up);
    EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName("Bac v top").asFloat(), 0.5);
    f->editNavigator()->click(NavButton::Cancel);
}

TEST_F(BacForm, CopyButtonsWriteTheCurrentValueOrEachStudentsOwn)
{
    // ALBU ANA gets marks of her own, so that a copy made from BALAN ION's row shows whether her
    // average is worked out from her marks or taken over from his.
    setField("bac", "ALBU ANA", "nota rom scris", 9.0);
    setField("bac", "ALBU ANA", "nota proba4", 8.0);
    setField("bac", "ALBU ANA", "nota proba5", 7.0);
    setField("bac", "ALBU ANA", "nota materna scris", 10.0);
    setField("Ccl3", "ALBU ANA", "nivel", "B1");
    setField("Ccl3", "BALAN ION", "nivel", "C1");  // CRISAN DAN has no Ccl3 row
    Tbac* f = openBac();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    // The written tests with the mother tongue: every average over four marks.
    f->control<QCheckBox>("DBCheckBox1")->click();
    d->t_bac.fieldByName("nume proba4").setAsString("ISTORIE");
    // The copy carries over the subject name and the mother-tongue tick, but not the marks. ALBU
    // ANA's average becomes (900 + 800 + 700 + 1000) / 4 = 850, so 8,5; over three marks it would
    // have been 8.
    f->button("Button13")->click();
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "nume proba4"), "ISTORIE");
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "materna"), "True");
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "media bac"), "8,5");
    EXPECT_EQ(valueOf("bac", "DOBRE EMA", "nume proba4"), "");
    EXPECT_FALSE(f->button("Button3")->isEnabled());  // the edit was taken up again

    // Own values: each student's "unic".
    f->button("Button17")->click();
    // Here the current row is not the source: each student's number comes from his own "unic" in
    // elevi.
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"})
        EXPECT_EQ(valueOf("bac", s, "nr inreg"), valueOf("elevi", s, "unic")) << s;
    // The general level to the five particular ones, each student his own.
    f->button("Button47")->click();
    EXPECT_EQ(valueOf("Ccl3", "ALBU ANA", "niv1"), "B1");
    EXPECT_EQ(valueOf("Ccl3", "BALAN ION", "niv5"), "C1");
    // valueOf answers "<no row>" when the row is missing, so the two checks together prove that
    // the row exists and that its level is empty.
    EXPECT_EQ(valueOf("Ccl3", "CRISAN DAN", "niv3"), "");  // a row made for him
    EXPECT_NE(valueOf("Ccl3", "CRISAN DAN", "niv3"), "<no row>");
    f->editNavigator()->click(NavButton::Post);

    // Averages stored with an older rounding are computed again.
    setField("bac", "ALBU ANA", "media bac", 8.49);
    // setField changed the stored row behind the open table, so the form has to read it again
    // before the button is tried.
    d->t_bac.refresh();
    f->editNavigator()->click(NavButton::Edit);  // the button stands on a tab open only in an edit
    f->button("Button48")->click();
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "media bac"), "8,5");
    // The recalculation passes over other students, and the current one must be the same
    // afterwards.
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "BALAN ION");
}

TEST_F(BacForm, TheAppealFilterAndTheCountsAgree)
{
    setField("elevi", "ALBU ANA", "contestatie_BAC", true);
    setField("elevi", "DOBRE EMA", "contestatie_BAC", true);
    // ENE FLORIN's box was never ticked or cleared: no value counts as no appeal.
    for (const char* s : {"BALAN ION", "CRISAN DAN"}) setField("elevi", s, "contestatie_BAC", false);
    Tbac* f = openBac();
    ASSERT_TRUE(f);
    struct Case {
        int item, listed, total;
    };
    // Each case gives the list item, the students listed in XII A and the family total. Item 1
    // keeps the appellants: ALBU ANA, plus DOBRE EMA in the total. Item 2 keeps the rest: BALAN
    // ION and CRISAN DAN, plus ENE FLORIN. Item 0 shows everyone.
    const Case cases[] = {{1, 1, 2}, {2, 2, 3}, {0, 3, 5}};
    for (const Case& c : cases) {
        f->ComboBox4Click(c.item);
        EXPECT_EQ(d->t_elevi.recordCount(), c.listed) << c.item;
        EXPECT_EQ(w->StatusBar2->panelText(1), QString("Total: %1 elevi").arg(c.total)) << c.item;
    }
    // A copy with "FĂRĂ contestaţie" leaves the appellants alone.
    f->ComboBox4Click(2);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    d->t_bac.fieldByName("serie diploma").setAsString("Z");
    f->button("Button16")->click();
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("bac", "CRISAN DAN", "serie diploma"), "Z");
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "serie diploma"), "");
    f->close();
    settle();

    // The stored option opens the list without the appellants, and says so.
    d->t_diversebis.edit();
    d->t_diversebis.fieldByName("contestatie_BAC").setAsBoolean(true);
    d->t_diversebis.post();
    f = openBac();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->appealChoice(), 2);
    EXPECT_EQ(d->t_elevi.recordCount(), 2);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 3 elevi");
}

TEST_F(BacForm, TheDiplomaNumberContinuesOnlyFromANumberThatStillFits)
{
    Tbac* f = openBac();
    ASSERT_TRUE(f);
    struct Case {
        const char* start;
        const char* second;  // BALAN ION after it
        const char* third;   // CRISAN DAN
        bool refused;
    };
    // The order of the cases matters: the refused ones expect 0100 and 0101, the numbers left by
    // the first. Leading zeros keep their width, 0099 going on to 0100, while 99 simply grows to
    // 100. With 9999998 the second number would still fit, but the third would not, so neither is
    // written.
    const Case cases[] = {
        {"0099", "0100", "0101", false},
        {"12A", "0100", "0101", true},      // not a number: nothing changes
        {"9999998", "0100", "0101", true},  // 10000000 would not fit 7 characters
        {"99", "100", "101", false},
    };
    for (const Case& c : cases) {
        goTo(*d, "ALBU ANA");
        f->editNavigator()->click(NavButton::Edit);
        d->t_bac.fieldByName("nr diploma").setAsString(c.start);
        boxes.clear();
        f->button("Button52")->click();
        f->editNavigator()->click(NavButton::Post);
        EXPECT_EQ(boxes.count() > 0, c.refused) << c.start << " " << boxes.lastText().toStdString();
        // A refusal concerns only the numbers that follow; the typed start is saved with the row
        // either way.
        EXPECT_EQ(valueOf("bac", "ALBU ANA", "nr diploma"), c.start);
        EXPECT_EQ(valueOf("bac", "BALAN ION", "nr diploma"), c.second) << c.start;
        EXPECT_EQ(valueOf("bac", "CRISAN DAN", "nr diploma"), c.third) << c.start;
        EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    }
}

TEST_F(BacForm, TheImportWritesTheFiveTablesAndNamesWhatItCouldNotMatch)
{
    // A language stored beforehand, to show that the import replaces an existing value and does
    // not only fill empty ones.
    setField("Ccl2", "ALBU ANA", "materna", "GERMANĂ");
    const QString path = dir.file("rezultate.xlsx");
    // Row 0 is the heading and data starts at row 1. Empty texts leave the cell unwritten, so an
    // empty list gives a blank row, which is where the import stops reading.
    auto writeBook = [&](const QList<QStringList>& rows) {
        workbook::WorkbookWriter wb;
        workbook::SheetWriter& s = wb.addSheet("Rezultate");
        s.setText(0, 0, "CNP");
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty()) s.setText(r + 1, c, rows[r][c]);
        wb.save(path);
    };
    // A row has 24 cells, columns A to X, with the CNP in A. The numbers in the pairs count from
    // 0, so 1 is B, 10 is K and 22 is W.
    auto row = [](const QString& cnp, QList<QPair<int, QString>> cells) {
        QStringList r(24);
        r[0] = cnp;
        for (auto& c : cells) r[c.first] = c.second;
        return r;
    };
    const QString ana = cnpOf("ALBU ANA"), ion = cnpOf("BALAN ION"), other = cnpOf("FARCAS GELU");
    Tbac* f = openBac();
    ASSERT_TRUE(f);

    // A bad mark: nothing is written.
    writeBook({row(ana, {{1, "9,50"}}), row(ion, {{1, "11"}})});
    {
        ui::DialogScript dialogs;
        dialogs.choose(path);
        // Two questions come up during the import, and their answers are queued in the order they
        // are asked.
        boxes.answers({Answer::Ok, Answer::Yes});
        f->button("Button3")->click();
        EXPECT_TRUE(boxes.lastText().contains("coloana B")) << boxes.lastText().toStdString();
        EXPECT_EQ(valueOf("bac", "ALBU ANA", "nota rom scris"), "");
    }

    // One sheet brings together a full row, a row with gaps and blanks, a student of another
    // family, an unknown CNP, and a student placed after the blank row, who must not be read.
    writeBook({row(ana, {{1, "9.50"}, {2, "MAGHIARĂ"}, {3, "8,25"}, {4, "ISTORIE"}, {5, "8"}, {6, "BIOLOGIE"},
                         {7, "7"}, {8, "8,18"}, {9, "ECDL"}, {10, "AVANSAT"}, {12, "C1"}, {13, "MEDIU"},
                         {16, "B2"}, {17, "B1"}, {22, "MEDIU"}, {23, "80"}}),
               row(ion, {{1, "6"}, {2, "x"}, {3, "9"}, {10, "  "}}),
               row(other, {{1, "7"}}),            // of another family: not listed
               row("1234567890123", {{1, "7"}}),  // nobody
               QStringList{}, row(cnpOf("CRISAN DAN"), {{1, "5"}})});  // after the end
    ui::DialogScript dialogs;
    dialogs.choose(path);
    boxes.clear();
    boxes.answers({Answer::Ok, Answer::Yes});
    f->button("Button3")->click();
    const QString summary = boxes.lastText();
    // Only ALBU ANA and BALAN ION count as updated. The two CNPs without a match are named in the
    // summary, so the secretary can look them up.
    EXPECT_TRUE(summary.contains("Elevi actualizaţi: 2")) << summary.toStdString();
    EXPECT_TRUE(summary.contains(other)) << summary.toStdString();
    EXPECT_TRUE(summary.contains("1234567890123")) << summary.toStdString();
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "nota rom scris"), "9,5");
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "materna"), "True");
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "limba materna"), "MAGHIARĂ");
    EXPECT_EQ(valueOf("Ccl2", "ALBU ANA", "materna"), "MAGHIARĂ");
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "nota materna scris"), "8,25");
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "media bac"), "8,18");  // as read, not computed
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "examen_digitale"), "ECDL");
    EXPECT_EQ(valueOf("Ccd", "ALBU ANA", "nivel echivalat"), "AVANSAT");  // K kept apart from W
    EXPECT_EQ(valueOf("Ccd", "ALBU ANA", "nivel4"), "MEDIU");
    EXPECT_EQ(valueOf("Ccd", "ALBU ANA", "puncte"), "80");
    EXPECT_EQ(valueOf("Ccl3", "ALBU ANA", "nivel3"), "C1");
    EXPECT_EQ(valueOf("Ccl1", "ALBU ANA", "nivel1"), "MEDIU");
    EXPECT_EQ(valueOf("Ccl3", "ALBU ANA", "nivel"), "B2");
    EXPECT_EQ(valueOf("Ccl3", "ALBU ANA", "niv1"), "B1");
    EXPECT_EQ(valueOf("bac", "BALAN ION", "materna"), "False");
    EXPECT_EQ(valueOf("bac", "BALAN ION", "nota materna scris"), "0");  // D not read
    EXPECT_EQ(valueOf("bac", "BALAN ION", "nota proba4"), "");             // an empty mark clears
    EXPECT_EQ(valueOf("Ccd", "BALAN ION", "nivel echivalat"), "");         // two blanks: kept
    EXPECT_NE(valueOf("Ccd", "BALAN ION", "nivel4"), "<no row>");          // the row was made
    EXPECT_EQ(valueOf("bac", "CRISAN DAN", "nota rom scris"), "");
    EXPECT_EQ(valueOf("bac", "FARCAS GELU", "nota rom scris"), "");
    // The import must leave the list shown by class again, with the three students of XII A.
    EXPECT_TRUE(afisare_pe_clase);
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
}

TEST_F(BacForm, TheAttestationsPreviewAndTheExportListsTheFamily)
{
    Tbac* f = openBac();
    ASSERT_TRUE(f);
    f->editNavigator()->click(NavButton::Edit);
    int pages = 0;
    // The hook receives each prepared report and adds up its pages. It refers to the local
    // counter, so it is replaced with an empty one before that counter goes out of scope.
    report::previewHook = [&](const report::PreparedReport& r) { pages += r.pageCount(); };
    for (const char* b : {"Button_adev1", "Button_adev2", "Button_adev3"}) {
        boxes.clear();
        f->button(b)->click();
        EXPECT_EQ(boxes.count(), 0) << b << boxes.lastText().toStdString();
    }
    report::previewHook = [](const report::PreparedReport&) {};
    EXPECT_EQ(pages, 3);
    f->editNavigator()->click(NavButton::Post);
    int columns = 0;
    f->exportWindowHook = [&](ui::ExcelExportGrid& g) { columns = int(g.spec().columns.size()); };
    f->button("Button12")->click();
    // Fixes the width of the export at 26 columns. The hook looks at the grid's spec as the button
    // hands it over.
    EXPECT_EQ(columns, 26);
}

TEST_F(BacForm, TheSentenceNumberShowsWithItsOption)
{
    Tbac* f = openBac();
    ASSERT_TRUE(f);
    // isVisible is true in Qt only when the parents are shown too, so the form must be on screen
    // with this tab in front. Otherwise the check for the hidden field would pass for the wrong
    // reason.
    f->show();
    f->pages()->setCurrentIndex(f->pages()->pageIndex("Adev. 3"));
    settle();
    auto* edit = f->control<QWidget>("DBEdit_sentinta");
    EXPECT_FALSE(edit->isVisible());
    // The option is a stored field, so the box is clicked within an edit. The Cancel at the end
    // drops the change.
    f->editNavigator()->click(NavButton::Edit);
    f->control<QCheckBox>("DBCheckBox20")->click();
    EXPECT_TRUE(edit->isVisible());
    f->control<QCheckBox>("DBCheckBox20")->click();
    EXPECT_FALSE(edit->isVisible());
    f->editNavigator()->click(NavButton::Cancel);
}

}  // namespace vel::test
