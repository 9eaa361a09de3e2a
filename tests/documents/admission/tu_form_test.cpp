// The admission form (tu) driven as a secretary would: it opens on the
// lower-secondary classes, edits across the student row, the diploma row, the
// admission record and both settings records, computes the averages as the
// marks and check boxes change, recalculates a class, imports the marks from
// a workbook, copies values to the class, exports and closes.

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include "documents/admission/F_tu.h"
#include "documents/admission/tu_rules.h"
#include "documents/entry_fixture.h"
#include "shell/wiring.h"
#include "platform/report/preview.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/workbook/grid_export.h"
#include "platform/workbook/xlsx_writer.h"

namespace vel::test {

using admission::Ttu;
using ui::Answer;
using ui::NavButton;

// Drives the form through its own buttons, controls and navigator, and compares what the shared
// tables under d hold in memory with the rows read back afterwards. GoogleTest builds a new
// fixture for each test, and SetUp gives it two GIM classes of three and two students and one LIC
// class whose single student must stay outside lower-secondary work. The usual path is openTu,
// goTo a student, Edit, a change, then Post or Cancel, with valueOf, num or tableRows as the final
// check. Message boxes are answered from a script, so an answer has to be queued in boxes before
// the step that asks for it.
class TuForm : public EntryForms {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the calls below already write through d.
        EntryForms::SetUp();
        a = gimClass("8A", "1", {"ALBU ANA", "BALAN ION", "CRISAN DAN"});
        b = gimClass("8B", "2", {"DOBRE EMA", "ENE FLORIN"});
        // A class of another level with one student: the opening filter and the mark import must
        // pass over him, while the export must include him.
        const qint64 l = addRow(d->datele2000, "clase", {{"clasa", "XII A"}, {"nivel", "LIC"}, {"sort", "3"}});
        addRow(d->datele2000, "elevi", {{"nume elev", "FARCAS GELU"}, {"cod clasa", l}, {"cnp", "5050101999999"}});
    }

    // Adds a class and its students and returns the key of the class. No student gets a gim or
    // elevi1 row here, which lets the tests see when the form creates them. The med58 of 9.47 is
    // the same for all, so expected admission averages depend on the marks alone.
    qint64 gimClass(const QString& name, const QString& sort, const QStringList& students)
    {
        const qint64 cls = addRow(d->datele2000, "clase",
                                  {{"clasa", name}, {"nivel", "GIM"}, {"forma inv", "ZI"}, {"sort", sort}});
        // The counter is raised inside the cnp value and read again for unic; braced lists are
        // evaluated left to right, so both carry the same number. For a class with key 1 the first
        // student gets 10000 + 100 + 1 = 10101, hence the CNP 5050101010101 of 13 digits and the
        // unic 101.
        int k = 0;
        for (const QString& s : students)
            addRow(d->datele2000, "elevi",
                   {{"nume elev", s}, {"cod clasa", cls}, {"cnp", QStringLiteral("50501010%1").arg(10000 + cls * 100 + ++k)},
                    {"unic", QString::number(cls * 100 + k)}, {"med58", 9.47}});
        return cls;
    }

    QString cnpOf(const QString& student) { return valueOf("elevi", student, "cnp"); }
    double num(const QString& student, const QString& field) { return valueOf("elevi", student, field).replace(',', '.').toDouble(); }

    // Opening the form shows a message, so its OK is queued before open is called. Tests that look
    // at later boxes by index or count have to clear this one first.
    Ttu* openTu()
    {
        boxes.answers({Answer::Ok});
        return open<Ttu>("tu");
    }

    qint64 a = 0, b = 0;
};

