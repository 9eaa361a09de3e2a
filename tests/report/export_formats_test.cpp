// The preview's save formats: each writes the prepared pages (never the
// scanned blank), the texts in their rows where the format has rows, the
// items in their places where it has places; a file saved is its owner's.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "platform/report/errors.h"
#include "platform/report/export_formats.h"
#include "platform/report/preview.h"
#include "platform/workbook/workbook.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::report;

namespace {

// Two pages: a heading, a row of three texts (placed right to left, one a
// hair lower), a text of two lines, and the blank's picture.
PreparedReport deliveryListPages()
{
    // Both pages carry the same items under the same names and differ only in the heading's number
    // and the page's name, so a check for "nr. 1" or "nr. 2" tells which page reached the output.
    Layout l("proba");
    for (int n = 1; n <= 2; ++n) {
        DesignPage& p = l.addPage(PageSetup::a4(Orientation::Portrait), QStringLiteral("P%1").arg(n));
        Band& b = p.addBand(BandKind::Title, "t", 250);
        b.items.push_back(Item::label("titlu", 70, 10, QStringLiteral("BORDEROU nr. %1").arg(n), FontSpec{"Arial", 14}));
        b.items.push_back(Item::label("c3", 150, 40, "9,50", FontSpec{"Arial", 10}));
        // The 0.3 mm offset must not split the row, and pushing the cells right to left keeps
        // insertion order from passing as reading order. The text also carries letters outside
        // Latin-1 for RTF's number escapes, and an ampersand and angle brackets for the markup
        // formats.
        b.items.push_back(Item::label("c2", 90, 40.3, "Ştefănescu Ţ. Ana & <Co>", FontSpec{"Arial", 10}));
        b.items.push_back(Item::label("c1", 20, 40, "1.", FontSpec{"Arial", 10}));
        Item memo = Item::memo("nota", 20, 60, 40, 20, "rând unu rând doi rând trei", FontSpec{"Arial", 10});
        memo.wordWrap = true;
        b.items.push_back(memo);
        // Neither the rule nor the picture holds a text, so they must add no row. The picture's
        // file name is what the save test looks for to prove that the blank stayed out.
        b.items.push_back(Item::line("linie", 20, 90, 100, 0));
        b.items.push_back(Item::blankPicture("QRImage1", 0, 0, 210, 297, "diploma.png"));
    }
    return prepare(l);
}

QString fileText(const QString& path)
{
    // A file that cannot be opened gives a marker instead of an empty string, so a failed content
    // check shows that the file was missing and not merely empty.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

}  // namespace

TEST(SaveFormats, TheTextsOfAPageReadAsRowsTopToBottomLeftToRight)
{
    const PreparedReport r = deliveryListPages();
    const QList<QStringList> rows = textRows(r.pages[0]);
    // Five texts make three rows: the heading, the three cells together, and the memo, which
    // counts as one row although it prints on several lines.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList{"BORDEROU nr. 1"});
    EXPECT_EQ(rows[1], (QStringList{"1.", "Ştefănescu Ţ. Ana & <Co>", "9,50"}));
    // Only the beginning is compared, because where the memo breaks depends on the font's
    // measurements.
    EXPECT_TRUE(rows[2].first().startsWith("rând unu")) << rows[2].join('|').toStdString();
}

TEST(SaveFormats, EachFormatWritesEveryPageAndNoBlank)
{
    TempDir dir;
    const PreparedReport r = deliveryListPages();
    struct Case {
        const char* file;
        SaveFormat format;
    } cases[] = {{"r.txt", SaveFormat::Text}, {"r.html", SaveFormat::Html}, {"r.rtf", SaveFormat::Rtf},
                 {"r.svg", SaveFormat::Svg},  {"r.pdf", SaveFormat::Pdf}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.file(QString::fromLatin1(c.file));
        // The format is derived from the extension alone here, before the file exists.
        EXPECT_EQ(saveFormatOf(path), c.format);
        saveReport(r, path, c.format, QStringLiteral("Borderou"));
        ASSERT_TRUE(QFileInfo::exists(path));
        // The mask picks the read bits of the group and of others; zero means that neither is set.
        EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
        // PDF is not plain text, so for it the test ends with the file's existence and its
        // permissions.
        if (c.format == SaveFormat::Pdf) continue;
        const QString text = fileText(path);
        EXPECT_FALSE(text.contains("diploma.png"));
        if (c.format == SaveFormat::Rtf) {
            // 7-bit, the letters by their numbers.
            EXPECT_TRUE(text.startsWith("{\\rtf1"));
            EXPECT_TRUE(text.contains("BORDEROU nr. 1\\par") && text.contains("BORDEROU nr. 2\\par"));
            // Ş is U+015E, 350 in decimal, and ă is U+0103, 259. The question mark after each
            // number is what a reader without Unicode shows instead. The row's cells are parted by
            // \tab.
            EXPECT_TRUE(text.contains("1.\\tab \\u350?tef\\u259?nescu"));
            EXPECT_TRUE(text.contains("\\page"));
            continue;
        }
        for (const char* t : {"BORDEROU nr. 1", "BORDEROU nr. 2"}) EXPECT_TRUE(text.contains(t)) << t;
        if (c.format == SaveFormat::Text) {
            // Plain text keeps the ampersand and brackets as they are, with tabs between the cells
            // of a row and a newline at its end.
            EXPECT_TRUE(text.contains("1.\tŞtefănescu Ţ. Ana & <Co>\t9,50\n"));
            // The form feed stands between pages, not after each: two pages give one.
            EXPECT_EQ(text.count('\f'), 1);
        } else {
            // Markup: the texts escaped, the document well formed (SVG) and
            // each item where it prints, in millimetres.
            EXPECT_TRUE(text.contains("Ştefănescu Ţ. Ana &amp; &lt;Co&gt;"));
            if (c.format == SaveFormat::Html) {
                // This is c3, laid out at 150 and 40 in its band; the band starts at the sheet's
                // corner, so the numbers arrive unchanged.
                EXPECT_TRUE(text.contains("left:150.00mm;top:40.00mm")) << text.left(2000).toStdString();
            }
            if (c.format == SaveFormat::Svg) {
                QXmlStreamReader xml(text);
                int texts = 0;
                // The reader also stops at the first error, so hasError must be asked after the
                // loop, when the whole document has been read.
                while (!xml.atEnd())
                    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) ++texts;
                EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
                // Each page gives at least six text elements: the heading, three cells and two or
                // more memo lines. It is a lower bound because the memo may break into more lines.
                EXPECT_GE(texts, 2 * 6);
            }
        }
    }
}

