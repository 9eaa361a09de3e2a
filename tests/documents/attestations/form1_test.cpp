// The professional-competence attestation form on the entry-form base, driven
// as a secretary would: "AP" and the second attestation's menu item open it
// on their members (the second on "form1", and "form" is back after the
// close), Edit/Post/Cancel and the close prompt, the averages, the ">"
// buttons and the numbering in both display modes, the workbook import of
// the exam results, and the grid export.

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "datamodel/globals.h"
#include "documents/attestations/F_form1.h"
#include "formbase/document_import.h"
#include "documents/entry_fixture.h"
#include "documents/import_book.h"
#include "export_place.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/workbook/workbook.h"

namespace vel::test {

using attestations::Tform1;
using ui::Answer;
using ui::NavButton;

// Gives every test four classes of students. The two "at" classes hold 3 and 2 students in "form",
// so counts of 3 (one class) and 5 (both) recur below. The "a1" class has 2 students in "form1",
// and the last class has one whose row is in "bac". The last two are there to show that work on
// the first attestation leaves other students alone, so adding a student here changes expected
// counts and summaries.
class Form1 : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        a = addClass("XII A", "Sort2", "at", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "form");
        b = addClass("XII B", "Sort2", "at", {"DOBRE EMA", "ENE FLORIN"}, "form");
        addClass("XII C", "Sort3", "a1", {"FARCAS GELU", "GHEORGHE ION"}, "form1");
        addClass("XII D", "Sort5", "s", {"HAGI ILIE"}, "bac");
    }
    // Goes through the toolbar button, unlike openSecond, which opens by document code. A missing
    // button gives a null pointer instead of a crash, which is why each caller asserts the result
    // before using it.
    Tform1* openAp()
    {
        QToolButton* button = w->ToolBar1->buttonWidget("b_ap1");
        if (!button) return nullptr;
        button->click();
        settle();
        return child<Tform1>();
    }
    // The second attestation uses the same form class as the first. What sets them apart is the
    // document code and the table behind d->t_form.
    Tform1* openSecond() { return open<Tform1>("a1"); }
    // The students are added by name alone, so a test that needs a CNP for the workbook has to
    // read it back from "elevi".
    QString cnpOf(const QString& name) { return valueOf("elevi", name, "cnp"); }
    qint64 a = 0, b = 0;
};

TEST_F(Form1, APOpensTheFormOnItsMembersWithItsTabs)
{
    Tform1* f = openAp();
    ASSERT_TRUE(f);
    EXPECT_EQ(cod_document, "at");
    EXPECT_EQ(f->caption(), "Competente profesionale liceu");
    EXPECT_EQ(d->t_form.tableName(), "form");
    // The form starts on one class: both "at" classes are listed, but the student list holds just
    // the first one's 3. The status bar counts the whole family, 3 + 2 = 5.
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 5 elevi");
    const QStringList tabs = {"Generale", "Examen", "Diplomă", "Poziţie text", "Fonturi", "Competenţe", "Borderou",
                              "Listare"};
    // The position in the list doubles as the expected page index, so reordering the tabs fails
    // here too. Before Edit, indexes 0 to 4 must be disabled and 5 to 7 enabled; after Edit all
    // eight are open.
    for (int i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(f->pages()->pageIndex(tabs[i]), i) << tabs[i].toStdString();
        // The data tabs wait for Edit; the competences and the delivery list are viewed at any time.
        EXPECT_EQ(f->pages()->isPageEnabled(tabs[i]), i >= 5) << tabs[i].toStdString();
    }
    f->editNavigator()->click(NavButton::Edit);
    for (const QString& t : tabs) EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t.toStdString();
    f->editNavigator()->click(NavButton::Cancel);
    // The test lists: the fixed first names, then the tests of "probe".
    auto* first = f->control<QComboBox>("DBComboBox3");
    ASSERT_TRUE(first);
    // The comparison stops at the colon, so whatever follows the fixed name in the item does not
    // matter to the test.
    EXPECT_TRUE(first->itemText(0).startsWith("PROBĂ PRACTICĂ:"));
    EXPECT_TRUE(f->control<QComboBox>("DBComboBox2")->itemText(0).startsWith("PROIECT:"));
}

