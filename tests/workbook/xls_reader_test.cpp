#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "biff_builder.h"
#include "platform/workbook/workbook.h"
#include "testutil.h"
#include "zip_maker.h"

namespace vel::test {

using workbook::Cell;
using workbook::CellType;
using workbook::Sheet;
using workbook::Workbook;
using workbook::WorkbookError;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The message a file gets, or an empty text when it loads.
QString loadError(const TempDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.file(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    try {
        Workbook::load(path);
        return QString();
    } catch (const WorkbookError& e) {
        return e.message();
    }
}

// Offsets of the records of one type in a BIFF stream.
QList<int> recordsOf(const QByteArray& stream, uint16_t type)
{
    QList<int> at;
    for (int pos = 0; pos + 4 <= stream.size();) {
        const uint16_t t = qFromLittleEndian<uint16_t>(stream.constData() + pos);
        const uint16_t len = qFromLittleEndian<uint16_t>(stream.constData() + pos + 2);
        if (t == type) at << pos;
        pos += 4 + len;
    }
    return at;
}

void put16(QByteArray& b, int at, uint16_t v) { qToLittleEndian<uint16_t>(v, reinterpret_cast<uchar*>(b.data() + at)); }
void put32(QByteArray& b, int at, uint32_t v) { qToLittleEndian<uint32_t>(v, reinterpret_cast<uchar*>(b.data() + at)); }

BiffBuilder everyKindOfCell()
{
    BiffBuilder b;
    const int s = b.addSheet(QStringLiteral("elevi"));
    b.text(s, 0, 0, QStringLiteral("Nr. crt."));
    b.text(s, 1, 0, QStringLiteral("ăâîșțĂÂÎȘȚ"));
    b.text(s, 1, 1, QStringLiteral("ş ţ Ş Ţ"));
    b.text(s, 1, 2, QStringLiteral("Câmpina"));  // fits in eight bits: stored compressed
    b.number(s, 1, 3, 1850230123456.0);
    b.number(s, 1, 4, 9.5);
    b.rkInt(s, 1, 5, 42);
    b.rkInt(s, 1, 6, 950, true);
    b.mulRk(s, 2, 0, {7, -8, 123456});
    b.boolean(s, 3, 0, true);
    b.boolean(s, 3, 1, false);
    b.blank(s, 3, 2);
    b.label(s, 3, 3, QStringLiteral("etichetă veche"));
    b.number(s, 4, 0, 44625, BiffBuilder::XfDateCustom);
    b.number(s, 4, 1, 37320, BiffBuilder::XfDateBuiltin);
    b.number(s, 4, 2, 44625.5, BiffBuilder::XfDateTime);
    b.number(s, 4, 3, 9.5, BiffBuilder::XfFixed2);
    b.number(s, 5, 0, -3.25);
    b.number(s, 5, 1, 0.1 + 0.2);
    return b;
}

}  // namespace

TEST(XlsReader, ReadsEveryKindOfCellRecord)
{
    TempDir dir;
    writeFile(dir.file("a.xls"), everyKindOfCell().build());
    const Workbook wb = Workbook::load(dir.file("a.xls"));
    ASSERT_EQ(wb.format(), Workbook::Format::Xls);
    ASSERT_EQ(wb.sheetCount(), 1);
    const Sheet& s = wb.sheet(0);
    EXPECT_EQ(s.name(), "elevi");

    struct Case {
        int row, col;
        CellType type;
        const char* text;
        double number;
    } cases[] = {
        {0, 0, CellType::Text, "Nr. crt.", 0},
        {1, 0, CellType::Text, "ăâîșțĂÂÎȘȚ", 0},
        {1, 1, CellType::Text, "ş ţ Ş Ţ", 0},
        {1, 2, CellType::Text, "Câmpina", 0},
        {1, 3, CellType::Number, "1850230123456", 1850230123456.0},  // a CNP typed as a number
        {1, 4, CellType::Number, "9,5", 9.5},
        {1, 5, CellType::Number, "42", 42},
        {1, 6, CellType::Number, "9,5", 9.5},
        {2, 0, CellType::Number, "7", 7},
        {2, 1, CellType::Number, "-8", -8},
        {2, 2, CellType::Number, "123456", 123456},
        {3, 0, CellType::Boolean, "ADEVĂRAT", 1},
        {3, 1, CellType::Boolean, "FALS", 0},
        {3, 2, CellType::Empty, "", 0},
        {3, 3, CellType::Text, "etichetă veche", 0},
        {4, 0, CellType::Date, "05.03.2022", 44625},
        {4, 1, CellType::Date, "05.03.2002", 37320},
        {4, 2, CellType::Date, "05.03.2022 12:00:00", 44625.5},
        {4, 3, CellType::Number, "9,5", 9.5},  // number formats other than dates are not applied
        {5, 0, CellType::Number, "-3,25", -3.25},
        {5, 1, CellType::Number, "0,3", 0.1 + 0.2},
        {9, 9, CellType::Empty, "", 0},
        {-1, 0, CellType::Empty, "", 0},
    };
    for (const Case& c : cases) {
        const Cell& cell = s.cell(c.row, c.col);
        EXPECT_EQ(cell.type, c.type) << c.row << "," << c.col;
        EXPECT_EQ(cell.text, QString::fromUtf8(c.text)) << c.row << "," << c.col;
        EXPECT_DOUBLE_EQ(cell.number, c.number) << c.row << "," << c.col;
    }
    EXPECT_EQ(s.text(QStringLiteral("D2")), "1850230123456");
    EXPECT_EQ(s.rowCount(), 6);
    EXPECT_EQ(s.columnCount(), 7);
}

TEST(XlsReader, FindsSheetsByIndexAndName)
{
    BiffBuilder b;
    const int a = b.addSheet(QStringLiteral("elevi"));
    const int c = b.addSheet(QStringLiteral("Clasa a IX-a ș"));
    b.addSheet(QStringLiteral("goală"));
    b.text(a, 0, 0, QStringLiteral("primul"));
    b.text(c, 2, 57, QStringLiteral("09A"));  // column BF, as the register exports use
    TempDir dir;
    writeFile(dir.file("s.xls"), b.build());
    const Workbook wb = Workbook::load(dir.file("s.xls"));
    EXPECT_EQ(wb.sheetNames(), (QStringList{"elevi", "Clasa a IX-a ș", "goală"}));
    ASSERT_NE(wb.sheetByName(QStringLiteral("CLASA A IX-A Ș")), nullptr);
    EXPECT_EQ(wb.sheetByName(QStringLiteral("clasa a ix-a ș"))->text(2, workbook::columnIndex("BF")), "09A");
    EXPECT_EQ(wb.sheetByName(QStringLiteral("lipsă")), nullptr);
    EXPECT_EQ(wb.sheet(0).text(0, 0), "primul");
    EXPECT_EQ(wb.sheet(2).rowCount(), 0);
    EXPECT_TRUE(wb.sheet(2).usedRange().isEmpty());
    EXPECT_THROW(wb.sheet(3), WorkbookError);
}

// Small files from other programs keep the workbook in the compound file's
// mini stream of 64-byte sectors.
TEST(XlsReader, ReadsASmallWorkbookFromTheMiniStream)
{
    BiffBuilder b;
    b.setPadding(false);
    const int s = b.addSheet(QStringLiteral("elevi"));
    b.text(s, 0, 12, QStringLiteral("1850230123456"));
    b.text(s, 0, 13, QStringLiteral("Ţuţea"));
    b.number(s, 1, 12, 6010203123456.0);
    const QByteArray stream = b.workbookStream();
    ASSERT_LT(stream.size(), 4096);
    TempDir dir;
    writeFile(dir.file("mic.xls"), BiffBuilder::compoundFile(stream));
    const Sheet& sheet = Workbook::load(dir.file("mic.xls")).sheet(0);
    EXPECT_EQ(sheet.text(0, 12), "1850230123456");
    EXPECT_EQ(sheet.text(0, 13), "Ţuţea");
    EXPECT_EQ(sheet.text(1, 12), "6010203123456");
}

// Excel splits a long shared string table over CONTINUE records and may cut a
// string in two, restarting its characters with a fresh flags byte.
TEST(XlsReader, ReadsSharedStringsContinuedAcrossRecords)
{
    BiffBuilder b;
    const int s = b.addSheet(QStringLiteral("elevi"));
    const QString wide = QString(3000, QChar(0x0103));     // ă
    const QString narrow = QString(8100, QLatin1Char('x'));  // longer than what is left of the record
    b.text(s, 0, 0, wide);
    b.text(s, 0, 1, narrow);
    for (int i = 0; i < 700; ++i) b.text(s, 1 + i, 0, QStringLiteral("elev %1 ş").arg(i));
    b.richText(s, 0, 2, QStringLiteral("parţial îngroşat"), 900);  // its formatting runs cross a record
    const QByteArray stream = b.workbookStream();
    ASSERT_GE(recordsOf(stream, 0x003C).size(), 2);

    TempDir dir;
    writeFile(dir.file("long.xls"), BiffBuilder::compoundFile(stream));
    const Sheet& sheet = Workbook::load(dir.file("long.xls")).sheet(0);
    EXPECT_EQ(sheet.text(0, 0), wide);
    EXPECT_EQ(sheet.text(0, 1), narrow);
    EXPECT_EQ(sheet.text(0, 2), QStringLiteral("parţial îngroşat"));
    for (int i = 0; i < 700; ++i) ASSERT_EQ(sheet.text(1 + i, 0), QStringLiteral("elev %1 ş").arg(i));
    EXPECT_EQ(sheet.rowCount(), 701);
}

TEST(XlsReader, DamagedOrForeignFilesGiveAMessage)
{
    const QByteArray good = everyKindOfCell().build();
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* expected;
    } cases[] = {
        {"an empty file", QByteArray(), "nu este un registru de lucru Excel"},
        {"a text file renamed .xls", QByteArray("Nume;Prenume\nPopescu;Ion\n"), "nu este un registru de lucru Excel"},
        {"only the header", good.left(512), "este deteriorat"},
        {"cut in half", good.left(good.size() / 2), "este deteriorat"},
        {"one byte short", good.left(good.size() - 1), "este deteriorat"},
        {"the signature and noise", good.left(8) + QByteArray(3000, '\x5A'), "este deteriorat"},
        {"a zip renamed .xls", makeZip({{QStringLiteral("a.txt"), "text"}}), "nu un registru de lucru"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const QString msg = loadError(dir, QStringLiteral("elevi.xls"), c.bytes);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.expected))) << c.what << ": " << msg.toStdString();
        EXPECT_TRUE(msg.contains(dir.file("elevi.xls"))) << c.what << ": the message names the file";
    }
    EXPECT_TRUE(loadError(dir, "lipsa.xls", {}).size() > 0);
    try {
        Workbook::load(dir.file("nu-exista.xls"));
        ADD_FAILURE() << "a missing file loaded";
    } catch (const WorkbookError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nu există")));
    }
}

