// The ruled grid of cells addressed by index: where each cell lies over the
// columns and rows it spans, how it is read from a layout's XML, and that
// its cells print framed, inside their rulings, with the text centred
// vertically within the inner margins.

#include <gtest/gtest.h>

#include "pdf_probe.h"
#include "platform/report/errors.h"
#include "platform/report/grid.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "platform/report/xmltemplate.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::report;

namespace {

// Three columns, the first two split only in the middle block: a header over
// both, a tall cell over four rows, two rows over both again.
Grid results()
{
    // A cell's index is its place in the order it was pushed, and the tests below rely on that
    // order: moving a line here shifts the numbers they expect.
    Grid g;
    g.name = "VRGrid1";
    g.left = 19.84;
    g.top = 124.35;
    // The columns add up to 170.92 mm and the rows to 81.5 mm, the totals checked against width()
    // and height().
    g.columns = {52.13, 79.37, 39.42};
    g.rows = {14.02, 10, 10, 10, 10, 11.12, 16.36};
    // Arguments are column, row, columns spanned, rows spanned; a cell given only its place covers
    // a single column and row.
    auto cell = [&](int c, int r, int cs = 1, int rs = 1) { g.cells.push_back({c, r, cs, rs}); };
    cell(0, 0, 2);
    cell(2, 0);
    cell(0, 1, 1, 4);
    // The middle block is pushed column by column, not row by row: the second column takes indexes
    // 3 to 6 and the third 7 to 10, so cells 3 and 7 lie side by side.
    for (int r = 1; r <= 4; ++r) cell(1, r);
    for (int r = 1; r <= 4; ++r) cell(2, r);
    cell(0, 5, 2);
    cell(0, 6, 2);
    cell(2, 5);
    cell(2, 6);
    return g;
}

// The fixture sets the same property at several levels: the page gives Arial Narrow at 10, the
// grid overrides the size with 11, and one cell overrides the family with Arial. Cells are
// numbered as written, so G has 0 to 6. The grid H sits in a band, has a pen of zero width, and
// leaves out column and row where they are 0.
const char* kGridXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout name="t">
  <page name="p" font="Arial Narrow" size="10">
    <grid name="G" left="20" top="30" columns="50 80 40" rows="14 10 10" gap="1" frame-width="0.25" size="11">
      <cell column="0" row="0" column-span="2" align="center" bold="true">EXAMENUL</cell>
      <cell column="2" row="0" align="center" bold="true">NOTA</cell>
      <cell column="0" row="1" row-span="2" font="Arial">EVALUARE</cell>
      <cell column="1" row="1">ROMANA</cell>
      <cell column="1" row="2" wrap="false" valign="top">MATEMATICA</cell>
      <cell column="2" row="1" align="right">9,45</cell>
      <cell column="2" row="2" align="right"/>
    </grid>
    <band name="b" kind="title" height="10">
      <grid name="H" left="5" top="2" columns="10 10" rows="5" frame-width="0">
        <cell>A</cell>
        <cell column="1">B</cell>
      </grid>
    </band>
  </page>
</layout>)";

}  // namespace