TEST_F(TuForm, OpensOnTheLowerSecondaryClassesWithTheStudentsOfTheCurrentClass)
{
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    EXPECT_EQ(cod_document, "tu");
    EXPECT_EQ(nivel_document, "GIM");
    EXPECT_TRUE(boxes.lastText().startsWith("Pentru calcularea automată a mediilor V-VIII")) << boxes.lastText().toStdString();
    // Two of the three classes and three of the six students are in view: the class table is
    // filtered by level, and the student table follows the current class, 8A.
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(0), "Clasa  8A: 3 elevi");
    EXPECT_EQ(w->StatusBar2->panelText(1), "");
    // Eleven tabs in order; the by-name display is not offered.
    const QStringList tabs = {"Diplomă", "EN VIII", "Poziţie text", "Fonturi", "Fişa personală", "Anexă fişă liceu",
                              "Fişa profesională", "Fişă de aptitudini", "Borderou", "Listare", "Legislaţie"};
    // Comparing each caption's index with its place in the list checks the presence and the order
    // of the tabs together.
    for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(f->pages()->pageIndex(tabs[i]), i) << tabs[i].toStdString();
    EXPECT_FALSE(f->button("Button10")->isVisibleTo(f));
    for (const char* t : {"Diplomă", "Poziţie text", "Fonturi"}) EXPECT_FALSE(f->pages()->isPageEnabled(t)) << t;
    for (const char* t : {"EN VIII", "Borderou", "Fişă de aptitudini"}) EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t;
    // The edit controls of the open tabs wait for Edit.
    EXPECT_FALSE(f->control("rom28")->isEnabled());
    EXPECT_FALSE(f->button("Button14")->isEnabled());
    EXPECT_TRUE(f->button("Button4")->isEnabled());
    EXPECT_EQ(f->control<QLineEdit>("Edit1")->text(), scoala_noastra);
    EXPECT_EQ(f->control<QComboBox>("scoala_proba3")->itemText(0), scoala_noastra);
    // The last year offered is reckoned from the current date, so the expectation moves with the
    // calendar instead of naming a fixed year.
    EXPECT_EQ(f->control<QComboBox>("ComboBox3")->itemText(f->control<QComboBox>("ComboBox3")->count() - 1),
              QString::number(QDate::currentDate().year() + 1));

    // Every field names a field of its table.
    for (const forms::TabSpec& t : f->spec().tabs) {
        // Plain controls are left out because they are not checked against a table. For the others
        // a misspelt field name in the form's description fails here, with the name in the
        // message, before any user reaches that control.
        for (const forms::FieldSpec& s : t.fields)
            if (s.kind != forms::FieldKind::Plain) {
                EXPECT_TRUE(f->dataSet(s.source).findField(s.field)) << s.field.toStdString();
            }
        for (const forms::UpDownSpec& u : t.upDowns) EXPECT_TRUE(f->dataSet(u.source).findField(u.field)) << u.field.toStdString();
    }
    for (const forms::FieldSpec& s : f->spec().headerFields) EXPECT_TRUE(f->dataSet(s.source).findField(s.field)) << s.field.toStdString();

    f->close();
    settle();
    EXPECT_TRUE(home());
    // The class table belongs to the data module and outlives the form, so the level filter must
    // go on closing; otherwise the next user of the table would see only the lower-secondary
    // classes.
    EXPECT_FALSE(d->t_clase.filtered());
}

TEST_F(TuForm, OpeningWithoutLowerSecondaryClassesShowsAnEmptyClassAndNoEdit)
{
    // The rows go before the form opens, since the filter and the status text are worked out on
    // opening. The XII A class remains, so this is the case of a filter that matches nothing, not
    // of an empty table.
    d->datele2000.exec("DELETE FROM \"clase\" WHERE \"nivel\"='GIM'");
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    EXPECT_EQ(w->StatusBar2->panelText(0), "Clasa  : 0 elevi");
    EXPECT_FALSE(f->editNavigator()->isEnabled());
}

TEST_F(TuForm, EditAndPostLeaveTheStudentWithAnAdmissionRecordAndADiplomaRow)
{
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    // Fixes the starting point: valueOf answers with this text when the student has no gim row, so
    // the row found after Post must come from the edit.
    EXPECT_EQ(valueOf("gim", "BALAN ION", "cod elev"), "<no row>");
    f->editNavigator()->click(NavButton::Edit);
    // One Edit opens all five tables together and one Post closes them together. A table left in
    // edit after Post would keep changes that the user believes are stored.
    for (data::Table* t : {&d->t_diverse, &d->t_diversebis, &d->t_elevi, &d->t_gim, &d->t_elevi1})
        EXPECT_TRUE(t->editing()) << t->name().toStdString();
    EXPECT_TRUE(f->control("rom28")->isEnabled());
    EXPECT_TRUE(f->pages()->isPageEnabled("Diplomă"));
    d->t_gim.fieldByName("serie diploma").setAsString("G");
    d->t_elevi1.fieldByName("telefon").setAsString("0740");
    d->t_diversebis.fieldByName("gimnr").setAsString("12");
    f->editNavigator()->click(NavButton::Post);
    for (data::Table* t : {&d->t_diverse, &d->t_diversebis, &d->t_elevi, &d->t_gim, &d->t_elevi1})
        EXPECT_FALSE(t->editing()) << t->name().toStdString();
    EXPECT_FALSE(f->control("rom28")->isEnabled());
    EXPECT_EQ(valueOf("gim", "BALAN ION", "serie diploma"), "G");
    const QString cod = valueOf("elevi", "BALAN ION", "cod");
    // An elevi1 row points to its student through cod_elev, which holds his cod from elevi, so the
    // row is searched for by that key and not by name.
    bool found = false;
    for (const QVariantMap& r : tableRows(d->datele2000, "elevi1"))
        if (r.value("cod_elev").toString() == cod) found = r.value("telefon").toString() == "0740";
    EXPECT_TRUE(found);

    // A student with no rows, Edit and Post with nothing typed: he has both rows.
    goTo(*d, "CRISAN DAN");
    f->editNavigator()->click(NavButton::Edit);
    f->editNavigator()->click(NavButton::Post);
    EXPECT_NE(valueOf("gim", "CRISAN DAN", "cod elev"), "<no row>");
    const QString cod2 = valueOf("elevi", "CRISAN DAN", "cod");
    // The rows are counted instead of merely looked for, because a second elevi1 row for the same
    // student would be as wrong as none.
    int n = 0;
    for (const QVariantMap& r : tableRows(d->datele2000, "elevi1")) n += r.value("cod_elev").toString() == cod2;
    EXPECT_EQ(n, 1);
}

