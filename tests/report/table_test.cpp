// The ruled table whose data row repeats over a cursor's rows: how it is read
// from a layout's XML, where its header and rows land, how a row grows with
// its wrapped text, how the rows go on in the table's next area and past the
// last one on further pages, which page is left out when nothing reaches it,
// and that a fill's fonts and widths move only what they name.

#include <gtest/gtest.h>

#include "data/fixture.h"
#include "pdf_probe.h"
#include "platform/report/errors.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "platform/report/table.h"
#include "platform/report/textmetrics.h"
#include "platform/report/xmltemplate.h"

namespace vel::test {

using namespace vel::report;

namespace {

constexpr double tol = 0.01;

// Two pages of A4 landscape: a title and the table's first area on the
// first, its second area alone on the second.
const char* kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout name="t">
  <page name="P1" width="210" height="297" orientation="landscape" margin-left="10" margin-top="10"
        margin-right="10" margin-bottom="10" font="Arial Narrow" size="10">
    <memo name="titlu" left="10" top="10" width="100" height="6">TITLU</memo>
    <table name="T" dataset="rows" left="10" top="20" width="270" height="40"
           columns="50 100 60" frame-width="0.25" size="9">
      <header height="6" size="11" bold="true" gap="0">
        <cell align="center">Calificarea</cell>
        <cell align="center">Competenţele</cell>
        <cell align="center" wrap="false">Certificarea</cell>
      </header>
      <row height="5" gap="0.5">
        <cell field="a"/>
        <cell field="b" align="right"/>
        <cell field="c" valign="top" size="8"/>
      </row>
    </table>
  </page>
  <page name="P2" width="210" height="297" orientation="landscape" margin-left="10" margin-top="10"
        margin-right="10" margin-bottom="10" font="Arial Narrow" size="10">
    <table-area table="T" left="12" top="11" width="270" height="30"/>
  </page>
</layout>)";

QList<QStringList> blankRows(int n) { return QList<QStringList>(n, QStringList{"", "", ""}); }

struct Cell {
    int page;
    QRectF rect;
    QString text;
};
// Every printed cell of the table, page by page, in their order.
QList<Cell> cells(const PreparedReport& r)
{
    QList<Cell> out;
    for (int p = 0; p < r.pageCount(); ++p)
        for (const PageItem& it : r.pages[size_t(p)].items)
            if (it.name.startsWith("T[")) out << Cell{p, it.rect, it.text};
    return out;
}

void expectRect(const QRectF& got, double l, double t, double w, double h)
{
    EXPECT_NEAR(got.left(), l, tol);
    EXPECT_NEAR(got.top(), t, tol);
    EXPECT_NEAR(got.width(), w, tol);
    EXPECT_NEAR(got.height(), h, tol);
}

}  // namespace

TEST(RuledTable, ReadsItsHeaderRowAndAreasFromTheXml)
{
    const TableLayout l = readTableLayoutXml(kXml, "t.xml");
    ASSERT_EQ(l.tables.size(), 1u);
    const Table& t = l.tables[0];
    EXPECT_EQ(t.name, "T");
    EXPECT_EQ(t.dataSet, "rows");
    EXPECT_EQ(t.columns, (std::vector<double>{50, 100, 60}));
    EXPECT_EQ(t.cellCount(), 6);
    EXPECT_EQ(t.cell(1).text, "Competenţele");
    EXPECT_TRUE(t.cell(0).font.bold);
    EXPECT_EQ(t.cell(0).font.size, 11);
    EXPECT_EQ(t.cell(0).font.family, "Arial Narrow");
    EXPECT_FALSE(t.cell(2).wordWrap);
    EXPECT_EQ(t.cell(0).gap, 0);
    EXPECT_EQ(t.cell(3).field, "a");
    EXPECT_EQ(t.cell(3).gap, 0.5);
    EXPECT_EQ(t.cell(4).align, HAlign::Right);
    EXPECT_EQ(t.cell(5).valign, VAlign::Top);
    EXPECT_EQ(t.cell(5).font.size, 8);
    EXPECT_EQ(t.cell(3).valign, VAlign::Center);
    ASSERT_EQ(t.areas.size(), 2u);
    EXPECT_EQ(t.areas[0].page, 0);
    EXPECT_EQ(t.areas[0].rect, QRectF(10, 20, 270, 40));
    EXPECT_EQ(t.areas[1].page, 1);
    EXPECT_EQ(t.areas[1].rect, QRectF(12, 11, 270, 30));
    // The table is no item of the pages: only the title is.
    EXPECT_EQ(l.layout.pages()[0].items.size(), 1u);
    EXPECT_TRUE(l.layout.pages()[1].items.empty());
    EXPECT_THROW(t.cell(6), ReportError);
    EXPECT_THROW(const_cast<Table&>(t).setColumnWidth(3, 10), ReportError);
}

