/*
 * Follows one trade from its database row to the printed sheet and checks what arrives there. A
 * fixture posts a row into the trades table, tradeSheet turns the current row into a layout with
 * its bindings, and prepare breaks and fits the texts into page items. The tests read those items
 * or the words and fonts of an exported PDF. Which row is current decides what prints, so a test
 * that adds rows positions the table before it fills. The last test goes through the print
 * registry instead, with counting callbacks in place of the preview, the printer and the message
 * boxes.
 */
#include <gtest/gtest.h>

#include "pdf_probe.h"
#include "printing/R_meseriir.h"
#include "printing/fixture.h"
#include "platform/report/fit.h"
#include "platform/report/render.h"
#include "platform/report/textmetrics.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;

namespace {

// Page margin in mm. Item positions count from inside it, so a box at 6.35 lies at 16.35 mm on the
// paper.
constexpr double margin = 10;
// Tolerance in mm for positions read back from the PDF; the page model is compared far more
// tightly.
constexpr double near = 0.3;

// Numbered lines, so that a test sees which of them reached the paper.
QString numberedLines(const QString& word, int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("%1%2 competenta de proba").arg(word).arg(i);
    return lines.join('\n');
}

struct Trades : PrintFixture {
    Trades(const QString& name, const QString& full, const QString& shortened)
    {
        meserii.append();
        meserii.fieldByName("nume meserie").setAsString(name);
        meserii.fieldByName("comp1").setAsString(full);
        meserii.fieldByName("comp2").setAsString(shortened);
        meserii.post();
    }
};

}  // namespace

TEST(TradeSheet, NameAndBothCompetenceWordingsWhereTheSheetHasThem)
{
    // 200 lines: more than the 152.4 mm boxes hold even at the smallest size.
    Trades t("TEHNICIAN IN AUTOMATIZARI", numberedLines("C", 200), numberedLines("S", 200));
    const FillResult r = tradeSheet(t.meserii);
    EXPECT_TRUE(r.missing.isEmpty());
    const PreparedReport pages = prepare(*r.layout, r.bindings);
    ASSERT_EQ(pages.pageCount(), 1);

    // The page model: the boxes cut their texts at their bottom.
    const PreparedPage& page = pages.pages[0];
    const PageItem* full = page.find("QRDBRichText1");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->font.size, kFitFloor);
    // Whole lines in the box at the smallest size, cut down to an integer. The 0.01 mm keeps a
    // rounding error from costing a line that fits exactly.
    const int fits = int((152.4 + 0.01) / lineHeight(full->font));
    EXPECT_EQ(full->lines.size(), fits);
    EXPECT_LT(fits, 200);
    // Both boxes are cut, so two items are named.
    EXPECT_EQ(lostTexts(pages).size(), 2);
    EXPECT_EQ(full->rect, QRectF(margin + 6.35, margin + 29.6, 175.2, 152.4));
    EXPECT_EQ(page.find("QRDBText1")->font, (FontSpec{"Arial Narrow", 12, true, true}));

    TempDir dir;
    const QString pdf = dir.file("meserie.pdf");
    exportPdf(pages, pdf);
    const PdfText text = pdfText(pdf);
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_NEAR(text.pages[0].width(), 297, 0.1);

    const auto name = text.find("TEHNICIAN");
    ASSERT_EQ(name.size(), 1);
    EXPECT_NEAR(name[0].mm.left(), margin + 6.35, near);
    EXPECT_NEAR(name[0].mm.top(), margin + 14.8, near);
    const auto c1 = text.find("C1");
    // One hit is right only if the search matches whole words, since C10 begins the same way.
    ASSERT_EQ(c1.size(), 1);
    EXPECT_NEAR(c1[0].mm.left(), margin + 6.35, near);
    EXPECT_NEAR(c1[0].mm.top(), margin + 29.6, near);
    const auto s1 = text.find("S1");
    ASSERT_EQ(s1.size(), 1);
    EXPECT_NEAR(s1[0].mm.left(), margin + 186.3, near);
    EXPECT_NEAR(s1[0].mm.top(), margin + 29.6, near);

    // The last line that fits is there, the next one is not, and nothing
    // runs below the boxes.
    EXPECT_EQ(text.find(QStringLiteral("C%1").arg(fits)).size(), 1);
    EXPECT_TRUE(text.find(QStringLiteral("C%1").arg(fits + 1)).isEmpty());
    EXPECT_TRUE(text.find(QStringLiteral("S%1").arg(fits + 1)).isEmpty());
    for (const PdfWord& w : text.words) EXPECT_LT(w.mm.bottom(), margin + 29.6 + 152.4 + 0.2) << w.text.toStdString();

    QString error;
    const QString fonts = pdfFonts(pdf, &error);
    EXPECT_TRUE(fonts.contains("LiberationSansNarrow-BoldItalic")) << fonts.toStdString();
    // The line break before and the blank after the name keep the bold italic face from satisfying
    // the check for the regular one.
    EXPECT_TRUE(fonts.contains("\nLiberationSansNarrow ")) << fonts.toStdString();
}

