/*
 * Checks .xlsx files in both directions: what WorkbookWriter saves is loaded again through
 * Workbook or searched as raw XML, and hand-made packages show how the reader takes files from
 * other programs. For those, xlsxParts receives fragments of the sheet, string and style parts,
 * and makeZip turns the result into bytes for Workbook::fromBytes. Rows and columns count from 0
 * in the code but from 1 in the file and in addresses, so cell (9, 1) is B10. Refusals arrive as
 * WorkbookError.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"
#include "testutil.h"
#include "zip_maker.h"

namespace vel::test {

using workbook::Border;
using workbook::Cell;
using workbook::CellFormat;
using workbook::CellType;
using workbook::HAlign;
using workbook::Sheet;
using workbook::VAlign;
using workbook::Workbook;
using workbook::WorkbookError;
using workbook::WorkbookWriter;

namespace {

// Gives an empty text when the bytes load, so a missing refusal shows up as a message without the
// expected words. An exception of another type is not caught here and fails the test.
QString loadError(const QByteArray& bytes)
{
    try {
        Workbook::fromBytes(bytes, QStringLiteral("import.xlsx"));
        return QString();
    } catch (const WorkbookError& e) {
        return e.message();
    }
}

// number has a value for every type: 0 for text, empty and error cells, 1 or 0 for a boolean, and
// for a date the day serial with the time of day as its fraction.
struct Expect {
    int row, col;
    CellType type;
    QString text;
    double number;
};

// The type is compared apart from the number because a date and a plain number can both hold
// 44625. A failure prints the address as a spreadsheet shows it: row 999, column 57 gives BF1000.
void expectCells(const Sheet& s, const QList<Expect>& cases)
{
    for (const Expect& e : cases) {
        const Cell& c = s.cell(e.row, e.col);
        EXPECT_EQ(c.type, e.type) << workbook::columnName(e.col).toStdString() << e.row + 1;
        EXPECT_EQ(c.text, e.text) << workbook::columnName(e.col).toStdString() << e.row + 1;
        EXPECT_DOUBLE_EQ(c.number, e.number) << workbook::columnName(e.col).toStdString() << e.row + 1;
    }
}

}  // namespace

TEST(XlsxRoundTrip, ReadsBackWhatWasWritten)
{
    WorkbookWriter w;
    auto& s = w.addSheet(QStringLiteral("elevi"));
    // The format changes how a spreadsheet shows the number but not the text the reader gives: 9.5
    // comes back as 9,5, not 9,50.
    const CellFormat two = CellFormat().withNumberFormat(QStringLiteral("0.00"));
    s.setText(0, 0, QStringLiteral("ăâîșțĂÂÎȘȚ"));
    s.setText(0, 1, QStringLiteral("ş ţ Ş Ţ"));
    s.setText(0, 2, QStringLiteral("rând 1\nrând 2"));
    s.setText(0, 3, QStringLiteral("  spaţii  "));
    s.setText(0, 4, QStringLiteral("0123"));
    // XML 1.0 cannot hold character 1, so the file has to carry it as the escape _x0001_, which
    // the reader turns back.
    s.setText(0, 5, QStringLiteral("un\x01semn"));
    // This text has the shape of such an escape, the one for the letter A; unless the writer
    // escapes its underscore, it would come back as A.
    s.setText(0, 6, QStringLiteral("_x0041_"));
    s.setNumber(1, 0, 1850230123456.0);
    s.setNumber(1, 1, 9.5, two);
    s.setNumber(1, 2, -3.25);
    s.setNumber(1, 3, 42);
    s.setNumber(1, 4, 0.1 + 0.2);
    s.setNumber(1, 6, 1e20);  // column F (5) stays empty between
    s.setBoolean(2, 0, true);
    s.setBoolean(2, 1, false);
    s.setDate(2, 2, QDateTime(QDate(2022, 3, 5), QTime(0, 0)));
    s.setDate(2, 3, QDateTime(QDate(2001, 2, 3), QTime(14, 30, 15)));
    // BF is column 2 * 26 + 6 = 58, index 57, so this one cell sets the sheet's size to 1000 rows
    // and 58 columns. The merge in row 4 comes after it, so rows need not be written in order.
    s.setText(999, workbook::columnIndex("BF"), QStringLiteral("12B"));
    s.merge(4, 0, 4, 2, QStringLiteral("unite"), CellFormat().withBold());
    w.addSheet(QStringLiteral("Clasa a IX-a ș")).setText(0, 0, QStringLiteral("a doua"));
    w.addSheet(QStringLiteral("goală"));

    TempDir dir;
    w.save(dir.file("rt.xlsx"));
    // Lists of people are their owner's alone.
    const QFileDevice::Permissions p = QFileInfo(dir.file("rt.xlsx")).permissions();
    EXPECT_TRUE(p & QFileDevice::ReadOwner);
    EXPECT_FALSE(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    const Workbook wb = Workbook::load(dir.file("rt.xlsx"));
    ASSERT_EQ(wb.format(), Workbook::Format::Xlsx);
    EXPECT_EQ(wb.sheetNames(), (QStringList{"elevi", "Clasa a IX-a ș", "goală"}));
    const Sheet& r = wb.sheet(0);
    // 5 March 2022 is serial 44625. 3 February 2001 is 36925, and 14:30:15 adds 52215 of the day's
    // 86400 seconds. A date with no fraction is shown without a time.
    expectCells(r, {
                       {0, 0, CellType::Text, QStringLiteral("ăâîșțĂÂÎȘȚ"), 0},
                       {0, 1, CellType::Text, QStringLiteral("ş ţ Ş Ţ"), 0},
                       {0, 2, CellType::Text, QStringLiteral("rând 1\nrând 2"), 0},
                       {0, 3, CellType::Text, QStringLiteral("  spaţii  "), 0},
                       {0, 4, CellType::Text, QStringLiteral("0123"), 0},
                       {0, 5, CellType::Text, QStringLiteral("un\x01semn"), 0},
                       {0, 6, CellType::Text, QStringLiteral("_x0041_"), 0},  // looks like an escape, is not one
                       {1, 0, CellType::Number, QStringLiteral("1850230123456"), 1850230123456.0},
                       {1, 1, CellType::Number, QStringLiteral("9,5"), 9.5},
                       {1, 2, CellType::Number, QStringLiteral("-3,25"), -3.25},
                       {1, 3, CellType::Number, QStringLiteral("42"), 42},
                       {1, 4, CellType::Number, QStringLiteral("0,3"), 0.1 + 0.2},
                       {1, 5, CellType::Empty, QString(), 0},
                       {1, 6, CellType::Number, QStringLiteral("1e+20"), 1e20},
                       {2, 0, CellType::Boolean, QStringLiteral("ADEVĂRAT"), 1},
                       {2, 1, CellType::Boolean, QStringLiteral("FALS"), 0},
                       {2, 2, CellType::Date, QStringLiteral("05.03.2022"), 44625},
                       {2, 3, CellType::Date, QStringLiteral("03.02.2001 14:30:15"), 36925 + (14 * 3600 + 30 * 60 + 15) / 86400.0},
                       {3, 0, CellType::Empty, QString(), 0},
                       {999, 57, CellType::Text, QStringLiteral("12B"), 0},
                       {4, 0, CellType::Text, QStringLiteral("unite"), 0},
                       {4, 1, CellType::Empty, QString(), 0},
                   });
    EXPECT_EQ(r.rowCount(), 1000);
    EXPECT_EQ(r.columnCount(), 58);
    EXPECT_EQ(wb.sheet(1).text(0, 0), "a doua");
    EXPECT_EQ(wb.sheet(2).cellCount(), 0);
}

TEST(XlsxRoundTrip, CutsATextTooLongForACellAtACharacter)
{
    WorkbookWriter w;
    w.addSheet(QStringLiteral("a")).setText(0, 0, QString(20000, QChar(0x0219)));  // ș: two bytes each
    TempDir dir;
    w.save(dir.file("long.xlsx"));
    // The cut fits a limit of 32767 bytes: 16383 characters take 32766, and one more would need
    // 32768. A cut made by bytes alone would leave half a character at the end.
    EXPECT_EQ(Workbook::load(dir.file("long.xlsx")).sheet(0).text(0, 0), QString(16383, QChar(0x0219)));
}

// What other programs write that our writer does not: inline strings, rich
// text with phonetic runs, cells without addresses, custom date formats,
// formula results, errors, ISO dates, the 1904 date system.
TEST(XlsxReader, ReadsWhatOtherWritersProduce)
{
    // The second cell of row 1 has no address and takes the column after A1, so it is B1; D1 then
    // leaves C1 empty. The row without a number follows row 3 and becomes row 4. The s attribute
    // is an index into cellXfs, while a cell of type s holds an index into the shared strings. Row
    // 6 has a styled cell without a value and an empty string, and neither counts towards
    // rowCount.
    const QByteArray sheet =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>inline ș</t></is></c><c t=\"s\"><v>0</v></c>"
        "<c r=\"D1\" t=\"s\"><v>1</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>44625</v></c><c r=\"B2\" s=\"2\"><v>0.75</v></c>"
        "<c r=\"C2\" s=\"3\"><v>44625.25</v></c><c r=\"D2\" s=\"4\"><v>9.5</v></c><c r=\"E2\" s=\"5\"><v>44625</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"b\"><v>1</v></c><c r=\"B3\" t=\"e\"><v>#N/A</v></c>"
        "<c r=\"C3\" t=\"str\"><f>A1&amp;\"x\"</f><v>rezultat_x000D_</v></c><c r=\"D3\" t=\"d\"><v>2022-03-05T00:00:00</v></c></row>"
        "<row><c><v>1.85023012345E12</v></c></row>"
        "<row r=\"6\"><c r=\"A6\" s=\"1\"/><c r=\"B6\" t=\"s\"><v>2</v></c></row>";
    // The runs of the second entry join into one text, with the space at the end kept; the
    // phonetic run beside them is only a reading aid and must stay out.
    const QByteArray strings =
        "<si><t>simplu</t></si>"
        "<si><r><t>bog</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">at </t></r><rPh sb=\"0\" eb=\"1\"><t>fonetic</t></rPh></si>"
        "<si><t></t></si>";
    // Cells pick from cellXfs alone. Were the entry in cellStyleXfs counted too, each index would
    // shift by one, and A2 with index 1 would get format 0 and read as a plain number. Index 2
    // leads to format 165, where h:mm makes the value a time: 0.75 of a day is 18:00.
    const QByteArray styles =
        "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"[$-418]h:mm;@\"/><numFmt numFmtId=\"166\" formatCode=\"#,##0.00\\ &quot;lei&quot;\"/></numFmts>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
        "<cellXfs count=\"6\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"22\"/>"
        "<xf numFmtId=\"2\"/><xf numFmtId=\"166\"/></cellXfs>";
    const Workbook wb = Workbook::fromBytes(makeZip(xlsxParts(sheet, strings, styles)), QStringLiteral("alt.xlsx"));
    const Sheet& s = wb.sheet(0);
    expectCells(s, {
                       {0, 0, CellType::Text, QStringLiteral("inline ș"), 0},
                       {0, 1, CellType::Text, QStringLiteral("simplu"), 0},
                       {0, 2, CellType::Empty, QString(), 0},
                       {0, 3, CellType::Text, QStringLiteral("bogat "), 0},
                       {1, 0, CellType::Date, QStringLiteral("05.03.2022"), 44625},
                       {1, 1, CellType::Date, QStringLiteral("18:00:00"), 0.75},
                       {1, 2, CellType::Date, QStringLiteral("05.03.2022 06:00:00"), 44625.25},
                       {1, 3, CellType::Number, QStringLiteral("9,5"), 9.5},
                       {1, 4, CellType::Number, QStringLiteral("44625"), 44625},  // "lei" holds letters, yet no date
                       {2, 0, CellType::Boolean, QStringLiteral("ADEVĂRAT"), 1},
                       {2, 1, CellType::Error, QStringLiteral("#N/A"), 0},
                       {2, 2, CellType::Text, QStringLiteral("rezultat\r"), 0},
                       {2, 3, CellType::Date, QStringLiteral("05.03.2022"), 44625},
                       {3, 0, CellType::Number, QStringLiteral("1850230123450"), 1850230123450.0},
                       {5, 0, CellType::Empty, QString(), 0},
                       {5, 1, CellType::Empty, QString(), 0},
                   });
    EXPECT_EQ(s.rowCount(), 4);

    // The same serials now count from 1 January 1904. The reader moves them to the 1900 scale,
    // where that day is 1462, so 44625 becomes 46087 and callers meet one scale.
    const Workbook mac = Workbook::fromBytes(
        makeZip(xlsxParts(sheet, strings, styles, "<workbookPr date1904=\"1\"/>")), QStringLiteral("mac.xlsx"));
    EXPECT_EQ(mac.sheet(0).text(1, 0), QDate(1904, 1, 1).addDays(44625).toString("dd.MM.yyyy"));
    EXPECT_DOUBLE_EQ(mac.sheet(0).cell(1, 0).number, 44625 + 1462);
}

TEST(XlsxReader, DamagedPackagesGiveAMessage)
{
    WorkbookWriter w;
    w.addSheet(QStringLiteral("elevi")).setText(0, 0, QStringLiteral("x"));
    TempDir dir;
    w.save(dir.file("ok.xlsx"));
    QFile f(dir.file("ok.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    ASSERT_TRUE(loadError(good).isEmpty());

    // Entity a is ten characters and b is ten times a, so the cell would hold just 100: the length
    // of the text cannot be what gets it refused.
    const QByteArray laughs =
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&b;</t></is></c></row>";
    ZipParts noSheet = xlsxParts("<row/>");
    noSheet.removeIf([](const auto& p) { return p.first.contains(QLatin1String("sheet1")); });
    // The last two cases stand one step past the limits of the format: row 1048576 and column XFD
    // are the last ones, so 1048577 and XFE are the first refused.
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* expected;
    } cases[] = {
        {"cut in half", good.left(good.size() / 2), "este deteriorat"},
        {"its central directory gone", good.left(good.lastIndexOf("PK\x01\x02")), "este deteriorat"},
        {"a zip that is no workbook", makeZip({{QStringLiteral("poza.txt"), "nu"}}), "nu un registru de lucru"},
        {"broken XML", makeZip(xlsxParts("<row r=\"1\"><c r=\"A1\"><v>1</v></row>")), "nu este XML corect"},
        {"a document type with entities", makeZip(xlsxParts(laughs)), "nu este XML corect"},
        {"a string index past the table", makeZip(xlsxParts("<row><c t=\"s\"><v>5</v></c></row>", "<si><t>a</t></si>")), "text inexistent"},
        {"a missing sheet part", makeZip(noSheet), "lipseşte foaia"},
        {"a number that is none", makeZip(xlsxParts("<row><c><v>abc</v></c></row>")), "numerică"},
        {"a row beyond the sheet", makeZip(xlsxParts("<row r=\"1048577\"><c><v>1</v></c></row>")), "rând"},
        {"a cell address beyond the sheet", makeZip(xlsxParts("<row><c r=\"XFE1\"><v>1</v></c></row>")), "adresa"},
    };
    for (const Case& c : cases) {
        const QString msg = loadError(c.bytes);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.expected))) << c.what << ": " << msg.toStdString();
        EXPECT_TRUE(msg.contains(QStringLiteral("import.xlsx"))) << c.what;
    }
}

TEST(XlsxWriter, WritesFontsBordersWidthsAndMerges)
{
    WorkbookWriter w;
    auto& s = w.addSheet(QStringLiteral("Borderou"));
    const CellFormat header = CellFormat()
                                  .withFont(QStringLiteral("Arial"), 11)
                                  .withBold()
                                  .withAlign(HAlign::Center, VAlign::Center)
                                  .withWrap()
                                  .withBorders(Border::Medium);
    // With digits 7 pixels wide, the file stores pixels / 7, so 250 gives 35.71. A width of 12
    // characters is 12 * 7 pixels plus 5 of padding, 89 in all, which gives 12.71. The checks
    // below match only the leading digits.
    s.setColumnWidthPixels(1, 250);
    s.setColumnWidth(2, 12);
    s.setRowHeight(9, 30);
    s.merge(0, 0, 0, 2, QStringLiteral("UNITATEA DE ÎNVĂŢĂMÂNT"), header);
    s.setText(9, 1, QStringLiteral("Numele Absolventului"), header);
    s.setNumber(10, 6, 9.456, CellFormat().withNumberFormat(QStringLiteral("0.00")));
    s.setBlank(10, 0, CellFormat().withBorders(Border::Thin));
    s.setText(11, 0, QStringLiteral("POP ANA"), CellFormat().withBold().withUnderline());
    TempDir dir;
    w.save(dir.file("b.xlsx"));

    const QString sheetXml = QString::fromUtf8(zipPart(dir.file("b.xlsx"), "xl/worksheets/sheet1.xml"));
    const QString stylesXml = QString::fromUtf8(zipPart(dir.file("b.xlsx"), "xl/styles.xml"));
    EXPECT_TRUE(sheetXml.contains(QStringLiteral("<mergeCell ref=\"A1:C1\"/>")));
    EXPECT_TRUE(sheetXml.contains(QStringLiteral("<col min=\"2\" max=\"2\" width=\"35")));  // 250 pixels
    EXPECT_TRUE(sheetXml.contains(QStringLiteral("<col min=\"3\" max=\"3\" width=\"12.7")));
    EXPECT_TRUE(sheetXml.contains(QRegularExpression(QStringLiteral("<row r=\"10\"[^>]* ht=\"30\" customHeight=\"1\""))));
    for (const char* piece : {"<b/>", "<u/>", "<sz val=\"11\"/>", "<name val=\"Arial\"/>", "style=\"medium\"", "style=\"thin\"",
                              "wrapText=\"1\"", "horizontal=\"center\"", "vertical=\"center\"", "formatCode=\"0.00\""})
        EXPECT_TRUE(stylesXml.contains(QString::fromUtf8(piece))) << piece;

    const Sheet& r = Workbook::load(dir.file("b.xlsx")).sheet(0);
    EXPECT_EQ(r.text(0, 0), QStringLiteral("UNITATEA DE ÎNVĂŢĂMÂNT"));
    EXPECT_TRUE(r.cell(0, 1).isEmpty());
    EXPECT_DOUBLE_EQ(r.cell(10, 6).number, 9.456);
    EXPECT_TRUE(r.cell(10, 0).isEmpty());
}

TEST(XlsxWriter, RefusesWhatExcelWouldNot)
{
    // Besides the empty name there are 32 characters where 31 is the limit, forbidden characters,
    // and apostrophes at the ends. Each name gets a new writer, so none can be refused because of
    // an earlier one.
    for (const QString& name : {QString(), QString(32, QLatin1Char('a')), QStringLiteral("a/b"), QStringLiteral("x[1]"),
                                QStringLiteral("c:d"), QStringLiteral("'q'"), QStringLiteral("ce?")}) {
        WorkbookWriter w;
        EXPECT_THROW(w.addSheet(name), WorkbookError) << name.toStdString();
    }
    WorkbookWriter w;
    auto& s = w.addSheet(QStringLiteral("Elevi"));
    EXPECT_THROW(w.addSheet(QStringLiteral("ELEVI")), WorkbookError);
    // Indexes begin at 0, so the two limits are themselves the first row and column refused.
    EXPECT_THROW(s.setText(Sheet::kMaxRows, 0, "x"), WorkbookError);
    EXPECT_THROW(s.setNumber(0, Sheet::kMaxColumns, 1), WorkbookError);
    EXPECT_THROW(s.setText(-1, 0, "x"), WorkbookError);
    // This takes A1:B2. The next merge shares B2 with it; the third is clear of it but has its end
    // before its start.
    s.merge(0, 0, 1, 1, QStringLiteral("a"));
    EXPECT_THROW(s.merge(1, 1, 2, 2, QStringLiteral("b")), WorkbookError);
    EXPECT_THROW(s.merge(3, 3, 2, 2, QStringLiteral("c")), WorkbookError);
    TempDir dir;
    try {
        w.save(dir.file("lipsa/x.xlsx"));
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const WorkbookError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("folderul nu există")));
    }
}

TEST(XlsxWriter, ReplacesAnEarlierWorkbookAndLeavesNoTemporaryFile)
{
    TempDir dir;
    // Both rounds save to the same path, so the second has to replace the file. The listing
    // includes hidden files, since a temporary file may have a name that begins with a dot.
    for (const char* text : {"prima", "a doua"}) {
        WorkbookWriter w;
        w.addSheet(QStringLiteral("a")).setText(0, 0, QString::fromUtf8(text));
        w.save(dir.file("excel.xlsx"));
    }
    EXPECT_EQ(Workbook::load(dir.file("excel.xlsx")).sheet(0).text(0, 0), "a doua");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"excel.xlsx"});
}

}  // namespace vel::test
