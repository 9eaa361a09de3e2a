#include <gtest/gtest.h>

#include "data/fixture.h"
#include "platform/report/errors.h"
#include "platform/report/fit.h"
#include "platform/report/prepare.h"
#include "platform/report/rows.h"
#include "platform/report/textmetrics.h"

namespace vel::test {

using namespace vel::report;

namespace {

constexpr double tol = 0.01;

// A4 portrait with 10 mm margins and a page header and footer that count pages.
Layout listLayout(double rowHeight)
{
    Layout l("lista");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Portrait, 10));
    Band& header = p.addBand(BandKind::PageHeader, "antet", 10);
    header.items.push_back(Item::label("pagina", 0, 0, "Pagina [Page#] din [TotalPages#]"));
    Band& footer = p.addBand(BandKind::PageFooter, "subsol", 8);
    footer.items.push_back(Item::label("nota", 0, 0, "subsol"));
    Band& detail = p.addBand(BandKind::Detail, "MasterData1", rowHeight);
    detail.dataSet = "elevi";
    detail.items.push_back(Item::label("nume", 5, 1, "[elevi.\"nume elev\"]"));
    return l;
}

QStringList textsOf(const PreparedReport& r, const QString& name)
{
    QStringList out;
    for (const PreparedPage& p : r.pages)
        for (const PageItem* it : p.findAll(name)) out << it->text;
    return out;
}

}  // namespace

TEST(ReportPrepare, DetailBandWalksItsCursorAndBreaksPagesBetweenHeaderAndFooter)
{
    SchoolFixture f;
    for (int i = 0; i < 12; ++i) f.addStudent(QStringLiteral("ELEV %1").arg(i, 2, 10, QLatin1Char('0')), 1, 9);
    f.elevi.setIndexName("i_nume");
    f.elevi.open();
    f.elevi.locate("nume elev", "ELEV 07");

    // 277 mm of paper between the margins, less header and footer: 259 mm,
    // that is 5 rows of 50 mm per page.
    const PreparedReport r = prepare(listLayout(50), Bindings().add("elevi", &f.elevi));

    ASSERT_EQ(r.pageCount(), 3);
    QStringList expected;
    for (int i = 0; i < 12; ++i) expected << QStringLiteral("ELEV %1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(textsOf(r, "nume"), expected);
    EXPECT_EQ(textsOf(r, "pagina"), QStringList({"Pagina 1 din 3", "Pagina 2 din 3", "Pagina 3 din 3"}));

    const PreparedPage& first = r.pages[0];
    EXPECT_NEAR(first.size.width(), 210, tol);
    EXPECT_NEAR(first.size.height(), 297, tol);
    EXPECT_NEAR(first.find("pagina")->rect.top(), 10, tol);
    EXPECT_NEAR(first.find("nota")->rect.top(), 297 - 10 - 8, tol);
    const QList<const PageItem*> rows = first.findAll("nume");
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(rows[i]->rect.left(), 15, tol);
        EXPECT_NEAR(rows[i]->rect.top(), 10 + 10 + 50 * i + 1, tol);
    }
    // The walk leaves the cursor where the user had it.
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "ELEV 07");
}

TEST(ReportPrepare, GroupHeadersAndFootersFollowTheGroupField)
{
    SchoolFixture f;
    f.seed();  // POPESCU ION and ANDREI ANA in class 1, ZAHARIA DAN in class 2
    f.elevi.open();  // by class, then name

    Layout l("grupe");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Portrait));
    Band& gh = p.addBand(BandKind::GroupHeader, "GroupHeader1", 5);
    gh.groupField = "cod clasa";
    gh.items.push_back(Item::label("t", 0, 0, "clasa [elevi.\"cod clasa\"]"));
    Band& d = p.addBand(BandKind::Detail, "MasterData1", 5);
    d.dataSet = "elevi";
    d.items.push_back(Item::label("t", 0, 0, "[elevi.\"nume elev\"]"));
    Band& gf = p.addBand(BandKind::GroupFooter, "GroupFooter1", 5);
    // The footer reads the last row of its group.
    gf.items.push_back(Item::label("t", 0, 0, "sfarsit [elevi.\"cod clasa\"] dupa [elevi.\"nume elev\"]"));
    p.addBand(BandKind::Summary, "ReportSummary1", 5).items.push_back(Item::label("t", 0, 0, "total"));

    const PreparedReport r = prepare(l, Bindings().add("ELEVI", &f.elevi));
    EXPECT_EQ(textsOf(r, "t"), QStringList({"clasa 1", "ANDREI ANA", "POPESCU ION", "sfarsit 1 dupa POPESCU ION",
                                            "clasa 2", "ZAHARIA DAN", "sfarsit 2 dupa ZAHARIA DAN", "total"}));
    QList<double> tops;
    for (const PageItem* it : r.pages[0].findAll("t")) tops << it->rect.top();
    for (int i = 0; i < tops.size(); ++i) EXPECT_NEAR(tops[i], 5 * i, tol);
}

