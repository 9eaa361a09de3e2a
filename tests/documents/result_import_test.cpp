// The exam-result imports of the competence and qualification forms, driven
// as a secretary would: the workbook chosen, the questions answered, the rows
// read back field by field. The competence imports search the students the
// form lists (the class, or every student by name with "!"), the level-3
// import every student of the year and empties a field for an empty cell,
// the level-4 import takes the class's route layout and keeps a field for an
// empty cell. A bad row refuses the whole workbook.

#include <QPushButton>
#include <stdexcept>

#include "datamodel/globals.h"
#include "formbase/result_import.h"
#include "documents/competences/F_ccd.h"
#include "documents/competences/F_ccl1.h"
#include "documents/competences/F_ccl2.h"
#include "documents/competences/F_ccl3.h"
#include "documents/competences/competence_import.h"
#include "documents/entry_fixture.h"
#include "documents/import_book.h"
#include "documents/qualification3/F_cal3.h"
#include "documents/qualification4/F_cal4.h"
#include "platform/ui/dialogs.h"
#include "platform/workbook/workbook.h"
#include "workbook/biff_builder.h"

namespace vel::test {

using competences::Tcompetence;
using ui::Answer;

namespace {

// Holds the four words that change from one competence to the next, so that one routine can build
// and open any of them. The code opens the form, column and membership mark the class for that
// competence, and table is where the student rows are made, preset and read back.
struct Member {
    const char *code, *column, *membership, *table;
};
const Member kCcl1{"ccl1", "Sort9", "c1", "ccl1"}, kCcl2{"ccl2", "Sort10", "c2", "ccl2"},
    kCcl3{"ccl3", "Sort11", "c3", "ccl3"}, kCcd{"ccd", "Sort12", "cd", "ccd"};

// A field and the text it must hold after the import. The value is UTF-8 and is converted before
// it is compared; "" expects a field that is empty in an existing row, since a student without a
// row reads back as "<no row>".
struct Expect {
    const char *field, *value;
};

}  // namespace

class ResultImports : public EntryForms {
protected:
    // The students' CNPs are read back from their own records, so a workbook row can be keyed to a
    // student known here only by name.
    QString cnpOf(const QString& name) { return valueOf("elevi", name, "cnp"); }

    // Chooses the workbook, answers OK and Yes, presses the button; the last box's text.
    QString press(forms::EntryForm* f, const char* button, const QString& path)
    {
        // The file choice and both answers are queued before the click, because the whole import
        // runs inside it. OK goes to the instructions and Yes to the question about overwriting.
        // Clearing the boxes first leaves only this import's texts, the last of which is the
        // summary.
        ui::DialogScript dialogs;
        dialogs.choose(path);
        boxes.clear();
        boxes.answers({Answer::Ok, Answer::Yes});
        f->button(button)->click();
        return boxes.lastText();
    }

    // Builds one student for each way a search can end: two in the class the form lists, one with
    // a row in another class, and one whose class is registered but who has no row. The classes
    // must exist before the form is opened on them.
    Tcompetence* openCompetence(const Member& m)
    {
        addClass("XII A", m.column, m.membership, {"ALBU ANA", "BALAN ION"}, m.table);
        addClass("XII B", m.column, m.membership, {"DOBRE EMA"}, m.table);
        addClass("XII C", m.column, m.membership, {"ENE FLORIN"}, "");  // registered, without a row
        return open<Tcompetence>(m.code);
    }

