// The student imports: the national register's reports 401 and 406 and the
// school's own workbook, into a fresh school year and read back field by
// field; a second import changes nothing; bad rows are skipped before
// anything is written and named in the summary; a failure on the way, a
// damaged file and a sheet without a header leave the data as they were.

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <functional>

#include "datamodel/cnp.h"
#include "datamodel/dm_fixture.h"
#include "platform/data/traffic.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"
#include "documents/admission/tu_rules.h"
#include "documents/attestations/attestation_import.h"
#include "documents/baccalaureate/bac_import.h"
#include "documents/teachers/afc_import.h"
#include "formbase/import_headings.h"
#include "formbase/result_import.h"
#include "students/imports.h"
#include "import_workbooks.h"

namespace vel::test {

using namespace vel::students;
using forms::findRegisterHeader;
using forms::headingsMismatch;
using forms::ImportError;
using forms::examWorkbook;
using forms::report401;
using forms::report406;
using forms::ReportShape;
using forms::schoolStudentWorkbook;
using forms::WrongReport;
using model::importCnp;
using model::importCnpFault;
using ui::Answer;

namespace {

// Lets the event loop run what the code before it left queued. Handling one event can post
// another, so a single call need not reach the end of the chain, and three passes follow it
// further.
void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Both arrays are indexed by Pupil::cls. The rows of "clase" and the level and class cells of the
// workbooks therefore come from the same texts, and a report row matches its class exactly.
const char* const* kLevels = kPupilLevels;
const char* const* kClasses = kPupilClasses;

// A school year with three classes and no students, plus the pupils the workbooks are written
// from. A test usually edits `list`, writes a workbook with report401() or report406(), reads it
// with sheet(), gives that to an import, and checks the database with student() or dump(). The
// engine is SQLite unless a test asks for another.
struct ImportsFixture : DmRulesFixture {
    // The keys the database gave the three classes, indexed by Pupil::cls, to compare with a
    // student's "cod clasa".
    qint64 cls[3] = {};
    // What the next report will contain. Changing it has no effect on a workbook already written,
    // so a test must call report401() or report406() again after an edit.
    QList<Pupil> list = pupils();

    explicit ImportsFixture(data::Engine e = data::Engine::Sqlite) : DmRulesFixture(e)
    {
        // The sort numbers come out as 305 and 308 for the two GIM classes and 509 for the LIC
        // one. The rows go in before the tables below are opened, so the open tables start with
        // the classes in them.
        for (int i = 0; i < 3; ++i)
            cls[i] = addRow("clase", {{"nivel", kLevels[i]}, {"clasa", kClasses[i]}, {"sort", i == 2 ? 509 : 305 + 3 * i}});
        d.t_i1_elevi.open();
        d.t_i_clase.open();
    }
    // Runs before the base class is torn down, so the tables are closed while the data module `d`
    // still exists.
    ~ImportsFixture()
    {
        d.t_i1_elevi.close();
        d.t_i_clase.close();
    }

    // The path is the same at each call and the file is written anew, so a sheet loaded later from
    // an earlier path sees the newest content. Inside the fixture this name hides
    // forms::report401, which describes the report; a test body that calls report401() without
    // `f.` gets that description.
    QString report401(const QList<QStringList>& extra = {})
    {
        const QString path = dir.file("raport401.xls");
        writeReport401(path, list, extra);
        return path;
    }

    // `n` must not exceed the size of `list`, because the writer indexes the pupils directly. The
    // sheet holds n + 1 data rows: the pupils, then one code that belongs to none of them.
    QString report406(int n)
    {
        const QString path = dir.file("raport406.xlsx");
        writeReport406(path, list, n);
        return path;
    }

    // The sheet is returned by value because the Workbook it comes from is a temporary that ends
    // with this statement.
    workbook::Sheet sheet(const QString& path) { return workbook::Workbook::load(path).sheet(0); }

    // Every row of a table, every field: what "nothing changed" compares.
    QStringList dump(const QString& table)
    {
        // A table object of its own, so that dumping does not move the cursor of the data module's
        // tables or depend on their state.
        data::Table t("dump", &d.datele2000);
        t.setTableName(table);
        // Sorting by the key makes two dumps comparable line by line. The key is also part of each
        // line, so a student deleted and inserted again under a new key shows up as a change.
        t.setIndexFieldNames("cod");
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList row;
            for (int i = 0; i < t.fieldCount(); ++i) row << t.field(i).asString();
            out << row.join('|');
        }
        return out;
    }
    // The fourth student's place of birth changed since the import, the
    // eighth moved to the next class.
    void changeFourthAndMoveEighth()
    {
        data::Table& e = d.t_i1_elevi;
        // Locate must search the rows as the last import left them, so the table is refreshed
        // first.
        e.refresh();
        // A failed ASSERT here leaves only this helper. The test that called it goes on and then
        // fails at its own comparisons.
        ASSERT_TRUE(e.locate("cnp", list[3].cnp));
        e.edit();
        e.fieldByName("loc nastere").setAsString("ALTUL");
        e.post();
        ASSERT_TRUE(e.locate("cnp", list[7].cnp));
        e.edit();
        // The eighth pupil has index 7 and so class 7 / 20 = 0. The expression gives (0 + 1) % 3 =
        // 1, which moves it from 05A to 08B.
        e.fieldByName("cod clasa").setAsInteger(cls[(list[7].cls + 1) % 3]);
        e.post();
    }
    QString student(const QString& cnp, const char* field)
    {
        data::Table& e = d.t_i1_elevi;
        e.refresh();
        // A marker instead of an empty text, so that a missing student cannot pass for a student
        // whose field is empty.
        if (!e.locate("cnp", cnp)) return "<lipsă>";
        return e.fieldByName(field).asString();
    }
};

}  // namespace