TEST_F(TuForm, MarksCheckBoxesAndFormulaKeepTheAveragesUpToDate)
{
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    // Setting the text alone is not enough: the averages are worked out when the mark's edit is
    // left, and markExit stands for that step.
    auto type = [&](const char* edit, const char* text) {
        f->control<QLineEdit>(edit)->setText(text);
        f->markExit(edit);
    };
    type("rom28", "8,29");
    type("mat28", "7,53");
    // (8.29 + 7.53) / 2 = 7.91. The admission average agrees with four fifths of that and one
    // fifth of med58: 0.8 × 7.91 + 0.2 × 9.47 = 8.222, kept as 8.22.
    EXPECT_DOUBLE_EQ(d->t_elevi.fieldByName("med8").asFloat(), 7.91);
    EXPECT_DOUBLE_EQ(d->t_elevi.fieldByName("medadmlic").asFloat(), 8.22);

    // The mother tongue: ticked sets MAGHIARĂ whatever was there, the average over three.
    d->t_elevi.fieldByName("m8nume").setAsString("GERMANĂ");
    f->control<ui::DBCheckBox>("m8check")->click();
    EXPECT_TRUE(d->t_elevi.fieldByName("m8check").asBoolean());
    EXPECT_EQ(d->t_elevi.fieldByName("m8nume").asString(), "MAGHIARĂ");
    EXPECT_TRUE(f->control("m28")->isEnabled());
    type("rom28", "8,43");
    // Typed with a point on purpose, between two marks with a comma: both signs have to be read as
    // the decimal separator.
    type("mat28", "8.36");
    type("m28", "8,48");
    // (8.43 + 8.36 + 8.48) / 3 = 8.4233, kept as 8.42, and 0.8 × 8.42 + 0.2 × 9.47 = 8.63. The
    // second average starts from the already shortened first one.
    EXPECT_DOUBLE_EQ(d->t_elevi.fieldByName("med8").asFloat(), 8.42);
    EXPECT_DOUBLE_EQ(d->t_elevi.fieldByName("medadmlic").asFloat(), 8.63);
    // Unticked: m18 and m28 to 0, the average over two again.
    d->t_elevi.fieldByName("m18").setAsFloat(6);
    f->control<ui::DBCheckBox>("m8check")->click();
    EXPECT_EQ(d->t_elevi.fieldByName("m28").asFloat(), 0);
    EXPECT_EQ(d->t_elevi.fieldByName("m18").asFloat(), 0);
    EXPECT_FALSE(f->control("m28")->isEnabled());
    // (8.43 + 8.36) / 2 = 8.395 is stored as 8.39, so the third decimal is cut off and not
    // rounded. A change to rounding would give 8.40 and fail here.
    EXPECT_DOUBLE_EQ(d->t_elevi.fieldByName("med8").asFloat(), 8.39);

    // Aptitude test and its formulas.
    type("rom28", "8,29");
    type("mat28", "7,53");
    f->control<ui::DBCheckBox>("m9check")->click();
    EXPECT_DOUBLE_EQ(d->t_elevi.fieldByName("medfinadmlic").asFloat(), 0);  // no formula chosen
    type("apt28", "9");
    auto* formula = f->control<ui::DBRadioGroup>("m9nume");
    // With an admission average of 8.22 and an aptitude mark of 9, the three results agree with
    // aptitude weights of 3/4, 1/2 and 4/5: 8.805, 8.61 and 8.844, again cut to two decimals. Each
    // click must recalculate at once, without leaving a field.
    const double expected[] = {8.80, 8.61, 8.84};
    for (int i = 0; i < 3; ++i) {
        formula->clickItem(i);
        EXPECT_DOUBLE_EQ(d->t_elevi.fieldByName("medfinadmlic").asFloat(), expected[i]) << i;
    }
    f->control<ui::DBCheckBox>("m9check")->click();
    EXPECT_EQ(d->t_elevi.fieldByName("apt28").asFloat(), 0);
    EXPECT_EQ(d->t_elevi.fieldByName("medfinadmlic").asFloat(), 0);
    // An emptied mark stores 0 and the average drops.
    type("mat28", "");
    EXPECT_EQ(d->t_elevi.fieldByName("mat28").asFloat(), 0);
    // The emptied mark still counts in the divisor: (8.29 + 0) / 2 = 4.145, cut to 4.14.
    EXPECT_DOUBLE_EQ(d->t_elevi.fieldByName("med8").asFloat(), 4.14);
    // An annex mark keeps its decimals.
    d->t_elevi.fieldByName("nota_moderna1").setAsFloat(9.555);
    f->normaliseExit("nota_moderna1");
    EXPECT_DOUBLE_EQ(d->t_elevi.fieldByName("nota_moderna1").asFloat(), 9.555);
    f->editNavigator()->click(NavButton::Post);
    EXPECT_DOUBLE_EQ(num("ALBU ANA", "med8"), 4.14);
}