// The head of rows that go on: at the top of each further column and page
// the rows continue on, right above the row that continues them, over that
// column whichever column it was drawn over; never where the rows begin, and
// never over what closes them (a footer that goes on to a page of its own).
TEST(ReportPrepare, TheHeadOfRowsThatGoOnPrintsAboveThemInEveryColumnAndPageOnly)
{
    struct Head {
        int page;
        double left, top;  // of the head's label on the paper
    };
    struct Case {
        const char* name;
        Orientation orientation;
        double marginRight;
        int columns;
        double gap;
        double rowHeight;
        double headLeft;  // where the head's label is drawn, in the band
        QList<Head> heads;
        int pages;
    } cases[] = {
        // A4 upright, one column: 4 rows of 50 mm on the first page under
        // the title, 4 on each further page under the head; the closing
        // footer, too tall for the rest of the third page, on a fourth.
        {"one column", Orientation::Portrait, 10, 1, 0, 50, 0, {{1, 10, 20}, {2, 10, 20}}, 4},
        // Landscape, two columns of 130 mm 17 mm apart: 5 rows of 30 mm in
        // the first, then the second under its head (drawn over it), then
        // the next page's first under the same head moved there.
        {"two columns", Orientation::Landscape, 157, 2, 17, 30, 147, {{0, 157, 20}, {1, 10, 20}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolFixture f;
        for (int i = 0; i < 12; ++i) f.addStudent(QStringLiteral("ELEV %1").arg(i, 2, 10, QLatin1Char('0')), 1, 9);
        f.elevi.setIndexName("i_nume");
        f.elevi.open();

        Layout l("capete");
        DesignPage& p = l.addPage(PageSetup::a4(c.orientation, 10));
        p.setup.marginRight = c.marginRight;
        p.columns = c.columns;
        p.columnGap = c.gap;
        p.addBand(BandKind::PageHeader, "antet", 10).items.push_back(Item::label("pagina", 0, 0, "[Page#]"));
        p.addBand(BandKind::PageFooter, "subsol", 8);
        p.addBand(BandKind::Title, "titlu", 20).items.push_back(Item::label("titlul", 0, 0, "TITLU"));
        p.addBand(BandKind::ContinuedHeader, "cap", 10).items.push_back(Item::label("capul", c.headLeft, 0, "NUME"));
        Band& detail = p.addBand(BandKind::Detail, "MasterData1", c.rowHeight);
        detail.dataSet = "elevi";
        detail.items.push_back(Item::label("nume", 5, 1, "[elevi.\"nume elev\"]"));
        p.addBand(BandKind::GroupFooter, "total", 100).items.push_back(Item::label("totalul", 0, 0, "TOTAL"));

        const PreparedReport r = prepare(l, Bindings().add("elevi", &f.elevi));
        ASSERT_EQ(r.pageCount(), c.pages);
        QStringList expected;
        for (int i = 0; i < 12; ++i) expected << QStringLiteral("ELEV %1").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(textsOf(r, "nume"), expected);
        EXPECT_EQ(textsOf(r, "totalul"), QStringList{"TOTAL"});
        QList<Head> heads;
        for (int i = 0; i < r.pageCount(); ++i)
            for (const PageItem* h : r.pages[size_t(i)].findAll("capul")) {
                heads.push_back({i, h->rect.left(), h->rect.top()});
                // The row that goes on stands right under it, in its column.
                bool under = false;
                for (const PageItem* row : r.pages[size_t(i)].findAll("nume"))
                    under = under || (std::abs(row->rect.left() - (h->rect.left() + 5)) < tol &&
                                      std::abs(row->rect.top() - (h->rect.top() + 10 + 1)) < tol);
                EXPECT_TRUE(under) << "page " << i + 1 << " at " << h->rect.left();
            }
        ASSERT_EQ(heads.size(), c.heads.size());
        for (int k = 0; k < heads.size(); ++k) {
            EXPECT_EQ(heads[k].page, c.heads[k].page) << k;
            EXPECT_NEAR(heads[k].left, c.heads[k].left, tol) << k;
            EXPECT_NEAR(heads[k].top, c.heads[k].top, tol) << k;
        }
    }
}

TEST(ReportPrepare, DetailWithoutCursorPrintsItsRowsAndAnEmptyCursorNone)
{
    SchoolFixture f;
    f.elevi.open();
    Layout l("x");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Portrait));
    Band& fixed = p.addBand(BandKind::Detail, "fix", 5);
    fixed.rows = 3;
    fixed.items.push_back(Item::label("rand", 0, 0, "r"));
    Band& empty = p.addBand(BandKind::Detail, "gol", 5);
    empty.dataSet = "elevi";
    empty.items.push_back(Item::label("elev", 0, 0, "[elevi.\"nume elev\"]"));
    const PreparedReport r = prepare(l, Bindings().add("elevi", &f.elevi));
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.pages[0].findAll("rand").size(), 3);
    EXPECT_TRUE(r.pages[0].findAll("elev").isEmpty());

    // A cursor the layout names and nobody gave is an error naming it.
    try {
        prepare(l);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("„elevi”")) << e.what();
    }
}

