// The statement's arithmetic without a database: positions from hours,
// rounding, one row's amounts, the finishing by variant, the category sums and
// the lei conversion.

#include <gtest/gtest.h>

#include "masterdata/stat_calc.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::masterdata;

namespace {

// Turns decimal text into an exact ratio, so no binary rounding enters an expected value: "1,11"
// becomes 1 × 100 + 11 = 111 over 100. The sign is read from the text, because the whole part of
// "-0,5" is 0 and cannot carry it.
Exact dec(const char* text)  // "1,11" style literals, exact
{
    const QString t = QString::fromLatin1(text);
    const int comma = t.indexOf(QLatin1Char(','));
    if (comma < 0) return Exact(t.toLongLong());
    const QString frac = t.mid(comma + 1);
    qint64 scale = 1;
    for (int i = 0; i < frac.size(); ++i) scale *= 10;
    const qint64 whole = t.left(comma).toLongLong();
    return Exact::ratio(Int128(whole) * scale + (t.startsWith('-') ? -1 : 1) * frac.toLongLong(), scale);
}

// An absent or empty column reads as 0 here; a test that must tell empty from 0 asks the row
// itself with isNull.
double money(const StatRow& r, const char* column) { return r.value(QLatin1String(column)).toDouble(); }

StatementReferences references()
{
    // The bands hold a code, a label and a percent: code 2 shows as "5-10" and gives 10 %. The
    // amounts expected in the tests rest on these values.
    StatementReferences r;
    r.sGradmerit = 25;
    r.sDirig = 10;
    r.sFidel = 5;
    r.sInvspec = 15;
    r.sDoctorat = 15;
    r.sFond = 2;
    r.vechmunca = {{1, "0-3", 0}, {2, "5-10", 10}, {3, "20+", 25}};
    r.vechinv = {{1, "1-2", 0}, {7, "18-22", 0}};
    return r;
}

// A staff row on one level with one base position and no bonus.
QVariantMap source(const QString& statut, double salar, const QString& nivel = QStringLiteral("LICEAL"))
{
    // Band 1 carries 0 % and the fund is refused, so an unchanged row totals exactly its salary
    // and whatever a test adds stands out.
    return {
        {"cod pers", 7},          {"cod statut", statut},   {"nume", "POP ION"},   {"name", "POP"},
        {"salar inc", salar},     {"cod vechmunca", 1},     {"cod vechinv", 7},    {"nivel", nivel},
        {"post total", 1.0},      {"post baza", 1.0},       {"post cumul", 0.0},   {"post po", 0.0},
        {"post vacante", 0.0},    {"b_fond", "N"},
    };
}

}  // namespace