    QString path() { return dir.file("rezultate.xlsx"); }
};

// Each case sends five rows through one button: a full one, an empty one, and three that the
// search must not find.
TEST_F(ResultImports, EachCompetenceImportWritesItsColumnsIntoTheListedClassOnly)
{
    struct Case {
        Member m;
        const char* button;  // "Button29" "Nivelul", "Button28" "Media"
        QStringList cells;   // B, C …
        QList<Expect> written;
        const char* instructionLine;
    } cases[] = {
        {kCcl1, "Button29", {"AVANSAT"}, {{"nivel1", "AVANSAT"}, {"media", ""}}, "        - NIVELUL (coloana B)"},
        {kCcl1, "Button28", {"9,50", "NECITIT"}, {{"media", "9,5"}, {"nivel1", ""}},
         "        - MEDIA LIMBA ROMÂNĂ (coloana B)"},
        {kCcl2, "Button29", {"MEDIU", "MAGHIARĂ"}, {{"nivel2", "MEDIU"}, {"materna", "MAGHIARĂ"}},
         "          de ex. MAGHIARĂ, GERMANĂ etc."},
        {kCcl2, "Button28", {"8.25", "GERMANĂ"}, {{"media", "8,25"}, {"materna", "GERMANĂ"}, {"nivel2", ""}},
         "        - MEDIA LIMBA MATERNĂ (coloana B)"},
        // The partial levels are five characters wide.
        {kCcl3, "Button29", {"B2XXXXX", "B1", "A2", "A1", "B2", "B2", "ENGLEZĂ"},
         {{"niv1", "B2XXX"}, {"niv2", "B1"}, {"niv3", "A2"}, {"niv4", "A1"}, {"niv5", "B2"}, {"nivel", "B2"},
          {"moderna", "ENGLEZĂ"}},
         "        - ITC (coloana C) "},
        {kCcl3, "Button28", {"10", "FRANCEZĂ"}, {{"media", "10"}, {"moderna", "FRANCEZĂ"}, {"niv1", ""}},
         "        - LIMBA MODERNĂ (coloana C) ATENŢIE, se introduce numai denumirea scurtă,"},
        {kCcd, "Button29", {"EXPERIMENTAT", "100"}, {{"nivel4", "EXPERIMENTAT"}, {"puncte", "100"}},
         "        - PUNCTELE COMPETENŢE DIGITALE (coloana C)"},
        // Nothing is derived from the average.
        {kCcd, "Button28", {"7"}, {{"media", "7"}, {"nivel4", ""}, {"puncte", ""}},
         "        - MEDIA COMPETENŢE DIGITALE (coloana B)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m.code) + " " + c.button);
        // Runs the fixture's teardown and setup by hand so that each case starts from fresh data.
        // Otherwise the "AVANSAT" written by the first case would still stand in nivel1 when the
        // second, which imports only the average, expects it empty.
        TearDown();
        SetUp();
        Tcompetence* f = openCompetence(c.m);
        ASSERT_TRUE(f);
        // Gives the field a value beforehand, so that finding it empty later proves the import
        // emptied it.
        setField(c.m.table, "BALAN ION", c.written.first().field, "8");
        QStringList ana{cnpOf("ALBU ANA")}, ion{cnpOf("BALAN ION")}, ema{cnpOf("DOBRE EMA")};
        ana << c.cells;
        ion << QStringList(c.cells.size(), QString());  // empty cells empty their fields
        ema << c.cells;
        // The first list lands on sheet row 2, so ALBU ANA is row 2, DOBRE EMA row 4, ENE FLORIN
        // row 5 and the unknown CNP row 6. The summary names rows by these numbers.
        writeImportBook(path(), {ana, ion, ema, {cnpOf("ENE FLORIN"), c.cells.first()}, {"1234567890123", c.cells.first()}});
        const QString summary = press(f, c.button, path());
        const QStringList texts = boxes.texts();
        // The instructions, the question and the summary make at least three boxes; stopping here
        // keeps texts[1] from being read when it does not exist.
        ASSERT_GE(texts.size(), 3);
        // The text is split so that the whole line must match, with its indent and any trailing
        // space, and not just part of a longer line.
        EXPECT_TRUE(texts.first().split('\n').contains(QString::fromUtf8(c.instructionLine))) << texts.first().toStdString();
        EXPECT_FALSE(texts.first().contains("intrebari"));
        EXPECT_TRUE(texts[1].startsWith("Datele din tabela " + path() + " vor fi copiate prin suprascriere"));
        for (const Expect& e : c.written)
            EXPECT_EQ(valueOf(c.m.table, "ALBU ANA", e.field), QString::fromUtf8(e.value)) << e.field;
        EXPECT_EQ(valueOf(c.m.table, "BALAN ION", c.written.first().field), "");
        // Another class is not searched while the form lists one.
        EXPECT_EQ(valueOf(c.m.table, "DOBRE EMA", c.written.first().field), "");
        // Five rows read are the two students of the listed class plus the three not found; the
        // row with empty cells counts as written.
        EXPECT_TRUE(summary.contains("Rânduri citite: 5\nRânduri scrise: 2")) << summary.toStdString();
        EXPECT_TRUE(summary.contains("CNP-uri negăsite printre elevii căutaţi (3):\nrândul 4: " + cnpOf("DOBRE EMA")))
            << summary.toStdString();
        EXPECT_TRUE(summary.contains("rândul 6: 1234567890123")) << summary.toStdString();
        // While only the listed class is searched, the summary mentions the "!" button; the search
        // by name expects no such mention.
        EXPECT_TRUE(summary.contains("\"!\"")) << summary.toStdString();
        // The form shows what was written.
        goTo(*d, "ALBU ANA");
        // Reads the form's own row, not the table, so a form left showing old data would fail
        // here.
        EXPECT_EQ(f->documentRow().fieldByName(c.written.first().field).asString(),
                  QString::fromUtf8(c.written.first().value));
    }
}

TEST_F(ResultImports, ByNameEveryStudentOfTheFamilyIsSearchedAndOneWithoutARowIsNamed)
{
    Tcompetence* f = openCompetence(kCcl1);
    ASSERT_TRUE(f);
    f->button(f->spec().toggleButton)->click();  // "!"
    // ALBU ANA comes twice, on rows 4 and 5, with different levels. Both rows are written, so the
    // count is three rows for two students, and "MEDIU" from row 5 remains.
    writeImportBook(path(), {{cnpOf("DOBRE EMA"), "MEDIU"}, {cnpOf("ENE FLORIN"), "MEDIU"}, {cnpOf("ALBU ANA"), "AVANSAT"},
                             {cnpOf("ALBU ANA"), "MEDIU"}});  // the later row wins
    const QString summary = press(f, "Button29", path());
    EXPECT_EQ(valueOf("ccl1", "DOBRE EMA", "nivel1"), "MEDIU");
    EXPECT_EQ(valueOf("ccl1", "ALBU ANA", "nivel1"), "MEDIU");
    EXPECT_TRUE(summary.contains("Rânduri scrise: 3")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Elevi fără înregistrare pentru acest act (1):\nrândul 3: " + cnpOf("ENE FLORIN") +
                                 " ENE FLORIN"))
        << summary.toStdString();
    EXPECT_FALSE(summary.contains("\"!\""));
    EXPECT_EQ(valueOf("ccl1", "ENE FLORIN", "nivel1"), "<no row>");  // none is made
}

// A good row for ALBU ANA always comes before the bad one, so an import that wrote rows as it
// checked them would leave her fields filled.
TEST_F(ResultImports, ABadRowRefusesTheWholeWorkbookAndNamesIt)
{
    Tcompetence* f = openCompetence(kCcl3);
    ASSERT_TRUE(f);
    struct Case {
        // An empty cnp stands for BALAN ION's real one, so that the average is the only fault in
        // that row. The text in named must appear in the summary, and some cases give only its
        // beginning.
        QString cnp, average, named;
    } cases[] = {
        {"1.85023E+12", "9", "Rândul 3: CNP-ul \"1.85023E+12\" are semnul „.” pe poziţia 2."},
        {"185023012345", "9", "Rândul 3: CNP-ul \"185023012345\" are 12 cifre, nu 13."},
        {"", "10,5", "Rândul 3, coloana B: \"10,5\" nu este o notă de la 0 la 10."},
        {"", "-1", "Rândul 3, coloana B"},
        {"", "nouă", "Rândul 3, coloana B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        writeImportBook(path(), {{cnpOf("ALBU ANA"), "9,50", "ENGLEZĂ"},
                                 {c.cnp.isEmpty() ? cnpOf("BALAN ION") : c.cnp, c.average, "GERMANĂ"}});
        const QString summary = press(f, "Button28", path());
        EXPECT_TRUE(summary.startsWith("Fişierul are date greşite; nu s-a importat nimic.")) << summary.toStdString();
        EXPECT_TRUE(summary.contains(c.named)) << summary.toStdString();
        // No reset is needed between cases, since none of them may write anything.
        EXPECT_EQ(valueOf("ccl3", "ALBU ANA", "media"), "");
        EXPECT_EQ(valueOf("ccl3", "ALBU ANA", "moderna"), "");
    }
}