TEST_F(TuForm, TheAveragesCanBeTypedOnlyWhenTheSettingSaysSo)
{
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    f->editNavigator()->click(NavButton::Edit);
    for (const char* c : {"med58", "med8", "medadmlic", "medfinadmlic"})
        EXPECT_TRUE(f->control<ui::DBEdit>(c)->isReadOnlySet()) << c;
    // The check box is bound to a settings record, so it can be clicked only after Edit has opened
    // that record, and the read-only state of the four edits must follow it at once. The Cancel at
    // the end drops the changed setting.
    f->control<ui::DBCheckBox>("DBCheckBox1")->click();
    for (const char* c : {"med58", "med8", "medadmlic", "medfinadmlic"})
        EXPECT_FALSE(f->control<ui::DBEdit>(c)->isReadOnlySet()) << c;
    f->editNavigator()->click(NavButton::Cancel);
}

TEST_F(TuForm, TheClassRecalculationUpdatesEveryStudentOfTheClassOnly)
{
    // The stored med8 of 7.90 is deliberately out of step with the marks, which give 7.91. DOBRE
    // EMA of 8B gets the same marks and the same old average, so a recalculation that strayed
    // beyond the class would show in her row.
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN", "DOBRE EMA"})
        d->datele2000.exec("UPDATE \"elevi\" SET \"rom28\"=8.29, \"mat28\"=7.53, \"med8\"=7.90 WHERE \"nume elev\"=?",
                           {QString::fromUtf8(s)});
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    f->pages()->setActivePage("EN VIII");
    // The button is pressed while BALAN ION is being edited. The recalculation has to reach his
    // classmates and still come back to him with his edit open.
    f->button("Button14")->click();
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "BALAN ION");
    EXPECT_TRUE(d->t_elevi.editing());  // the edit goes on
    // The student on show shows his new averages.
    EXPECT_EQ(f->control<QLineEdit>("med8")->text(), "7,91");
    EXPECT_EQ(f->control<QLineEdit>("medadmlic")->text(), "8,22");
    // Post writes the row that was open during the recalculation. Had it kept the averages from
    // before, they would overwrite the new ones, so the stored values are read only after this
    // step.
    f->editNavigator()->click(NavButton::Post);
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) {
        EXPECT_DOUBLE_EQ(num(s, "med8"), 7.91) << s;
        EXPECT_DOUBLE_EQ(num(s, "medadmlic"), 8.22) << s;
    }
    EXPECT_DOUBLE_EQ(num("DOBRE EMA", "med8"), 7.90);  // another class
}