// The three helpers the imports are built on, checked without a database. The header search works
// on a sheet put together in memory, one cell at a time, so that each call sees just one thing
// more than the call before.
TEST(StudentImports, HeaderSearchCnpCellsAndFirstNames)
{
    workbook::Sheet s;
    EXPECT_EQ(findRegisterHeader(s), -1);
    s.setCell(0, 0, {workbook::CellType::Text, "Raport 401"});
    s.setCell(5, 3, {workbook::CellType::Text, "fără antet"});
    EXPECT_EQ(findRegisterHeader(s), -1);  // stops at the last used row
    // Lower case on purpose: the search has to find "nr. crt." as well as the "Nr. crt." of the
    // report. Rows count from 0 here, so the third row gives 2.
    s.setCell(2, 0, {workbook::CellType::Text, "nr. crt."});
    EXPECT_EQ(findRegisterHeader(s), 2);

    EXPECT_EQ(importCnp("5010203123454"), "5010203123454");
    EXPECT_EQ(importCnp(" 5010203123454 "), "5010203123454");
    // The last two are thirteen characters long, so a check of the length alone would accept them.
    // "5.01020312e12" is what a code looks like when a number cell is turned into text in
    // scientific notation.
    for (const char* bad : {"", "501020312345", "50102031234567", "501020312345a", "5.01020312e12"})
        EXPECT_EQ(importCnp(bad), "") << bad;

    // An empty name in the middle must not leave a second space behind.
    EXPECT_EQ(joinFirstNames({"ION", "", "MIHAI"}), "ION MIHAI");
    EXPECT_EQ(joinFirstNames({"ION", "", ""}), "ION");
    EXPECT_EQ(joinFirstNames({"", "", ""}), "");
}

// The main path of report 401: sixty rows become students and four bad ones are listed, then the
// same file is read twice more. The dumps taken after the first run are the yardstick for both
// later runs.
TEST(StudentImports, Report401CreatesEveryStudentInItsClassAndASecondRunChangesNothing)
{
    ImportsFixture f;
    // The four extra rows follow the sixty pupils. The codes of rows 63 and 64 have the right
    // control digit, so only the level and the class can be the reason they are skipped: "gim" is
    // not "GIM", and no 07Z was created.
    const QString path = f.report401({{"61", "123", "SCURT", "GIM", "05A"},              // bad CNP
                                      {"62", "", "FARACNP", "GIM", "05A"},               // no CNP
                                      {"63", "5100101109994", "MIC", "gim", "05A"},      // level case differs
                                      {"64", "5100101109900", "ALTA", "GIM", "07Z"}});   // no such class
    const ImportSummary s = ImportSIIIRDateGenerale(f.d, f.sheet(path));
    EXPECT_EQ(s.added, 60);
    EXPECT_EQ(s.updated, 0);
    ASSERT_EQ(s.skipped.size(), 4);
    // Four rows stand above the data and sixty pupils follow, so the first extra row has index 64
    // and the number 65 in a spreadsheet. The fourth one is row 68, as the summary text below
    // says.
    EXPECT_EQ(s.skipped[0].row, 65);  // as the spreadsheet numbers it
    EXPECT_EQ(s.skipped[0].reason, "CNP-ul \"123\" are 3 cifre, nu 13");
    EXPECT_TRUE(s.skipped[1].reason.contains("lipseşte"));
    EXPECT_TRUE(s.skipped[2].reason.contains("gim"));
    EXPECT_TRUE(s.text().contains("rândul 68: clasa \"07Z\"")) << s.text().toStdString();
    EXPECT_EQ(f.rows("elevi"), 60);
    EXPECT_EQ(f.rows("elevi1"), 60);  // every new student has its companion row

    for (const Pupil& p : f.list) {
        SCOPED_TRACE(p.cnp.toStdString());
        EXPECT_EQ(f.student(p.cnp, "nume"), p.nume);
        EXPECT_EQ(f.student(p.cnp, "it"), p.it);
        // The workbook puts pren2 under "Prenume3" and leaves "Prenume2" empty, so this also
        // checks that the empty cell between the two names adds no space.
        const QString pren = p.pren2.isEmpty() ? p.pren1 : p.pren1 + " " + p.pren2;
        EXPECT_EQ(f.student(p.cnp, "pren"), pren);
        // The spaces around the initial stay even when there is none. Pupil 0 has no initial, so
        // the expected text has two spaces between "ŞTEFĂNESCU" and "ANDREI0 MIHAI".
        EXPECT_EQ(f.student(p.cnp, "nume elev"), p.nume + " " + p.it + " " + pren);
        EXPECT_EQ(f.student(p.cnp, "sex"), p.cnp[0] == '5' ? "M" : "F");
        // The report has no column for the date written here: it comes out of the code, as year,
        // month and day in digits 2 to 7. Pupil 0 starts with 5100101, which gives 01.01.2010. The
        // "20" is fixed because the pupils' codes begin with 5 or 6.
        EXPECT_EQ(f.student(p.cnp, "data nastere"), p.cnp.mid(5, 2) + "." + p.cnp.mid(3, 2) + ".20" + p.cnp.mid(1, 2));
        EXPECT_EQ(f.student(p.cnp, "cod clasa").toLongLong(), f.cls[p.cls]);
        EXPECT_EQ(f.student(p.cnp, "loc nastere"), p.loc);
        EXPECT_EQ(f.student(p.cnp, "jud nastere"), p.jud);
        EXPECT_EQ(f.student(p.cnp, "nationalitate"), p.nat);
        EXPECT_EQ(f.student(p.cnp, "reg matricol"), p.vol);
        EXPECT_EQ(f.student(p.cnp, "nr matricol"), p.nr);
        EXPECT_EQ(f.student(p.cnp, "pagina"), p.pag);
    }

    const QStringList before = f.dump("elevi"), before1 = f.dump("elevi1");
    const ImportSummary again = ImportSIIIRDateGenerale(f.d, f.sheet(path));
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.updated, 0);
    EXPECT_EQ(again.unchanged, 60);
    EXPECT_EQ(f.dump("elevi"), before);
    EXPECT_EQ(f.dump("elevi1"), before1);

    // One student changed since, and another moved to another class: the
    // third run puts back what the report says for those two only.
    f.changeFourthAndMoveEighth();
    const ImportSummary third = ImportSIIIRDateGenerale(f.d, f.sheet(path));
    // The fourth student differs in its place of birth and the eighth in its class, which makes 2
    // updated, and the other 58 of the sixty are left alone.
    EXPECT_EQ(third.updated, 2);
    EXPECT_EQ(third.unchanged, 58);
    EXPECT_EQ(f.dump("elevi"), before);
    EXPECT_EQ(f.dump("elevi1"), before1);  // the companion row follows its student back
}