TEST(ReportGrid, EachCellCoversTheColumnsAndRowsItSpans)
{
    const Grid g = results();
    EXPECT_NEAR(g.width(), 170.92, 1e-9);
    EXPECT_NEAR(g.height(), 81.5, 1e-9);
    // Expected places are sums of the tracks before a cell. Cell 2 starts at 124.35 + 14.02 =
    // 138.37 and is four rows of 10 high, so 40. Cell 12 starts at 124.35 + 14.02 + 40 + 11.12 =
    // 189.49. Cell 1 starts after two columns, at 19.84 + 131.5 = 151.34.
    struct Case {
        int index;
        double left, top, width, height;
    } cases[] = {
        {0, 19.84, 124.35, 131.5, 14.02},   {1, 151.34, 124.35, 39.42, 14.02}, {2, 19.84, 138.37, 52.13, 40},
        {3, 71.97, 138.37, 79.37, 10},      {6, 71.97, 168.37, 79.37, 10},     {7, 151.34, 138.37, 39.42, 10},
        {10, 151.34, 168.37, 39.42, 10},    {11, 19.84, 178.37, 131.5, 11.12}, {12, 19.84, 189.49, 131.5, 16.36},
        {13, 151.34, 178.37, 39.42, 11.12}, {14, 151.34, 189.49, 39.42, 16.36},
    };
    // The grid turns into ordinary memo items, one for each cell and in the same order, so a
    // cell's index is also its item's index.
    const std::vector<Item> items = g.items();
    ASSERT_EQ(items.size(), 15u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Item& it = items[size_t(c.index)];
        // The index in brackets is part of the item's name, and it is by such a name that the
        // printing test finds G[3] on the page.
        EXPECT_EQ(it.name, QString("VRGrid1[%1]").arg(c.index));
        EXPECT_NEAR(it.left, c.left, 1e-9);
        EXPECT_NEAR(it.top, c.top, 1e-9);
        EXPECT_NEAR(it.width, c.width, 1e-9);
        EXPECT_NEAR(it.height, c.height, 1e-9);
        EXPECT_EQ(it.kind, ItemKind::Memo);
        EXPECT_EQ(it.frameSides, FrameAll);
        // The fixture sets neither pen nor gaps, so this line and the gap checks below hold the
        // grid's defaults: a 0.25 mm pen and 1 mm margins.
        EXPECT_DOUBLE_EQ(it.framePen.width, 0.25);
        EXPECT_EQ(it.valign, VAlign::Center);
        EXPECT_DOUBLE_EQ(it.gapX, 1);
        EXPECT_DOUBLE_EQ(it.gapY, 1);
    }
}

TEST(ReportGrid, ACellOutsideTheGridIsAnErrorAndAGridWithoutPenIsUnruled)
{
    // With three columns and seven rows, the cases are: a column past the last, a row past the
    // last, a span reaching a fourth column, a span from row 5 reaching an eighth row, a negative
    // column, and a span of no columns.
    for (GridCell bad : {GridCell{3, 0}, GridCell{0, 7}, GridCell{2, 0, 2, 1}, GridCell{0, 5, 1, 3}, GridCell{-1, 0},
                         GridCell{0, 0, 0, 1}}) {
        Grid g = results();
        // The bad cell stands alone in the grid, so the error can come from no other cell.
        g.cells = {bad};
        EXPECT_THROW(g.items(), ReportError) << bad.column << "," << bad.row;
    }
    Grid g = results();
    g.pen.width = 0;
    for (const Item& it : g.items()) EXPECT_EQ(it.frameSides, FrameNone);
}