TEST(SaveFormats, TheWorkbookHoldsOnePageASheetAndItsRowsAsCells)
{
    TempDir dir;
    const QString path = dir.file("r.xlsx");
    saveReport(deliveryListPages(), path, saveFormatOf(path));
    const workbook::Workbook book = workbook::Workbook::load(path);
    ASSERT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.sheetNames(), (QStringList{"Pagina 1", "Pagina 2"}));
    // The second sheet is read, so a writer that repeated the first page would fail on the
    // heading. The arguments are row, then column, counted as in textRows and not by millimetres.
    const workbook::Sheet& second = book.sheet(1);
    EXPECT_EQ(second.text(0, 0), "BORDEROU nr. 2");
    EXPECT_EQ(second.text(1, 0), "1.");
    EXPECT_EQ(second.text(1, 1), "Ştefănescu Ţ. Ana & <Co>");
    EXPECT_EQ(second.text(1, 2), "9,50");
    // Once the save is done, nothing may stay behind under the .partial name.
    EXPECT_FALSE(QFileInfo::exists(path + ".partial"));
}

TEST(SaveFormats, ThePreviewSavesByTheExtensionAndTellsAFailure)
{
    TempDir dir;
    PreviewPane pane(deliveryListPages(), {});
    QStringList failures;
    pane.setErrorHandler([&](const QString& t) { failures << t; });
    // The extension decides even through saveAsPdf: a name ending in .html gets an HTML document.
    pane.saveAsPdf(dir.file("din_previzualizare.html"));
    EXPECT_TRUE(fileText(dir.file("din_previzualizare.html")).startsWith("<!DOCTYPE html>"));
    // The folder lipsa was never made in the fresh temporary directory, so this save cannot
    // succeed. A count of exactly one failure also shows that the HTML save before it reported
    // none.
    pane.saveAsPdf(dir.file("lipsa/r.txt"));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(dir.file("lipsa/r.txt")));

    // A name typed without extension gets the chosen filter's; a known one stays.
    EXPECT_EQ(withSaveExtension("raport", SaveFormat::Rtf), "raport.rtf");
    // A known extension wins over the chosen filter, in capitals too. The ending .2026 is no known
    // format, so the next case gets .pdf added after it and nothing replaced.
    EXPECT_EQ(withSaveExtension("raport.PDF", SaveFormat::Svg), "raport.PDF");
    EXPECT_EQ(withSaveExtension("raport.2026", SaveFormat::Pdf), "raport.2026.pdf");
    EXPECT_EQ(saveFilters().split(";;").size(), saveFormats().size());
}

}  // namespace vel::test