TEST(ReportPrepare, TextsWrapGrowCutAndFlowOn)
{
    const FontSpec font{"Arial", 10};
    const double lh = lineHeight(font);
    const QString longText = QString("cuvant ").repeated(60).trimmed();

    Layout l("texte");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Portrait, 10));
    Band& b = p.addBand(BandKind::Title, "ReportTitle1", 20);
    b.stretch = true;
    // Fixed: three lines' room; the text takes the smallest size and what
    // does not fit even so is cut.
    b.items.push_back(Item::memo("fix", 0, 0, 40, 3 * lh + 0.1, longText, font));
    // Growing: as tall as its text; the band grows with it.
    Item grow = Item::memo("creste", 50, 0, 40, 5, longText, font);
    grow.stretch = Stretch::Grow;
    b.items.push_back(grow);
    // Flowing: what the first box cannot hold goes on in the second.
    Item first = Item::memo("prima", 100, 0, 40, 2 * lh + 0.1, longText, font);
    first.flowTo = "continuare";
    b.items.push_back(first);
    b.items.push_back(Item::memo("continuare", 100, 30, 40, 100, "text de proba", font));
    // Down to the band's bottom, whatever the band's height turns out to be.
    Item tall = Item::memo("pana_jos", 150, 2, 20, 1, "a", font);
    tall.stretch = Stretch::BandHeight;
    b.items.push_back(tall);

    const PreparedReport r = prepare(l);
    const PreparedPage& page = r.pages.at(0);
    const TextBlock all = breakText(font, longText, 40, true);
    ASSERT_GT(all.lines.size(), 8);

    FontSpec smallest = font;
    smallest.size = kFitFloor;
    const TextBlock atFloor = breakText(smallest, longText, 40, true);
    const int shown = int((3 * lh + 0.1 + 0.01) / lineHeight(smallest));
    ASSERT_LT(shown, atFloor.lines.size());
    EXPECT_EQ(page.find("fix")->lines, atFloor.lines.mid(0, shown));
    EXPECT_EQ(page.find("fix")->font.size, kFitFloor);
    EXPECT_EQ(page.find("fix")->lostLines, atFloor.lines.size() - shown);
    EXPECT_EQ(page.find("fix")->text, longText);
    EXPECT_EQ(lostTexts(r).size(), 1);
    const PageItem* g = page.find("creste");
    EXPECT_EQ(g->lines, all.lines);
    EXPECT_NEAR(g->rect.height(), all.lines.size() * lh, tol);

    EXPECT_EQ(page.find("prima")->lines, all.lines.mid(0, 2));
    const PageItem* rest = page.find("continuare");
    EXPECT_EQ(rest->lines.join(' '), all.lines.mid(2).join(' '));
    EXPECT_FALSE(rest->text.contains("proba"));

    // When the first box holds it all, its continuation prints nothing of
    // its own design text.
    l.at("prima").text = "scurt";
    const PreparedReport shortOne = prepare(l);
    EXPECT_EQ(shortOne.pages[0].find("prima")->lines, QStringList{"scurt"});
    EXPECT_TRUE(shortOne.pages[0].find("continuare")->text.isEmpty());

    const double bandBottom = std::max(g->rect.bottom(), rest->rect.bottom());
    EXPECT_NEAR(page.find("pana_jos")->rect.bottom(), bandBottom, tol);
}