// On the server the report's new students go there many to a statement: the
// same rows, field by field and in the same order, as on a single station, the
// same summary, in a few statements; a second run with a student changed and
// another moved puts back the same on both.
TEST(StudentImports, Report401OnTheServerWritesWhatTheSingleStationWritesInAFewStatements)
{
    VEL_REQUIRE_TEST_SERVER();
    // What one engine produced: summary texts and dumps after the first and the second import, and
    // the round trips of the first import alone.
    struct Run {
        QString summary, again;
        QStringList students, companions, studentsAgain, companionsAgain;
        qint64 trips = 0;
    };
    // Plays the same steps on the engine it is given, each time in a new fixture. The dumps
    // contain the keys, so the two runs match only if both engines number the new rows in the same
    // order.
    auto run = [](data::Engine e) {
        ImportsFixture f(e);
        // The longest names the report gives, with diacritics in both spellings.
        for (Pupil& p : f.list) {
            p.nume = "CONSTANTINESCU-ŢÂRĂNUŞ-" + p.nume;
            p.pren1 = "ŞTEFĂNIŢĂ-ALEXANDRU-ÎNGERAŞ-" + p.pren1;
            p.loc = "Câmpulung Moldovenesc";
        }
        const QString path = f.report401({{"61", "123", "SCURT", "GIM", "05A"}});
        Run r;
        // The counter is read just before and just after the import, so setting up the fixture and
        // dumping the tables do not count. Only the server run's figure is checked below.
        const qint64 before = data::postgresTraffic().roundTrips;
        r.summary = ImportSIIIRDateGenerale(f.d, f.sheet(path)).text();
        r.trips = data::postgresTraffic().roundTrips - before;
        r.students = f.dump("elevi");
        r.companions = f.dump("elevi1");
        f.changeFourthAndMoveEighth();
        // A copy of the first pupil under a new code. The second import then has one student to
        // insert besides the two it has to put back.
        f.list << f.list[0];
        f.list.last().cnp = withControlDigit("610010110999");
        // The report is written again without the short code of the first run, because report401()
        // gets no extra rows here.
        r.again = ImportSIIIRDateGenerale(f.d, f.sheet(f.report401())).text();
        r.studentsAgain = f.dump("elevi");
        r.companionsAgain = f.dump("elevi1");
        return r;
    };
    const Run file = run(data::Engine::Sqlite), server = run(data::Engine::Postgres);
    EXPECT_EQ(server.summary, file.summary);
    EXPECT_EQ(server.students, file.students);
    EXPECT_EQ(server.companions, file.companions);
    EXPECT_EQ(server.again, file.again);
    EXPECT_EQ(server.studentsAgain, file.studentsAgain);
    EXPECT_EQ(server.companionsAgain, file.companionsAgain);
    EXPECT_EQ(file.students.size(), 60);
    // One trip for each of the sixty students and sixty companion rows would already make 120, so
    // a limit of 30 holds only while rows are sent together.
    EXPECT_LE(server.trips, 30);
}

// The student is already recorded in 09A with other names, and the report puts it in 05A. Cells
// with a value replace what is recorded, while empty cells leave it alone.
TEST(StudentImports, Report401UpdatesAndMovesAStudentKeepingWhatItsEmptyCellsDoNotSay)
{
    ImportsFixture f;
    // A copy, taken before the fields are cleared below, so `p` still holds the full pupil for the
    // expected values.
    const Pupil p = f.list[0];
    f.addRow("elevi", {{"cod clasa", f.cls[2]}, {"cnp", p.cnp}, {"nume", "VECHI"}, {"it", "T."}, {"pren", "PRENUME"},
                       {"religie", "ortodoxă"}, {"nr matricol", "7"}});
    f.list = {p};
    f.list[0].it.clear();
    // The writer leaves out empty texts, so the cell is missing from the sheet. The recorded "7"
    // has to survive that.
    f.list[0].nr.clear();
    const ImportSummary s = ImportSIIIRDateGenerale(f.d, f.sheet(f.report401()));
    EXPECT_EQ(s.added, 0);
    EXPECT_EQ(s.updated, 1);
    EXPECT_EQ(f.rows("elevi"), 1);
    EXPECT_EQ(f.student(p.cnp, "cod clasa").toLongLong(), f.cls[0]);
    EXPECT_EQ(f.student(p.cnp, "nume"), p.nume);
    EXPECT_EQ(f.student(p.cnp, "it"), "T.");
    EXPECT_EQ(f.student(p.cnp, "nr matricol"), "7");
    EXPECT_EQ(f.student(p.cnp, "religie"), "ortodoxă");
    // The full name is put together from the row as it ends up: surname and first names from the
    // report, and the initial "T." that was kept.
    EXPECT_EQ(f.student(p.cnp, "nume elev"), p.nume + " T. " + p.pren1 + " " + p.pren2);
}