TEST_F(TuForm, TheMarkImportUpdatesTheStudentsFoundAndNamesTheCnpsNotFound)
{
    TempDir files;
    const QString path = files.path() + "/en.xlsx";
    {
        workbook::WorkbookWriter book;
        workbook::SheetWriter& s = book.addSheet("tu");
        const QStringList head = {"CNP", "ROM", "MAT", "LB", "NOTA"};
        for (int c = 0; c < 5; ++c) s.setText(0, c, head[c]);
        // The four rows cover the cases of a CNP: found in the first class, found in the second,
        // known to nobody, and belonging to a student of another level. The x in the LB column
        // goes with an average over two marks; a language name there brings the NOTA mark in as
        // the third.
        const QList<QStringList> rows = {
            {cnpOf("ALBU ANA"), "8,29", "7,53", "x", ""},
            {cnpOf("DOBRE EMA"), "8,43", "8,36", "GERMANĂ", "8,48"},
            {"5050101777777", "9", "9", "x", ""},
            {cnpOf("FARCAS GELU"), "10", "10", "x", ""},  // of a high-school class
        };
        // Sheet row 0 holds the headings, so data row r goes to r + 1. Empty texts are not written
        // at all, which leaves the cell missing as in a real workbook.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 5; ++c)
                if (!rows[r][c].isEmpty()) s.setText(r + 1, c, rows[r][c]);
        book.save(path);
    }
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    // The form is placed on a class and a student that are neither first in their tables nor in
    // the workbook, so the check of the position at the end cannot pass by chance.
    d->t_clase.locate("clasa", QString("8B"));
    goTo(*d, "ENE FLORIN");
    {
        ui::DialogScript dialogs;
        dialogs.choose(path);
        // The first answer accepts the instructions and the second agrees to overwrite the marks;
        // the file path comes from the dialog script instead.
        boxes.answers({Answer::Ok, Answer::Yes});
        f->button("Button11")->click();
    }
    EXPECT_TRUE(boxes.lastText().contains("Elevi actualizaţi: 2")) << boxes.lastText().toStdString();
    // Two are not found: the unknown CNP and that of FARCAS GELU, who exists but is in a LIC
    // class. His marks must therefore stay at 0 as well.
    EXPECT_TRUE(boxes.lastText().contains("CNP-uri negăsite: 2"));
    EXPECT_TRUE(boxes.lastText().contains("5050101777777"));
    EXPECT_DOUBLE_EQ(num("ALBU ANA", "med8"), 7.91);
    EXPECT_DOUBLE_EQ(num("ALBU ANA", "medadmlic"), 8.22);
    EXPECT_EQ(valueOf("elevi", "DOBRE EMA", "m8nume"), "GERMANĂ");
    EXPECT_DOUBLE_EQ(num("DOBRE EMA", "med8"), 8.42);
    EXPECT_DOUBLE_EQ(num("FARCAS GELU", "rom28"), 0);
    EXPECT_DOUBLE_EQ(num("BALAN ION", "rom28"), 0);
    // The form shows the class and student of before.
    EXPECT_EQ(d->t_clase.fieldByName("clasa").asString(), "8B");
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ENE FLORIN");
}

TEST_F(TuForm, AMarkImportSkipsABadRowNamingItAndImportsATrimmedCnp)
{
    TempDir files;
    const QString path = files.path() + "/en.xlsx";
    {
        workbook::WorkbookWriter book;
        workbook::SheetWriter& s = book.addSheet("tu");
        // Only the first heading is written, yet the marks below are still read, so the columns
        // count by their place and not by their heading.
        s.setText(0, 0, "CNP");
        s.setText(1, 0, cnpOf("ALBU ANA") + "  ");  // pasted with blanks after it
        s.setText(1, 1, "9");
        s.setText(1, 2, "9");
        s.setText(1, 3, "x");
        s.setText(2, 0, cnpOf("BALAN ION"));
        // A mark of 12 is beyond 10. The whole row is skipped and not only this cell, and the
        // message calls it row 3 because it counts from 1 with the heading row included.
        s.setText(2, 1, "12");  // no mark
        s.setText(2, 2, "9");
        s.setText(2, 3, "x");
        book.save(path);
    }
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    ui::DialogScript dialogs;
    dialogs.choose(path);
    // The message shown on opening is dropped, so that the boxes of the import start at index 0
    // for the checks below.
    boxes.clear();
    boxes.answers({Answer::Ok, Answer::Yes});
    f->button("Button11")->click();
    const QString summary = boxes.lastText();
    EXPECT_TRUE(summary.contains("Elevi actualizaţi: 1")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Rânduri sărite: 1")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 3: nota la limba română „12”")) << summary.toStdString();
    EXPECT_EQ(boxes.shown()[0].icon, ui::MsgIcon::Information);  // the instructions, OK or Cancel
    EXPECT_EQ(boxes.shown()[0].buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(boxes.shown()[1].icon, ui::MsgIcon::Warning);  // the overwrite question, Yes or No
    EXPECT_EQ(boxes.shown()[1].buttons, ui::MsgButtons::YesNo);
    EXPECT_DOUBLE_EQ(num("ALBU ANA", "rom28"), 9);
    EXPECT_DOUBLE_EQ(num("BALAN ION", "rom28"), 0);
    // Kept for comparison, since a cancelled import must leave exactly this value. That it is
    // above 0 shows that the import did calculate an average.
    const double med8 = num("ALBU ANA", "med8");
    EXPECT_GT(med8, 0);

    // Cancel at the instructions: nothing read, nothing changed.
    boxes.answers({Answer::Cancel});
    f->button("Button11")->click();
    EXPECT_DOUBLE_EQ(num("ALBU ANA", "med8"), med8);
    // A view-only user may not import.
    doar_citire = true;
    f->button("Button11")->click();
    EXPECT_EQ(boxes.lastText(), "Nu aveţi dreptul să utilizaţi această opţiune!");
}