// 60 lines are more than the boxes hold at their own size: they print whole,
// smaller.
TEST(TradeSheet, CompetencesLongerThanTheirBoxesPrintWholeAtASmallerSize)
{
    Trades t("TEHNICIAN IN AUTOMATIZARI", numberedLines("C", 60), numberedLines("S", 60));
    const FillResult r = tradeSheet(t.meserii);
    const PreparedReport pages = prepare(*r.layout, r.bindings);
    for (const char* box : {"QRDBRichText1", "QRDBRichText2"}) {
        const PageItem* it = pages.pages.at(0).find(box);
        ASSERT_TRUE(it) << box;
        EXPECT_EQ(it->lines.size(), 60) << box;
        EXPECT_EQ(it->lostLines, 0) << box;
        EXPECT_LT(it->font.size, r.layout->item(box)->font.size) << box;
        EXPECT_GE(it->font.size, kFitFloor) << box;
        EXPECT_LE(it->lines.size() * it->lineHeight, 152.4 + 0.01) << box;
    }
    EXPECT_TRUE(lostTexts(pages).isEmpty());
}

TEST(TradeSheet, ALongNameWrapsAtThePageEdgeAndFollowsTheCurrentTrade)
{
    const QString longName = QString("CALIFICARE FOARTE LUNGA ").repeated(12).trimmed();
    Trades t("PRIMA", "a", "b");
    t.meserii.append();
    t.meserii.fieldByName("nume meserie").setAsString(longName);
    t.meserii.post();
    // Makes the long name current; the sheet must not show "PRIMA" from the first row.
    t.meserii.last();

    const FillResult r = tradeSheet(t.meserii);
    const PreparedReport pages = prepare(*r.layout, r.bindings);
    const PageItem* name = pages.pages.at(0).find("QRDBText1");
    EXPECT_EQ(name->text, longName);
    EXPECT_GT(name->lines.size(), 1);
    EXPECT_NEAR(name->rect.right(), 297 - margin, 0.01);  // as wide as the band leaves it
    EXPECT_NEAR(name->rect.height(), name->lines.size() * lineHeight(name->font), 0.01);
}

TEST(TradeSheet, SectionCodeMesPreviewsAndPrintsTheCurrentTradeDirectly)
{
    Trades t("ZIDAR", "zidarie", "zid");
    PrintRegistry registry;
    registerTradeSheet(registry, [&] { return &t.meserii; });
    int previews = 0, prints = 0, questions = 0;
    QStringList seen;
    PrintContext c;
    c.documentCode = [] { return QStringLiteral("mes"); };
    // Counts the question and then answers yes through the comma operator, so an unexpected
    // question shows up in the count and does not stop the run.
    c.messages.confirm = [&](const QString&, const QString&) { return ++questions, true; };
    c.messages.inform = [&](const QString&) { ++questions; };
    auto record = [&](const PreparedReport& r) {
        for (const PageItem& it : r.pages.at(0).items) seen << it.text;
    };
    c.output.preview = [&](const PreparedReport& r) { ++previews, record(r); };
    c.output.print = [&](const PreparedReport& r) { ++prints, record(r); };
    previewFront(registry, c);
    printFront(registry, c);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(questions, 0);
    // Name, full wording, shortened wording: once from the preview, then once more from the print.
    EXPECT_EQ(seen, QStringList({"ZIDAR", "zidarie", "zid", "ZIDAR", "zidarie", "zid"}));
}

}  // namespace vel::test
