// Damaged copies of valid workbooks, thousands of them, through both readers:
// each must load or give a WorkbookError; nothing else, and never a crash.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "biff_builder.h"
#include "fuzz_mutator.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"
#include "testutil.h"
#include "zip_maker.h"

namespace vel::test {

using workbook::Workbook;
using workbook::WorkbookError;

namespace {

// Counts how the files fared, seeds and damaged copies alike. An exception other than
// WorkbookError adds to neither count; it leaves readAll and fails the test.
struct Tally {
    int loaded = 0, refused = 0;
};

void readAll(const QByteArray& bytes, Tally& t)
{
    // Reading the cells sits inside the try with the load, so a WorkbookError thrown at either
    // stage counts as a refusal.
    try {
        const Workbook wb = Workbook::fromBytes(bytes, QStringLiteral("fuzz"));
        // Touch everything that was read.
        qsizetype chars = 0;
        // Damage can make a sheet claim a huge extent, so at most 2000 rows by 64 columns are read
        // from each; otherwise a single copy could use up the time limit.
        for (int s = 0; s < wb.sheetCount(); ++s) {
            const workbook::Sheet& sheet = wb.sheet(s);
            for (int r = 0; r < std::min(sheet.rowCount(), 2000); ++r)
                for (int c = 0; c < std::min(sheet.columnCount(), 64); ++c) chars += sheet.text(r, c).size();
        }
        EXPECT_GE(chars, 0);
        ++t.loaded;
    } catch (const WorkbookError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        ++t.refused;
    }
}

// The large seed: its stream is well over 4096 bytes, so it lies in ordinary 512-byte sectors,
// unlike that of smallXls().
QByteArray seedXls()
{
    BiffBuilder b;
    const int s = b.addSheet(QStringLiteral("elevi"));
    const int t = b.addSheet(QStringLiteral("note ș"));
    b.text(s, 0, 0, QStringLiteral("Nr. crt."));
    // The 600 texts written here all differ, which takes the shared string table past one
    // 8224-byte record and into CONTINUE records. Columns 12 and 14 hold the same digits as text
    // and as a number: for i = 7 both are 1850230120007.
    for (int i = 0; i < 300; ++i) {
        b.rkInt(s, 1 + i, 0, i + 1);
        b.text(s, 1 + i, 12, QStringLiteral("185023012%1").arg(i, 4, 10, QLatin1Char('0')));
        b.text(s, 1 + i, 13, QStringLiteral("NUME ŞTEFĂNESCU %1").arg(i));
        b.number(s, 1 + i, 14, 1850230120000.0 + i);
        b.number(s, 1 + i, 15, 44000 + i, BiffBuilder::XfDateCustom);
    }
    b.text(s, 400, 1, QString(3000, QChar(0x0103)));  // crosses a CONTINUE record
    b.mulRk(t, 0, 0, {1, 2, 3, 4});
    b.boolean(t, 1, 0, true);
    // An inline label bypasses the shared string table, so damage here reaches a different string
    // path.
    b.label(t, 2, 0, QStringLiteral("etichetă"));
    return b.build();
}

// Small enough for the mini stream of the compound file.
QByteArray smallXls()
{
    BiffBuilder b;
    // Must come before build(), which otherwise adds filler until the stream reaches at least 4200
    // bytes and no mini stream is used.
    b.setPadding(false);
    const int s = b.addSheet(QStringLiteral("mic"));
    b.text(s, 0, 0, QStringLiteral("Ţuţea"));
    b.number(s, 0, 1, 1850230123456.0);
    b.number(s, 1, 1, 44000, BiffBuilder::XfDateBuiltin);
    // Added after column 1 of the same row but written out before it, because the builder keeps
    // cells by row and column.
    b.rkInt(s, 1, 0, 9);
    return b.build();
}

// The bytes are read back into memory, so the caller's directory matters only during this call.
QByteArray seedXlsx(const TempDir& dir)
{
    workbook::WorkbookWriter w;
    auto& s = w.addSheet(QStringLiteral("elevi"));
    for (int i = 0; i < 150; ++i) {
        s.setNumber(i, 0, i + 1);
        s.setText(i, 12, QStringLiteral("185023012%1").arg(i, 4, 10, QLatin1Char('0')));
        s.setText(i, 13, QStringLiteral("NUME ŞTEFĂNESCU %1").arg(i % 17));
        s.setDate(i, 14, QDateTime(QDate(2001, 2, 3).addDays(i), QTime(0, 0)));
        s.setBoolean(i, 15, i % 2);
    }
    // Row 200 leaves a gap after the 150 filled rows, so the seed has empty rows as well as a
    // merged range.
    s.merge(200, 0, 200, 3, QStringLiteral("unite"), workbook::CellFormat().withBold());
    w.addSheet(QStringLiteral("a doua")).setText(0, 0, QStringLiteral("x"));
    w.save(dir.file("seed.xlsx"));
    QFile f(dir.file("seed.xlsx"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The same package with every part stored uncompressed, so that most
// mutations land in the XML itself rather than in compressed data.
QByteArray storedXlsx()
{
    // String 1 is split into two runs that join as "bogat"; the rPh part is a phonetic hint, not
    // cell text.
    const QByteArray strings = "<si><t>simplu</t></si><si><r><t>bog</t></r><r><t>at</t></r><rPh><t>x</t></rPh></si>";
    const QByteArray styles = "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
                              "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"22\"/></cellXfs>";
    QByteArray sheet;
    // Only the first cell of a row carries a reference, so the others take their columns from
    // their order. Odd rows use shared string 1 and even rows string 0; s="1" picks the custom
    // date format and s="2" built-in format 22.
    for (int r = 1; r <= 60; ++r)
        sheet += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"s\"><v>" +
                 QByteArray::number(r % 2) + "</v></c><c s=\"1\"><v>" + QByteArray::number(44000 + r) +
                 "</v></c><c t=\"inlineStr\"><is><t>ş_x000D_</t></is></c><c t=\"b\"><v>1</v></c><c s=\"2\"><v>44000.5</v></c></row>";
    return makeZip(xlsxParts(sheet, strings, styles), true);
}

}  // namespace

TEST(WorkbookFuzz, XlsReaderSurvivesDamagedFiles)
{
    const QByteArray seeds[] = {seedXls(), smallXls()};
    Tally t;
    for (const QByteArray& s : seeds) readAll(s, t);
    // Both undamaged seeds must load before any damage is tried, so every later refusal comes from
    // a mutation.
    ASSERT_EQ(t.loaded, 2);
    Mutator m(20220305);
    QElapsedTimer clock;
    clock.start();
    // Every fourth copy comes from the small seed: 1250 of the 5000, against 3750 from the large
    // one.
    for (int i = 0; i < 5000; ++i) readAll(m.mutate(seeds[i % 4 == 3 ? 1 : 0]), t);
    EXPECT_GT(t.refused, 0);
    EXPECT_GT(t.loaded, 1) << "some mutations leave a readable file";
    EXPECT_LT(clock.elapsed(), 60000);
}

TEST(WorkbookFuzz, XlsxReaderSurvivesDamagedFiles)
{
    TempDir dir;
    const QByteArray seeds[] = {seedXlsx(dir), storedXlsx()};
    Tally t;
    for (const QByteArray& s : seeds) readAll(s, t);
    ASSERT_EQ(t.loaded, 2);
    Mutator m(19990615);
    QElapsedTimer clock;
    clock.start();
    // The copies alternate, 2500 from each seed, so compressed and stored packages get equal
    // shares.
    for (int i = 0; i < 5000; ++i) readAll(m.mutate(seeds[i % 2]), t);
    EXPECT_GT(t.refused, 0);
    EXPECT_GT(t.loaded, 1) << "some mutations leave a readable file";
    // The limit of 60 seconds covers making and reading the damaged copies, not building the
    // seeds.
    EXPECT_LT(clock.elapsed(), 60000);
}

}  // namespace vel::test