TEST_F(TuForm, CopyButtonsNumberingAndTodayReachTheClass)
{
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    d->t_elevi.fieldByName("nota_moderna1").setAsFloat(9.5);
    d->t_gim.fieldByName("serie diploma").setAsString("GM");
    d->t_gim.fieldByName("nr diploma").setAsString("0099");
    d->t_gim.fieldByName("data").setAsBoolean(false);
    d->t_gim.fieldByName("zi elib").setAsString("5");
    d->t_elevi1.fieldByName("scoala1").setAsString("LICEUL X");
    // The buttons copy from the record being edited, so they are pressed before Post, with the
    // values still only in the tables' edit buffers. The classmates have no gim or elevi1 rows
    // yet, and the copy has to create them.
    f->button("Button34")->click();  // nota_moderna1
    f->button("Button56")->click();  // serie diploma
    f->button("Button67")->click();  // number continuation
    f->button("Button58")->click();  // the issue date with its check box
    f->button("Button96")->click();  // elevi1 scoala1
    f->button("Button54")->click();  // each student's own unic
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    f->editNavigator()->click(NavButton::Post);
    // The number goes up by one per student in the order of the names and keeps its leading zeros:
    // 0099, then 0100 and 0101.
    const QStringList next = {"0099", "0100", "0101"};
    int i = 0;
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) {
        EXPECT_DOUBLE_EQ(num(s, "nota_moderna1"), 9.5) << s;
        EXPECT_EQ(valueOf("gim", s, "serie diploma"), "GM") << s;
        EXPECT_EQ(valueOf("gim", s, "nr diploma"), next[i++]) << s;
        EXPECT_EQ(valueOf("gim", s, "zi elib"), "5") << s;
        EXPECT_EQ(valueOf("gim", s, "nr inreg"), valueOf("elevi", s, "unic")) << s;
    }
    // A student of the other class must not even get an empty gim row from the copying.
    EXPECT_EQ(valueOf("gim", "DOBRE EMA", "serie diploma"), "<no row>");
    int schools = 0;
    // All elevi1 rows are counted, so a total of 3 shows both that the whole class was reached and
    // that nobody outside it was.
    for (const QVariantMap& r : tableRows(d->datele2000, "elevi1")) schools += r.value("scoala1").toString() == "LICEUL X";
    EXPECT_EQ(schools, 3);

    // "Azi" writes today's date into the edit's field.
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button19")->click();
    EXPECT_EQ(d->t_elevi.fieldByName("dataadevtu").asString(), QDate::currentDate().toString("dd.MM.yyyy"));
    // … and its edit shows it at once, not only after Post.
    EXPECT_EQ(f->control<QLineEdit>("data")->text(), QDate::currentDate().toString("dd.MM.yyyy"));
    f->editNavigator()->click(NavButton::Cancel);
    // The date was written to the open edit only, so after Cancel the stored field must still be
    // empty.
    EXPECT_EQ(valueOf("elevi", "ALBU ANA", "dataadevtu"), "");
}

TEST_F(TuForm, TheUniqueRegisterButtonOpensTheRegisterOfTheStudentsForm)
{
    shell::installStudents(*w);
    // The register's template is read from the installation root.
    TempDir data;
    ASSERT_TRUE(QDir().mkpath(data.path() + "/Velmora"));
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    // The data folder is redirected before the form is opened, so the register finds its template
    // under the temporary folder; the previous value is put back once the preview has run.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    // Starts at -1 so that a preview that never came differs from one without pages. Despite its
    // name, the variable holds the number of pages of the prepared report.
    int rows = -1;
    report::previewHook = [&](const report::PreparedReport& r) { rows = int(r.pages.size()); };
    boxes.clear();
    f->editNavigator()->click(NavButton::Edit);  // its tab is open while a student is edited
    f->button("Button70")->click();
    f->editNavigator()->click(NavButton::Cancel);
    // The hook is global and refers to a local variable of this test, so it has to be emptied
    // before the test returns.
    report::previewHook = {};
    qputenv("XDG_DATA_HOME", xdg);
    EXPECT_GE(rows, 1) << boxes.texts().join("|").toStdString();
    EXPECT_FALSE(boxes.lastText().contains("disponibil")) << boxes.lastText().toStdString();
}

