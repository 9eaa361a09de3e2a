// Choosing the statement's month: the month's pair made from the latest
// earlier one, the cursors pointed at it, the persons marked; and the
// statement's number texts.

#include <gtest/gtest.h>

#include "masterdata/stat_months.h"
#include "platform/data/errors.h"
#include "staffing_fixture.h"

namespace vel::test {

using namespace vel::masterdata;

namespace {
// Routes the messages that chooseStatementMonth reports into shown, so a test can check both the
// returned choice and what the user would have been told. The callback captures this, so it writes
// to the fixture it was created in.
struct MonthFixture : StaffingFixture {
    QStringList shown;
    ShowMessage show = [this](const QString& t) { shown << t; };
    MonthChoice choose(const QString& luna) { return chooseStatementMonth(d, luna, show); }
};
}  // namespace

TEST(StatementMonth, NewMonthIsACopyOfTheLatestEarlierOne)
{
    MonthFixture f;
    EXPECT_EQ(f.choose("01").copiedFrom, "00");  // the first month starts from the template
    const qint64 ana = f.person("A", "ANA"), ion = f.person("A", "ION");
    // ANA gets a staff row with two level rows hanging from its code, while ION gets none. That
    // difference is what the marks below depend on.
    const qint64 staff = f.staffRow("01", ana, {{"salar inc", 2000}, {"norma", 18}});
    f.levelRow("01", staff, "GIM", {{"ore baza", 18}});
    f.levelRow("01", staff, "LIC", {{"ore baza", 4}});

    // Only the pairs 00 and 01 exist: NOIEMBRIE is made from SEPTEMBRIE.
    const MonthChoice c = f.choose("03");
    EXPECT_TRUE(c.opened);
    EXPECT_EQ(c.luna, "03");
    EXPECT_EQ(c.copiedFrom, "01");
    EXPECT_TRUE(f.d.datele2000.tableExists("stat1_03"));
    EXPECT_FALSE(f.d.datele2000.tableExists("stat1_02"));
    EXPECT_EQ(f.rows(f.d.datele2000, "stat1_03"), f.rows(f.d.datele2000, "stat1_01"));
    EXPECT_EQ(f.rows(f.d.datele2000, "stat2_03"), f.rows(f.d.datele2000, "stat2_01"));  // links kept
    EXPECT_EQ(f.d.t_stat1.tableName(), "stat1_03");
    EXPECT_EQ(f.d.t_stat2.tableName(), "stat2_03");
    // Choosing a month sets the marks from its staff rows: ANA has one in the copied month and
    // becomes "D", ION has none and becomes "N".
    EXPECT_EQ(f.mark(ana), "D");
    EXPECT_EQ(f.mark(ion), "N");
    EXPECT_TRUE(f.shown.isEmpty());

    // A month that exists is never copied again, however newer an earlier one is.
    f.staffRow("01", ion);
    const MonthChoice again = f.choose("03");
    EXPECT_TRUE(again.opened);
    // An empty copiedFrom with opened true means the existing pair was used as it stood.
    EXPECT_TRUE(again.copiedFrom.isEmpty());
    EXPECT_EQ(f.count("stat1_03"), 1);
    EXPECT_EQ(f.mark(ion), "N");
    // Back to SEPTEMBRIE: the marks follow the month chosen.
    f.choose("01");
    EXPECT_EQ(f.mark(ion), "D");
}

TEST(StatementMonth, HalfAPairIsReplacedByACopy)
{
    MonthFixture f;
    f.choose("01");
    const qint64 ana = f.person("A", "ANA");
    f.staffRow("01", ana);
    f.choose("02");
    // Losing one table makes the pair unusable, so the next choice rebuilds both. The surviving
    // stat1_02 holds ANA and DAN by then, and DAN's row is gone after the copy from month 01.
    f.d.datele2000.dropTable("stat2_02");
    f.staffRow("02", f.person("B", "DAN"));  // stat1_02 now differs from month 01
    const MonthChoice c = f.choose("02");
    EXPECT_EQ(c.copiedFrom, "01");
    EXPECT_EQ(f.rows(f.d.datele2000, "stat1_02"), f.rows(f.d.datele2000, "stat1_01"));
    EXPECT_TRUE(f.d.datele2000.tableExists("stat2_02"));
}

TEST(StatementMonth, WithoutTheTemplatePairNothingOpens)
{
    MonthFixture f;
    f.d.datele2000.dropTable("stat2_00");
    // Kept to show that a refused month leaves the cursor on the table it had.
    const QString before = f.d.t_stat1.tableName();
    const MonthChoice c = f.choose("05");
    EXPECT_FALSE(c.opened);
    EXPECT_EQ(f.shown, QStringList{"Nu exista unul dintre fisierele stat1_00.ff2 si stat2_00.ff2"});
    EXPECT_FALSE(f.d.datele2000.tableExists("stat1_05"));
    EXPECT_EQ(f.d.t_stat1.tableName(), before);
    // A code outside "01" to "12" throws instead of reporting through show. "00" names the
    // template pair, not a month, and "1" lacks its leading zero.
    EXPECT_THROW(f.choose("13"), data::DataError);
    EXPECT_THROW(f.choose("00"), data::DataError);
    EXPECT_THROW(f.choose("1"), data::DataError);
}

TEST(StatementMonth, NamesAndCaption)
{
    EXPECT_EQ(monthText(1), "01");
    EXPECT_EQ(monthText(10), "10");
    EXPECT_EQ(statementMonthName("01"), "SEPTEMBRIE");
    EXPECT_EQ(statementMonthName("03"), "NOIEMBRIE");
    EXPECT_EQ(statementMonthName("12"), "AUGUST");
    // Unlike choosing a month, naming one never throws for these codes: each falls back to "LUNA".
    for (const char* other : {"00", "13", "1", ""}) EXPECT_EQ(statementMonthName(other), "LUNA") << other;
    // Months count from September, so the fifth is January.
    EXPECT_EQ(statementCaption("05"), "Stat de functii - Luna IANUARIE");
    EXPECT_EQ(statementMonthNames().size(), 12);
}

TEST(StatementNumbers, DecimalCommaAndDotThousandsWhateverTheLocale)
{
    // Ties round away from zero: 0.125 gives 0,13 and -2.5 gives -3, where rounding half to even
    // would give 0,12 and -2. Trailing spaces in a pattern are kept, and a quoted percent sign is
    // plain text, so 15 is not multiplied by 100.
    struct Case {
        double v;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1.11, "0.00", "1,11"},        {0.125, "0.00", "0,13"},     {1725.5, "0", "1726"},
        {1234567.5, "#,##0  ", "1.234.568  "}, {999.4, "#,##0", "999"}, {15, "0'%'", "15%"},
        {-2.5, "0", "-3"},             {0, "0.00", "0,00"},         {1500, "#,##0.00", "1.500,00"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatStatNumber(c.v, c.pattern), c.text) << c.v << " " << c.pattern;

    // A dot counts only as a thousands separator with three digits after it: "1.500" is 1500,
    // while "2.5" and "1.50" are refused rather than read as decimals. Outer spaces and a percent
    // sign are dropped, and empty text gives no value, not zero.
    struct Typed {
        const char* text;
        std::optional<double> value;
    } typed[] = {
        {"1,5", 1.5},   {"1.500", 1500.0}, {"1.500,50", 1500.5}, {" 18 ", 18.0}, {"15%", 15.0},
        {"-2,25", -2.25}, {"2.5", std::nullopt}, {"1.50", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
    };
    for (const Typed& t : typed) EXPECT_EQ(parseStatNumber(t.text), t.value) << t.text;
}

}  // namespace vel::test
