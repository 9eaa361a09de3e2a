// The German-language special baccalaureate form ("bac1") on the entry-form
// base, driven as a secretary would: opened from its button on the family's
// students, every tab edited through one Edit/Post, the font sizes from their
// own initial values, the schools by code, the appeal filter, the prints
// previewed and printed, and the attestations' delivery list written in the
// order of the numbers.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "export_place.h"
#include "datamodel/globals.h"
#include "documents/baccalaureate/F_bac1.h"
#include "platform/report/preview.h"
#include "documents/baccalaureate/bac_print.h"
#include "documents/entry_fixture.h"
#include "platform/report/preview.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbnavigator.h"
#include "platform/workbook/workbook.h"

namespace vel::test {

using baccalaureate::Tbac1;
using ui::Answer;
using ui::NavButton;

// Fixture for tests that drive the special form through its buttons, boxes and navigator and then
// read back the tables. SetUp fills three small classes, and openBac1 opens the form over them.
// Each test works through the tables, the recorded message boxes and the form. The student names
// and class sizes set here are the numbers the tests count on, so a student added here changes the
// expected totals.
class Bac1Form : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        // XII G and XII H share the pair "Sort5" and "s", which makes them the form's family: 3 +
        // 1 = 4 students. XII A differs in both values, so its student must not turn up in a
        // count, list or export of this form.
        a = addClass("XII G", "Sort5", "s", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "bac");
        addClass("XII H", "Sort5", "s", {"DOBRE EMA"}, "bac");
        addClass("XII A", "Sort1", "b", {"ENE FLORIN"}, "bac");  // the standard baccalaureate
    }
    Tbac1* openBac1()
    {
        // The answer is queued before the form is opened, because the notice appears while it
        // opens.
        boxes.answers({Answer::Ok});  // "Acest modul este numai pentru clasele speciale de limba germana."
        return open<Tbac1>("bac1");
    }
    qint64 a = 0;
};

TEST_F(Bac1Form, OpensFromItsButtonOnTheFamilyWithItsTabsLocked)
{
    addRow(d->diverse, "ses", {{"luna", "IUNIE-IULIE"}});
    Tbac1* f = openBac1();
    ASSERT_TRUE(f);
    EXPECT_TRUE(boxes.texts().contains("Acest modul este numai pentru clasele speciale de limba germana."));
    EXPECT_EQ(cod_document, "bac1");
    EXPECT_EQ(f->windowTitle(), "Bacalaureat SPECIAL GERMANA");
    // Two classes of the three are listed. The student list holds the 3 of XII G, while the status
    // bar counts the whole family, 3 + 1 = 4.
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 4 elevi");
    // These tabs hold fields to edit, so they stay locked until Edit. The three in the next loop
    // are open without it.
    for (const char* t : {"Generale", "Examen", "Diplomă", "Poziţie text", "Fonturi", "Adev."})
        EXPECT_FALSE(f->pages()->isPageEnabled(t)) << t;
    for (const char* t : {"Supliment", "Borderou", "Listare"}) EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t;
    // Our own school takes the first place in the list, so a school added by a test comes after
    // it, at index 1.
    EXPECT_EQ(f->control<QComboBox>("ComboBox2")->itemText(0), scoala_noastra);
    EXPECT_GE(f->control<QComboBox>("DBComboBox_sesiune")->findText("IUNIE-IULIE"), 0);
    EXPECT_GE(f->control<QComboBox>("sesiune_borderou")->findText("IUNIE-IULIE"), 0);
    EXPECT_EQ(f->findChild<QComboBox*>("ComboBox4")->itemText(2), "DOAR  elevii care NU au depus contestatie");
    // Every control and up-down names a field of its table.
    for (const forms::TabSpec& t : f->spec().tabs) {
        for (const forms::FieldSpec& s : t.fields) EXPECT_TRUE(f->dataSet(s.source).findField(s.field)) << s.field.toStdString();
        for (const forms::UpDownSpec& u : t.upDowns) EXPECT_TRUE(f->dataSet(u.source).findField(u.field)) << u.field.toStdString();
    }
    f->close();
    settle();
    EXPECT_TRUE(home());
    // The filter on the shared student table must be gone once the form closes, or the next user
    // of the table would see a part of the students.
    EXPECT_FALSE(d->t_elevi.filtered());
}