TEST_F(Form1, TheSecondAttestationWorksOnForm1AndFormIsBackAfterTheClose)
{
    Tform1* f = openSecond();
    ASSERT_TRUE(f);
    EXPECT_EQ(cod_document, "a1");
    // The two attestations share the tables of d. Opening the second points t_form and t_i_form1
    // at "form1", and code that reads d->t_form by field name then works on the other table
    // without knowing it.
    EXPECT_EQ(d->t_form.tableName(), "form1");
    EXPECT_EQ(d->t_i_form1.tableName(), "form1");
    EXPECT_EQ(d->t_elevi.recordCount(), 2);
    goTo(*d, "FARCAS GELU");
    f->editNavigator()->click(NavButton::Edit);
    // The field is set through d->t_form, exactly as for the first attestation, but the value is
    // looked up in "form1". This shows that the switch governs writes as well as the reported
    // table name.
    d->t_form.fieldByName("nr inreg").setAsString("77");
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("form1", "FARCAS GELU", "nr inreg"), "77");
    f->close();
    settle();
    // The names are checked before anything is reopened, so it is the close that has to restore
    // them. If it did not, the next user of t_form would read and write the second attestation's
    // rows.
    EXPECT_EQ(d->t_form.tableName(), "form");
    EXPECT_EQ(d->t_i_form1.tableName(), "form");
    // The first attestation opens on its own rows again.
    Tform1* g = openAp();
    ASSERT_TRUE(g);
    EXPECT_EQ(d->t_form.tableName(), "form");
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
}

TEST_F(Form1, TheAverageIsTheMeanOfTheTwoMarksCutToHundredths)
{
    // The mean is cut, not rounded: 9.37 and 9.38 give 9.375 and then 9.37, and 10 with 9.99 gives
    // 9.995 and then 9.99. Pairs of equal marks guard against losing a hundredth, since a decimal
    // such as 8.29 has no exact binary form and a plain cut could turn it into 8.28. A zero counts
    // as a mark, so 9.50 and 0 give 4.75.
    struct Case {
        double m1, m2, average;
    } cases[] = {
        {8.29, 8.29, 8.29}, {9.37, 9.38, 9.37}, {10, 9.99, 9.99}, {9.35, 8.45, 8.90},
        {9.95, 9.95, 9.95}, {9.50, 0, 4.75},    {0, 0, 0},        {10, 10, 10},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(attestations::attestationAverage(c.m1, c.m2), c.average) << c.m1 << " " << c.m2;

    // Typed into the form: an emptied second mark is 0; a mark beyond 10 is refused.
    Tform1* f = openAp();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    auto* m1 = f->control<QLineEdit>("Edit1");
    auto* m2 = f->control<QLineEdit>("Edit2");
    ASSERT_TRUE(m1 && m2);
    // The rows run in order on the same record, and the last one is what Post stores. Both decimal
    // signs are accepted, even mixed within a row: "9.37" and "9,38" give 9.37.
    struct Typed {
        const char *first, *second;
        double stored2, average;
    } typed[] = {{"9,50", "8", 8, 8.75}, {"9,50", "", 0, 4.75}, {"9,50", "11", 0, 4.75}, {"9.37", "9,38", 9.38, 9.37}};
    for (const Typed& t : typed) {
        // QLineEdit::setText does not emit textEdited as typing does, so the test reports each
        // change to the form itself, by the control's name. The first mark goes in before the
        // second, and the average is read once both are there.
        m1->setText(t.first);
        f->controlChanged("Edit1");
        m2->setText(t.second);
        f->controlChanged("Edit2");
        EXPECT_DOUBLE_EQ(d->t_form.fieldByName("nota proba2").asFloat(), t.stored2) << t.second;
        EXPECT_DOUBLE_EQ(d->t_form.fieldByName("media").asFloat(), t.average) << t.first << " " << t.second;
    }
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("form", "BALAN ION", "media"), "9,37");

    // "Recalculează mediile": every student of the class from his own marks.
    setField("form", "ALBU ANA", "nota proba1", 8.29);
    setField("form", "ALBU ANA", "nota proba2", 8.29);
    // An average of 1 cannot come from marks of 8.29 and 8.29, so finding "8,29" afterwards proves
    // that it was computed anew.
    setField("form", "ALBU ANA", "media", 1);
    // The marks above were stored behind the open form. The refresh comes before Edit so that the
    // recalculation starts from them and not from values loaded earlier.
    d->t_form.refresh();
    f->editNavigator()->click(NavButton::Edit);  // the button's tab waits for Edit
    f->button("Button67")->click();
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("form", "ALBU ANA", "media"), "8,29");
    // A student with no marks gets an average of 0, not an empty field.
    EXPECT_EQ(valueOf("form", "CRISAN DAN", "media"), "0");
}

