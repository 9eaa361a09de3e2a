/*
 * Exercises the XML form of report layouts: writing, reading, saving to a file, loading by name,
 * and preparing a filled template. One layout built in code is written, read back and written
 * again, so the reader and the writer are checked against each other. Short hand-written texts
 * then pin down what the reader alone decides: inherited fonts, defaults for each kind of item,
 * and the words of its errors. The loading tests work in a temporary directory and go through
 * saveTemplate and loadTemplate, where reuse of an earlier parse must not show.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/report/errors.h"
#include "platform/report/prepare.h"
#include "platform/report/xmltemplate.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::report;

namespace {

// A layout that uses every kind of band and item and most attributes.
Layout everything()
{
    // Each reference returned by addBand is finished with before the next addBand, and the first
    // page's before the second addPage, so nothing here relies on a reference outliving a later
    // addition. Keep that order when adding bands or items.
    Layout l("r_proba_FR");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Landscape), "Page1");
    // A negative margin has to come back as -2.5, neither refused nor raised to 0.
    p.setup.marginLeft = -2.5;
    p.setup.marginBottom = 7;
    p.font = FontSpec{"Segoe UI", 10};
    Band& t = p.addBand(BandKind::Title, "ReportTitle1", 210);
    // The link is a plain name, so it can be set before the band called Child1 is added further
    // down.
    t.child = "Child1";
    t.items.push_back(Item::blankPicture("fundal", 0, 0, 297, 210, "lic.jpg"));
    // The line break, the ampersand and the angle brackets are what XML could lose or misread, so
    // this text proves that the writer escapes it and the reader restores it.
    Item name = Item::memo("nume_s", 45.5, 74.8, 47.8, 5.2, "NUME\nPRENUME & <ALTE>", FontSpec{"Segoe UI", 10});
    name.align = HAlign::Center;
    name.valign = VAlign::Bottom;
    name.font.bold = true;
    name.font.spacing = -0.25;
    // No item of this layout bears that name: reading and writing carry the link as text and do
    // not demand its target.
    name.flowTo = "nume_s_continuare";
    name.frameSides = FrameLeft | FrameBottom;
    name.framePen = Pen{0.5, LineStyle::Dot};
    name.fill = QColor("#ffeecc");
    name.gapX = 0.5;
    t.items.push_back(name);
    Item label = Item::label("an_s", 83.8, 83.7, "2022", FontSpec{"Arial Narrow", 12, false, true});
    label.enabled = false;
    t.items.push_back(label);
    t.items.push_back(Item::charBox("c1s", 21, 115.5, 4.5, 5, "1", FontSpec{"Segoe UI", 10}));
    t.items.push_back(Item::line("linia", 0, 10, 100, 0, Pen{0.3, LineStyle::Dash, QColor("#336699")}));
    t.items.push_back(Item::rectangle("bara", 1, 2, 30, 0.6, Pen{0}, Qt::black));
    Item logo = Item::image("sigla", 250, 5, 20, 20);
    logo.picture = QImage(4, 3, QImage::Format_RGB32);
    // A QImage made from a size and a format starts with undefined pixels, so it must be filled
    // before a pixel can be compared after reading.
    logo.picture.fill(Qt::red);
    logo.keepAspect = true;
    t.items.push_back(logo);
    Band& c = p.addBand(BandKind::Child, "Child1", 4);
    c.visible = false;
    Band& gh = p.addBand(BandKind::GroupHeader, "GroupHeader1", 6);
    gh.groupField = "cod clasa";
    gh.startNewPage = true;
    Band& d = p.addBand(BandKind::Detail, "MasterData1", 6);
    d.dataSet = "elevi";
    d.stretch = true;
    Item cell = Item::memo("disc", 0, 0, 60, 6, {}, FontSpec{"Segoe UI", 10});
    cell.dataSet = "elevi";
    cell.field = "nume elev";
    cell.stretch = Stretch::BandHeight;
    d.items.push_back(cell);
    p.addBand(BandKind::Overlay, "Overlay1", 30).top = 42.5;
    p.addBand(BandKind::PageFooter, "PageFooter1", 5);
    p.items.push_back(Item::label("antet", 10, 5, "[Page#]", FontSpec{"Segoe UI", 10}));
    DesignPage& p2 = l.addPage(PageSetup::a4(Orientation::Portrait, 15), "Page2");
    p2.visible = false;
    return l;
}

}  // namespace

TEST(ReportTemplates, WrittenAndReadBackTheSame)
{
    const Layout original = everything();
    const QByteArray xml = writeLayoutXml(original);
    const Layout back = readLayoutXml(xml, "r_proba_FR.fr3");
    // Equal texts alone would not reveal a property the writer forgets, since it would be absent
    // from both, hence the separate checks on values below.
    EXPECT_EQ(writeLayoutXml(back), xml);

    // What the writer leaves out comes back as the defaults it stands for.
    Layout& l = const_cast<Layout&>(back);
    EXPECT_EQ(l.name(), "r_proba_FR");
    ASSERT_EQ(l.pages().size(), 2u);
    EXPECT_DOUBLE_EQ(l.page().setup.marginLeft, -2.5);
    EXPECT_EQ(l.page().setup.orientation, Orientation::Landscape);
    // Stored as nume_s and asked for in capitals: lookup by name ignores case, as it does for the
    // band masterdata1 below.
    const Item& n = l.at("NUME_S");
    EXPECT_EQ(n.text, "NUME\nPRENUME & <ALTE>");
    // The third value is bold and the last is the spacing, both set after the item was made with a
    // plain font.
    EXPECT_EQ(n.font, (FontSpec{"Segoe UI", 10, true, false, false, false, -0.25}));
    EXPECT_EQ(n.frameSides, FrameLeft | FrameBottom);
    EXPECT_TRUE(n.wordWrap);
    EXPECT_EQ(l.at("an_s").font.family, "Arial Narrow");
    EXPECT_TRUE(l.at("an_s").autoSize);
    EXPECT_FALSE(l.at("an_s").enabled);
    // The centring was not set in everything(); it comes with charBox and must survive the trip.
    EXPECT_EQ(l.at("c1s").align, HAlign::Center);
    EXPECT_TRUE(l.at("fundal").blank);
    EXPECT_EQ(l.at("sigla").picture.size(), QSize(4, 3));
    EXPECT_EQ(l.at("sigla").picture.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(l.band("masterdata1")->dataSet, "elevi");
    EXPECT_DOUBLE_EQ(l.band("Overlay1")->top, 42.5);
    EXPECT_FALSE(l.pages()[1].visible);
}

TEST(ReportTemplates, ItemsTakeThePageFontAndTheirKindsDefaults)
{
    // The page gives family, size 11 and bold. An item replaces only what it names: m becomes size
    // 9 but stays bold, c drops the bold, and a takes all three unchanged.
    const Layout l = readLayoutXml(R"(<layout name="x"><page font="Times New Roman" size="11" bold="true">
        <band name="b" kind="title" height="20">
          <label name="a" left="1" top="2">A</label>
          <memo name="m" left="1" top="2" width="30" height="10" size="9">B</memo>
          <box name="c" left="1" top="2" width="4" height="5" bold="false"/>
        </band></page></layout>)");
    const Item* a = l.item("a");
    const Item* m = l.item("m");
    const Item* c = l.item("c");
    EXPECT_EQ(a->font, (FontSpec{"Times New Roman", 11, true}));
    EXPECT_TRUE(a->autoSize);
    EXPECT_FALSE(a->wordWrap);
    EXPECT_EQ(m->font, (FontSpec{"Times New Roman", 9, true}));
    EXPECT_TRUE(m->wordWrap);
    EXPECT_FALSE(c->font.bold);
    EXPECT_EQ(c->valign, VAlign::Center);
    // The page element names no size, so it gets upright A4.
    EXPECT_EQ(l.pages()[0].setup.size(), QSizeF(210, 297));
}

TEST(ReportTemplates, MistakesAreReportedWithTheirLine)
{
    struct Case {
        const char* xml;
        const char* says;
    } cases[] = {
        {"<raport/>", "<layout>"},
        {"<layout>\n<page>\n<band kind=\"sidebar\"/></page></layout>", "linia 3"},
        {"<layout><page><band><label name=\"a\" left=\"1,5\"/></band></page></layout>", "„1,5” nu este un număr"},
        {"<layout><page><band><label name=\"a\" culoare=\"rosu\"/></band></page></layout>", "atribut necunoscut „culoare”"},
        {"<layout><page><band><tabel/></band></page></layout>", "element necunoscut <tabel>"},
        {"<layout><page><band><label wrap=\"da\"/></band></page></layout>", "true sau false"},
        {"<layout><page><band><label frame=\"sus\"/></band></page></layout>", "latură necunoscută"},
        {"<layout><page>", "r_x.fr3"},
    };
    for (const Case& c : cases) {
        try {
            readLayoutXml(c.xml, "r_x.fr3");
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test at the first one.
            ADD_FAILURE() << "no error for " << c.xml;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.what();
        }
    }
}

TEST(ReportTemplates, LoadedByFileNameWithoutRegardToCase)
{
    TempDir dir;
    Layout l = everything();
    saveTemplate(l, dir.file("r_lic_FR.fr3"));
    // The case differs in both the stem and the extension, so on a case-sensitive file system
    // opening the path exactly as given would not find the file.
    const Layout loaded = loadTemplate(dir.path(), "R_LIC_fr.FR3");
    EXPECT_EQ(writeLayoutXml(loaded), writeLayoutXml(l));
    try {
        loadTemplate(dir.path(), "r_bacf_FR.fr3");
        FAIL() << "no error";
    } catch (const ReportError& e) {
        // The whole message is compared: it quotes the file name as the caller spelled it, without
        // the directory.
        EXPECT_EQ(e.message(), "Nu se găseşte fişierul de raport „r_bacf_FR.fr3”.");
    }
}

// A template is parsed once while its file stays as it was; a file written
// again (even to the same size, in the same second) is read as it is now,
// and a change made to a loaded copy stays out of the next load.
TEST(ReportTemplates, ALoadReadsTheFileAsItIsNow)
{
    TempDir dir;
    const QString file = dir.file("r_fm.fr3");
    // The texts written are all four letters long, so the files have the same size and a changed
    // size cannot be what tells the loader to parse again.
    auto write = [&](const char* text) {
        Layout l = readLayoutXml(QByteArray(R"(<layout name="r_fm"><page><band name="ReportTitle1" kind="title" height="10">)"
                                            R"(<memo name="titlu" left="0" top="0" width="100" height="10">)") +
                                 text + "</memo></band></page></layout>");
        saveTemplate(l, file);
    };
    write("AAAA");
    Layout first = loadTemplate(dir.path(), "r_fm.fr3");
    ASSERT_TRUE(first.textItem("titlu"));
    EXPECT_EQ(first.textItem("titlu")->text, "AAAA");
    // Changes the loaded copy only, not the file; the next load must still give AAAA, so a
    // remembered parse may not share its items with callers.
    first.textItem("titlu")->text = "schimbat";
    EXPECT_EQ(loadTemplate(dir.path(), "r_fm.fr3").textItem("titlu")->text, "AAAA");
    write("BBBB");
    EXPECT_EQ(loadTemplate(dir.path(), "r_fm.fr3").textItem("titlu")->text, "BBBB");
    // Returns to the first content and asks under another case, so the result must follow the file
    // and not the BBBB just loaded.
    write("AAAA");
    EXPECT_EQ(loadTemplate(dir.path(), "R_FM.FR3").textItem("titlu")->text, "AAAA");
}

TEST(ReportTemplates, AFilledTemplatePreparesWithItsCursorNames)
{
    Layout l = readLayoutXml(R"(<layout name="r_unic_gim_FR"><page>
        <band name="ReportTitle1" kind="title" height="10"><memo name="titlu" left="0" top="0" width="100" height="10"/></band>
        </page></layout>)");
    // Objects found by name; one absent or of another kind is skipped.
    ASSERT_TRUE(l.textItem("TITLU"));
    // The memo has no text in the XML; filling means changing the loaded layout in place before
    // prepare, which then prints the new text and the bold.
    l.textItem("titlu")->text = "Registru unic";
    l.textItem("titlu")->setBold(true);
    EXPECT_EQ(l.textItem("lipsa"), nullptr);
    const PreparedReport r = prepare(l);
    EXPECT_EQ(r.pages.at(0).find("titlu")->lines, QStringList{"Registru unic"});
    EXPECT_TRUE(r.pages.at(0).find("titlu")->font.bold);
}

}  // namespace vel::test