TEST_F(Bac1Form, EveryTabEditsItsFieldsInOneEdit)
{
    Tbac1* f = openBac1();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    for (const char* t : {"Generale", "Examen", "Diplomă", "Poziţie text", "Fonturi", "Adev."})
        EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t;
    EXPECT_FALSE(f->button("Button6")->isEnabled());  // "Import Excel" waits for the edit's end
    struct Edit {
        const char *control, *text, *table, *field, *stored;
    };
    // One row for each box typed into: the control, the typed text, then the table, field and text
    // expected after Post. Numbers are typed and read back with a decimal comma. Four tabs and
    // three tables are covered, so one Post must save them all.
    const Edit edits[] = {
        {"DBEdit_rom", "9,5", "bac", "nota rom oral nr", "9,5"},     // Generale / Examen
        {"DBEdit_germ", "8", "bac", "nota rom scris", "8"},
        {"DBEdit_p4", "75", "bac", "p4", "75"},
        {"DBEdit_n8", "7,25", "bac", "n8", "7,25"},
        {"DBEdit_media", "8,4", "bac", "media bac", "8,4"},
        {"DBEdit_serie", "G", "bac", "serie diploma", "G"},          // Diplomă
        {"DBEdit_an_abs", "2026", "elevi", "an abs", "2026"},
        {"DBEdit_adev1_nr", "12", "bac", "nr adev1", "12"},          // Adev.
        {"DBEdit_promotia", "2026", "bac", "promotia", "2026"},
        {"DBEdit_rom_real", "REAL", "elevi", "rom real", "REAL"},
        {"DBEdit_bacnr", "44", "diversebis", "bacnr_germ", "44"},    // Borderou
    };
    for (const Edit& e : edits) {
        auto* box = f->control<QLineEdit>(e.control);
        ASSERT_TRUE(box) << e.control;
        // The text goes in key by key, after the old content is selected and deleted, so the box
        // handles it as real typing; setText would skip the key handling.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, e.text);
        leave(box);
    }
    auto* level = f->control<QComboBox>("DBComboBox_nivel1");
    level->setCurrentIndex(level->findText("AVANSAT"));
    // Qt emits activated only when a user picks an item, not on setCurrentIndex, so the test sends
    // it by hand.
    emit level->activated(level->currentIndex());
    // The day box follows the check box: it is disabled and the date is not printed while the box
    // is clear, and both turn on with the click. The second reading of the print context comes
    // before Post, so it must already see the unposted value.
    EXPECT_FALSE(f->control("ComboBox_zi")->isEnabled());
    EXPECT_FALSE(documents::baccalaureate::bacPrintContext(*d).printIssueDate);
    f->control<QCheckBox>("DBCheckBox2")->click();  // the issue date prints
    EXPECT_TRUE(f->control("ComboBox_zi")->isEnabled());
    // The diploma front reads the box as the form shows it.
    EXPECT_TRUE(documents::baccalaureate::bacPrintContext(*d).printIssueDate);
    // Starting from 0 makes the result independent of what was stored: one click up must leave 0.5
    // in the field.
    f->upDown("UpDown1")->setPosition(0);
    f->upDown("UpDown1")->click(ui::UpDown::Button::Up);  // "Bac f top" 0,5 mm
    f->editNavigator()->click(NavButton::Post);
    EXPECT_TRUE(f->button("Button6")->isEnabled());
    for (const Edit& e : edits) {
        // "diversebis" holds settings and not a row per student, so its value is read from the
        // open table; the others are looked up by the student's name.
        const QString v = e.table == QString("diversebis") ? d->t_diversebis.fieldByName(e.field).asString()
                                                             : valueOf(e.table, "BALAN ION", e.field);
        EXPECT_EQ(v, QString(e.stored)) << e.field;
    }
    EXPECT_EQ(valueOf("Ccl1", "BALAN ION", "nivel1"), "AVANSAT");  // a row made for him
    EXPECT_EQ(valueOf("bac", "BALAN ION", "data"), "True");
    EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName("Bac f top").asFloat(), 0.5);
    for (const char* t : {"Generale", "Examen", "Adev."}) EXPECT_FALSE(f->pages()->isPageEnabled(t)) << t;
}