// Calls the import directly, without form or boxes, and makes it fail after one student has
// already been written.
TEST_F(ResultImports, AFailureWhileWritingChangesNothing)
{
    addClass("XII A", "Sort9", "c1", {"ALBU ANA", "BALAN ION"}, "ccl1");
    workbook::Sheet sheet;
    auto text = [](const QString& t) { return workbook::Cell{workbook::CellType::Text, t, 0}; };
    // Row 0 gets no cells: data starts at index 1, below the heading row, with the CNP in column 0
    // and the level in column 1.
    sheet.setCell(1, 0, text(cnpOf("ALBU ANA")));
    sheet.setCell(1, 1, text("AVANSAT"));
    sheet.setCell(2, 0, text(cnpOf("BALAN ION")));
    sheet.setCell(2, 1, text("MEDIU"));
    forms::ResultImport s = competences::competenceImport(competences::Member::Ccl1, competences::ResultKind::Level);
    int written = 0;
    // Replaces the callback run for each student written. It lets the first pass and throws on the
    // second, when ALBU ANA's level has already been set and has to be undone.
    s.written = [&](const QString&) {
        if (++written == 2) throw std::runtime_error("disc plin");
    };
    // The exception must reach the caller, and the first student's field must be empty again
    // afterwards.
    EXPECT_THROW(forms::importResults(d->datele2000, sheet, s), std::runtime_error);
    EXPECT_EQ(valueOf("ccl1", "ALBU ANA", "nivel1"), "");
    EXPECT_EQ(valueOf("ccl1", "BALAN ION", "nivel1"), "");
}