// The framed cells of a row that grow with their texts all end at the row's
// bottom, however many lines each holds: the row's frames end level. A cell
// not drawn down to the row's bottom keeps its own height.
TEST(ReportPrepare, TheFramedCellsOfARowEndLevel)
{
    const FontSpec font{"Arial", 10};
    Layout l("rand");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Portrait, 10));
    Band& b = p.addBand(BandKind::Title, "ReportTitle1", 6);
    b.stretch = true;
    auto cell = [&](const char* name, double x, double h, const QString& text) {
        Item it = Item::memo(QString::fromLatin1(name), x, 0, 30, h, text, font);
        it.stretch = Stretch::Grow;
        it.wordWrap = true;
        it.frameSides = FrameAll;
        return it;
    };
    b.items.push_back(cell("lung", 0, 6, QStringLiteral("EDUCAŢIE TEHNOLOGICĂ ŞI APLICAŢII PRACTICE")));
    b.items.push_back(cell("scurt", 30, 6, QStringLiteral("9,50")));
    b.items.push_back(cell("jos", 60, 6, QStringLiteral("FRECVENŢĂ REDUSĂ")));
    b.items.push_back(cell("sus", 90, 3, QStringLiteral("10")));  // drawn above the row's bottom
    const PreparedReport r = prepare(l);
    const PreparedPage& page = r.pages.at(0);
    const double bottom = page.find("lung")->rect.bottom();
    EXPECT_GT(page.find("lung")->lines.size(), 1);
    for (const char* name : {"scurt", "jos"}) EXPECT_NEAR(page.find(name)->rect.bottom(), bottom, tol) << name;
    EXPECT_LT(page.find("sus")->rect.bottom(), bottom - 1);
}

TEST(ReportPrepare, AutoSizedLabelsKeepTheEdgeTheirAlignmentHoldsTo)
{
    const FontSpec font{"Arial", 12};
    const double w = textWidth(font, "DIPLOMA");
    Layout l("etichete");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Landscape));
    Band& b = p.addBand(BandKind::Title, "t", 30);
    struct Case {
        const char* name;
        HAlign align;
        double left;  // where the text starts, for a label designed at 100, 40 mm wide
    } cases[] = {{"stanga", HAlign::Left, 100}, {"centru", HAlign::Center, 120 - w / 2},
                 {"dreapta", HAlign::Right, 140 - w}};
    double top = 0;
    for (const Case& c : cases) {
        Item it = Item::label(c.name, 100, top, "DIPLOMA", font);
        top += 10;
        it.width = 40;
        it.align = c.align;
        b.items.push_back(it);
    }
    const PreparedReport r = prepare(l);
    for (const Case& c : cases) {
        const PageItem* it = r.pages[0].find(c.name);
        ASSERT_TRUE(it) << c.name;
        EXPECT_NEAR(it->rect.left(), c.left, tol) << c.name;
        EXPECT_NEAR(it->rect.width(), w, tol) << c.name;
        EXPECT_NEAR(it->rect.height(), lineHeight(font), tol) << c.name;
    }
}