TEST_F(Bac1Form, ClosingDuringAnEditSavesOrDropsEveryTableAndLeavesTheClassMode)
{
    // The Yes round must come first. It stores 5 in the settings row that both rounds share, and
    // the No round then tries 9 and must still find 5. The two students differ, so the fields
    // expected empty after No were not filled by the Yes round.
    for (const auto& [answer, student] : {std::pair<Answer, QString>{Answer::Yes, "DOBRE EMA"},
                                          std::pair<Answer, QString>{Answer::No, "CRISAN DAN"}}) {
        Tbac1* f = openBac1();
        ASSERT_TRUE(f);
        // DOBRE EMA is in XII H and not in the class listed on opening, so the list has to be
        // widened before goTo can reach her.
        f->button("Button3")->click();  // "!": every student of the family by name
        EXPECT_EQ(d->t_elevi.recordCount(), 4);
        goTo(*d, student);
        f->editNavigator()->click(NavButton::Edit);
        // One field is changed in each of four tables, so a table left out of the saving or the
        // dropping shows up in the checks below.
        d->t_bac.fieldByName("nr comisie").setAsString("3");
        d->t_elevi.fieldByName("rom real").setAsString("UMAN");
        d->t_ccl1.fieldByName("nivel1").setAsString("MEDIU");
        d->t_diversebis.fieldByName("nr_acte_bac_germ").setAsInteger(answer == Answer::Yes ? 5 : 9);
        boxes.clear();
        // The answer has to be waiting before close, which asks the question. Clearing the boxes
        // first keeps older messages out of the check of the last text.
        boxes.answers({answer});
        f->close();
        settle();
        EXPECT_EQ(boxes.lastText(), "Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?");
        const bool saved = answer == Answer::Yes;
        EXPECT_EQ(valueOf("bac", student, "nr comisie"), saved ? "3" : "");
        EXPECT_EQ(valueOf("elevi", student, "rom real"), saved ? "UMAN" : "");
        // After No the student must have no row at all in this table, not merely an empty level.
        EXPECT_EQ(valueOf("Ccl1", student, "nivel1"), saved ? "MEDIU" : "<no row>");
        EXPECT_EQ(tableRows(d->diverse, "diversebis").first().value("nr_acte_bac_germ").toInt(), 5);  // kept from the first
        EXPECT_TRUE(home());
        // The "!" button listed the students across classes; closing must set the global back to
        // listing by class, which the next form opened relies on.
        EXPECT_TRUE(afisare_pe_clase);
    }
}

TEST_F(Bac1Form, FontSizesStartFromThisFormsOwnInitialValues)
{
    Tbac1* f = openBac1();
    ASSERT_TRUE(f);
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button2")->click();  // "Valori iniţiale"
    const std::pair<const char*, int> expected[] = {
        {"B sc abs s", 10}, {"B fil s", 10}, {"B pr s", 10}, {"B sp s", 10}, {"B sc ex s", 7}, {"B sc abs d", 12},
        {"B fil d", 12},    {"B pr d", 12},  {"B sp d", 12}, {"B sc ex d", 12}, {"nume bac f", 14},
    };
    // The values are read while the edit is still open: the button fills the fields and leaves
    // posting to the user.
    for (const auto& [field, size] : expected) EXPECT_EQ(d->t_diverse.fieldByName(field).asFloat(), size) << field;
    EXPECT_EQ(f->upDown("UpDown7")->position(), 14);
    // From 14 the five clicks end at 16, so the ones past the bound change nothing.
    for (int i = 0; i < 5; ++i) f->upDown("UpDown7")->click(ui::UpDown::Button::Up);
    EXPECT_EQ(d->t_diverse.fieldByName("nume bac f").asFloat(), 16);  // its bound
    // Cancel reloads the up-downs from the settings; a stored 11,7 stands at 11.
    f->editNavigator()->click(NavButton::Cancel);
    // The value is stored straight into the table, past the up-down, which has to pick it up on
    // Cancel. The position is cut and not rounded: 11.7 gives 11, where rounding would give 12.
    d->t_diverse.edit();
    d->t_diverse.fieldByName("nume bac f").setAsFloat(11.7);
    d->t_diverse.post();
    f->editNavigator()->click(NavButton::Edit);
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_EQ(f->upDown("UpDown7")->position(), 11);
}