TEST_F(Form1, PostCancelAndTheClosePromptKeepTheTablesTogether)
{
    Tform1* f = openAp();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    // One Edit click covers three tables: the student's row in "form" and the settings in
    // t_diverse and t_diversebis. Cancel must take back a change in each of them, or the student
    // and the settings would drift apart.
    f->editNavigator()->click(NavButton::Edit);
    d->t_form.fieldByName("nr inreg").setAsString("12");
    d->t_diverse.fieldByName("atnr").setAsString("5");
    d->t_diversebis.fieldByName("sesiune_ap1").setAsString("IUNIE");
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_EQ(valueOf("form", "ALBU ANA", "nr inreg"), "");
    EXPECT_EQ(d->t_diverse.fieldByName("atnr").asString(), "");
    EXPECT_EQ(d->t_diversebis.fieldByName("sesiune_ap1").asString(), "");
    f->editNavigator()->click(NavButton::Edit);
    d->t_form.fieldByName("nr inreg").setAsString("13");
    d->t_diverse.fieldByName("atnr").setAsString("6");
    // The answer is queued before the close because the prompt comes up while the form is closing.
    // Yes must save both the student's row and the settings.
    boxes.answers({Answer::Yes});
    f->close();
    settle();
    EXPECT_TRUE(boxes.texts().contains("Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?"));
    EXPECT_EQ(valueOf("form", "ALBU ANA", "nr inreg"), "13");
    // The refresh makes the next check read the stored value and not one still held by the open
    // dataset.
    d->t_diverse.refresh();
    EXPECT_EQ(d->t_diverse.fieldByName("atnr").asString(), "6");
    EXPECT_TRUE(home());
}

TEST_F(Form1, CopiesAndTheNumberingInBothDisplayModes)
{
    const qint64 other = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL VECIN"}});
    setField("form", "ALBU ANA", "nota proba1", 9);
    setField("form", "ALBU ANA", "nota proba2", 8);
    setField("form", "BALAN ION", "nota proba1", 6);
    setField("form", "BALAN ION", "nota proba2", 7);
    Tform1* f = openAp();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    auto* exam = f->control<QComboBox>("ComboBox2");
    const int place = exam->findData(other);
    // findData returns -1 for a school that is not in the list, and this stops the test there. It
    // also rules out the first entry, so the choice below is a real change.
    ASSERT_GT(place, 0);
    exam->setCurrentIndex(place);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to make the form take the new school.
    emit exam->activated(place);
    f->button("Button9")->click();
    d->t_form.fieldByName("nume proba1").setAsString("PROBA A");
    d->t_form.fieldByName("nota proba3").setAsFloat(7);
    d->t_form.fieldByName("media cal").setAsString("ADMIS");
    f->button("Button12")->click();
    d->t_form.fieldByName("nr diploma").setAsString("0099");
    f->button("Button52")->click();
    f->editNavigator()->click(NavButton::Post);
    // The values come from ALBU ANA's record, but the whole class must have them. Numbering adds
    // one per student in list order and keeps the width of the start: "0099", "0100", "0101". The
    // averages are not copied: each comes from the student's own first two marks, (9 + 8) / 2 =
    // 8,5 and (6 + 7) / 2 = 6,5, and the third mark of 7 plays no part.
    struct Row {
        const char *student, *number, *average;
    } rows[] = {{"ALBU ANA", "0099", "8,5"}, {"BALAN ION", "0100", "6,5"}, {"CRISAN DAN", "0101", "0"}};
    for (const Row& r : rows) {
        EXPECT_EQ(valueOf("form", r.student, "cod scoala examen"), QString::number(other)) << r.student;
        EXPECT_EQ(valueOf("form", r.student, "nume proba1"), "PROBA A") << r.student;
        EXPECT_EQ(valueOf("form", r.student, "nota proba3"), "7") << r.student;
        EXPECT_EQ(valueOf("form", r.student, "media cal"), "ADMIS") << r.student;
        EXPECT_EQ(valueOf("form", r.student, "nr diploma"), r.number) << r.student;
        EXPECT_EQ(valueOf("form", r.student, "media"), r.average) << r.student;
    }
    EXPECT_EQ(valueOf("form", "DOBRE EMA", "nume proba1"), "");  // another class

    // Alphabetical: the list is every member of the family.
    f->button("Button18")->click();
    // With the display by class switched off, the list spans both classes, 3 + 2 = 5 students, and
    // the copy and numbering buttons below reach that far too.
    EXPECT_FALSE(afisare_pe_clase);
    EXPECT_EQ(d->t_elevi.recordCount(), 5);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    d->t_form.fieldByName("serie diploma").setAsString("AT");
    boxes.answers({Answer::Yes});  // the whole family
    f->button("Button13")->click();
    d->t_form.fieldByName("nr diploma").setAsString("7");
    f->button("Button52")->click();
    f->editNavigator()->click(NavButton::Post);
    // Copying and numbering differ in reach. The series set on BALAN ION goes to all five
    // students, also to ALBU ANA before him. Numbering starts at the current student, so ALBU ANA
    // keeps "0099" while the rest get 7, 8, 9 and 10 across the class border. A start of "7" has
    // no zeros to keep, so no padding is added.
    struct Alpha {
        const char *student, *number;
    } alpha[] = {{"ALBU ANA", "0099"}, {"BALAN ION", "7"}, {"CRISAN DAN", "8"}, {"DOBRE EMA", "9"}, {"ENE FLORIN", "10"}};
    for (const Alpha& r : alpha) {
        EXPECT_EQ(valueOf("form", r.student, "serie diploma"), "AT") << r.student;
        EXPECT_EQ(valueOf("form", r.student, "nr diploma"), r.number) << r.student;
    }
    EXPECT_EQ(valueOf("form1", "FARCAS GELU", "serie diploma"), "");
    f->close();
    settle();
    // The display mode is a global that outlives the form. Closing must set it back to by class,
    // or the next form would open on the whole family.
    EXPECT_TRUE(afisare_pe_clase);
}