// Records whose lengths or indexes lie are refused before freexl reads them:
// freexl trusts them and reads past its buffers.
TEST(XlsReader, RefusesRecordsThatLie)
{
    BiffBuilder b = everyKindOfCell();
    for (int i = 0; i < 400; ++i) b.text(0, 6 + i, 0, QStringLiteral("rând %1").arg(i));
    const QByteArray stream = b.workbookStream();
    const int sst = recordsOf(stream, 0x00FC).value(0);
    const int dim = recordsOf(stream, 0x0200).value(0);
    const int label = recordsOf(stream, 0x00FD).value(0);
    const int bof = 0;
    const int dataSectors = int((stream.size() + 511) / 512);

    struct Case {
        const char* what;
        std::function<void(QByteArray& stream)> onStream;
        std::function<void(QByteArray& file)> onFile;
        const char* expected;
    } cases[] = {
        {"a string longer than the table",
         [&](QByteArray& s) { put16(s, sst + 4 + 8, 0x7FFF); }, nullptr, "tabela de texte"},
        {"a string with reserved flags",
         [&](QByteArray& s) { s[sst + 4 + 8 + 2] = char(0x10); }, nullptr, "tabela de texte"},
        {"a cell outside the sheet's dimensions",
         [&](QByteArray& s) { put32(s, dim + 4 + 4, 2); }, nullptr, "în afara dimensiunilor"},
        {"a cell naming a string that is not there",
         [&](QByteArray& s) { put32(s, label + 4 + 6, 99999); }, nullptr, "text inexistent"},
        {"a record running past the stream",
         [&](QByteArray& s) { put16(s, recordsOf(s, 0x000A).last() + 2, 500); }, nullptr, "trunchiat"},
        {"an Excel 95 workbook",
         [&](QByteArray& s) { put16(s, bof + 4, 0x0500); }, nullptr, "prea vechi"},
        {"a password",
         [&](QByteArray& s) {
             s.insert(recordsOf(s, 0x0042).value(0), BiffBuilder::u16(0x002F) + BiffBuilder::u16(2) + BiffBuilder::u16(0));
         },
         nullptr, "protejat cu parolă"},
        {"no Workbook stream", nullptr,
         [&](QByteArray& f) {
             const int entry = 512 + dataSectors * 512 + 128;
             const QString other = QStringLiteral("WordDocument");
             for (int i = 0; i < other.size(); ++i) put16(f, entry + 2 * i, other[i].unicode());
             put16(f, entry + 2 * other.size(), 0);
             put16(f, entry + 0x40, uint16_t(2 * (other.size() + 1)));
         },
         "nu este un registru de lucru Excel"},
        {"a text over two records long", [&](QByteArray& s) {
             BiffBuilder big;
             big.text(big.addSheet(QStringLiteral("a")), 0, 0, QString(9000, QChar(0x0103)));
             s = big.workbookStream();
         },
         nullptr, "peste 8000 de caractere"},
        {"a sector chain that loops", nullptr,
         [&](QByteArray& f) { put32(f, 512 + dataSectors * 512 + 512 + 4 * 3, 1); }, "cerc"},
        {"a sector beyond the file", nullptr,
         [&](QByteArray& f) { put32(f, 512 + dataSectors * 512 + 512 + 4 * 2, 70000); }, "lanţul de sectoare"},
    };
    TempDir dir;
    ASSERT_TRUE(loadError(dir, "good.xls", BiffBuilder::compoundFile(stream)).isEmpty());
    for (const Case& c : cases) {
        QByteArray s = stream;
        if (c.onStream) c.onStream(s);
        QByteArray file = BiffBuilder::compoundFile(s);
        if (c.onFile) c.onFile(file);
        const QString msg = loadError(dir, QStringLiteral("x.xls"), file);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.expected))) << c.what << ": " << msg.toStdString();
    }
}

}  // namespace vel::test