TEST_F(Bac1Form, SchoolsByCodeTheAppealFilterAndTheCopies)
{
    // The school is added before the form opens so that the form's list includes it; its key is
    // the code expected in the students' rows.
    const qint64 near = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL VECIN"}});
    setField("bac", "CRISAN DAN", "cod scoala examen", 999);  // a deleted school
    // One student has appealed and two have not. DOBRE EMA is given no value at all, which the
    // filter must count as no appeal.
    setField("elevi", "ALBU ANA", "contestatie_BAC", true);
    for (const char* s : {"BALAN ION", "CRISAN DAN"}) setField("elevi", s, "contestatie_BAC", false);
    Tbac1* f = openBac1();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    auto* exam = f->control<QComboBox>("ComboBox2");
    // Index 0 is our own school, so index 1 is the one added above. What must reach the row is its
    // code, not its place in the list.
    exam->setCurrentIndex(1);
    emit exam->activated(1);
    EXPECT_EQ(d->t_bac.fieldByName("cod scoala examen").asInteger(), near);
    f->button("Button11")->click();  // to the class
    // Changed for BALAN ION alone; the next button copies it to his classmates, still within the
    // same edit.
    d->t_bac.fieldByName("promotia").setAsString("2026");
    f->button("Button32")->click();
    f->button("Button27")->click();  // each his own "unic"
    f->editNavigator()->click(NavButton::Post);
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) {
        EXPECT_EQ(valueOf("bac", s, "cod scoala examen"), QString::number(near)) << s;
        EXPECT_EQ(valueOf("bac", s, "promotia"), "2026") << s;
        EXPECT_EQ(valueOf("bac", s, "nr adev1"), valueOf("elevi", s, "unic")) << s;
    }
    // The copies go to the current student's class and not to the whole family.
    EXPECT_EQ(valueOf("bac", "DOBRE EMA", "promotia"), "");  // another class

    // A school no longer in the list is told, and the list stays as it was.
    setField("bac", "ALBU ANA", "cod scoala absolvita", 998);
    // setField changed the row behind the open table, so it is read again before moving to the
    // student. The boxes are cleared after that, so the notice found must come from the move to
    // her.
    d->t_bac.refresh();
    boxes.clear();
    goTo(*d, "ALBU ANA");
    EXPECT_TRUE(boxes.texts().contains("Scoala absolvita nu este selectata")) << boxes.texts().join("|").toStdString();

    struct Case {
        int item, listed, total;
    };
    // Each case gives the chosen item, the students listed from XII G and the family total. Item 1
    // keeps those who appealed: ALBU ANA, 1 and 1. Item 2 keeps the rest: two in the class and
    // DOBRE EMA beside them, 2 and 3. Item 0 comes last and brings everyone back, 3 and 4.
    for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 3}, Case{0, 3, 4}}) {
        f->ComboBox4Click(c.item);
        EXPECT_EQ(d->t_elevi.recordCount(), c.listed) << c.item;
        EXPECT_EQ(w->StatusBar2->panelText(1), QString("Total: %1 elevi").arg(c.total)) << c.item;
    }
}

// The pass attestation shows in the form's own preview; the two supplements
// keep their modal window.
TEST_F(Bac1Form, ThePassAttestationShowsInTheFormsPaneTheSupplementsInTheirWindow)
{
    Tbac1* f = openBac1();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->previewPane());
    int modal = 0;
    // This hook is global and the lambda refers to a local counter, so the old hook must be put
    // back before the test returns. That is why only EXPECT is used from here on: a failed ASSERT
    // would return early and leave the hook pointing at a dead variable.
    auto before = std::exchange(report::previewHook, [&](const report::PreparedReport& r) { modal += r.pageCount(); });
    f->button("Button23")->click();
    f->button("Button7")->click();
    // One page from each supplement, and none of it in the form's pane. The attestation then does
    // the opposite: the count stays at 2 and the pane gets its page.
    EXPECT_EQ(modal, 2);
    EXPECT_EQ(f->previewPane()->pageCount(), 0);
    f->button("Button5")->click();
    EXPECT_EQ(modal, 2);
    EXPECT_EQ(f->previewPane()->pageCount(), 1);
    EXPECT_EQ(f->pages()->activePageCaption(), "Listare");
    report::previewHook = before;
}