TEST_F(TuForm, CommissionAndResultCopiesActOutsideAnEditButNotForAViewOnlyUser)
{
    const qint64 c = addRow(d->datele2000, "comisii", {{"Presedinte", "POP ION"}, {"Secretar", "RUS ANA"}});
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    auto* pres = f->control<ui::DBLookupComboBox>("presedinte");
    ASSERT_TRUE(pres);
    // The list is refilled and then searched by text, so the test does not depend on the place of
    // the commission. The ASSERT on the index stops the test before pick could be called with -1.
    pres->refreshList();
    int idx = -1;
    for (int i = 0; i < pres->count(); ++i)
        if (pres->itemText(i) == "POP ION") idx = i;
    ASSERT_GE(idx, 0);
    pres->pick(idx);
    // Picking a president stores the key of the whole commission, which is why the secretary's
    // name appears without being chosen.
    EXPECT_EQ(d->t_elevi1.fieldByName("cod_comisie").asInteger(), c);
    EXPECT_EQ(f->control<QLineEdit>("secretar")->text(), "RUS ANA");
    EXPECT_FALSE(f->control("secretar")->isHidden());
    f->editNavigator()->click(NavButton::Post);
    // Pressed after Post, with no edit open: the copy takes the stored commission to the three
    // students of the class.
    f->button("Button75")->click();
    int n = 0;
    for (const QVariantMap& r : tableRows(d->datele2000, "elevi1")) n += r.value("cod_comisie").toLongLong() == c;
    EXPECT_EQ(n, 3);
    doar_citire = true;
    f->button("Button76")->click();
    EXPECT_EQ(boxes.lastText(), "Nu aveţi dreptul să utilizaţi această opţiune!");
}

TEST_F(TuForm, CloseWithAPendingEditAsksAndNoLeavesEveryTableAsItWas)
{
    // No comes before Yes because both rounds use the same rows: after a saved round, the values
    // expected to be absent would already be there.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        Ttu* f = openTu();
        ASSERT_TRUE(f);
        goTo(*d, "ALBU ANA");
        f->editNavigator()->click(NavButton::Edit);
        d->t_elevi.fieldByName("seria fisa").setAsString("AB");
        d->t_gim.fieldByName("nr inreg").setAsString("42");
        d->t_elevi1.fieldByName("email").setAsString("a@b.ro");
        d->t_diversebis.fieldByName("gimnr").setAsString("7");
        boxes.clear();
        boxes.answers({answer});
        f->close();
        settle();
        EXPECT_EQ(boxes.lastText(), "Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?");
        const bool saved = answer == Answer::Yes;
        EXPECT_EQ(valueOf("elevi", "ALBU ANA", "seria fisa"), saved ? "AB" : "");
        // After No there must be no gim row at all, so the row begun by Edit may not stay behind
        // as an empty one.
        EXPECT_EQ(valueOf("gim", "ALBU ANA", "nr inreg"), saved ? "42" : "<no row>");
        int mails = 0;
        for (const QVariantMap& r : tableRows(d->datele2000, "elevi1")) mails += r.value("email").toString() == "a@b.ro";
        EXPECT_EQ(mails, saved ? 1 : 0);
        EXPECT_EQ(tableRows(d->diverse, "diversebis").first().value("gimnr").toString(), saved ? "7" : "");
        EXPECT_TRUE(home());
    }
}

TEST_F(TuForm, CancelRestoresTheSizesAndTheirUpDowns)
{
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    ui::UpDown* size = f->upDown("UpDown4");
    ASSERT_TRUE(size);
    const int before = size->position();
    f->editNavigator()->click(NavButton::Edit);
    size->click(ui::UpDown::Button::Up);
    // The arrow writes to the field at once, and the field belongs to a settings record, so the
    // student's Cancel has to undo it too.
    EXPECT_EQ(d->t_diversebis.fieldByName("gim nume s").asFloat(), before + 1);
    f->button("Button57")->click();
    EXPECT_EQ(d->t_diversebis.fieldByName("gim nume d").asFloat(), 14);
    f->editNavigator()->click(NavButton::Cancel);
    // The control keeps a position of its own beside the field. If only the record were restored,
    // the next click would count on from the cancelled size.
    EXPECT_EQ(size->position(), before);
    EXPECT_EQ(d->t_diversebis.fieldByName("gim nume s").asFloat(), before);
}

