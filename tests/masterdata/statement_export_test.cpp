// The statement's export window: the last computed statement in a grid, its
// export to the workbook and its print preview.

#include <gtest/gtest.h>

#include <QPushButton>

#include "datamodel/globals.h"
#include "export_place.h"
#include "masterdata/F_excel_sf.h"
#include "masterdata/stat_months.h"
#include "masterdata/stat_statement.h"
#include "platform/ui/dbgrid.h"
#include "platform/workbook/workbook.h"
#include "staffing_fixture.h"

namespace vel::test {

// Checks the window that shows the last computed statement: its column list, the workbook it
// writes and the preview it opens. The fixture stores three employees, compute() turns them into a
// statement, and the window reads that through the fixture's data module. A click on the export
// button leaves a path in the ExportFolder, and the workbook is loaded back from there and read
// cell by cell. The globals outlive a test, so the fixture resets them before and after, and each
// window is closed while the fixture still exists.
class StatementExportOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(StatementExportOn);

using namespace vel::masterdata;
using workbook::CellType;
using workbook::Workbook;

namespace {

struct ExportedStatement : StaffingFixture {
    explicit ExportedStatement(data::Engine e = data::Engine::Sqlite) : StaffingFixture(e)
    {
        resetGlobals();
        chooseStatementMonth(d, "01", {});
        // 1501 times the 1.61 positions of both levels (1.11 + 0.5) is 2416.61, so the expected
        // 2417 depends on the sum over the levels and on the rounding.
        const qint64 s = staffRow("01", person("A", "ANA", "D"), {{"salar inc", 1501}, {"functia", "PROFESOR"}});
        levelRow("01", s, "GIMNAZIAL", {{"post baza", 1.11}, {"post total", 1.11}});
        levelRow("01", s, "LICEAL", {{"post baza", 0.5}, {"post total", 0.5}});
        // CRISTI is stored before DAN, yet the window must list ANA, DAN, CRISTI: the order
        // expected follows the categories A, B, C, not the order of entry.
        levelRow("01", staffRow("01", person("C", "CRISTI", "D"), {{"salar inc", 2000}}), "LICEAL",
                 {{"post baza", 1}, {"post total", 1}});
        levelRow("01", staffRow("01", person("B", "DAN", "D"), {{"salar inc", 1000}}), "GIMNAZIAL",
                 {{"post baza", 1}, {"post total", 1}});
    }
    ~ExportedStatement() { resetGlobals(); }

    // Kept apart from the constructor so that a test can open the window with employees stored but
    // no statement computed.
    void compute() { computeStatement(d, "01", Variant::Toate, StatementSettings{}); }
};

void settle()
{
    // An event may post further events while it is handled; the repeated passes give those their
    // turn too.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

int column(const QString& caption)
{
    const auto& cols = statementExportColumns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].caption == caption) return i;
    // Callers that index with the result must rule out -1 first, as the caption test does with
    // ASSERT_GE.
    return -1;
}

}  // namespace

TEST(StatementExport, TheColumnsCarryTheirCaptions)
{
    const auto& cols = statementExportColumns();
    ASSERT_EQ(cols.size(), 37);
    const std::pair<const char*, const char*> some[] = {
        {"Nr. crt.", "cod"},          {"Funcţia", "functia"},          {"Nume", "name"},
        {"Vech. învăţ.", "vechinv"},  {"Post bază", "post baza"},      {"Post PcO", "post po"},
        {"Salar grilă", "salar inc"}, {"Noul sal. baza", "noul_sal_baza"}, {"Gradaţie merit", "gradmerit"},
        {"Diriginte / Învăţător", "dirig"}, {"Cond. peric. şi vătăm.", "cpv"}, {"Total BRUT", "total2"},
    };
    for (const auto& [caption, field] : some) {
        const int c = column(QString::fromUtf8(caption));
        ASSERT_GE(c, 0) << caption;
        EXPECT_EQ(cols[c].field, field);
        EXPECT_TRUE(cols[c].visible);
    }
    // The hidden column has to stay last: the export test takes a column's place in this list as
    // its place in the sheet, which holds only if nothing before it is left out.
    EXPECT_EQ(cols.last().caption, "Cod statut");
    EXPECT_FALSE(cols.last().visible);
}