TEST_F(Bac1Form, ThePrintsPreviewPrintAndTheExportListsTheFamily)
{
    Tbac1* f = openBac1();
    ASSERT_TRUE(f);
    QStringList titles;
    f->previewHook = [&](const report::PreparedReport& r, const QString& title) {
        EXPECT_EQ(r.pageCount(), 1) << title.toStdString();
        titles << title;
    };
    int printed = 0;
    f->printHook = [&](const report::PreparedReport& r, const QString&) { printed += r.pageCount(); };
    boxes.clear();
    // Three of the four buttons preview and one prints, so three titles and one printed page are
    // expected, with no message box on the way.
    for (const char* b : {"Button23", "Button7", "Button5", "Button24"}) f->button(b)->click();
    EXPECT_EQ(boxes.count(), 0) << boxes.lastText().toStdString();
    EXPECT_EQ(titles, QStringList({"Supliment descriptiv", "Supliment adeverinţă", "Vizualizare"}));
    EXPECT_EQ(printed, 1);
    // The starting values cannot pass the checks below, so a hook that is not called, or a grid
    // without a data set, makes the test fail.
    int rows = -1, columns = 0;
    f->exportWindowHook = [&](ui::ExcelExportGrid& g) {
        columns = int(g.spec().columns.size());
        rows = g.source() && g.source()->dataSet() ? g.source()->dataSet()->recordCount() : -1;
    };
    f->button("Button12")->click();
    EXPECT_EQ(columns, 36);
    EXPECT_EQ(rows, 4);  // every student of the family with a row, of every class
}

TEST_F(Bac1Form, TheDeliveryListIsInTheOrderOfTheNumbersAndAKeptWorkbookStaysAsItWas)
{
    ExportFolder place(dir.path());
    // The numbers are chosen so that the two orders differ: as text they would run 10, 100, 9, as
    // numbers 9, 10, 100. ENE FLORIN has the lowest, 1, and would head the list if his class were
    // let in.
    const std::pair<const char*, const char*> numbers[] = {
        {"ALBU ANA", "10"}, {"BALAN ION", "9"}, {"CRISAN DAN", "100"}, {"DOBRE EMA", ""}, {"ENE FLORIN", "1"}};
    for (const auto& [s, nr] : numbers) setField("bac", s, "nr adev1", nr);
    setField("bac", "ALBU ANA", "an examen", "2026");
    setField("bac", "BALAN ION", "media bac", 9.5);
    Tbac1* f = openBac1();
    ASSERT_TRUE(f);
    // ALBU ANA is the one given an exam year, and she is made current before the list is written;
    // the heading in A7 is expected to end with that year.
    goTo(*d, "ALBU ANA");
    const QString path = f->Button10Click();
    ASSERT_FALSE(path.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(path, QDir(dir.path()).absoluteFilePath("excel.xlsx"));
    EXPECT_EQ(place.opened, QStringList{path});
    const workbook::Sheet s = workbook::Workbook::load(path).sheet(0);
    EXPECT_TRUE(s.text("A7").endsWith("NAŢIONAL DE BACALAUREAT 2026")) << s.text("A7").toStdString();
    // By number where it is one: 9, 10, 100; an empty one after; the standard list's student not at all.
    const char* expected[] = {"9/", "10/", "100/", "/"};
    // The four students fill rows 11 to 14. The slash is written even without a number, so the
    // empty one shows as a bare "/". An empty E15 proves that no fifth student follows.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.text(QString("E%1").arg(11 + i)), QString(expected[i])) << i;
    EXPECT_EQ(s.text("E15"), "");
    // Row 11 belongs to BALAN ION, who has the lowest number, 9, so the average stored for him
    // must stand there.
    EXPECT_EQ(s.text("G11"), "9,5");  // the number 9,5, shown with two decimals
    EXPECT_EQ(s.text("B17"), "DIRECTOR,");

    // The list the user kept (open in the spreadsheet program, say) stays:
    // the next goes beside it, the usual cursor back.
    const QByteArray kept = [&] {
        QFile k(path);
        return k.open(QIODevice::ReadOnly) ? k.readAll() : QByteArray();
    }();
    boxes.clear();
    EXPECT_EQ(f->Button10Click(), QDir(dir.path()).absoluteFilePath("excel (2).xlsx"));
    EXPECT_EQ(boxes.count(), 0) << boxes.lastText().toStdString();
    // Qt keeps override cursors on a stack; null means that each one set during the export was
    // also taken off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), kept);
}

}  // namespace vel::test
