/*
 * Loads .xls and .xlsx bytes into a SpreadsheetHolder under names that may not match them, and
 * checks the cells, the file name and the error message. The two byte builders put the same text
 * at row 3, column 12, so one set of expectations serves both formats: the last used row has index
 * 3, hence a rowCount of 4. The dialog texts are checked without loading anything.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "biff_builder.h"
#include "platform/workbook/spreadsheet_holder.h"
#include "platform/workbook/xlsx_writer.h"
#include "testutil.h"

namespace vel::test {

using workbook::SpreadsheetHolder;
using workbook::WorkbookError;

namespace {

// ASSERT_TRUE returns from this function only, which is why it is void; the calling test goes on
// after a failed open.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The workbook goes through tmp.xlsx in the test's folder and is read back as bytes; a second call
// writes over the first file.
QByteArray xlsxBytes(const TempDir& dir, const QString& text)
{
    workbook::WorkbookWriter w;
    w.addSheet(QStringLiteral("elevi")).setText(3, 12, text);
    w.save(dir.file("tmp.xlsx"));
    QFile f(dir.file("tmp.xlsx"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray xlsBytes(const QString& text)
{
    BiffBuilder b;
    b.text(b.addSheet(QStringLiteral("elevi")), 3, 12, text);
    return b.build();
}

}  // namespace

// The user's file is whatever its content says: a register export saved as
// .xlsx but named .xls, or the other way round, reads all the same.
TEST(SpreadsheetHolder, TellsTheFormatByContentNotByName)
{
    TempDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"siiir.xls", xlsBytes(QStringLiteral("1850230123456"))},
        {"siiir.xlsx", xlsBytes(QStringLiteral("1850230123456"))},
        {"export.xls", xlsxBytes(dir, QStringLiteral("1850230123456"))},
        {"export", xlsxBytes(dir, QStringLiteral("1850230123456"))},
    };
    for (const Case& c : cases) {
        writeFile(dir.file(c.name), c.bytes);
        SpreadsheetHolder h(QStringLiteral("elevi"));
        h.loadFromFile(dir.file(c.name));
        EXPECT_TRUE(h.isLoaded()) << c.name;
        EXPECT_EQ(h.text(3, 12), "1850230123456") << c.name;
        EXPECT_EQ(h.rowCount(), 4) << c.name;
        EXPECT_EQ(h.fileName(), dir.file(c.name));
    }
}

TEST(SpreadsheetHolder, AFileThatIsNoWorkbookLeavesTheBookAsItWas)
{
    TempDir dir;
    writeFile(dir.file("bun.xls"), xlsBytes(QStringLiteral("păstrat")));
    writeFile(dir.file("elevi.xls"), "CNP;Nume\n1850230123456;Popescu\n");
    SpreadsheetHolder h;
    EXPECT_EQ(h.activeSheet().name(), "Foaie1");
    EXPECT_EQ(h.text(0, 0), "");
    h.loadFromFile(dir.file("bun.xls"));
    // The failed load must change neither the cells nor the file name, so both are compared with
    // the earlier file after the catch.
    try {
        h.loadFromFile(dir.file("elevi.xls"));
        ADD_FAILURE() << "a text file loaded";
    } catch (const WorkbookError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Fişierul „%1” nu este un registru de lucru Excel (.xls sau .xlsx).").arg(dir.file("elevi.xls")));
    }
    EXPECT_EQ(h.text(3, 12), "păstrat");
    EXPECT_EQ(h.fileName(), dir.file("bun.xls"));
    // The book has one sheet, at index 0, so index 1 is already past the end.
    EXPECT_THROW(h.setActiveSheet(1), WorkbookError);
}

TEST(SpreadsheetHolder, AsksBeforeAddingTheFileToTheDatabase)
{
    EXPECT_EQ(SpreadsheetHolder::confirmationText("/home/secretariat/siiir 401.xls"),
              "Datele din tabela /home/secretariat/siiir 401.xls vor fi adaugate in baza de date a programului "
              "Velmora.\n\nContinuati?");
    EXPECT_EQ(SpreadsheetHolder::openDialogFilter(), "Fisiere Excel (*.xls *.xlsx)");
}

}  // namespace vel::test
