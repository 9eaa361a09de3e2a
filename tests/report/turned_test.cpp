// A text turned by a quarter: broken to its item's height, its lines stacked
// across the width, read back from the PDF inside the item's rectangle and
// starting from the corner its direction reads from; kept by the XML format
// on items and grid cells.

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

// A narrow, tall cell, as the group cells of a grid whose header reads upwards.
Layout turned(int rotation, HAlign align)
{
    Layout l("intors");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Portrait));
    Band& b = p.addBand(BandKind::Title, "t", 200);
    Item m = Item::memo("grup", 40, 60, 14, 70, "ASCULTARE CITIRE VORBIRE", FontSpec{"Arial", 11});
    m.rotation = rotation;
    m.align = align;
    m.gapX = m.gapY = 1;
    m.frameSides = FrameAll;
    b.items.push_back(m);
    return l;
}

}  // namespace

TEST(ReportTurnedText, BreaksToTheHeightAndPrintsInsideItsRectangleFromItsCorner)
{
    struct Case {
        int rotation;
        HAlign align;
        bool startsAtBottom;  // the first word lies toward the rectangle's bottom
    } cases[] = {{90, HAlign::Left, true}, {270, HAlign::Left, false}, {90, HAlign::Right, false},
                 {270, HAlign::Right, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << int(c.align));
        const PreparedReport r = prepare(turned(c.rotation, c.align));
        const PageItem* it = r.pages[0].find("grup");
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->rect, QRectF(40, 60, 14, 70));
        // 68 mm of line hold the three words at 11 points; a 14 mm wide box
        // stacks them in one line, not in the dozen an upright 12 mm would.
        EXPECT_EQ(it->lines, QStringList({"ASCULTARE CITIRE VORBIRE"}));
        const QRectF block = it->textRect();
        EXPECT_TRUE(it->rect.contains(block)) << block.left() << " " << block.top();
        EXPECT_NEAR(block.height(), 68, 0.01);
        if (c.rotation == 90) EXPECT_NEAR(block.left(), 41, 0.01);  // the lines' tops face the left edge
        else EXPECT_NEAR(block.right(), 53, 0.01);

        TempDir dir;
        const QString pdf = dir.file("intors.pdf");
        exportPdf(r, pdf);
        const PdfText text = pdfText(pdf);
        ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
        const auto first = text.find("ASCULTARE");
        const auto last = text.find("VORBIRE");
        ASSERT_EQ(first.size(), 1);
        ASSERT_EQ(last.size(), 1);
        for (const PdfWord& w : {first[0], last[0]}) {
            EXPECT_GT(w.mm.height(), 2 * w.mm.width()) << w.text.toStdString();
            EXPECT_TRUE(it->rect.adjusted(-0.3, -0.3, 0.3, 0.3).contains(w.mm)) << w.text.toStdString();
        }
        // Upwards the text reads from the bottom, downwards from the top.
        const bool firstBelow = first[0].mm.center().y() > last[0].mm.center().y();
        EXPECT_EQ(firstBelow, c.rotation == 90);
        if (c.startsAtBottom) EXPECT_GT(std::max(first[0].mm.bottom(), last[0].mm.bottom()), 125);
        else EXPECT_LT(std::min(first[0].mm.top(), last[0].mm.top()), 65);
    }
}

TEST(ReportTurnedText, TheXmlKeepsTheTurnOfItemsAndGridCellsAndRefusesOtherAngles)
{
    const Layout l = readLayoutXml(R"(<layout name="x"><page><band name="b" kind="title" height="50">
          <memo name="m" left="1" top="2" width="10" height="40" rotation="90">SUS</memo>
          <grid name="G" left="0" top="0" columns="10 20" rows="30">
            <cell column="0" row="0" rotation="270">JOS</cell><cell column="1" row="0">DREPT</cell>
          </grid>
        </band></page></layout>)");
    EXPECT_EQ(l.item("m")->rotation, 90);
    EXPECT_EQ(gridCell(l, "G", 0)->rotation, 270);
    EXPECT_EQ(gridCell(l, "G", 1)->rotation, 0);
    const Layout back = readLayoutXml(writeLayoutXml(l));
    EXPECT_EQ(back.item("m")->rotation, 90);
    EXPECT_EQ(back.item("G[0]")->rotation, 270);
    EXPECT_EQ(back.item("G[1]")->rotation, 0);

    for (const char* angle : {"45", "180", "-90", "nouăzeci"}) {
        const QString xml = QStringLiteral(R"(<layout><page><band><memo name="m" rotation="%1"/></band></page></layout>)")
                                .arg(QString::fromUtf8(angle));
        try {
            readLayoutXml(xml.toUtf8(), "r_x.fr3");
            ADD_FAILURE() << "no error for " << angle;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains("0, 90 sau 270")) << e.what();
        }
    }
}

}  // namespace vel::test
