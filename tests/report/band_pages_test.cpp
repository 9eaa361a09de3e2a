// Where a band taller than the rest of the page falls: it goes on over the
// next pages, its texts cut between lines, so that nothing of a long text
// is lost.

#include <gtest/gtest.h>

#include "platform/report/prepare.h"
#include "platform/report/textmetrics.h"
#include "platform/report/xmltemplate.h"

namespace vel::test {

using namespace vel::report;

namespace {

constexpr double tol = 0.01;

int pageOf(const PreparedReport& r, const QString& name)
{
    for (int i = 0; i < r.pageCount(); ++i)
        if (r.pages[size_t(i)].find(name)) return i;
    return -1;
}

}  // namespace

TEST(ReportBandPages, ATextLongerThanAPageGoesOnOverTheNextPagesLineByLine)
{
    QStringList words;
    for (int i = 0; i < 1500; ++i) words << QString("cuvant%1").arg(i);
    const QString text = words.join(' ');
    const struct {
        const char* what;
        double filler;  // what the page holds before the band
    } cases[] = {{"from the top of a page", 0}, {"below other bands", 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Layout l("lung");
        DesignPage& p = l.addPage(PageSetup::a4(Orientation::Portrait, 10));
        Band& footer = p.addBand(BandKind::PageFooter, "subsol", 8);
        footer.items.push_back(Item::label("nota", 0, 0, "subsol"));
        if (c.filler > 0) p.addBand(BandKind::Title, "umplutura", c.filler).items.push_back(Item::label("sus", 0, 0, "sus"));
        Band& b = p.addBand(BandKind::Detail, "text", 30);
        b.stretch = true;
        b.items.push_back(Item::label("titlu", 0, 0, "3. Profilul"));
        Item m = Item::memo("lung", 0, 6, 150, 10, text);
        m.stretch = Stretch::Grow;
        m.frameSides = FrameAll;
        m.gapX = 1;
        m.gapY = 0.5;
        b.items.push_back(m);

        const PreparedReport r = prepare(l);
        ASSERT_GE(r.pageCount(), 3);
        const TextBlock all = breakText(m.font, text, 150 - 2, true);
        QStringList printed;
        double lastBottom = 0;
        int lastPage = -1;
        for (int i = 0; i < r.pageCount(); ++i) {
            const PreparedPage& page = r.pages[size_t(i)];
            const double bottom = 297 - 10 - 8;
            for (const PageItem* part : page.findAll("lung")) {
                SCOPED_TRACE(i);
                // Each part within the page's room, its lines inside its frame.
                EXPECT_GE(part->rect.top(), 10 - tol);
                EXPECT_LE(part->rect.bottom(), bottom + tol);
                EXPECT_LE(part->lines.size() * part->lineHeight + part->gapY, part->rect.height() + tol);
                EXPECT_EQ(part->text, part->lines.join('\n'));
                printed << part->lines;
                lastBottom = part->rect.bottom();
                lastPage = i;
            }
            // A part that goes on begins at the top of its page.
            if (i > 0 && page.find("lung")) {
                EXPECT_NEAR(page.find("lung")->rect.top(), 10, tol);
            }
            EXPECT_TRUE(page.find("nota")) << "the footer on every page";
        }
        EXPECT_EQ(printed, all.lines);  // every line once, in order
        EXPECT_NEAR(r.pages[0].find("lung")->rect.top(), 10 + c.filler + 6, tol);
        EXPECT_EQ(pageOf(r, "titlu"), 0);
        EXPECT_EQ(lastPage, r.pageCount() - 1);
        EXPECT_GT(lastBottom, 10);
    }
}


// A band drawn taller than its page (a blank's whole sheet within margins)
// prints whole on one page, as drawn; only a band its texts made taller goes
// on over the next pages.
TEST(ReportBandPages, ABandDrawnTallerThanThePagePrintsWholeOnOnePage)
{
    Layout l("foaie");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Portrait, 10));
    Band& b = p.addBand(BandKind::Title, "ReportTitle1", 297);
    b.items.push_back(Item::label("sus", 0, 0, "sus"));
    b.items.push_back(Item::label("jos", 0, 280, "jos"));
    const PreparedReport r = prepare(l);
    ASSERT_EQ(r.pageCount(), 1);
    ASSERT_NE(r.pages[0].find("jos"), nullptr);
    EXPECT_NEAR(r.pages[0].find("jos")->rect.top(), 290, tol);
}

// A band kept with its child begins a new page when the child would not
// follow it on this one; released, or with room for both, it stays.
TEST(ReportBandPages, ABandKeptWithItsChildGoesToTheChildsPage)
{
    const struct {
        const char* what;
        double filler;  // what the page holds before the heading
        bool keep;
        int headingPage;
    } cases[] = {{"kept, no room for the child", 250, true, 1},
                 {"released, no room for the child", 250, false, 0},
                 {"kept, room for both", 200, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Layout l("capitole");
        DesignPage& p = l.addPage(PageSetup::a4(Orientation::Portrait, 10));
        p.addBand(BandKind::Title, "umplutura", c.filler).items.push_back(Item::label("sus", 0, 0, "sus"));
        Band& heading = p.addBand(BandKind::Summary, "Child8", 8);
        heading.items.push_back(Item::label("titlu", 0, 0, "4. Baza legală"));
        heading.child = "Child9";
        heading.keepChild = c.keep;
        Band& chapter = p.addBand(BandKind::Child, "Child9", 20);
        chapter.items.push_back(Item::memo("text", 0, 0, 150, 20, "textul capitolului"));
        const PreparedReport r = prepare(l);
        EXPECT_EQ(pageOf(r, "titlu"), c.headingPage);
        EXPECT_EQ(pageOf(r, "text"), c.filler + 8 + 20 > 277 ? 1 : 0);
    }
    const Layout x = readLayoutXml(R"(<layout><page><band name="Child8" kind="child" keep-child="true"/></page></layout>)");
    EXPECT_TRUE(x.pages()[0].bands[0].keepChild);
    EXPECT_TRUE(readLayoutXml(writeLayoutXml(x)).pages()[0].bands[0].keepChild);
}

}  // namespace vel::test