TEST(StatementPositions, HoursDividedAsTheStatementShowsThem)
{
    // Two limits work together, at most two decimals and at most three significant digits. 2,25
    // over 18 is 0,125 and loses its third decimal, giving 0,13; 200 over 18 is 11,11… and keeps
    // one decimal; 20000 over 18 is 1111,1… and becomes 1110.
    struct Case {
        const char* hours;
        qint64 divisor;
        const char* posts;
    } cases[] = {
        {"9", kCumulNorm, "0,5"},      // cumulated hours: always against 18
        {"20", 18, "1,11"},
        {"40", 18, "2,22"},
        {"2,25", 18, "0,13"},          // 0,125: halves away from zero
        {"200", 18, "11,1"},           // three significant digits
        {"2000", 18, "111"},
        {"20000", 18, "1110"},
        {"17,99", 18, "1"},            // 0,99944… rounds up to a whole position
        {"5,13", 18, "0,29"},          // 0,285 exactly: the half goes up
        {"0", 18, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(postsFromHours(dec(c.hours), c.divisor), dec(c.posts)) << c.hours << " / " << c.divisor;
}

TEST(StatementPositions, LevelRowFromItsHoursAndNorm)
{
    // Hours and positions are listed in the same order, with the total last. In the third case 18,
    // 6 and 4,5 hours over 18 give 1, 0,33 and 0,25, together 1,58. On a norm of 24, 9 cumulated
    // hours stay 0,5, where dividing by the norm would give 0,38.
    struct Case {
        LevelHours hours;
        qint64 norma;
        LevelPosts posts;
    } cases[] = {
        // Cumulated hours ignore the norm: 9 hours are half a position on any norm.
        {{dec("20"), dec("9"), dec("0"), dec("0")}, 18, {dec("1,11"), dec("0,5"), 0, 0, dec("1,61")}},
        {{dec("0"), dec("9"), dec("0"), dec("0")}, 24, {0, dec("0,5"), 0, 0, dec("0,5")}},
        {{dec("18"), dec("0"), dec("6"), dec("4,5")}, 18, {1, 0, dec("0,33"), dec("0,25"), dec("1,58")}},
        // A norm of 0 (stored as 1 by the editor) must not divide by zero.
        {{dec("3"), dec("0"), dec("0"), dec("0")}, 0, {3, 0, 0, 0, 3}},
    };
    for (const Case& c : cases) {
        const LevelPosts p = postsFromLevelHours(c.hours, c.norma);
        EXPECT_EQ(p.baza, c.posts.baza);
        EXPECT_EQ(p.cumul, c.posts.cumul);
        EXPECT_EQ(p.po, c.posts.po);
        EXPECT_EQ(p.vacante, c.posts.vacante);
        EXPECT_EQ(p.total, c.posts.total);
    }
}

// Halves go towards the larger number below zero too, so -2,5 gives -2 while -2,6 gives -3.
// Positions follow another rule, with halves away from zero.
TEST(StatementRounding, HalvesGoUp)
{
    const std::pair<double, qint64> cases[] = {
        {2.5, 3}, {2.4999, 2}, {2.0, 2}, {0.5, 1}, {0.49, 0}, {1724.999, 1725}, {-2.5, -2}, {-2.6, -3},
    };
    for (const auto& [x, whole] : cases) {
        EXPECT_EQ(Rotunjire(x), whole) << x;
        // The units are ten-thousandths, so 2,4999 becomes 24999. A case with more than four
        // decimals would lose digits here and no longer test the same number.
        EXPECT_EQ(Rotunjire(Exact::fromUnits(std::llround(x * 10000))), whole) << x;
    }
}

TEST(StatementRounding, OldLeiToRonRoundsUpAnyRemainder)
{
    const std::pair<qint64, qint64> toRon[] = {
        {15000001, 1501}, {15000000, 1500}, {1, 1}, {9999, 1}, {10000, 1}, {0, 0},
    };
    for (const auto& [old, ron] : toRon) EXPECT_EQ(oldLeiToRon(Exact(old)), Exact(ron)) << old;
    // The way back is a plain multiplication, so the two do not undo each other: 15 000 001
    // becomes 1501 and returns as 15 010 000.
    EXPECT_EQ(ronToOldLei(Exact(1501)), Exact(15010000));
}

TEST(StatementRow, FundsArePositionsTimesSalaryRounded)
{
    struct Case {
        double posts, salar, fund;
    } cases[] = {
        {1.11, 1501, 1666},
        {0.5, 1501, 751},
        {0.15, 1010, 152},  // 151,5 exactly; a binary 0,15 would give 151
        {0.0, 2000, 0},
    };
    for (const Case& c : cases) {
        QVariantMap in = source("A", c.salar);
        // The total gets the same positions as each of its parts, and the same fund is expected
        // for it. The total fund thus comes from the total positions, not from adding up the part
        // funds.
        for (const char* p : {"post total", "post baza", "post cumul", "post po", "post vacante"}) in.insert(p, c.posts);
        const StatRow r = computeStatementRow(in, references());
        for (const char* f : {"fond total", "fond baza", "fond cumul", "fond po", "fond vacante"})
            EXPECT_EQ(money(r, f), c.fund) << f << " " << c.posts << " × " << c.salar;
    }
}

TEST(StatementRow, NonDidacticTotalsAreReducedAndRaised)
{
    const StatementReferences refs = references();
    // For category C the steps build on each other: 2000 less 25 % is 1500, and 15 % of that added
    // gives 1725, not 1800. The other two categories pass through unchanged.
    struct Case {
        const char* statut;
        double total25, total15, total2;
    } cases[] = {
        {"C", 1500, 1725, 1725},
        {"A", 2000, 2000, 2000},
        {"B", 2000, 2000, 2000},
    };
    for (const Case& c : cases) {
        const StatRow r = computeStatementRow(source(QLatin1String(c.statut), 2000), refs);
        EXPECT_EQ(money(r, "fond baza"), 2000);
        EXPECT_EQ(money(r, "noul_sal_baza"), 2000);
        EXPECT_EQ(money(r, "total1"), 2000) << c.statut;
        EXPECT_EQ(money(r, "total-25"), c.total25) << c.statut;
        EXPECT_EQ(money(r, "total+15"), c.total15) << c.statut;
        EXPECT_EQ(money(r, "total2"), c.total2) << c.statut;
    }
}

// Each bonus is worked out in full for the person but shown only on the row whose level it names.
// Other bonuses still build on the full amount, so the GIM row shows no leadership bonus and yet
// has its 300 in the base of the form master's.
TEST(StatementRow, LevelBonusesShowOnTheirLevelOnlyButFeedTheBases)
{
    const StatementReferences refs = references();
    QVariantMap base = source("A", 1500);
    base.insert("b_cond", "D");
    base.insert("s_cond", 20.0);
    base.insert("niv_cond", "LIC");
    base.insert("b_dirig", "D");
    base.insert("niv_dirig", "GIM");
    base.insert("b_gradmerit", "D");
    base.insert("niv_grmerit", "TOATE NIVELURILE");  // no row has this level

    QVariantMap gim = base, lic = base;
    gim.insert("nivel", "GIM");
    lic.insert("nivel", "LIC");
    const StatRow g = computeStatementRow(gim, refs), l = computeStatementRow(lic, refs);
    // Leadership 1500 × 20 % on LIC only; merit 375 on no row at all.
    EXPECT_EQ(money(g, "cond"), 0);
    EXPECT_EQ(money(l, "cond"), 300);
    EXPECT_EQ(money(g, "gradmerit"), 0);
    EXPECT_EQ(money(l, "gradmerit"), 0);
    // Form master on GIM, on the salary plus the full leadership and merit amounts.
    // (1500 + 300 + 375) × 10 % = 217,5 → 218.
    EXPECT_EQ(money(g, "dirig"), 218);
    EXPECT_EQ(money(l, "dirig"), 0);
    // Only amounts shown on the row join its new base salary: the 300 that helped to produce the
    // 218 is left out here.
    EXPECT_EQ(money(g, "noul_sal_baza"), 1500 + 218);
    EXPECT_EQ(money(l, "noul_sal_baza"), 1500 + 300);
    EXPECT_EQ(g.value("cod_t").toString(), "7");
}

TEST(StatementRow, SeniorityBonusesAndLabels)
{
    const StatementReferences refs = references();
    // The two codes are looked up separately. In these cases the amount comes from the first, 10 %
    // or 25 % of 2000; the bands of the second carry 0 % and supply just a label.
    struct Case {
        QVariant codVechmunca, codVechinv;
        const char* munca;
        const char* inv;
        double vechime;
    } cases[] = {
        {2, 7, "5-10", "18-22", 200},
        {3, 1, "20+", "1-2", 500},
        // A code that matches no band gives no bonus and no label.
        {99, 42, "", "", 0},
        {QVariant(), QVariant(), "", "", 0},
    };
    for (const Case& c : cases) {
        QVariantMap in = source("A", 2000);
        in.insert("cod vechmunca", c.codVechmunca);
        in.insert("cod vechinv", c.codVechinv);
        const StatRow r = computeStatementRow(in, refs);
        EXPECT_EQ(r.value("vechmunca").toString(), c.munca);
        EXPECT_EQ(r.value("vechinv").toString(), c.inv);
        EXPECT_EQ(money(r, "vechime"), c.vechime);
        EXPECT_EQ(money(r, "total1"), 2000 + c.vechime);
    }
}

// The percentages here apply to the base of 2000 alone, except night work, whose base includes the
// seniority of 200. Bonuses counted in hours are also scaled by hours over 169,33, so 10 % for
// 84,665 hours is 100.
TEST(StatementRow, OtherBonusesOnTheRowsBase)
{
    const StatementReferences refs = references();
    QVariantMap in = source("A", 2000);
    in.insert("cod vechmunca", 2);  // 10 %: vechime 200
    for (const char* b : {"b_doctorat", "b_cp", "b_cpv", "b_simult", "b_cgm", "b_noapte"}) in.insert(b, "D");
    in.insert("s_cp", 10.0);
    in.insert("s_cpv", 10.0);
    in.insert("ore_cpv", 84.665);  // half of 169,33 hours
    in.insert("s_simult", 20.0);
    // This percent belongs to b_cgm: 2000 × 15 % × 16,933 ÷ 169,33 = 30.
    in.insert("s_alte", 15.0);
    in.insert("ore_cgm", 16.933);
    in.insert("s_noapte", 25.0);
    in.insert("ore_noapte", 10.0);
    in.insert("b_fond", QVariant());  // empty counts as granted
    const StatRow r = computeStatementRow(in, refs);
    EXPECT_EQ(money(r, "ts"), 300);
    EXPECT_EQ(money(r, "cp"), 200);
    EXPECT_EQ(money(r, "cpv"), 100);
    EXPECT_EQ(money(r, "ps"), 400);
    EXPECT_EQ(money(r, "cgm"), 30);
    // (2000 + 200) × 25 % × 10 ÷ 169,33 = 32,480954…, kept with four decimals.
    EXPECT_EQ(money(r, "noapte"), 32.481);
    // 300 + 200 + 100 + 400 + 30 + 32,481.
    EXPECT_EQ(money(r, "alte"), 1062.481);
    EXPECT_EQ(money(r, "total1"), 3262.481);  // base, seniority, other bonuses
    EXPECT_EQ(money(r, "fond"), 65.2496);     // 2 % of 3262,481
    in.insert("b_fond", "N");
    EXPECT_EQ(money(computeStatementRow(in, refs), "fond"), 0);
}

TEST(StatementRow, FractionalPersonalPercentCountsAsTheWholeNumberShown)
{
    QVariantMap in = source("A", 1000);
    in.insert("b_cond", "D");
    in.insert("niv_cond", "LICEAL");
    in.insert("s_cond", 7.5);  // shown as 8 %
    // The percent is rounded before it multiplies; rounding only the amount would leave 75.
    EXPECT_EQ(money(computeStatementRow(in, references()), "cond"), 80);
}

// The special-education and merit-grade bonuses and the zone amount are held
// in single precision before they are used; these cases show where that
// differs from the exact amount.
TEST(StatementRow, SinglePrecisionAmountsAsTheStatementHoldsThem)
{
    const StatementReferences refs = references();
    {
        // Old lei: 6 990 523 × 15 % = 1 048 578,45 exactly, 1 048 578,5 in single precision.
        QVariantMap in = source("A", 6990523);
        in.insert("b_invspec", "D");
        in.insert("niv_spec", "LICEAL");
        // Single precision moves in steps of 0,125 at this size, so 1 048 578,45 lands on 1 048
        // 578,5 and the half goes up. The exact amount would round to 1 048 578.
        EXPECT_EQ(money(computeStatementRow(in, refs), "invspec"), 1048579);
        in.insert("salar inc", 1234.0);  // 185,1: the same either way
        EXPECT_EQ(money(computeStatementRow(in, refs), "invspec"), 185);
    }
    {
        // Zone: 3444 × 30 % = 1033,2, held as 1033,19995…; on 1,25 base
        // positions 1291,4999 instead of 1291,5.
        QVariantMap in = source("A", 3444);
        in.insert("b_zona", "D");
        in.insert("s_zona", 30.0);
        in.insert("post baza", 1.25);
        in.insert("post total", 1.25);
        const StatRow r = computeStatementRow(in, refs);
        // The row keeps the zone amount with four decimals, unlike the bonus above, which is
        // already whole. It is rounded when the statement is finished, so the lost fraction
        // decides the result there.
        EXPECT_EQ(money(r, "zona"), 1291.4999);
        const QList<StatRow> merged = finishStatement({r}, Variant::Toate, {});
        EXPECT_EQ(money(merged[0], "zona"), 1291);  // exactly 1291,5 would give 1292
    }
}

TEST(StatementFinish, ToateMergesAPersonsLevelRows)
{
    const StatementReferences refs = references();
    // Both rows keep the person code 7 from source(), which is what makes them one person to the
    // merge.
    QVariantMap a = source("A", 1501, "GIM"), b = source("A", 1501, "LIC");
    a.insert("post baza", 1.11);
    a.insert("post total", 1.11);
    b.insert("post baza", 0.5);
    b.insert("post total", 0.5);
    QVariantMap other = source("A", 1000, "GIM");
    other.insert("cod pers", 8);
    const QList<StatRow> rows = {computeStatementRow(a, refs), computeStatementRow(b, refs),
                                 computeStatementRow(other, refs)};
    // 1,11 × 1501 = 1666,11 → 1666; 0,5 × 1501 = 750,5 → 751.
    EXPECT_EQ(money(rows[0], "fond baza"), 1666);
    EXPECT_EQ(money(rows[1], "fond baza"), 751);

    for (Variant v : {Variant::Toate, Variant::Centralizator}) {
        // Merging adds up the amounts and numbers the resulting rows from 1: positions 1,11 + 0,5
        // = 1,61 and funds 1666 + 751 = 2417.
        const QList<StatRow> out = finishStatement(rows, v, {});
        ASSERT_EQ(out.size(), 2);
        EXPECT_EQ(out[0].value("cod").toLongLong(), 1);
        EXPECT_EQ(out[1].value("cod").toLongLong(), 2);
        EXPECT_EQ(out[0].value("nivel").toString(), "GIM");  // the first row's other columns
        EXPECT_EQ(money(out[0], "post baza"), 1.61);
        EXPECT_EQ(money(out[0], "fond baza"), 2417);
        EXPECT_EQ(money(out[0], "total1"), 2417);
        EXPECT_EQ(money(out[0], "salmerit"), 0);  // empty per level, 0 once merged
        EXPECT_TRUE(out[0].value("fidel1").isNull());
        EXPECT_EQ(money(out[1], "fond baza"), 1000);
    }
    // This variant picks the rows of the level named and does not merge them, so the amount stays
    // 751 and the numbering starts again at 1.
    const QList<StatRow> lic = finishStatement(rows, Variant::Nivele, "LIC");
    ASSERT_EQ(lic.size(), 1);
    EXPECT_EQ(money(lic[0], "fond baza"), 751);
    EXPECT_EQ(lic[0].value("cod").toLongLong(), 1);
    EXPECT_TRUE(lic[0].value("salmerit").isNull());
}

TEST(StatementSums, PerCategoryWithEmptyCategoriesLeftBlank)
{
    const StatementReferences refs = references();
    QList<StatRow> rows;
    for (auto [statut, salar] : {std::pair{"A", 2000.0}, {"A", 1000.0}, {"C", 2000.0}}) {
        QVariantMap in = source(statut, salar);
        // Gives each row its own person: the codes are 2000, 1000 and, with 1 added for category
        // C, 2001. Without it the two salaries of 2000 would share a code.
        in.insert("cod pers", salar + (statut[0] == 'C'));
        rows << computeStatementRow(in, refs);
    }
    const QVariantMap a = categorySums(rows, "A");
    EXPECT_EQ(a.value("statut").toString(), "A");
    EXPECT_EQ(a.value("pt").toDouble(), 2);
    EXPECT_EQ(a.value("sal").toDouble(), 3000);
    EXPECT_EQ(a.value("tot1").toDouble(), 3000);
    EXPECT_EQ(a.value("tot2").toDouble(), 3000);
    // A column with no value in any row is missing from the result instead of being 0, and a
    // category without rows gives an empty map, without even its letter.
    EXPECT_FALSE(a.contains("fidel1"));  // never computed: its sum is empty
    EXPECT_FALSE(a.contains("alte_drepturi"));
    const QVariantMap c = categorySums(rows, "C");
    EXPECT_EQ(c.value("tot1").toDouble(), 2000);
    EXPECT_EQ(c.value("total-25").toDouble(), 1500);
    EXPECT_EQ(c.value("total+15").toDouble(), 1725);
    EXPECT_TRUE(categorySums(rows, "B").isEmpty());
}

TEST(StatementSums, WhichCategoriesAndRowsTheVariantTakes)
{
    // With all three switches off, the central variant still takes every category, and the merged
    // one still wants its sums rows. The variant by level wants neither. With a single switch on,
    // the merged variant takes just the matching category, B for aux.
    StatementSettings none;
    none.did = none.aux = none.ned = false;
    StatementSettings onlyAux = none;
    onlyAux.aux = true;
    for (const char* cat : {"A", "B", "C"}) {
        EXPECT_TRUE(categoryTaken(cat, Variant::Centralizator, none));
        EXPECT_TRUE(sumsRowWanted(cat, Variant::Centralizator, none));
        EXPECT_TRUE(sumsRowWanted(cat, Variant::Toate, none));
        EXPECT_FALSE(categoryTaken(cat, Variant::Nivele, none));
        EXPECT_FALSE(sumsRowWanted(cat, Variant::Nivele, none));
        EXPECT_EQ(categoryTaken(cat, Variant::Toate, onlyAux), QString(cat) == "B");
    }
    EXPECT_FALSE(categoryTaken("X", Variant::Toate, StatementSettings{}));
    EXPECT_EQ(variantFromText("toate"), Variant::Toate);
    // The text must match in case as well; anything unknown gives no variant instead of a default
    // one.
    EXPECT_FALSE(variantFromText("Toate").has_value());
}

}  // namespace vel::test