TEST(RuledTable, AMistakeInItsXmlIsNamed)
{
    const QString page = R"(<layout name="t"><page name="P">%1</page></layout>)";
    const struct {
        const char* xml;
        const char* says;
    } cases[] = {
        {R"(<table name="T" left="0" top="0" width="10" height="10" columns="5 5"><row><cell/></row></table>)",
         "are 2 coloane, dar 1 celule în <row>"},
        {R"(<table name="T" left="0" top="0" width="10" height="10" columns="5"><header><cell/></header></table>)",
         "nu are <row>"},
        {R"(<table name="T" left="0" top="0" width="0" height="10" columns="5"><row><cell/></row></table>)",
         "nu are lăţime sau înălţime"},
        {R"(<table-area table="X" left="0" top="0" width="10" height="10"/>)", "„X”, care nu a fost dat"},
        {R"(<table name="T" left="0" top="0" width="10" height="10" columns="5"><row><cell colour="red"/></row></table>)",
         "atribut necunoscut „colour”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        try {
            readTableLayoutXml(page.arg(c.xml).toUtf8(), "t.xml");
            ADD_FAILURE() << "read without error";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
        }
    }
    // A layout read without tables refuses them as any unknown element.
    EXPECT_THROW(readLayoutXml(page.arg(cases[0].xml).toUtf8()), ReportError);
}