namespace vel::test {

// Records that would make freexl stop reading early or give a sheet the table
// of another (losing that one: a leak seen under the fuzzer's leak check, and
// cells silently missing): an empty record of type 0 in the middle of the
// stream is passed over, and a sheet without dimensions is refused.
TEST(XlsReader, AnEmptyRecordMidStreamDoesNotEndTheReading)
{
    BiffBuilder b;
    const int a = b.addSheet(QStringLiteral("a"));
    const int c = b.addSheet(QStringLiteral("b"));
    b.number(a, 0, 0, 1);
    b.number(a, 1, 0, 2);
    b.text(c, 3, 2, QStringLiteral("în a doua foaie"));
    QByteArray stream = b.workbookStream();
    // The second NUMBER of the first sheet (18 bytes) becomes an empty record
    // of type 0 and a record of 10 bytes that readers pass over.
    const int at = recordsOf(stream, 0x0203).value(1);
    ASSERT_GT(at, 0);
    put16(stream, at, 0x0000);
    put16(stream, at + 2, 0);
    put16(stream, at + 4, 0x00E2);
    put16(stream, at + 6, 10);
    TempDir dir;
    writeFile(dir.file("s.xls"), BiffBuilder::compoundFile(stream));
    const Workbook wb = Workbook::load(dir.file("s.xls"));
    ASSERT_EQ(wb.sheetCount(), 2);
    EXPECT_EQ(wb.sheet(0).text(0, 0), "1");
    EXPECT_EQ(wb.sheet(1).text(3, 2), "în a doua foaie");
}

TEST(XlsReader, ASheetWithoutDimensionsIsRefused)
{
    BiffBuilder b;
    b.text(b.addSheet(QStringLiteral("a")), 0, 0, QStringLiteral("x"));
    b.addSheet(QStringLiteral("goală"));
    QByteArray stream = b.workbookStream();
    put16(stream, recordsOf(stream, 0x0200).value(1), 0x00E2);
    TempDir dir;
    const QString msg = loadError(dir, QStringLiteral("x.xls"), BiffBuilder::compoundFile(stream));
    EXPECT_TRUE(msg.contains(QStringLiteral("lipsesc dimensiunile foii"))) << msg.toStdString();
}

// Cells in a part of the stream that no sheet of the list names (and records
// of the workbook itself met again inside a sheet) are passed over: freexl
// would fail on them and lose the texts it had read.
TEST(XlsReader, CellsOutsideTheListedSheetsArePassedOver)
{
    BiffBuilder b;
    b.text(b.addSheet(QStringLiteral("a")), 0, 0, QStringLiteral("listată"));
    b.label(b.addSheet(QStringLiteral("b")), 1, 1, QStringLiteral("nelistată"));
    QByteArray stream = b.workbookStream();
    put16(stream, recordsOf(stream, 0x0085).value(1), 0x00E2);  // the second sheet leaves the list
    TempDir dir;
    writeFile(dir.file("s.xls"), BiffBuilder::compoundFile(stream));
    const Workbook wb = Workbook::load(dir.file("s.xls"));
    ASSERT_EQ(wb.sheetCount(), 1);
    EXPECT_EQ(wb.sheet(0).text(0, 0), "listată");
}

// A listed sheet whose BOF comes before the part of the stream in front of it
// has ended: freexl would give its records to no sheet and lose their texts.
TEST(XlsReader, ASheetBeginningInsideAnotherPartIsRefused)
{
    BiffBuilder b;
    b.text(b.addSheet(QStringLiteral("a")), 0, 0, QStringLiteral("x"));
    b.label(b.addSheet(QStringLiteral("b")), 1, 1, QStringLiteral("y"));
    const QByteArray good = b.workbookStream();
    const std::function<void(QByteArray&)> cases[] = {
        [](QByteArray& s) {
            put16(s, recordsOf(s, 0x0085).value(0), 0x00E2);  // the first sheet leaves the list
            put16(s, recordsOf(s, 0x000A).value(1), 0x00E2);  // and its end goes
        },
        // The workbook's own part never ends: both sheets begin inside it.
        [](QByteArray& s) { put16(s, recordsOf(s, 0x000A).value(0), 0x00E2); },
    };
    TempDir dir;
    for (const auto& damage : cases) {
        QByteArray stream = good;
        damage(stream);
        const QString msg = loadError(dir, QStringLiteral("x.xls"), BiffBuilder::compoundFile(stream));
        EXPECT_TRUE(msg.contains(QStringLiteral("o foaie începe în interiorul alteia"))) << msg.toStdString();
    }
}

// Two records for one cell: freexl keeps the second and loses the first's text.
TEST(XlsReader, TwoRecordsForOneCellAreRefused)
{
    BiffBuilder b;
    const int s = b.addSheet(QStringLiteral("a"));
    b.label(s, 2, 1, QStringLiteral("întâi"));
    b.label(s, 2, 2, QStringLiteral("apoi"));
    QByteArray stream = b.workbookStream();
    put16(stream, recordsOf(stream, 0x0204).value(1) + 4 + 2, 1);  // the second one in column 1 too
    TempDir dir;
    const QString msg = loadError(dir, QStringLiteral("x.xls"), BiffBuilder::compoundFile(stream));
    EXPECT_TRUE(msg.contains(QStringLiteral("o celulă apare de două ori"))) << msg.toStdString();
}

// A workbook stream of more than 7 MB (a large report saved by Excel) needs
// more sector-table sectors than the header names; it is read whole, as any
// file within the size limit.
TEST(XlsReader, ReadsAStreamLargerThanTheHeaderSectorTableSpans)
{
    BiffBuilder b;
    const int s = b.addSheet(QStringLiteral("raport"));
    constexpr int kRows = 56000, kCols = 8;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) b.number(s, r, c, r + c / 10.0);
    const QByteArray stream = b.workbookStream();
    ASSERT_GT(stream.size(), 109 * 128 * 512);
    TempDir dir;
    const QByteArray file = BiffBuilder::compoundFile(stream);
    ASSERT_GT(qFromLittleEndian<uint32_t>(file.constData() + 0x48), 0u) << "the test file names sector tables in DIFAT";
    writeFile(dir.file("mare.xls"), file);
    const Workbook wb = Workbook::load(dir.file("mare.xls"));
    const Sheet& sheet = wb.sheet(0);
    EXPECT_EQ(sheet.rowCount(), kRows);
    EXPECT_EQ(sheet.cell(0, 1).number, 0.1);
    EXPECT_EQ(sheet.cell(kRows - 1, kCols - 1).number, kRows - 1 + 0.7);
    EXPECT_EQ(sheet.text(kRows - 1, 0), QString::number(kRows - 1));
}

}  // namespace vel::test