TEST_F(Form1, TheImportWritesTheMembersRowsAndABadMarkChangesNothing)
{
    // This student's row will stand after the blank row of the workbook, so an old value that
    // survives shows that reading ended there.
    setField("form", "CRISAN DAN", "nume proba1", "VECHI");
    const QString path = dir.file("atestat.xlsx");
    auto writeBook = [&](const QList<QStringList>& rows) { writeImportBook(path, rows); };
    const QString ana = cnpOf("ALBU ANA"), ion = cnpOf("BALAN ION"), dan = cnpOf("CRISAN DAN");
    Tform1* f = openAp();
    ASSERT_TRUE(f);
    // Runs one import: the file dialog is scripted to pick the workbook, and the Ok and Yes for
    // its boxes are queued in advance. Clearing the boxes first makes the returned last text, the
    // summary, belong to this run.
    auto run = [&] {
        ui::DialogScript dialogs;
        dialogs.choose(path);
        boxes.clear();
        boxes.answers({Answer::Ok, Answer::Yes});
        f->button("Button5")->click();
        return boxes.lastText();
    };

    // One bad mark: nothing is written.
    writeBook({{ana, "PRACTICA", "FB", "9,50", "PROIECT", "B", "8", "", "", "", "ADMIS", "8,75"},
               {ion, "PRACTICA", "", "10,5"}});
    QString summary = run();
    EXPECT_TRUE(summary.contains("Rândul 3, coloana D")) << summary.toStdString();
    // Her row is valid and stands before the bad one, yet it must not be stored. A mark of "10,5"
    // anywhere in the book stops the whole import. It is reported as row 3 because the data start
    // on row 2, and as column D, the first mark.
    EXPECT_EQ(valueOf("form", "ALBU ANA", "nume proba1"), "");

    // Twelve columns: the CNP, then name, grade and mark for each of three tests, then the final
    // grade and the average. Rows may stop early, as BALAN ION's does after the first mark. Blanks
    // around a name are trimmed.
    writeBook({{ana, " PRACTICA ", "FB", "9,50", "PROIECT", "B", "8", "ORAL", "S", "7.25", "ADMIS", "3"},
               {ion, "PRACTICA", "", ""},
               {cnpOf("FARCAS GELU"), "PRACTICA"},  // the second attestation's
               {cnpOf("HAGI ILIE"), "PRACTICA"},    // of another family, whose row is "bac"
               {"1234567890123", "PRACTICA"},       // nobody
               {},
               {dan, "NU"}});  // after the end
    summary = run();
    // The two updated rows are ALBU ANA's and BALAN ION's. Students who exist but have no place in
    // this attestation are listed by row and CNP, apart from a CNP that matches nobody.
    EXPECT_TRUE(summary.contains("Înregistrări actualizate: 2")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 4: " + cnpOf("FARCAS GELU"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 5: " + cnpOf("HAGI ILIE"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains("CNP-uri negăsite (1):\nrândul 6: 1234567890123")) << summary.toStdString();
    struct Value {
        const char *student, *field, *value;
    } values[] = {
        {"ALBU ANA", "nume proba1", "PRACTICA"}, {"ALBU ANA", "cal1", "FB"},          {"ALBU ANA", "nota proba1", "9,5"},
        {"ALBU ANA", "nume proba2", "PROIECT"},  {"ALBU ANA", "nota proba2", "8"},    {"ALBU ANA", "nume proba3", "ORAL"},
        {"ALBU ANA", "nota proba3", "7,25"},     {"ALBU ANA", "media cal", "ADMIS"},
        {"ALBU ANA", "media", "3"},  // as written, not computed
        {"BALAN ION", "nume proba1", "PRACTICA"}, {"BALAN ION", "nota proba1", ""},  // an empty mark empties
        {"CRISAN DAN", "nume proba1", "VECHI"},
    };
    for (const Value& v : values) EXPECT_EQ(valueOf("form", v.student, v.field), v.value) << v.student << " " << v.field;
    EXPECT_EQ(valueOf("form1", "FARCAS GELU", "nume proba1"), "");

    // A view-only user is refused before any question.
    doar_citire = true;
    boxes.clear();
    f->button("Button5")->click();
    // doar_citire is a global, so it is put back at once; left on, it would make later tests run
    // as a view-only user.
    doar_citire = false;
    EXPECT_EQ(boxes.texts(), QStringList{"Nu aveţi dreptul să utilizaţi această opţiune!"});
}

TEST_F(Form1, TheImportMarksAndCnpsAreChecked)
{
    // A mark is a plain decimal from 0 to 10, both ends included, with a comma or a point and
    // blanks allowed around it. "10,01" is just past the range, and "1e1" is refused although a
    // general number parser would read it as 10.
    struct Case {
        const char* text;
        bool valid;
        double value;
    } cases[] = {{"0", true, 0}, {"10", true, 10}, {"9,5", true, 9.5}, {"9.25", true, 9.25}, {" 8 ", true, 8},
                 {"10,01", false, 0}, {"11", false, 0}, {"-1", false, 0}, {"9,5a", false, 0}, {"1e1", false, 0}};
    for (const Case& c : cases) {
        const std::optional<double> v = forms::parseImportMark(c.text);
        EXPECT_EQ(v.has_value(), c.valid) << c.text;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        }
    }
    // An empty cell gives no value, just as a bad one does, and the flag tells them apart. The
    // import needs this, since an empty mark clears the field while a bad one stops the run.
    bool empty = false;
    EXPECT_FALSE(forms::parseImportMark("  ", &empty));
    EXPECT_TRUE(empty);
}