TEST(ReportGrid, ReadFromTheLayoutIntoItsCellsWhichAFillFindsByIndex)
{
    Layout l = readLayoutXml(kGridXml, "t.xml");
    // The values show what is inherited and what a cell sets for itself. EVALUARE takes its own
    // family but the grid's size of 11; MATEMATICA alone turns off wrapping and moves to the top.
    // Cell 6 has no text and must still exist, so that it can be filled later.
    struct Case {
        int index;
        const char* text;
        double left, top, width, height;
        const char* family;
        double size;
        bool bold;
        HAlign align;
        VAlign valign;
        bool wrap;
    } cases[] = {
        {0, "EXAMENUL", 20, 30, 130, 14, "Arial Narrow", 11, true, HAlign::Center, VAlign::Center, true},
        {1, "NOTA", 150, 30, 40, 14, "Arial Narrow", 11, true, HAlign::Center, VAlign::Center, true},
        {2, "EVALUARE", 20, 44, 50, 20, "Arial", 11, false, HAlign::Left, VAlign::Center, true},
        {3, "ROMANA", 70, 44, 80, 10, "Arial Narrow", 11, false, HAlign::Left, VAlign::Center, true},
        {4, "MATEMATICA", 70, 54, 80, 10, "Arial Narrow", 11, false, HAlign::Left, VAlign::Top, false},
        {5, "9,45", 150, 44, 40, 10, "Arial Narrow", 11, false, HAlign::Right, VAlign::Center, true},
        {6, "", 150, 54, 40, 10, "Arial Narrow", 11, false, HAlign::Right, VAlign::Center, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Item* it = gridCell(l, "g", c.index);  // the grid's name without regard to case
        ASSERT_TRUE(it);
        EXPECT_EQ(it->text, c.text);
        EXPECT_NEAR(it->left, c.left, 1e-9);
        EXPECT_NEAR(it->top, c.top, 1e-9);
        EXPECT_NEAR(it->width, c.width, 1e-9);
        EXPECT_NEAR(it->height, c.height, 1e-9);
        EXPECT_EQ(it->font.family, c.family);
        EXPECT_DOUBLE_EQ(it->font.size, c.size);
        EXPECT_EQ(it->font.bold, c.bold);
        EXPECT_EQ(it->align, c.align);
        EXPECT_EQ(it->valign, c.valign);
        EXPECT_EQ(it->wordWrap, c.wrap);
        EXPECT_EQ(it->frameSides, FrameAll);
    }
    // Cells run from 0 to 6, so 7 is the first index past the end. The two lookups differ there:
    // gridCell gives null, while gridCellAt throws.
    EXPECT_FALSE(gridCell(l, "G", 7));
    EXPECT_THROW(gridCellAt(l, "G", 7), ReportError);
    // In a band too, from the band's corner; without a pen, no rulings.
    ASSERT_TRUE(gridCell(l, "H", 1));
    // The second cell starts after the grid's left of 5 and one column of 10.
    EXPECT_NEAR(gridCell(l, "H", 1)->left, 15, 1e-9);
    EXPECT_EQ(gridCell(l, "H", 1)->frameSides, FrameNone);

    // Written back as its cells, which read again the same.
    const Layout again = readLayoutXml(writeLayoutXml(l), "again.xml");
    // The round trip must keep the bracketed names, since the cells are looked up by the same grid
    // name and index as before.
    for (const Case& c : cases) {
        const Item* a = gridCell(again, "G", c.index);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text, c.text);
        EXPECT_NEAR(a->top, c.top, 1e-9);
        EXPECT_EQ(a->frameSides, FrameAll);
        EXPECT_DOUBLE_EQ(a->gapX, 1);
    }
}

