/*
 * Checks that prepared pages come out of each renderer where the page model placed them. Most
 * tests build a small layout, turn it into positioned items with prepare(), and hand the result to
 * the PDF export, a QPrinter, the page image or the preview dialog. PDFs are read back through the
 * probe helpers and compared in millimetres with the design or the prepared rectangles, while
 * images are compared pixel by pixel. The remaining tests cover font mapping and the errors raised
 * when output is impossible. The modal preview test swaps the global previewHook and puts it back,
 * because other tests share it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include "pdf_probe.h"
#include "platform/report/errors.h"
#include "platform/report/fonts.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::report;

namespace {

// How far poppler's word boxes may sit from where the items were placed: the
// box is the font's ascent and descent, not the item's own rectangle.
constexpr double near = 0.3;

// Builds one page whose texts each use a different font family, so the PDF's font list can be
// checked whole. The word is a parameter so that pages joined into one report can be told apart.
// Band coordinates equal paper coordinates here, which is why the tests expect the word at 50, 40
// mm.
Layout sample(Orientation o, const QString& word)
{
    Layout l("proba");
    DesignPage& p = l.addPage(PageSetup::a4(o));
    Band& b = p.addBand(BandKind::Title, "t", 200);
    b.items.push_back(Item::label("sus", 50, 40, word, FontSpec{"Arial", 12}));
    Item c = Item::memo("centru", 100, 100, 60, 10, "CENTRU", FontSpec{"Times New Roman", 14});
    c.align = HAlign::Center;
    b.items.push_back(c);
    b.items.push_back(Item::label("ingust", 20, 150, "Îngustă", FontSpec{"Arial Narrow", 12, true, true}));
    b.items.push_back(Item::label("calibri", 20, 170, "Carlito", FontSpec{"Calibri", 11}));
    // The blank has the size of a landscape A4 page. It lies under every text there, so a pixel
    // away from the texts shows whether it was drawn.
    b.items.push_back(Item::blankPicture("QRImage1", 0, 0, 297, 210, "diploma.png"));
    return l;
}

// A solid colour gives the same answer at whichever inner pixel is sampled, however the picture is
// scaled to the page.
QImage redImage()
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    return img;
}

bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }

}  // namespace

// The cases fix the lookup rules: letter case and surrounding blanks are ignored, a family without
// a substitute comes back unchanged, and so does one that is already a substitute.
TEST(ReportFonts, FamiliesOfTheBlanksMapToTheFreeMetricCompatibleOnes)
{
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {{"Arial", "Liberation Sans"},        {"arial narrow", "Liberation Sans Narrow"},
                 {" Times New Roman", "Liberation Serif"}, {"CALIBRI", "Carlito"},
                 {"Segoe UI", "Liberation Sans"},       {"Verdana", "Verdana"},
                 {"Liberation Sans", "Liberation Sans"}};
    for (const Case& c : cases) EXPECT_EQ(mapFontFamily(c.from), c.to) << c.from;
}

TEST(ReportRender, PdfHoldsTheTextsWhereThePageModelPutsThemInTheMappedFonts)
{
    TempDir dir;
    const QString pdf = dir.file("proba.pdf");
    const PreparedReport r = prepare(sample(Orientation::Landscape, "Velmora"));
    exportPdf(r, pdf, "Proba");

    const PdfText text = pdfText(pdf);
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 1);
    EXPECT_NEAR(text.pages[0].width(), 297, 0.1);
    EXPECT_NEAR(text.pages[0].height(), 210, 0.1);

    const auto v = text.find("Velmora");
    ASSERT_EQ(v.size(), 1);
    EXPECT_NEAR(v[0].mm.left(), 50, near);
    EXPECT_NEAR(v[0].mm.top(), 40, near);
    const PageItem* placed = r.pages[0].find("sus");
    EXPECT_NEAR(v[0].mm.right(), placed->rect.right(), near);

    const auto c = text.find("CENTRU");
    ASSERT_EQ(c.size(), 1);
    // The memo starts at 100 mm and is 60 mm wide, so centred text has its middle at 100 + 60 / 2
    // = 130 mm.
    EXPECT_NEAR(c[0].mm.center().x(), 130, near);
    EXPECT_NEAR(c[0].mm.top(), 100, near);
    EXPECT_EQ(text.find("Îngustă").size(), 1);

    QString error;
    const QString fonts = pdfFonts(pdf, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList names;
    // The listing opens with two header lines, skipped by mid(2), and the font name is the first
    // column of each row. Sorting makes the comparison independent of the order in which the fonts
    // were written.
    for (const QString& line : fonts.split('\n').mid(2))
        if (!line.isEmpty()) names << line.section(' ', 0, 0);
    names.sort();
    EXPECT_EQ(names, QStringList({"Carlito", "LiberationSans", "LiberationSansNarrow-BoldItalic", "LiberationSerif"}));
}

// A word with character spacing takes in the PDF the width it was measured
// with, so that it stays inside the memo it was broken for.
TEST(ReportRender, SpacedTextTakesInThePdfTheWidthItWasMeasuredWith)
{
    // The word has 11 letters, so 10 spacings lie inside its ink. At 1 pt each is 0.353 mm, more
    // than the 0.3 mm tolerance, so even the one trailing spacing matters. At -0.25 pt the ten add
    // up to -0.88 mm, so ignoring the spacing would show as well.
    for (double spacing : {-0.25, 1.0}) {
        SCOPED_TRACE(spacing);
        Layout l("spatiere");
        Band& b = l.addPage(PageSetup::a4(Orientation::Landscape)).addBand(BandKind::Title, "t", 200);
        FontSpec f{"Segoe UI", 10, true};
        f.spacing = spacing;
        b.items.push_back(Item::label("cuvant", 40, 40, "INFORMATICA", f));
        TempDir dir;
        const QString pdf = dir.file("s.pdf");
        const PreparedReport r = prepare(l);
        exportPdf(r, pdf);
        const PdfText text = pdfText(pdf);
        ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
        const auto w = text.find("INFORMATICA");
        ASSERT_EQ(w.size(), 1);
        EXPECT_NEAR(w[0].mm.left(), 40, near);
        // The last character's own spacing is not ink.
        EXPECT_NEAR(w[0].mm.width(), r.pages[0].find("cuvant")->rect.width() - spacing * 25.4 / 72, near);
    }
}

// A line drawn at its baseline lands where the toolkit's layout of the line
// in its box puts it, in every alignment, font and kind of text; texts the
// layout must handle itself (a tab, a character from another font, a spaced
// or underlined font, a turned text) are drawn by it, as before.
TEST(ReportRender, EveryLineLandsWhereTheLayoutOfItsBoxPutsIt)
{
    FontSpec spaced{"Arial", 11};
    spaced.spacing = 0.5;
    FontSpec underlined{"Arial", 11};
    underlined.underline = true;
    // Rotation defaults to 0, and the last case alone sets it, to 90 degrees.
    const struct Case {
        const char* text;
        HAlign align;
        FontSpec font;
        int rotation = 0;
    } cases[] = {
        {"MEDIA GENERALĂ", HAlign::Left, {"Arial", 10}},
        {"Disciplina de învăţământ", HAlign::Right, {"Arial", 9}},
        {"ŞTIINŢE ŞI ȘTIINȚE „ÎNVĂȚĂMÂNT” – 9,75", HAlign::Center, {"Times New Roman", 12, true}},
        {"  cu blancuri la capete   ", HAlign::Right, {"Arial Narrow", 10, false, true}},
        {"  cu blancuri la capete   ", HAlign::Center, {"Calibri", 11}},
        {"Ta\tbulator", HAlign::Center, {"Arial", 10}},
        {"Armean Ա", HAlign::Right, {"Arial", 12}},
        {"cu spaţiere", HAlign::Center, spaced},
        {"subliniat", HAlign::Right, underlined},
        {"întors", HAlign::Center, {"Arial", 10}, 90},
    };
    constexpr double dpi = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Layout l("linii");
        Band& b = l.addPage(PageSetup::a4(Orientation::Portrait)).addBand(BandKind::Title, "t", 100);
        // At 200 dpi a millimetre is 7.874 dots, so 20.3 and 30.7 mm fall at about 159.8 and 241.7
        // dots. The fractions make a difference in rounding between the two ways of drawing
        // visible.
        Item it = Item::memo("m", 20.3, 30.7, 90, 12, c.text, c.font);
        it.align = c.align;
        // Without wrapping the text stays on one line, which the reference drawing relies on
        // because it draws lines[0] alone.
        it.wordWrap = false;
        it.rotation = c.rotation;
        b.items.push_back(it);
        const PreparedReport r = prepare(l);
        const PageItem& placed = *r.pages[0].find("m");
        ASSERT_EQ(placed.lines.size(), 1);
        const QImage drawn = renderPageImage(r.pages[0], dpi);

        QImage laidOut(drawn.size(), QImage::Format_RGB32);
        // Qt converts point sizes to pixels by the resolution of the device, so the reference
        // image must carry the same one as the drawn page.
        laidOut.setDotsPerMeterX(drawn.dotsPerMeterX());
        laidOut.setDotsPerMeterY(drawn.dotsPerMeterY());
        laidOut.fill(Qt::white);
        {
            QPainter p(&laidOut);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setFont(makeFont(c.font, dpi));
            p.setPen(Qt::black);
            const double dot = dpi / 25.4;
            QRectF box = placed.textBlock();
            if (c.rotation) {
                // A turned text is laid out in its own frame: the origin moves to the rectangle's
                // bottom left corner and a turn of -90 degrees makes x run up the page and y run
                // to the right. textBlock() is used as a box in that frame, whereas textRect() is
                // already in page coordinates.
                p.translate(placed.rect.bottomLeft() * dot);
                p.rotate(-90);
            } else {
                box = placed.textRect();
            }
            const Qt::Alignment align = c.align == HAlign::Right    ? Qt::AlignRight
                                        : c.align == HAlign::Center ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft;
            p.drawText(QRectF(box.topLeft() * dot, box.size() * dot),
                       int(align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, placed.lines[0]);
        }
        int inked = 0, differ = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            // Reading a row as QRgb requires 32 bits per pixel. The reference image is created
            // that way, and the rendered page must have such a format too.
            const QRgb* a = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            const QRgb* e = reinterpret_cast<const QRgb*>(laidOut.constScanLine(y));
            for (int x = 0; x < drawn.width(); ++x) {
                if (qGray(e[x]) < 128) ++inked;
                if (std::abs(qGray(a[x]) - qGray(e[x])) > 24) ++differ;
            }
        }
        // Two blank images would also agree, so the reference must hold some dark pixels before a
        // count of 0 differences means anything. A difference of up to 24 of 255 grey levels is
        // tolerated per pixel, but no pixel may exceed it.
        EXPECT_GT(inked, 20);
        EXPECT_EQ(differ, 0);
    }
}

// One print job holds a landscape page followed by a portrait one, so the page layout has to
// change between pages. The second page's word is still expected at 50, 40 mm, which shows that
// printer margins do not shift the content.
TEST(ReportRender, PrintingToAPdfPrinterGivesEveryPageInItsOrientation)
{
    TempDir dir;
    PreparedReport r = prepare(sample(Orientation::Landscape, "intai"));
    r.append(prepare(sample(Orientation::Portrait, "apoi")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("imprimanta.pdf"));
    printReport(r, printer);

    const PdfText text = pdfText(dir.file("imprimanta.pdf"));
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 2);
    EXPECT_NEAR(text.pages[0].width(), 297, 0.1);
    EXPECT_NEAR(text.pages[1].width(), 210, 0.1);
    ASSERT_EQ(text.find("intai").size(), 1);
    ASSERT_EQ(text.find("apoi").size(), 1);
    EXPECT_EQ(text.find("intai")[0].page, 0);
    EXPECT_EQ(text.find("apoi")[0].page, 1);
    EXPECT_NEAR(text.find("apoi")[0].mm.left(), 50, near);
    EXPECT_NEAR(text.find("apoi")[0].mm.top(), 40, near);
}

TEST(ReportRender, TheScannedBlankIsDrawnInThePreviewOnly)
{
    TempDir dir;
    QDir(dir.path()).mkdir("Formulare");
    const QString folder = dir.file("Formulare");
    // The layout names the picture diploma.png while the file is Diploma.PNG, so where file names
    // are case-sensitive the lookup has to ignore case.
    ASSERT_TRUE(redImage().save(folder + "/Diploma.PNG"));
    const PreparedReport r = prepare(sample(Orientation::Landscape, "Velmora"));
    // Integer division gives 148 and 52 mm, hence pixel 296, 104. That lies below the word at 40
    // mm and above the memo at 100 mm.
    const QPoint middle(297 / 2 * 2, 210 / 4 * 2);  // at 50.8 dpi: 2 px per mm, away from the texts

    const QImage preview = renderPageImage(r.pages[0], 50.8, {Target::Preview, folder});
    EXPECT_TRUE(isRed(preview.pixel(middle)));
    const QImage print = renderPageImage(r.pages[0], 50.8, {Target::Print, folder});
    EXPECT_EQ(print.pixel(middle), qRgb(255, 255, 255));
    // A preview without the picture shows the data alone.
    const QImage none = renderPageImage(r.pages[0], 50.8, {Target::Preview, dir.file("lipsa")});
    EXPECT_EQ(none.pixel(middle), qRgb(255, 255, 255));

    // The PDF gets no picture, also when saved from the preview.
    PreviewDialog dlg(r, folder);
    // The dialog's zoom is not fixed here, so the sample point is taken as a fraction of the image
    // instead of in millimetres.
    EXPECT_TRUE(isRed(dlg.pageImage().pixel(dlg.pageImage().width() / 2, dlg.pageImage().height() / 4)));
    dlg.saveAsPdf(dir.file("din_previzualizare.pdf"));
    QString error;
    const QString images = pdfImages(dir.file("din_previzualizare.pdf"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(images.trimmed().split('\n').size(), 2) << images.toStdString();  // the header lines only
}

TEST(ReportRender, PreviewNavigatesZoomsAndClosesHeadless)
{
    PreparedReport r;
    for (const char* w : {"unu", "doi", "trei"}) r.append(prepare(sample(Orientation::Landscape, w)));
    PreviewDialog dlg(r, {});
    EXPECT_EQ(dlg.pageText(), "Pagina 1 din 3");
    dlg.nextPage();
    dlg.nextPage();
    // From page index 0 of three, the third step has nowhere to go and must stay at index 2. The
    // index counts from 0, the displayed text from 1.
    dlg.nextPage();
    EXPECT_EQ(dlg.currentPage(), 2);
    dlg.priorPage();
    EXPECT_EQ(dlg.pageText(), "Pagina 2 din 3");
    dlg.firstPage();
    EXPECT_EQ(dlg.currentPage(), 0);
    dlg.lastPage();
    EXPECT_EQ(dlg.currentPage(), 2);

    dlg.setZoom(100);
    const int full = dlg.pageImage().width();
    dlg.setZoom(50);
    // The tolerance of one pixel absorbs the rounding of the page width at each zoom.
    EXPECT_NEAR(dlg.pageImage().width(), full / 2, 1);

    // The modal window opens and returns when closed.
    bool shown = false;
    // The timer is started first because showPreview() blocks in its own event loop, and that loop
    // is what runs the callback. The dialog created above is also a top-level widget but was never
    // shown, so the visibility check passes over it. Accepting the modal window is what lets
    // showPreview() return.
    QTimer::singleShot(50, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<PreviewDialog*>(w); p && p->isVisible()) {
                shown = p->pageCount() == 3;
                p->accept();
            }
    });
    const auto hook = std::exchange(previewHook, {});  // the real window, this once
    showPreview(r, {}, "Previzualizare proba");
    previewHook = hook;
    EXPECT_TRUE(shown);
}

TEST(ReportRender, AFileThatCannotBeWrittenIsAnError)
{
    const PreparedReport r = prepare(sample(Orientation::Landscape, "x"));
    EXPECT_THROW(exportPdf(r, "/nu/exista/dosarul/acesta.pdf"), ReportError);
    // A report without pages is refused in its own right; the two other calls fail on a folder
    // that does not exist.
    EXPECT_THROW(exportPdf(PreparedReport{}, "/tmp/gol.pdf"), ReportError);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nu/exista/dosarul/acesta.pdf");
    EXPECT_THROW(printReport(r, printer), ReportError);
}

TEST(ReportRender, WithoutADefaultPrinterPrintingIsAnErrorNotASilentSuccess)
{
    // With a default printer present, the call below would send a real page to it, so the test is
    // skipped there.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    try {
        printOnDefaultPrinter(prepare(sample(Orientation::Landscape, "x")));
        // Reached if printing returns normally, which would tell the user nothing about the page
        // that never came out.
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(), "Nu este configurată nicio imprimantă implicită.");
    }
}

}  // namespace vel::test