// A class row carries marks in "sort4" and "sort9" that mirror those of its students. Moving a
// student must bring its marks to the new class, and take a mark off the old class once no student
// there holds it.
TEST(StudentImports, Report401MovingStudentsLeavesTheClassMarksFollowingTheirMembers)
{
    ImportsFixture f;
    f.d.datele2000.exec("UPDATE \"clase\" SET \"sort4\"='l', \"sort9\"='c1' WHERE \"cod\"=?", {f.cls[2]});
    f.list = {f.list[0], f.list[1]};
    for (Pupil& p : f.list) p.cls = 0;
    // Both in 09A, both in "lic"; the first one alone in "c1".
    for (int i = 0; i < 2; ++i)
        f.addRow("elevi", {{"cod clasa", f.cls[2]}, {"cnp", f.list[i].cnp}, {"nume", f.list[i].nume}, {"sort4", "l"},
                           {"sort9", i == 0 ? "c1" : "-"}});
    // Reads the class row from the database and not through the open class table, so the test sees
    // what the import stored.
    auto mark = [&](qint64 cls, const char* column) {
        for (const QVariantMap& r : tableRows(f.d.datele2000, "clase"))
            if (r.value("cod").toLongLong() == cls) return r.value(column).toString();
        return QString("<lipsă>");
    };
    struct Step {
        int moved;  // the report names this many of them, in 05A
        const char* oldLic;
        const char* oldC1;
    } steps[] = {
        {1, "l", "-"},  // the classmate still holds "l"; nobody "c1" any more
        {2, "-", "-"},
    };
    // Kept aside because each step cuts f.list down to the pupils its report names.
    const QList<Pupil> both = f.list;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.moved);
        // The second report names the first pupil again, already in 05A, together with the second
        // one. Students moved by an earlier run must not disturb the marks.
        f.list = both.mid(0, st.moved);
        const ImportSummary s = ImportSIIIRDateGenerale(f.d, f.sheet(f.report401()));
        EXPECT_EQ(s.skipped.size(), 0);
        EXPECT_EQ(mark(f.cls[0], "sort4"), "l");
        // The second pupil arrives with "-" in "sort9", and that must not wipe the "c1" the first
        // one brought.
        EXPECT_EQ(mark(f.cls[0], "sort9"), "c1");
        // After step 1 the second pupil is still in 09A with "l", so "sort4" stays, while "c1"
        // left with its one holder. After step 2 the class has no students and both marks are "-".
        EXPECT_EQ(mark(f.cls[2], "sort4"), st.oldLic);
        EXPECT_EQ(mark(f.cls[2], "sort9"), st.oldC1);
    }
}

// Thirteen digits are not enough for a code to be taken. One good pupil stands above the bad rows,
// to show that they do not stop the import.
TEST(StudentImports, ACodeOfThirteenDigitsThatIsNoValidCodeIsSkippedAndListed)
{
    ImportsFixture f;
    f.list = {f.list[0]};
    // Zeros need more than the control digit to be refused: their weighted sum is 0, which gives
    // the control digit 0 they end in. In the next row the first twelve digits add up to 136, and
    // 136 % 11 = 4, so the code would have to end in 4 and not 6.
    const QString path = f.report401({{"2", "0000000000000", "ZERO", "GIM", "05A"},
                                      {"3", "5010203123456", "CONTROL", "GIM", "05A"},    // wrong control digit
                                      {"4", "5010231123452", "FEBRUARIE", "GIM", "05A"}});  // 31 February
    const ImportSummary s = ImportSIIIRDateGenerale(f.d, f.sheet(path));
    EXPECT_EQ(s.added, 1);
    ASSERT_EQ(s.skipped.size(), 3);
    const char* cnps[] = {"0000000000000", "5010203123456", "5010231123452"};
    for (int i = 0; i < 3; ++i) {
        // The good pupil is in row 5 of the spreadsheet, so the bad ones are in rows 6, 7 and 8.
        EXPECT_EQ(s.skipped[i].row, 6 + i);
        EXPECT_EQ(s.skipped[i].reason, QString("CNP-ul \"%1\" nu este un cod numeric personal valid").arg(cnps[i]));
        EXPECT_TRUE(s.text().contains(cnps[i])) << s.text().toStdString();
    }
    EXPECT_EQ(f.rows("elevi"), 1);
}