TEST_F(TuForm, TheLawTextsOpenAsHttpsAddressesOfTheSite)
{
    QList<QUrl> opened;
    // The opener is replaced by one that notes the address and reports success, so no browser
    // starts. It refers to a local list and is therefore reset at the end.
    workbook::setDesktopOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    f->button("Button69")->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), "https");
    EXPECT_EQ(opened[0].path(), "/Legislatie/02_lic_anexa_3_ordin 5150_2021.pdf");
    // A site that is no host name opens nothing and says so.
    Ttu::setSiteHost("http://x.ro/../");
    f->button("Button68")->click();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(boxes.lastText().startsWith("Fişierul solicitat nu există/Pagina ")) << boxes.lastText().toStdString();
    // The host is set on the class and not on the form, so it would outlast this test if the
    // default were not put back.
    Ttu::setSiteHost(admission::defaultSiteHost());
    workbook::setDesktopOpener({});
}

TEST_F(TuForm, TheExportHoldsEveryStudentWithMarksAndAverages)
{
    d->datele2000.exec("UPDATE \"elevi\" SET \"med8\"=7.91, \"medadmlic\"=8.22 WHERE \"nume elev\"='ALBU ANA'");
    // Class 999 does not exist, so this student must be missing from the export. The expected 6
    // are the three of 8A, the two of 8B and the one of XII A.
    addRow(d->datele2000, "elevi", {{"nume elev", "FARA CLASA"}, {"cod clasa", 999}});
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    QStringList seen;
    f->exportWindowHook = [&](ui::ExcelExportGrid& g) {
        data::DataSet* q = g.source()->dataSet();
        for (q->first(); !q->eof(); q->next())
            seen << q->fieldByName("nume elev").asString() + "|" + q->fieldByName("clasa").asString() + "|" +
                        q->fieldByName("medadmlic").asString();
    };
    f->button("Button8")->click();
    EXPECT_EQ(seen.size(), 6);  // every class, any level; none without a class
    // The text stops after the 8 of 8.22, so the check holds whichever decimal sign the field's
    // text uses.
    EXPECT_TRUE(seen.join(",").contains("ALBU ANA|8A|8")) << seen.join(",").toStdString();
    EXPECT_TRUE(seen.join(",").contains("FARCAS GELU|XII A")) << seen.join(",").toStdString();
    const auto cols = f->spec().exportColumns;
    ASSERT_EQ(cols.size(), 34);
    EXPECT_EQ(cols[29].caption, "Media admit. liceu");
    EXPECT_FALSE(cols[8].visible);  // "Sex"
}

TEST_F(TuForm, TheDocumentAndRegisterButtonsGoThroughTheProgramsCommands)
{
    Ttu* f = openTu();
    ASSERT_TRUE(f);
    struct Case {
        const char* button;
        const char* command;
        bool built = false;  // the program has the document already
    };
    const Case cases[] = {{"Button4", "CreareAdevTuVr", true},       {"Button5", "TiparireAdevTuVr", true},
                          {"Button48", "CreareFisaPersonala", true}, {"Button49", "TiparireFisaPersonala", true},
                          {"Button13", "CreareAnexaFisa", true},     {"Button15", "TiparireAnexaFisa", true},
                          {"Button93", "CreareFisaInscriere", true}, {"Button92", "TiparireFisaInscriere", true},
                          {"Button74", "ActFisaApt_FR", true},       {"Button6", "Foaiematricola2Click"}};
    // For a command the program does not have yet, the first click must stay silent and only leave
    // its name among the unwired ones. Then every command is replaced by a counter, and exactly
    // one run per click proves that the button goes through the main window under that name.
    for (const Case& c : cases) {
        // A command this main window was not given does nothing.
        boxes.clear();
        if (!c.built) {
            f->button(c.button)->click();
            EXPECT_TRUE(boxes.texts().isEmpty()) << c.button;
            EXPECT_TRUE(w->unwiredNames().contains(QString::fromLatin1(c.command))) << c.button;
        }
        int ran = 0;
        w->setCommand(QString::fromLatin1(c.command), [&] { ++ran; });
        f->button(c.button)->click();
        EXPECT_EQ(ran, 1) << c.button;
    }
}

}  // namespace vel::test