// Header 6 mm, rows of 5 mm: the first area (40 mm) holds the header and 6
// rows, the second (30 mm) 6 more, the rest go on further pages between the
// margins (190 mm: 38 rows each), below none of the design's items.
TEST(RuledTable, RowsFillTheFirstAreaThenTheSecondThenFurtherPages)
{
    const TableLayout l = readTableLayoutXml(kXml, "t.xml");
    const struct {
        int rows;
        QList<int> perPage;  // data rows on each page
    } cases[] = {
        {0, {0}},          {6, {6}},          {7, {6, 1}},
        {12, {6, 6}},      {13, {6, 6, 1}},   {12 + 38 + 1, {6, 6, 38, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const PreparedReport r = prepare(layTables(l, {blankRows(c.rows)}));
        ASSERT_EQ(r.pageCount(), c.perPage.size());
        const QList<Cell> all = cells(r);
        QList<int> perPage(r.pageCount(), 0);
        for (const Cell& cell : all)
            if (cell.text.isEmpty() && cell.rect.height() < 5.5) ++perPage[cell.page];
        for (int& n : perPage) n /= 3;
        EXPECT_EQ(perPage, c.perPage);
        // The header once, at the top of the first area.
        ASSERT_GE(all.size(), 3);
        expectRect(all[0].rect, 10, 20, 50, 6);
        expectRect(all[1].rect, 60, 20, 100, 6);
        expectRect(all[2].rect, 160, 20, 60, 6);
        EXPECT_EQ(all[2].text, "Certificarea");
        if (c.rows >= 1) expectRect(all[3].rect, 10, 26, 50, 5);
        if (c.rows >= 7) expectRect(all[3 + 6 * 3].rect, 12, 11, 50, 5);  // the second area's first row
        if (c.rows >= 13) expectRect(all[3 + 12 * 3].rect, 12, 10, 50, 5);  // a further page, from its margin
        if (c.rows == 51) {
            EXPECT_NEAR(all.back().rect.top(), 10, tol);
        }
        // The title prints on the first page only.
        for (int p = 0; p < r.pageCount(); ++p) EXPECT_EQ(r.pages[size_t(p)].find("titlu") != nullptr, p == 0);
    }
}

TEST(RuledTable, ARowGrowsWithItsWrappedTextAndEveryCellOfItFollows)
{
    const TableLayout l = readTableLayoutXml(kXml, "t.xml");
    const QString longText = QString("competenţă ").repeated(40).trimmed();
    const PreparedReport r = prepare(layTables(l, {{{"a", longText, "c"}, {"x", "y", "z"}}}));
    const QList<Cell> all = cells(r);
    ASSERT_EQ(all.size(), 9);
    const Table& t = l.tables[0];
    const TextBlock b = breakText(t.cell(4).font, longText, 100 - 1, true);
    ASSERT_GT(b.lines.size(), 2);
    for (int c = 3; c < 6; ++c) {
        EXPECT_NEAR(all[c].rect.top(), 26, tol);
        EXPECT_NEAR(all[c].rect.height(), b.height(), tol);
    }
    // Every line of the long cell prints; the next row starts below it.
    const PageItem* grown = r.pages[0].findAll("T[4]")[0];
    EXPECT_EQ(grown->lines.size(), b.lines.size());
    EXPECT_EQ(grown->gapX, 0.5);
    EXPECT_EQ(grown->frameSides, FrameAll);
    EXPECT_NEAR(all[6].rect.top(), 26 + b.height(), tol);
    EXPECT_NEAR(all[6].rect.height(), 5, tol);
}

TEST(RuledTable, ARowTallerThanAWholeAreaIsCutToItNotRepeatedForever)
{
    const TableLayout l = readTableLayoutXml(kXml, "t.xml");
    const QString huge = QString("rând ").repeated(3000).trimmed();
    const PreparedReport r = prepare(layTables(l, {{{"", huge, ""}}}));
    // It does not fit the rest of the first area, so it takes the second
    // whole, cut at its bottom.
    ASSERT_EQ(r.pageCount(), 2);
    const PageItem* cut = r.pages[1].findAll("T[4]")[0];
    EXPECT_NEAR(cut->rect.top(), 11, tol);
    EXPECT_NEAR(cut->rect.bottom(), 41, tol);
    EXPECT_LT(cut->lines.size(), breakText(l.tables[0].cell(4).font, huge, 99, true).lines.size());
}

TEST(RuledTable, AFillsFontsAndWidthsMoveOnlyTheDataCellsTheyName)
{
    TableLayout l = readTableLayoutXml(kXml, "t.xml");
    Table& t = l.tableAt("t");
    t.cell(4).font.size = 12;
    t.setColumnWidth(0, 63);
    t.setColumnWidth(1, 150);
    t.setColumnWidth(2, 63);
    EXPECT_NEAR(t.width(), 276, tol);
    EXPECT_THROW(l.tableAt("lipsa"), ReportError);
    const PreparedReport r = prepare(layTables(l, {blankRows(1)}));
    const QList<Cell> all = cells(r);
    ASSERT_EQ(all.size(), 6);
    for (int row = 0; row < 2; ++row) {
        expectRect(all[row * 3].rect, 10, row ? 26 : 20, 63, row ? 5 : 6);
        expectRect(all[row * 3 + 1].rect, 73, row ? 26 : 20, 150, row ? 5 : 6);
        expectRect(all[row * 3 + 2].rect, 223, row ? 26 : 20, 63, row ? 5 : 6);
    }
    const PreparedPage& p = r.pages[0];
    EXPECT_EQ(p.findAll("T[4]")[0]->font.size, 12);
    EXPECT_EQ(p.findAll("T[3]")[0]->font.size, 9);
    EXPECT_EQ(p.findAll("T[1]")[0]->font.size, 11);
}

TEST(RuledTable, RowsComeFromTheCursorWhichStaysWhereItWas)
{
    SchoolFixture s;
    s.seed();
    s.elevi.open();
    s.elevi.last();
    const QString at = s.elevi.fieldByName("nume elev").asString();
    TableLayout l = readTableLayoutXml(kXml, "t.xml");
    Table& t = l.tables[0];
    t.row[0].field = "nume elev";
    t.row[1].field = "cod clasa";
    t.row[2].field = "";
    t.row[2].text = "fix";
    t.dataSet = "ELEVI";
    Bindings b;
    b.add("elevi", &s.elevi);
    const QList<QStringList> rows = tableRows(t, b);
    ASSERT_EQ(rows.size(), s.elevi.recordCount());
    EXPECT_EQ(rows[0][2], "fix");
    s.elevi.first();
    EXPECT_EQ(rows[0][0], s.elevi.fieldByName("nume elev").asString());
    s.elevi.last();
    EXPECT_EQ(s.elevi.fieldByName("nume elev").asString(), at);
    const PreparedReport r = prepare(layTables(l, b), b);
    EXPECT_EQ(r.pages[0].findAll("T[3]").size(), std::min<qsizetype>(rows.size(), 6));
    EXPECT_THROW(tableRows(t, Bindings{}), ReportError);
}

// Printed: the header's words and a row's words where their cells are, the
// rulings drawn; the empty second page is left out.
TEST(RuledTable, PrintsItsCellsWhereTheyAreInThePdf)
{
    TempDir dir;
    const TableLayout l = readTableLayoutXml(kXml, "t.xml");
    const QString pdf = dir.file("t.pdf");
    exportPdf(prepare(layTables(l, {{{"Sudor", "Sudează", "Certificat"}}})), pdf);
    const PdfText text = pdfText(pdf);
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 1);
    const struct {
        const char* word;
        double left, right;  // the cell, mm
        HAlign align;
    } cases[] = {
        {"Calificarea", 10, 60, HAlign::Center}, {"Competenţele", 60, 160, HAlign::Center},
        {"Sudor", 10.5, 59.5, HAlign::Left},     {"Sudează", 60.5, 159.5, HAlign::Right},
        {"Certificat", 160.5, 219.5, HAlign::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const QList<PdfWord> found = text.find(QString::fromUtf8(c.word));
        ASSERT_EQ(found.size(), 1);
        const QRectF w = found[0].mm;
        if (c.align == HAlign::Left) EXPECT_NEAR(w.left(), c.left, 0.4);
        else if (c.align == HAlign::Right) EXPECT_NEAR(w.right(), c.right, 0.4);
        else EXPECT_NEAR(w.center().x(), (c.left + c.right) / 2, 0.4);
    }
    EXPECT_NEAR(text.find("Calificarea")[0].mm.center().y(), 23, 0.6);
    EXPECT_NEAR(text.find("Sudor")[0].mm.center().y(), 28.5, 0.6);
    QString error;
    const QImage img = pdfPageImage(pdf, 0, 150, &error);
    ASSERT_FALSE(img.isNull()) << error.toStdString();
    const double px = 150 / 25.4;
    // The rule under the data row, across the whole table.
    const int y = int(std::lround(31 * px));
    double best = 0;
    for (int dy = -2; dy <= 2; ++dy) best = std::max(best, darkShareOfRow(img, y + dy, int(11 * px), int(219 * px)));
    EXPECT_GT(best, 0.95);
}

}  // namespace vel::test