TEST_F(ResultImports, AViewOnlyUserIsRefusedByEveryImport)
{
    Tcompetence* f = openCompetence(kCcd);
    ASSERT_TRUE(f);
    for (const char* b : {"Button28", "Button29"}) {
        // The flag is global, so it is raised just for the click and lowered before the check;
        // left on, it would reach the tests that follow. The refusal must be the only box, which
        // shows that the instructions never came up.
        doar_citire = true;
        boxes.clear();
        f->button(b)->click();
        doar_citire = false;
        EXPECT_EQ(boxes.texts(), QStringList{"Nu aveţi dreptul să utilizaţi această opţiune!"}) << b;
    }
}

// Level 3: every student of the year with a "Cal3" row, whatever the class
// shown; an .xls whose CNPs are number cells.
TEST_F(ResultImports, LevelThreeWritesEveryStudentOfTheYearAndEmptiesForEmptyCells)
{
    addClass("X A", "Sort8", "3", {"ALBU ANA", "BALAN ION"}, "Cal3");
    addClass("X B", "Sort8", "3", {"DOBRE EMA"}, "Cal3");
    addClass("X C", "Sort8", "3", {"ENE FLORIN"}, "");
    // A value set beforehand, which the missing cell in BALAN ION's row must clear.
    setField("Cal3", "BALAN ION", "puncte_media", "90");
    auto* f = open<qualification::Tcal3>("c3");
    ASSERT_TRUE(f);
    BiffBuilder b;
    const int s = b.addSheet("Rezultate");
    b.text(s, 0, 0, "CNP");
    // Columns B to I, in the same order as the fields array below, so cells[c] belongs to
    // fields[c] and sits in column c + 1.
    const QStringList cells{"PROBA PRACTICA", "80", "PROIECT", "90", "ORAL", "70", "ADMIS", "80"};
    int row = 1;
    for (const char* name : {"DOBRE EMA", "BALAN ION", "ENE FLORIN"}) {
        // A thirteen-digit CNP is below 2^53, so a double holds it exactly and no digit is lost in
        // the number cell.
        b.number(s, row, 0, cnpOf(name).toDouble());
        // ENE FLORIN gets full cells too, so only the missing row can keep that student from being
        // written.
        if (QLatin1String(name) != "BALAN ION")
            for (int c = 0; c < cells.size(); ++c) b.text(s, row, c + 1, cells[c]);
        else b.text(s, row, 1, "PROBA NOUA");  // the rest empty
        ++row;
    }
    const QString xls = dir.file("cal3.xls");
    QFile out(xls);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(b.build());
    // Closed before the import opens the same path, so that all the bytes are on disk.
    out.close();
    const QString summary = press(f, "Button5", xls);
    const char* fields[] = {"nume proba1", "puncte1", "nume proba2", "puncte2",
                            "nume proba3", "puncte3", "media cal",   "puncte_media"};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(valueOf("Cal3", "DOBRE EMA", fields[c]), cells[c]) << fields[c];
        EXPECT_EQ(valueOf("Cal3", "BALAN ION", fields[c]), c == 0 ? "PROBA NOUA" : "") << fields[c];
    }
    // The name of each student written is shown.
    const QStringList texts = boxes.texts();
    EXPECT_TRUE(texts.contains("DOBRE EMA"));
    EXPECT_TRUE(texts.contains("BALAN ION"));
    EXPECT_FALSE(texts.contains("ENE FLORIN"));
    EXPECT_TRUE(texts.first().contains("   - PUNCTE FINALE (coloana I)\n"));
    EXPECT_TRUE(summary.contains("Rânduri scrise: 2")) << summary.toStdString();
    // The third student is at index 3, which the summary counts as row 4.
    EXPECT_TRUE(summary.contains("rândul 4: " + cnpOf("ENE FLORIN"))) << summary.toStdString();
}

