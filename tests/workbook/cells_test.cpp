/*
 * Pins down the small conversions the workbook readers rest on: cell addresses to zero-based
 * indices, numbers to displayed text, format codes to kinds of date, and day serials to dates and
 * back. Most tests run a table of inputs and expected results through one function and print the
 * failing input. The sheet test instead builds up one Sheet, since its result depends on the order
 * of the writes. The tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/workbook/reader_internal.h"
#include "platform/workbook/workbook.h"

namespace vel::test {

using workbook::detail::DateKind;

TEST(CellAddress, ColumnsAndReferencesCountFromZero)
{
    // Letters count in base 26 with A as 1, then one is taken off: BC is 2 * 26 + 3 - 1 = 54, and
    // XFD is 24 * 676 + 6 * 26 + 4 - 1 = 16383, the last column.
    const struct {
        const char* letters;
        int index;
    } columns[] = {{"A", 0}, {"Z", 25}, {"AA", 26}, {"AZ", 51}, {"BC", 54}, {"BF", 57}, {"AS", 44}, {"XFD", 16383}};
    for (const auto& c : columns) {
        EXPECT_EQ(workbook::columnIndex(c.letters), c.index) << c.letters;
        EXPECT_EQ(workbook::columnName(c.index), c.letters);
        EXPECT_EQ(workbook::columnIndex(QString::fromUtf8(c.letters).toLower()), c.index);
    }
    // XFE would be 16384, one past the last column, and the final case is a letter outside A to Z.
    for (const char* bad : {"", "A1", "XFE", "AAAA", "Ă"}) EXPECT_EQ(workbook::columnIndex(bad), -1) << bad;

    // Both edges are tried: row 1048576 is accepted as index 1048575, while row 0 and row 1048577
    // are refused. The indices given for refused references are never compared.
    const struct {
        const char* ref;
        bool ok;
        int row, col;
    } refs[] = {{"A1", true, 0, 0}, {"M5", true, 4, 12}, {"bf1000", true, 999, 57}, {"XFD1048576", true, 1048575, 16383},
                {"A0", false, 0, 0}, {"A1048577", false, 0, 0}, {"1A", false, 0, 0}, {"A", false, 0, 0}, {"A1B", false, 0, 0}};
    for (const auto& r : refs) {
        // Starting from -1 makes a success that leaves an output unwritten fail, even for A1,
        // where both answers are 0.
        int row = -1, col = -1;
        EXPECT_EQ(workbook::parseCellReference(r.ref, &row, &col), r.ok) << r.ref;
        if (r.ok) {
            EXPECT_EQ(row, r.row) << r.ref;
            EXPECT_EQ(col, r.col) << r.ref;
        }
    }
}

TEST(CellText, NumbersShowAsAGeneralCellShowsThemWithADecimalComma)
{
    // Fifteen significant digits are kept. The sum 0.1 + 0.2 is 0.30000000000000004 as a double
    // and shows as 0,3; 999999999999999 still prints in full, but 1e15 needs a sixteenth digit and
    // turns to exponent form.
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {1850230123456.0, "1850230123456"},  // never 1,85023E+12
        {6010203123456.0, "6010203123456"},
        {9.5, "9,5"},
        {-0.0, "0"},
        {10, "10"},
        {0, "0"},
        {-42, "-42"},
        {-999999999999999.0, "-999999999999999"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1e+15"},
        {1e-7, "1e-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(workbook::generalNumberText(c.v), c.text) << c.v;
}

// Cells are kept in row and column order for the readers, which write in
// that order; another writer's order, a place written twice and a removal
// must read back as written.
TEST(SheetCells, AnyOrderOfWritesReadsBackTheLastValueOfEachPlace)
{
    workbook::Sheet s;
    auto text = [](const char* t) { return workbook::Cell{workbook::CellType::Text, QString::fromUtf8(t), 0}; };
    s.setCell(5, 2, text("c"));
    s.setCell(0, 7, text("a"));
    s.setCell(5, 1, text("b"));
    s.setCell(5, 2, text("c2"));  // the same place again, out of order
    s.setCell(9, 0, text("d"));
    s.setCell(9, 0, text("d2"));  // again, as the last write
    s.setCell(0, 7, workbook::Cell{});  // removed
    const struct {
        int row, col;
        const char* text;
    } reads[] = {{5, 1, "b"}, {5, 2, "c2"}, {9, 0, "d2"}, {0, 7, ""}, {5, 3, ""}, {-1, 0, ""}};
    for (const auto& r : reads) EXPECT_EQ(s.text(r.row, r.col), QString::fromUtf8(r.text)) << r.row << "," << r.col;
    // Seven writes leave three cells: two places were overwritten and one was emptied. The used
    // range must shrink too, to rows 5 to 9 and columns 0 to 2, without the removed cell at row 0,
    // column 7.
    EXPECT_EQ(s.cellCount(), 3);
    const workbook::CellRange used = s.usedRange();
    EXPECT_EQ(used.firstRow, 5);
    EXPECT_EQ(used.lastRow, 9);
    EXPECT_EQ(used.firstColumn, 0);
    EXPECT_EQ(used.lastColumn, 2);
    // A copy reads the same.
    const workbook::Sheet copy = s;
    EXPECT_EQ(copy.text(5, 2), QStringLiteral("c2"));
    EXPECT_EQ(copy.cellCount(), 3);
}

TEST(CellText, DateFormatsAreToldFromNumberFormats)
{
    // The hard cases are letters with two meanings: mm is minutes in mm:ss but the month in
    // dd/mm/yyyy, and brackets hold elapsed hours in [h] but a colour in [Red], whose d is no day.
    const struct {
        const char* code;
        DateKind kind;
    } cases[] = {
        {"dd/mm/yyyy", DateKind::Date},
        {"d.m.yy", DateKind::Date},
        {"[$-418]d mmmm yyyy;@", DateKind::Date},
        {"mmm-yy", DateKind::Date},
        {"h:mm", DateKind::Time},
        {"[h]:mm:ss", DateKind::Time},
        {"mm:ss", DateKind::Time},
        {"dd.mm.yyyy hh:mm", DateKind::DateTime},
        {"General", DateKind::None},
        {"0.00", DateKind::None},
        {"#,##0.00\\ \"lei\"", DateKind::None},    // letters in quotes
        {"[Red]0.00;[Blue]-0.00", DateKind::None},  // colours in brackets
        {"0.00E+00", DateKind::None},
        {"@", DateKind::None},
        {"_(* #,##0_);_(* (#,##0)", DateKind::None},
    };
    for (const auto& c : cases) EXPECT_EQ(workbook::detail::dateKindOfFormatCode(c.code), c.kind) << c.code;
    EXPECT_EQ(workbook::detail::dateKindOfBuiltinFormat(14), DateKind::Date);
    EXPECT_EQ(workbook::detail::dateKindOfBuiltinFormat(22), DateKind::DateTime);
    EXPECT_EQ(workbook::detail::dateKindOfBuiltinFormat(20), DateKind::Time);
    EXPECT_EQ(workbook::detail::dateKindOfBuiltinFormat(2), DateKind::None);
}

TEST(CellText, SerialDaysBecomeDatesAsExcelCountsThem)
{
    // Serial 44625.999999 lies about 0.09 seconds before midnight, so rounding must carry into the
    // next day, not give 24:00:00. Serials out of range, such as -1 and 3e6, give empty text.
    const struct {
        double serial;
        DateKind kind;
        bool date1904;
        const char* text;
    } cases[] = {
        {1, DateKind::Date, false, "01.01.1900"},
        {59, DateKind::Date, false, "28.02.1900"},
        {60, DateKind::Date, false, "29.02.1900"},  // the day Excel invents
        {61, DateKind::Date, false, "01.03.1900"},
        {44625, DateKind::Date, false, "05.03.2022"},
        {44625.999999, DateKind::DateTime, false, "06.03.2022 00:00:00"},  // rounds to the second
        {0.5, DateKind::Time, false, "12:00:00"},
        {0, DateKind::Date, true, "01.01.1904"},
        {-1, DateKind::Date, false, ""},
        {3e6, DateKind::Date, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workbook::detail::serialToText(c.serial, c.kind, c.date1904), c.text) << c.serial;
    // Going to text and back must return the same serial on both sides of the invented day; 60
    // itself is left out, as its text names no real date. The fraction in 44625.25 checks that the
    // time, 06:00:00, survives as well.
    for (double serial : {1.0, 59.0, 61.0, 44625.0, 44625.25})
        EXPECT_DOUBLE_EQ(workbook::detail::textToSerial(workbook::detail::serialToText(serial, DateKind::DateTime, false),
                                                        DateKind::DateTime),
                         serial);
}

}  // namespace vel::test