TEST_F(Form1, TheExportListsTheFirstAttestationAlsoFromTheSecond)
{
    setField("form", "ALBU ANA", "serie diploma", "AT");
    setField("form", "ALBU ANA", "media", 8.5);
    // The second attestation is open, so d->t_form stands on "form1" at this point. The export
    // must still list the students of "form", so it cannot simply follow the current table.
    Tform1* f = openSecond();
    ASSERT_TRUE(f);
    QStringList seen;
    QString written;
    // The hook receives the export grid during the button click, so it must be set beforehand. It
    // reads the rows straight from the grid's dataset, then writes the workbook and keeps its path
    // for the checks after the click.
    f->exportWindowHook = [&](ui::ExcelExportGrid& g) {
        data::DataSet* q = g.source()->dataSet();
        for (q->first(); !q->eof(); q->next())
            seen << q->fieldByName("nume elev").asString() + "|" + q->fieldByName("serie diploma").asString() + "|" +
                        q->fieldByName("form.media").asString();
        written = g.exportToExcel();
    };
    TempDir out;
    ExportFolder place(out.path());
    f->button("Button17")->click();
    // All five "at" students of both classes are expected, also those whose series and average are
    // empty.
    EXPECT_EQ(seen.size(), 5) << seen.join(",").toStdString();
    EXPECT_TRUE(seen.contains("ALBU ANA|AT|8,5")) << seen.join(",").toStdString();
    EXPECT_FALSE(seen.join(",").contains("FARCAS"));
    ASSERT_TRUE(written.endsWith("excel.xlsx")) << written.toStdString();
    // Read back: the captions and the first student's row.
    const workbook::Workbook book = workbook::Workbook::load(written);
    ASSERT_GT(book.sheetCount(), 0);
    const workbook::Sheet& s = book.sheet(0);
    // The captions of the first sheet row are gathered into a list and looked up one by one, so
    // their order is left open.
    QStringList captions;
    for (int c = 0; c < s.columnCount(); ++c) captions << s.text(0, c);
    for (const char* c : {"Nr. inreg", "Serie", "Nr.", "Clasa", "Nume", "CNP", "Sesiune", "Proba 1", "Nota 1", "Media",
                          "Calif. final"})
        EXPECT_TRUE(captions.contains(c)) << c;
    // The exported file is opened once, under the very path the grid returned.
    EXPECT_EQ(place.opened, QStringList{written});
}

}  // namespace vel::test