// Report 406 only completes students who are already there. The same report is read before report
// 401, after it, and once more, which gives six codes not found, then five updates, then five
// unchanged.
TEST(StudentImports, Report406WritesTheAddressesOfRecordedStudentsOnly)
{
    ImportsFixture f;
    // Before report 401 nothing is recorded: nothing changes.
    const ImportSummary early = ImportSIIIRDateSpecifice(f.d, f.sheet(f.report406(5)));
    EXPECT_EQ(early.added + early.updated, 0);
    // The five pupils and the unknown code: with no students recorded, none of the six is found,
    // and none may be created.
    EXPECT_EQ(early.notFound, 6);
    EXPECT_EQ(f.rows("elevi"), 0);

    ImportSIIIRDateGenerale(f.d, f.sheet(f.report401()));
    const ImportSummary s = ImportSIIIRDateSpecifice(f.d, f.sheet(f.report406(5)));
    EXPECT_EQ(s.updated, 5);
    EXPECT_EQ(s.notFound, 1);
    ASSERT_EQ(s.skipped.size(), 1);
    // A code not found is also listed among the skipped rows. Three rows stand above the data and
    // five pupils follow, so the unknown code has index 8 and the spreadsheet number 9.
    EXPECT_EQ(s.skipped[0].row, 9);
    EXPECT_TRUE(s.text().contains("1990101109991"));
    EXPECT_EQ(f.rows("elevi"), 60);
    for (int i = 0; i < 5; ++i) {
        const QString& cnp = f.list[i].cnp;
        EXPECT_EQ(f.student(cnp, "jud1"), "Iaşi");
        // The sheet has another text in "Localitate superioară", the column right after this one,
        // so a reading shifted by one column would show here.
        EXPECT_EQ(f.student(cnp, "loc1"), "Paşcani");
        EXPECT_EQ(f.student(cnp, "str1"), "Ştefan cel Mare");
        EXPECT_EQ(f.student(cnp, "nr1"), QString::number(i));
        EXPECT_EQ(f.student(cnp, "bl1"), i % 2 ? "B2" : "");
        // The sheet says "etaj 10". The text is cut to the two characters the field keeps, and the
        // import still counts the row as updated.
        EXPECT_EQ(f.student(cnp, "et1"), "et");
        EXPECT_EQ(f.student(cnp, "cp1"), "705200");
        EXPECT_EQ(f.student(cnp, "nume"), f.list[i].nume);  // names and class untouched
    }
    // The sixth pupil is recorded but not in the report, so its address stays empty.
    EXPECT_EQ(f.student(f.list[5].cnp, "jud1"), "");
    const QStringList before = f.dump("elevi");
    EXPECT_EQ(ImportSIIIRDateSpecifice(f.d, f.sheet(f.report406(5))).unchanged, 5);
    EXPECT_EQ(f.dump("elevi"), before);
}

// The school's own workbook has one row per student, with the parents' codes stored in the
// companion table. A student met twice is added by the first row and completed by the later one.
TEST(StudentImports, TheSchoolsWorkbookFillsEveryColumnAndTheParentsCodes)
{
    ImportsFixture f;
    workbook::WorkbookWriter w;
    workbook::SheetWriter& s = w.addSheet("Elevi");
    s.setText(0, 0, "NIVEL INVATAMANT");
    // Writes one student's row. Names and parents are the same in every row, so the rows differ
    // just in level, class and codes. A parent's code given as empty leaves its cell out of the
    // sheet.
    auto row = [&](int r, const QString& level, const QString& cls, const QString& cnp, const QString& mama, const QString& tata) {
        s.setText(r, 0, level);
        s.setText(r, 1, cls);
        s.setText(r, 2, cnp);
        s.setText(r, 3, "ZI");
        s.setText(r, 5, "ŢĂRANU");
        s.setText(r, 6, "V.");
        s.setText(r, 7, "Ștefania");
        s.setText(r, 8, "MARIA");
        if (!mama.isEmpty()) s.setText(r, 9, mama);
        s.setText(r, 10, "VASILE");
        if (!tata.isEmpty()) s.setText(r, 11, tata);
        s.setText(r, 12, "M");  // not read: the sex comes from the CNP
        // Each column gets a text with its own number, so a value that lands in the wrong field
        // names the column it came from. The "ţ" at the end checks the diacritics as well.
        for (int c = 14; c <= 44; ++c) s.setText(r, c, QString("c%1-ţ").arg(c));
    };
    row(1, "GIM", "05A", "6100505123450", "2750101123457", "");
    row(2, "LIC", "09A", "5100505123459", "", "1700101123454");
    // Replaces the text that row() has just put in this cell, so it must come after that call.
    s.setNumber(2, 2, 5100505123459.0);  // a CNP typed as a number
    row(3, "GIM", "05A", "6100505123450", "", "1720202123457");  // the same student again
    row(5, "GIM", "05A", "5100505123467", "", "");  // after the empty row: not read
    w.save(f.dir.file("elevi.xlsx"));

    const ImportSummary sum = ImportExcelElevi(f.d, f.sheet(f.dir.file("elevi.xlsx")));
    // Rows 1 and 2 add the girl and the boy, and row 3 finds the girl again and counts as an
    // update. Reading stops at the empty row 4, so the code in row 5 makes no third student.
    EXPECT_EQ(sum.added, 2);
    EXPECT_EQ(sum.updated, 1);
    EXPECT_EQ(f.rows("elevi"), 2);
    const QString girl = "6100505123450";
    EXPECT_EQ(f.student(girl, "sex"), "F");
    EXPECT_EQ(f.student("5100505123459", "sex"), "M");
    EXPECT_EQ(f.student(girl, "nume elev"), "ŢĂRANU V. Ștefania");
    EXPECT_EQ(f.student(girl, "mama"), "MARIA");
    EXPECT_EQ(f.student(girl, "tata"), "VASILE");
    // In the order of the sheet's columns: the entry at index i belongs to column 14 + i. The 31
    // names cover columns 14 to 44, so a field added or moved here has to follow the sheet.
    const char* const fields[] = {"loc nastere", "jud nastere", "nationalitate", "religie", "mediu", "domiciliu1",
                                  "domiciliu2", "str1", "nr1", "bl1", "sc1", "et1", "ap1", "loc1", "jud1", "tara1",
                                  "cp1", "str2", "nr2", "bl2", "sc2", "et2", "ap2", "loc2", "jud2", "tara2", "cp2",
                                  "nr matricol", "reg matricol", "pagina", "unic"};
    for (int i = 0; i < 31; ++i) {
        data::Field& fd = f.d.t_i1_elevi.fieldByName(fields[i]);
        // The expected text is cut to the size of the field. "et1", for instance, is read from
        // column 25 and keeps two characters, so "c25-ţ" becomes "c2".
        EXPECT_EQ(f.student(girl, fields[i]), QString("c%1-ţ").arg(14 + i).left(fd.size())) << fields[i];
    }
    // The companion rows: the mother's code from the first row, the
    // father's from the third; the boy's father's code.
    data::Table c("c", &f.d.datele2000);
    c.setTableName("elevi1");
    c.open();
    // The companion row is found through the student's key: "cod_elev" there holds the "cod" of
    // the row in "elevi".
    auto companion = [&](const QString& cnp, const char* field) {
        const qint64 cod = f.student(cnp, "cod").toLongLong();
        return c.locate("cod_elev", cod) ? c.fieldByName(field).asString() : QString("<lipsă>");
    };
    EXPECT_EQ(companion(girl, "cnp_mama"), "2750101123457");
    // The third row has no code for the mother, and the check above shows that it did not erase
    // the one from the first row.
    EXPECT_EQ(companion(girl, "cnp_tata"), "1720202123457");
    EXPECT_EQ(companion("5100505123459", "cnp_tata"), "1700101123454");
    EXPECT_EQ(companion("5100505123459", "cnp_mama"), "");
    EXPECT_EQ(companion(girl, "cod_clasa").toLongLong(), f.cls[0]);
}

