/*
 * Runs a query over a small school database through exportToWorkbook, loads the file it wrote and
 * compares the cells with what the grid would show or with the stored values. ExportFixture
 * supplies the open query and the column list, and an ExportFolder is set on the fixture's folder
 * before each export, so the fixture has to be built first. Captions take sheet row 0, so record n
 * of the query lands in sheet row n.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "data/fixture.h"
#include "export_place.h"
#include "platform/workbook/grid_export.h"
#include "platform/workbook/workbook.h"

namespace vel::test {

using workbook::CellType;
using workbook::ExportColumn;
using workbook::ExportOptions;
using workbook::ExportValues;
using workbook::Sheet;
using workbook::Workbook;

namespace {

// The edit is posted before the query opens, so the query sees the new values. POPESCU ION gets
// them, while ANDREI ANA keeps nothing stored in cas and datan; sorted by name, the edited pupil
// is the second record.
struct ExportFixture : SchoolFixture {
    data::Query q{"q"};
    ExportFixture()
    {
        seed();
        data::Table t("w", &db);
        t.setTableName("elevi");
        t.open();
        t.first();
        t.edit();
        t.fieldByName("cas").setAsBoolean(true);
        t.fieldByName("datan").setAsDateTime(QDateTime(QDate(2008, 2, 3), QTime(0, 0)));
        t.post();
        q.setDatabase(&db);
        // nr comes from a subquery and so has no declared column type. cnp_mama is not selected,
        // so the column list names a field that this query does not have.
        q.setSql("SELECT c.clasa, e.\"nume elev\", e.media, e.cas, e.datan, "
                 "(SELECT count(*) FROM elevi x WHERE x.\"cod clasa\" = c.cod) AS nr "
                 "FROM elevi e JOIN clase c ON c.cod = e.\"cod clasa\" ORDER BY e.\"nume elev\"");
        q.open();
    }
    // The false flag hides the third of the eight columns, so those after it move one place to the
    // left: Media is at index 3 here but in column 2 of the sheet.
    QList<ExportColumn> columns() const
    {
        return {{"Clasa", "clasa"},           {"Nume complet", "nume elev"}, {"Ascunsă", "clasa", false},
                {"Media", "media"},           {"CNP mama", "cnp_mama"},      {"Număr elevi", "nr"},
                {"Data naştere", "datan"},    {"Cas", "cas"}};
    }
};

}  // namespace

TEST(GridExport, WritesEveryRowAsTheGridShowsIt)
{
    ExportFixture f;
    ExportFolder place(f.store.dir.path());
    f.q.first();
    f.q.next();  // the user stands on the second row
    const QString path = workbook::exportToWorkbook(f.q, f.columns());

    // In the documents folder; the window opens it (ui::openExport).
    EXPECT_EQ(path, QDir(f.store.dir.path()).absoluteFilePath("excel.xlsx"));
    EXPECT_EQ(place.opened, QStringList());
    // The export goes over all the rows and must put the cursor back, or the user would lose the
    // current record.
    EXPECT_EQ(f.q.recNo(), 2);
    const Sheet& s = Workbook::load(path).sheet(0);
    EXPECT_EQ(s.name(), "Foaie1");
    const QStringList header{"Clasa", "Nume complet", "Media", "CNP mama", "Număr elevi", "Data naştere", "Cas"};
    for (int c = 0; c < header.size(); ++c) EXPECT_EQ(s.text(0, c), header[c]);
    EXPECT_EQ(s.columnCount(), header.size());  // the hidden column is left out
    EXPECT_EQ(s.rowCount(), 4);
    const QStringList andrei{"9A", "ANDREI ANA", "8,25", "", "2", "", ""};  // nothing stored: nothing shown
    const QStringList popescu{"9A", "POPESCU ION", "9,50", "", "2", "03.02.2008", "True"};
    for (int c = 0; c < header.size(); ++c) {
        EXPECT_EQ(s.text(1, c), andrei[c]) << c;
        EXPECT_EQ(s.text(2, c), popescu[c]) << c;
        EXPECT_NE(s.cell(2, c).type, CellType::Number) << "every cell is text";
    }
    EXPECT_EQ(s.text(3, 1), "ZAHARIA DAN");
}

TEST(GridExport, NativeValuesKeepNumbersAndDates)
{
    ExportFixture f;
    ExportFolder place(f.store.dir.path());
    ExportOptions o;
    o.values = ExportValues::NativeValues;
    o.sheetName = QStringLiteral("Statistică");
    const Workbook wb = Workbook::load(workbook::exportToWorkbook(f.q, f.columns(), o, QStringLiteral("statistica.xls")));
    EXPECT_TRUE(QFileInfo::exists(QDir(f.store.dir.path()).absoluteFilePath("statistica.xlsx")));
    const Sheet& s = wb.sheet(0);
    EXPECT_EQ(s.name(), "Statistică");
    // number is 0 where the cell holds none and 1 for a true boolean. A date is a day serial: 1
    // January 2008 is 39448, so 3 February, 33 days later, is 39481.
    struct Case {
        int col;
        CellType type;
        double number;
    } popescu[] = {
        {0, CellType::Text, 0},     {2, CellType::Number, 9.5}, {3, CellType::Empty, 0},
        {4, CellType::Number, 2},   // a count has no declared type, yet is a number
        {5, CellType::Date, 39481}, {6, CellType::Boolean, 1},
    };
    for (const Case& c : popescu) {
        EXPECT_EQ(s.cell(2, c.col).type, c.type) << c.col;
        EXPECT_DOUBLE_EQ(s.cell(2, c.col).number, c.number) << c.col;
    }
    EXPECT_EQ(s.text(2, 5), "03.02.2008");
}

TEST(GridExport, AnEmptyQueryGivesTheCaptionsAndASecondExportGoesBesideTheFirst)
{
    ExportFixture f;
    ExportFolder place(f.store.dir.path());
    const QString first = workbook::exportToWorkbook(f.q, f.columns());
    data::Query none("none", &f.db);
    // The condition is false for every row, so the query opens without records and the captions
    // have to come from the column list.
    none.setSql("SELECT * FROM elevi WHERE 0");
    none.open();
    const QString second = workbook::exportToWorkbook(none, f.columns());
    EXPECT_EQ(second, QDir(f.store.dir.path()).absoluteFilePath("excel (2).xlsx"));
    const Sheet& s = Workbook::load(second).sheet(0);
    EXPECT_EQ(s.rowCount(), 1);
    EXPECT_EQ(s.text(0, 0), "Clasa");
    // The file the user kept is as the first export wrote it.
    EXPECT_EQ(Workbook::load(first).sheet(0).rowCount(), 4);
    // Only a name: whatever folder it names, the export stays in the documents folder.
    EXPECT_EQ(workbook::exportToWorkbook(none, f.columns(), {}, "../../excel.xls"),
              QDir(f.store.dir.path()).absoluteFilePath("excel (3).xlsx"));
}

TEST(GridExport, NamesTheWorkbookXlsx)
{
    // An .xls ending is replaced whatever its case, a name without an ending gets one, and an
    // .xlsx name stays as it is.
    const char* cases[][2] = {
        {"excel.xls", "excel.xlsx"}, {"EXCEL.XLS", "EXCEL.xlsx"}, {"medii 9A", "medii 9A.xlsx"}, {"a.xlsx", "a.xlsx"},
    };
    for (const auto& c : cases) EXPECT_EQ(workbook::xlsxFileName(c[0]), c[1]);
}

}  // namespace vel::test