TEST_P(StatementExportOn, WritesEveryRowOfTheLastStatementByNumber)
{
    ExportedStatement f(GetParam());
    f.compute();
    ExportFolder place(f.dir.path());
    // The data module's statement cursors stand on one category: the window
    // shows every row all the same.
    f.d.t_statsum.open();
    f.d.t_stat.open();
    f.d.t_statsum.last();
    auto* w = new Texcel_sf(f.d);
    w->show();
    settle();
    EXPECT_EQ(w->caption(), "Export Excel");
    EXPECT_EQ(w->grid()->model()->rowCount(), 3);
    EXPECT_TRUE(w->grid()->isColumnHidden(36));

    w->excelButton()->click();
    // Fatal, because the next line takes the first path of the list.
    ASSERT_EQ(place.opened.size(), 1);
    const workbook::Sheet s = Workbook::load(place.opened[0]).sheet(0);
    ASSERT_EQ(s.columnCount(), 36);  // "Cod statut" is not written
    for (int c = 0; c < 36; ++c) EXPECT_EQ(s.text(0, c), statementExportColumns()[c].caption) << c;
    ASSERT_EQ(s.rowCount(), 4);
    const int nume = column("Nume"), posts = column("Post total"), brut = column("Total BRUT");
    const char* names[] = {"ANA", "DAN", "CRISTI"};
    // DAN has 1000 for one position; CRISTI has 2000 less 25 %, which is 1500, plus 15 %, which is
    // 1725.
    const double totals[] = {2417, 1000, 1725};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(s.cell(r, 0).type, CellType::Number);
        EXPECT_EQ(s.cell(r, 0).number, r);
        EXPECT_EQ(s.text(r, nume), names[r - 1]);
        EXPECT_EQ(s.cell(r, brut).type, CellType::Number);
        EXPECT_EQ(s.cell(r, brut).number, totals[r - 1]);
    }
    // The cell holds the number itself, while its text has the decimal comma.
    EXPECT_EQ(s.cell(1, posts).number, 1.61);
    EXPECT_EQ(s.text(1, posts), "1,61");
    EXPECT_EQ(s.text(1, column("Funcţia")), "PROFESOR");

    // The preview: A4 landscape, 20 mm margins, titled.
    report::PreparedReport shown;
    // The hook stands in for the preview and copies the report into a local, so it must be set
    // before the click.
    w->previewer = [&](const report::PreparedReport& r) { shown = r; };
    w->previewButton()->click();
    ASSERT_FALSE(shown.empty());
    const report::PreparedPage& p = shown.pages[0];
    EXPECT_EQ(p.size, QSizeF(297, 210));
    EXPECT_EQ(p.find("Titlu")->text, "Grid Raport");
    EXPECT_GE(p.find("Coloana0")->rect.left(), 20 - 1e-6);
    // The right limit is the 297 mm of the page less the 20 mm margin.
    EXPECT_LE(p.find("Coloana35")->rect.right(), 277 + 1e-6);
    EXPECT_EQ(p.find("Coloana35")->text, "Total BRUT");
    // Thirty-six columns are narrowed to the page, yet no number breaks.
    for (const report::PageItem* cell : p.findAll("Celula35")) EXPECT_EQ(cell->lines.size(), 1);
    for (const report::PageItem* cell : p.findAll("Celula10")) EXPECT_EQ(cell->lines.size(), 1);
    w->close();
    settle();
}

TEST_P(StatementExportOn, BeforeAnyStatementTheWorkbookHasItsCaptionsOnly)
{
    ExportedStatement f(GetParam());
    ExportFolder place(f.dir.path());
    auto* w = new Texcel_sf(f.d);
    EXPECT_EQ(w->grid()->model()->rowCount(), 0);
    // Called directly, since the window is never shown here and no button is clicked.
    w->exportToExcel();
    const workbook::Sheet s = Workbook::load(place.opened.value(0)).sheet(0);
    EXPECT_EQ(s.rowCount(), 1);
    EXPECT_EQ(s.text(0, 0), "Nr. crt.");
    w->close();
    settle();
}

}  // namespace vel::test