// Level 4: the class's route picks the layout; an empty cell keeps its field.
TEST_F(ResultImports, LevelFourTakesTheRouteLayoutAndKeepsFieldsForEmptyCells)
{
    const qint64 tehno = addClass("XII T", "Sort8", "4", {"ALBU ANA", "BALAN ION"}, "cal4");
    const qint64 voca = addClass("XII V", "Sort8", "4", {"DOBRE EMA"}, "cal4");
    addClass("XII N", "Sort8", "4", {"ENE FLORIN"}, "cal4");
    // Sets a class's route through a table of its own, before the form is opened. XII N is left
    // without one on purpose, for the refusal at the end.
    auto route = [&](qint64 cls, const char* r) {
        data::Table c("c", &d->datele2000);
        c.setTableName("clase");
        c.open();
        ASSERT_TRUE(c.locate("cod", cls));
        c.edit();
        c.fieldByName("tip_cal4").setAsString(r);
        c.post();
    };
    route(tehno, "tehno");
    // The exam tab reads the route whatever its case: so does the import.
    route(voca, "Voca");
    // These two values lie under cells left empty further down, and must survive: "BINE" in the
    // first case, 7 in the last.
    setField("cal4", "BALAN ION", "cal3", "BINE");
    setField("cal4", "DOBRE EMA", "nota proba2", 7.0);
    auto* f = open<qualification::Tcal4>("c4");
    ASSERT_TRUE(f);
    // The same column means different fields under each route. Column D is cal3 for "tehno" but
    // "nume proba2" for "voca", and the first takes five cells after the CNP, the second six.
    struct Case {
        const char* klass;
        const char* student;
        QStringList cells;
        QList<Expect> expect;
        const char* layoutWord;
    } cases[] = {
        {"XII T", "BALAN ION", {"SCRIS", "PRACTIC", "", "85", "ADMIS"},
         {{"nume proba1", "SCRIS"}, {"nume proba2", "PRACTIC"}, {"cal3", "BINE"}, {"puncte3", "85"}, {"media cal", "ADMIS"}},
         "(TEHNOLOGIC)"},
        // The class shown decides the layout only: a student of another class is written too.
        {"XII V", "ENE FLORIN", {"SCRIS", "9,50", "ORAL", "", "ADMIS", "9.25"},
         {{"nume proba1", "SCRIS"}, {"nota proba1", "9,5"}, {"nume proba2", "ORAL"}, {"media cal", "ADMIS"}, {"media", "9,25"}},
         "(VOCAŢIONAL)"},
        {"XII V", "DOBRE EMA", {"SCRIS", "10", "ORAL", "", "ADMIS", "8"},
         {{"nota proba1", "10"}, {"nota proba2", "7"}, {"media", "8"}}, "(VOCAŢIONAL)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.student);
        ASSERT_TRUE(d->t_clase.locate("clasa", c.klass));
        // The class shown must be in place before the button is pressed, because the layout is
        // taken from it.
        settle();
        writeImportBook(path(), {QStringList{cnpOf(c.student)} + c.cells});
        const QString summary = press(f, "Button5", path());
        EXPECT_TRUE(boxes.texts().first().contains(c.layoutWord)) << boxes.texts().first().toStdString();
        EXPECT_TRUE(summary.contains("Rânduri scrise: 1")) << summary.toStdString();
        for (const Expect& e : c.expect)
            EXPECT_EQ(valueOf("cal4", c.student, e.field), QString::fromUtf8(e.value)) << e.field;
    }
    // A class without a route is asked to choose one first; nothing else happens.
    ASSERT_TRUE(d->t_clase.locate("clasa", "XII N"));
    settle();
    // Cleared by hand because press() is not used here: no file or answer is queued, and the
    // request to choose a route must be the only box.
    boxes.clear();
    f->button("Button5")->click();
    EXPECT_EQ(boxes.texts(),
              QStringList{"Alegeţi mai întâi tipul examenului clasei: \"Tehnologic\" sau \"Vocaţional\"."});
}

}  // namespace vel::test