// An import is written as a whole or not at all. The trigger makes one update fail when others
// have already been due, and both tables must then be as they were.
TEST(StudentImports, AFailureOnTheWayChangesNothing)
{
    ImportsFixture f;
    ImportSIIIRDateGenerale(f.d, f.sheet(f.report401()));
    const QStringList before = f.dump("elevi"), before1 = f.dump("elevi1");
    // A student record that the database refuses, half way through.
    f.d.datele2000.exec("CREATE TRIGGER refuz BEFORE UPDATE ON elevi WHEN NEW.\"pagina\" = 'REFUZ' "
                        "BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    // Pupil 30 stands in row 4 + 30 = 34 counted from 0, which is the row 35 the error message
    // must name.
    f.list[30].pag = "REFUZ";
    // Gives the rows before the refused one something to write too. Without this they would be
    // unchanged, and there would be nothing to take back.
    for (Pupil& p : f.list) p.nume += " NOU";
    // A new student with a valid code, so the failed import also had an insert to do, and neither
    // its row nor its companion may be left over.
    f.list << Pupil{"5150101108889", "NOU", "", "ION", "", "", "", "", "", "", "", 0};
    try {
        ImportSIIIRDateGenerale(f.d, f.sheet(f.report401()));
        FAIL() << "the import went through";
    } catch (const ImportError& e) {
        EXPECT_TRUE(e.message().startsWith("rândul 35:")) << e.message().toStdString();
    }
    EXPECT_EQ(f.dump("elevi"), before);
    EXPECT_EQ(f.dump("elevi1"), before1);
}

// Goes through runImport as the buttons do, with the file dialog and the message boxes answered by
// scripts. Each case checks the kind and text of the last box and the number of students recorded.
TEST(StudentImports, TheButtonsTellTheSummaryTheMissingHeaderAndTheDamagedFile)
{
    struct Case {
        const char* name;
        ImportKind kind;
        // Chooses the workbook the loop builds. A word other than these three, such as "badcnp",
        // falls to the last branch.
        QString file;  // "401", "noheader", "damaged"
        ui::MsgKind box;
        const char* text;
        int students;
    };
    const Case cases[] = {
        {"report 401", ImportKind::SiiirGeneral, "401", ui::MsgKind::Information, "Elevi adăugaţi: 60", 60},
        {"no header", ImportKind::SiiirSpecific, "noheader", ui::MsgKind::Warning, "Foaia nu are un rând de antet", 0},
        {"damaged", ImportKind::SiiirGeneral, "damaged", ui::MsgKind::Error, "Nu s-a importat nimic.", 0},
        {"bad CNPs", ImportKind::Workbook, "badcnp", ui::MsgKind::Information, "rândul 2: CNP-ul \"12345\" are 5 cifre, nu 13", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportsFixture f;
        // The import starts with both tables closed here, unlike in the other tests. The check
        // after the run expects the student table to be closed again.
        f.d.t_i1_elevi.close();
        f.d.t_i_clase.close();
        QString path;
        if (c.file == "401") {
            path = f.report401();
        } else if (c.file == "noheader") {
            workbook::WorkbookWriter w;
            w.addSheet("x").setText(0, 0, "Titlu");
            // The code stands in column R, where report 406 has it, so the missing header row is
            // what makes the import refuse the sheet.
            w.sheet(0).setText(4, 17, "5010203123454");
            path = f.dir.file("x.xlsx");
            w.save(path);
        } else if (c.file == "damaged") {
            QByteArray bytes;
            QFile in(f.report401());
            in.open(QIODevice::ReadOnly);
            // Keeps the beginning of a real report 401 and drops the rest, so the file starts like
            // a workbook but breaks off.
            bytes = in.readAll().left(3000);
            path = f.dir.file("stricat.xls");
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        } else {
            workbook::WorkbookWriter w;
            workbook::SheetWriter& s = w.addSheet("x");
            // Row 0 stays empty, which puts the first bad code in row 2 of the spreadsheet, as the
            // expected text says.
            s.setText(1, 0, "GIM");
            s.setText(1, 1, "05A");
            s.setText(1, 2, "12345");
            s.setText(2, 0, "GIM");
            s.setText(2, 1, "05A");
            s.setText(2, 2, "501020312345X");
            path = f.dir.file("x.xlsx");
            w.save(path);
        }
        ui::FileDialog dialog;
        // The scripts have to exist before runImport, which would otherwise wait for somebody to
        // answer its dialogs.
        ui::MsgBoxScript boxes;
        boxes.answers({Answer::Ok, Answer::Yes});
        ui::DialogScript dialogs;
        dialogs.choose(path);
        afisare_pe_clase = true;
        runImport(c.kind, ImportFrame{f.d, dialog, nullptr});
        // An ASSERT, because the next line takes the last box and there has to be one.
        ASSERT_GE(boxes.count(), 2);
        EXPECT_EQ(boxes.shown().back().kind, c.box);
        EXPECT_TRUE(boxes.lastText().contains(c.text)) << boxes.lastText().toStdString();
        EXPECT_EQ(f.rows("elevi"), c.students);
        EXPECT_FALSE(f.d.t_i1_elevi.active());
        // Lets queued events run while the dialog, the scripts and the fixture of this pass still
        // exist.
        settle();
    }
}

// Pairs of a cell and the fault it is told, with an empty fault for a good code. A wrong character
// is reported before a wrong length, and the first one from the left is named.
TEST(StudentImports, ACnpCellIsToldWhatIsWrongWithIt)
{
    // Positions count from 1 and in characters: the "Ş" is two bytes in UTF-8, but it is still
    // position 5. Spaces around a code are dropped, while one inside it is a fault.
    const std::pair<const char*, const char*> cases[] = {
        {"5010203123454", ""},
        {" 5010203123454 ", ""},
        {"", "lipseşte CNP-ul"},
        {"   ", "lipseşte CNP-ul"},
        {"501020312345a", "CNP-ul \"501020312345a\" are o literă pe poziţia 13"},
        {"50102O3123454", "CNP-ul \"50102O3123454\" are o literă pe poziţia 6"},
        {"5010Ş03123454", "CNP-ul \"5010Ş03123454\" are o literă pe poziţia 5"},
        {"501020 123454", "CNP-ul \"501020 123454\" are un spaţiu pe poziţia 7"},
        {"5.01020312e12", "CNP-ul \"5.01020312e12\" are semnul „.” pe poziţia 2"},
        {"501020312345", "CNP-ul \"501020312345\" are 12 cifre, nu 13"},
        {"50102031234567", "CNP-ul \"50102031234567\" are 14 cifre, nu 13"},
    };
    for (const auto& [cell, fault] : cases) {
        EXPECT_EQ(importCnpFault(cell), QString::fromUtf8(fault)) << cell;
        // The two functions must agree: importCnp gives an empty text exactly when importCnpFault
        // has something to say.
        EXPECT_EQ(importCnp(cell).isEmpty(), *fault != 0) << cell;
    }
}

// Every import given every other report or workbook the program knows
// refuses it before a row is read, naming the report it expects and the one
// it was given; given its own, it reads on.
TEST(StudentImports, EachImportRefusesAnotherReportNamingTheOneExpectedAndTheOneGiven)
{
    ImportsFixture f;
    QHash<QString, QString> files;  // by the name of the report it is
    // Without `f.` the call gives the description of the report, and its name becomes the key. The
    // same name is what the messages must show, so the keys serve as expected texts further down.
    files.insert(report401().name, f.report401());
    files.insert(report406().name, f.report406(5));
    {
        workbook::WorkbookWriter w;
        workbook::SheetWriter& s = w.addSheet("Elevi");
        const char* heads[] = {"NIVEL INVATAMANT", "CLASA", "CNP", "FORMA INVATAMANT", "NUME COMPLET", "NUME ELEV"};
        for (int c = 0; c < 6; ++c) s.setText(0, c, heads[c]);
        s.setText(1, 0, "GIM");
        s.setText(1, 1, "05A");
        s.setText(1, 2, f.list[0].cnp);
        files.insert(schoolStudentWorkbook().name, f.dir.file("elevi.xlsx"));
        w.save(files.value(schoolStudentWorkbook().name));
    }
    // Two exam workbooks, one with the code in the first column and one with it in the second.
    for (int cnpColumn : {0, 1}) {
        workbook::WorkbookWriter w;
        workbook::SheetWriter& s = w.addSheet("Examen");
        const QStringList heads = cnpColumn ? QStringList{"NR. CRT.", "CNP", "NUME SI PRENUME", "FUNCTIE"}
                                            : QStringList{"CNP", "NUME PROBA 1", "CALIFICATIV PROBA 1", "NOTA PROBA 1"};
        for (int c = 0; c < heads.size(); ++c) s.setText(0, c, heads[c]);
        s.setText(1, cnpColumn, f.list[0].cnp);
        const QString path = f.dir.file(QString("examen%1.xlsx").arg(cnpColumn));
        w.save(path);
        files.insert(examWorkbook(cnpColumn).name, path);
    }

    // Stands outside the list of imports because a function there holds it by reference, so it
    // must live until the loops are done.
    forms::ResultImport results;
    results.table = "Ccl1";
    // An import under test: `expects` is the key in `files` of the one workbook it must accept,
    // and `run` calls it on a sheet.
    struct Import {
        const char* name;
        QString expects;
        std::function<void(const workbook::Sheet&)> run;
    };
    const Import imports[] = {
        {"report 401", report401().name, [&](const workbook::Sheet& s) { ImportSIIIRDateGenerale(f.d, s); }},
        {"report 406", report406().name, [&](const workbook::Sheet& s) { ImportSIIIRDateSpecifice(f.d, s); }},
        {"the school's workbook", schoolStudentWorkbook().name, [&](const workbook::Sheet& s) { ImportExcelElevi(f.d, s); }},
        {"an attestation's exam", examWorkbook(0).name,
         [&](const workbook::Sheet& s) {
             forms::importDocumentRows(f.d.datele2000, s, attestations::attestationImport("form", "Sort2", "at"));
         }},
        {"a certificate's results", examWorkbook(0).name,
         [&](const workbook::Sheet& s) { forms::importResults(f.d.datele2000, s, results); }},
        {"the baccalaureate's results", examWorkbook(0).name,
         [&](const workbook::Sheet& s) { baccalaureate::importBacResults(f.d, s, "", ""); }},
        {"the admission's marks", examWorkbook(0).name, [&](const workbook::Sheet& s) { admission::readMarkSheet(s); }},
        {"the continuous training", examWorkbook(1).name,
         [&](const workbook::Sheet& s) { forms::importDocumentRows(f.d.datele2000, s, teachers::afcImport()); }},
    };
    for (const Import& import : imports) {
        SCOPED_TRACE(import.name);
        for (auto given = files.cbegin(); given != files.cend(); ++given) {
            SCOPED_TRACE(given.key().toStdString());
            // Taken anew for each file. An import given its own report may write students, and a
            // QHash has no fixed order, so one dump from the start could not serve for the later
            // files.
            const QStringList before = f.dump("elevi");
            const workbook::Sheet sheet = f.sheet(given.value());
            if (given.key() == import.expects) {
                // Only a WrongReport counts as a failure here. It has its own handler ahead of the
                // general one, so that it is not passed over with the errors an import may raise
                // about its rows.
                try {
                    import.run(sheet);
                } catch (const WrongReport& e) {
                    ADD_FAILURE() << e.message().toStdString();
                } catch (const std::exception&) {
                    // what the import makes of its rows is not this test's
                }
                continue;
            }
            // Just WrongReport is caught. Another exception leaves the test body and makes the
            // test fail, so a refusal of the wrong kind does not pass.
            try {
                import.run(sheet);
                ADD_FAILURE() << "read";
            } catch (const WrongReport& e) {
                EXPECT_TRUE(e.message().startsWith("Importul aşteaptă " + import.expects + ".\n\n"))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains("\nFişierul ales pare a fi " + given.key() + "."))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().endsWith("\n\nNu s-a importat nimic.")) << e.message().toStdString();
            }
            EXPECT_EQ(f.dump("elevi"), before);
        }
    }

    // Report 401 given to the addresses' import: the column it reads the CNP
    // from is named, and what that column holds.
    EXPECT_EQ(headingsMismatch(f.sheet(files.value(report401().name)), report406()),
              "Importul aşteaptă raportul SIIIR 406 („***Export adrese elevi (cu asoc. formatiuni an selectat)”).\n\n"
              "În rândul de antet (rândul 4), coloana R ar trebui să fie „CNP”, dar este „Prenume3”.\n"
              "Fişierul ales pare a fi raportul SIIIR 401 („***Export complet elevi (asoc. unitate active)”).\n\n"
              "Nu s-a importat nimic.");
    // Headings in other spellings are the same headings; a school's
    // workbook without a heading row is still read.
    workbook::Sheet own;
    own.setCell(0, 0, {workbook::CellType::Text, "Nivel învăţământ"});
    own.setCell(0, 1, {workbook::CellType::Text, "clasa"});
    // An empty text means that the headings fit. The case of the letters and the diacritics do not
    // matter: "Nivel învăţământ" passes for "NIVEL INVATAMANT".
    EXPECT_EQ(headingsMismatch(own, schoolStudentWorkbook()), "");
    // A sheet with no cells has no heading that could be wrong, so no mismatch is reported for it.
    EXPECT_EQ(headingsMismatch(workbook::Sheet(), examWorkbook(0)), "");
}

TEST(StudentImports, InstructionsOfEachImport)
{
    EXPECT_TRUE(importInstructions(ImportKind::SiiirGeneral).startsWith("Pentru a putea importa datele generale"));
    EXPECT_TRUE(importInstructions(ImportKind::SiiirGeneral).contains("raportul SIIIR 401"));
    EXPECT_TRUE(importInstructions(ImportKind::SiiirSpecific).contains("raportul SIIIR 406"));
    const QString w = importInstructions(ImportKind::Workbook);
    EXPECT_TRUE(w.contains("întrebarea nr. 13 de pe site " + kSampleWorkbookUrl + ")\n"));
    // Column AS is index 26 + 18 = 44 counted from 0, the last column the workbook test above
    // fills and the one read into "unic". A change of the columns has to reach this text too.
    EXPECT_TRUE(w.contains("- NR. UNIC (coloana AS)"));
    EXPECT_TRUE(w.endsWith("altfel apăsaţi Renunţă."));
}

}  // namespace vel::test