TEST(ReportPrepare, MarginsPageItemsVisibilityAndBlanks)
{
    Layout l("pagina");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Landscape));
    p.setup.marginLeft = -3.5;  // a printer that prints too far right
    p.setup.marginTop = 19;
    p.items.push_back(Item::label("peste_tot", 5, 6, "pe fiecare pagina"));
    Band& b = p.addBand(BandKind::Detail, "d", 100);
    b.rows = 3;
    b.items.push_back(Item::label("vizibil", 10, 20, "da"));
    Item disabled = Item::label("oprit", 10, 30, "completat dar netiparit");
    disabled.enabled = false;
    b.items.push_back(disabled);
    Item hidden = Item::label("ascuns", 10, 40, "nu");
    hidden.visible = false;
    b.items.push_back(hidden);
    Item blank = Item::blankPicture("QRImage1", 3.5, -19, 297, 210, "diploma.jpg");
    blank.enabled = false;  // the blank is the renderers' business, not the item's state
    b.items.push_back(blank);

    const PreparedReport r = prepare(l);
    // 191 mm under the top margin hold one row of 100 mm.
    ASSERT_EQ(r.pageCount(), 3);
    for (const PreparedPage& page : r.pages) {
        const PageItem* all = page.find("peste_tot");
        ASSERT_TRUE(all);
        EXPECT_NEAR(all->rect.left(), 5, tol);  // from the paper's corner, not the margins
        EXPECT_NEAR(all->rect.top(), 6, tol);
        EXPECT_FALSE(page.find("oprit"));
        EXPECT_FALSE(page.find("ascuns"));
    }
    const PageItem* first = r.pages[0].find("vizibil");
    EXPECT_NEAR(first->rect.left(), 10 - 3.5, tol);
    EXPECT_NEAR(first->rect.top(), 19 + 20, tol);
    const PageItem* pic = r.pages[0].find("QRImage1");
    ASSERT_TRUE(pic);
    EXPECT_TRUE(pic->blank);
    EXPECT_NEAR(pic->rect.left(), 0, tol);
    EXPECT_NEAR(pic->rect.top(), 0, tol);
}

TEST(ReportPrepare, PagesAppendedAcrossAClassAreNumberedTogether)
{
    Layout one("elev");
    DesignPage& p = one.addPage(PageSetup::a4(Orientation::Portrait));
    p.addBand(BandKind::PageFooter, "f", 5).items.push_back(Item::label("nr", 0, 0, "[Page#]/[TotalPages#]"));
    Band& title = p.addBand(BandKind::Title, "t", 5);
    title.items.push_back(Item::label("nume", 0, 0, "?"));
    title.items.push_back(Item::label("pagina", 40, 0, "pagina [Page#]"));

    PreparedReport all;
    for (const char* name : {"ANA", "DAN", "ION"}) {
        one.at("nume").text = QString::fromLatin1(name);
        prepareAppend(all, one);
    }
    EXPECT_EQ(textsOf(all, "nume"), QStringList({"ANA", "DAN", "ION"}));
    EXPECT_EQ(textsOf(all, "nr"), QStringList({"1/3", "2/3", "3/3"}));
    EXPECT_EQ(textsOf(all, "pagina"), QStringList({"pagina 1", "pagina 2", "pagina 3"}));
}

}  // namespace vel::test