TEST(ReportGrid, AMisspeltGridIsTold)
{
    // Each case pairs a faulty grid with a piece of the message it must give. In the case of the
    // cell that does not fit, the grid's size is told as columns by rows, 1 x 1.
    struct Case {
        const char* grid;
        const char* says;
    } cases[] = {
        {R"(<grid name="G" columns="10" rows="5"><celula/></grid>)", "element necunoscut <celula>"},
        {R"(<grid name="G" columns="10 x" rows="5"/>)", "„x” nu este o lungime"},
        {R"(<grid name="G" rows="5"/>)", "atributul columns nu dă nicio lungime"},
        {R"(<grid columns="10" rows="5"/>)", "tabelul nu are nume"},
        {R"(<grid name="G" columns="10" rows="5"><cell column="1"/></grid>)", "(1 x 1) nu încape în el."},
        {R"(<grid name="G" columns="10" rows="5"><cell colspan="1"/></grid>)", "atribut necunoscut „colspan”"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        const QByteArray xml = QByteArray("<layout name=\"t\"><page>") + c.grid + "</page></layout>";
        try {
            readLayoutXml(xml, "t.xml");
            // Reached only when the reader accepted the faulty grid; without it, a case that threw
            // nothing would pass unnoticed.
            ADD_FAILURE() << "read";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
            // A message that already ends in a full stop must not get a second one.
            EXPECT_FALSE(e.message().endsWith("..")) << e.message().toStdString();
        }
    }
}

TEST(ReportGrid, CellsPrintInsideTheirRulingsWithTheTextCentredVertically)
{
    const Layout l = readLayoutXml(kGridXml, "t.xml");
    const PreparedReport r = prepare(l);
    ASSERT_EQ(r.pageCount(), 1);
    const PageItem* romana = r.pages[0].find("G[3]");
    ASSERT_TRUE(romana);
    EXPECT_EQ(romana->lines, QStringList{"ROMANA"});
    // One line in a 10 mm row: as much room above as below it.
    const QRectF block = romana->textRect();
    // The row runs from 44 to 54 mm, so the room above the text block is its top less 44 and the
    // room below is 54 less its bottom.
    EXPECT_NEAR(block.top() - 44, 54 - block.bottom(), 1e-6);

    TempDir dir;
    const QString pdf = dir.file("grid.pdf");
    exportPdf(r, pdf);
    // From here the words are measured in the exported PDF itself, so the check covers the drawing
    // as well as the layout.
    const PdfText text = pdfText(pdf);
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    struct Word {
        const char* word;
        QRectF cell;
        HAlign align;
    } words[] = {
        {"EXAMENUL", {20, 30, 130, 14}, HAlign::Center}, {"NOTA", {150, 30, 40, 14}, HAlign::Center},
        {"EVALUARE", {20, 44, 50, 20}, HAlign::Left},    {"ROMANA", {70, 44, 80, 10}, HAlign::Left},
        {"9,45", {150, 44, 40, 10}, HAlign::Right},
    };
    for (const Word& w : words) {
        SCOPED_TRACE(w.word);
        const QList<PdfWord> found = text.find(w.word);
        // Each word must occur exactly once, or the place measured below could belong to another
        // cell.
        ASSERT_EQ(found.size(), 1);
        const QRectF& at = found[0].mm;
        EXPECT_TRUE(w.cell.contains(at)) << at.left() << "," << at.top();
        EXPECT_NEAR(at.center().y(), w.cell.center().y(), 0.8);
        if (w.align == HAlign::Left) {
            // The 1 added here and taken off for right-aligned text is the grid's gap attribute:
            // ROMANA begins near 71 mm in a cell starting at 70, and 9,45 ends near 189 in a cell
            // ending at 190.
            EXPECT_NEAR(at.left(), w.cell.left() + 1, 0.5);
        }
        if (w.align == HAlign::Right) {
            EXPECT_NEAR(at.right(), w.cell.right() - 1, 0.5);
        }
        if (w.align == HAlign::Center) {
            EXPECT_NEAR(at.center().x(), w.cell.center().x(), 0.5);
        }
    }
    // The rulings: the line between the second and third columns is drawn
    // down the whole grid, the one inside the header is not.
    QString error;
    // An inch is 25.4 mm, so 254 dots per inch give ten pixels to a millimetre and the pixel
    // numbers below are tenths of a millimetre.
    const QImage img = pdfPageImage(pdf, 0, 254, &error);  // 10 px per mm
    ASSERT_FALSE(img.isNull()) << error.toStdString();
    // Pixel column 1500 is 150 mm, which is 20 + 50 + 80. The span from 30.5 to 63.5 mm stays half
    // a millimetre inside the grid's 30 to 64, clear of the outer rulings.
    EXPECT_GT(darkShareOfColumn(img, 1500, 305, 635), 0.95);
    // At 70 mm the first two columns meet. The header spans both and runs from 30 to 44 mm, so no
    // line may show there, while below it the line must be drawn down to the grid's end.
    EXPECT_LT(darkShareOfColumn(img, 700, 305, 435), 0.05);
    EXPECT_GT(darkShareOfColumn(img, 700, 445, 635), 0.95);
}

}  // namespace vel::test