namespace vel::test {
namespace {
using namespace vel::report;

// The rest of a memo reaches its continuation wherever the two stand in the
// band, along a chain; a hidden memo passes nothing on and its continuation
// never shows its own design text.
TEST(ReportPrepare, FlowOnFollowsTheChainInAnyOrderAndNeverFromAHiddenMemo)
{
    const FontSpec font{"Arial", 10};
    const double lh = lineHeight(font);
    const QString text = QString("cuvant ").repeated(30).trimmed();
    auto layout = [&](bool hideFirst) {
        Layout l("flux");
        Band& b = l.addPage(PageSetup::a4(Orientation::Portrait)).addBand(BandKind::Title, "t", 100);
        // Listed last-to-first on purpose.
        b.items.push_back(Item::memo("c", 0, 40, 30, lh + 0.1, "proiect c", font));
        Item second = Item::memo("b", 0, 20, 30, lh + 0.1, "proiect b", font);
        second.flowTo = "c";
        b.items.push_back(second);
        Item first = Item::memo("a", 0, 0, 30, lh + 0.1, text, font);
        first.flowTo = "b";
        first.enabled = !hideFirst;
        b.items.push_back(first);
        return l;
    };
    const PreparedPage p = prepare(layout(false)).pages.at(0);
    const TextBlock all = breakText(font, text, 30, true);
    ASSERT_GT(all.lines.size(), 3);
    EXPECT_EQ(p.find("a")->lines, all.lines.mid(0, 1));
    EXPECT_EQ(p.find("b")->lines, all.lines.mid(1, 1));
    EXPECT_EQ(p.find("c")->lines, all.lines.mid(2, 1));
    // Items keep their order on the page.
    EXPECT_EQ(p.items.front().name, "c");

    const PreparedPage hidden = prepare(layout(true)).pages.at(0);
    EXPECT_FALSE(hidden.find("a"));
    EXPECT_TRUE(hidden.find("b")->lines.join("").isEmpty());
    EXPECT_TRUE(hidden.find("c")->lines.join("").isEmpty());
}

// Character spacing is in points: n characters are n spacings narrower, on
// the measuring device as in the PDF.
TEST(ReportPrepare, CharacterSpacingIsMeasuredInPoints)
{
    for (double spacing : {-0.25, 0.5, 2.0}) {
        FontSpec plain{"Segoe UI", 10, true};
        FontSpec spaced = plain;
        spaced.spacing = spacing;
        const QString word = "MATEMATICA";
        EXPECT_NEAR(textWidth(spaced, word) - textWidth(plain, word), word.size() * spacing * 25.4 / 72, 0.05)
            << spacing;
    }
}

}  // namespace
}  // namespace vel::test

namespace vel::test {

// A register list: its rows numbered from 1 across its pages, the number
// nowhere else; a cell bound at fill time to a field of another cursor; rows
// made taller in design pixels.
TEST(ReportPrepare, ListRowsAreNumberedAndSizedInDesignPixels)
{
    SchoolFixture f;
    for (int i = 0; i < 7; ++i) f.addStudent(QStringLiteral("ELEV %1").arg(i), 1, 9);
    f.addClass("9A", 9);
    f.elevi.setIndexName("i_nume");
    f.elevi.open();
    f.clase.open();

    Layout l = listLayout(50);
    Band& detail = *l.band("MasterData1");
    detail.items.push_back(Item::label("nr", 0, 0, "[Line#]."));
    l.band("antet")->items.push_back(Item::label("antet_nr", 50, 0, "<[Line#]>"));
    l.band("subsol")->items.push_back(Item::label("clasa", 50, 0, "design text"));
    bindField(l, "clasa", "clase", "clasa");
    EXPECT_THROW(bindField(l, "lipsa", "clase", "clasa"), ReportError);

    PreparedReport r = prepare(l, Bindings().add("elevi", &f.elevi).add("clase", &f.clase));
    ASSERT_EQ(r.pageCount(), 2);  // 5 rows of 50 mm a page
    EXPECT_EQ(textsOf(r, "nr"), QStringList({"1.", "2.", "3.", "4.", "5.", "6.", "7."}));
    EXPECT_EQ(textsOf(r, "antet_nr"), QStringList({"<>", "<>"}));
    EXPECT_EQ(textsOf(r, "clasa"), QStringList({"9A", "9A"}));

    // 20 design pixels are 5.29 mm: every cell of the row takes the height.
    setRowHeightPixels(detail, 20);
    EXPECT_NEAR(detail.height, 5.2917, 0.001);
    for (const Item& it : detail.items) EXPECT_NEAR(it.height, detail.height, 1e-9) << it.name.toStdString();
    setRowHeightPixels(detail, 30);
    r = prepare(l, Bindings().add("elevi", &f.elevi).add("clase", &f.clase));
    ASSERT_EQ(r.pageCount(), 1);
    const QList<const PageItem*> rows = r.pages[0].findAll("nr");
    ASSERT_EQ(rows.size(), 7);
    EXPECT_NEAR(rows[6]->rect.top() - rows[0]->rect.top(), 6 * 30 * 25.4 / 96, tol);
}

}  // namespace vel::test
