// The statement computed from a month's tables into "stat" and "statsum".

#include <gtest/gtest.h>

#include "masterdata/R_statr.h"
#include "masterdata/stat_months.h"
#include "masterdata/stat_statement.h"
#include "platform/data/errors.h"
#include "staffing_fixture.h"

namespace vel::test {

using namespace vel::masterdata;

class StatementTablesOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(StatementTablesOn);

namespace {

struct StatementFixture : StaffingFixture {
    qint64 ana = 0, bogdan = 0, cristi = 0, dan = 0, elena = 0;

    explicit StatementFixture(data::Engine e = data::Engine::Sqlite) : StaffingFixture(e)
    {
        chooseStatementMonth(d, "01", {});
        // ANA teaches on two levels; BOGDAN is in the month with no level at
        // all; CRISTI is non-didactic; DAN auxiliary; ELENA is not in the month.
        ana = person("A", "ANA", "D");
        const qint64 s = staffRow("01", ana, {{"salar inc", 1501}, {"norma", 18}, {"cod vechmunca", 1},
                                              {"studii", "M"}, {"studii ord", "C"}});
        levelRow("01", s, "GIMNAZIAL", {{"post baza", 1.11}, {"post total", 1.11}});
        levelRow("01", s, "LICEAL", {{"post baza", 0.5}, {"post total", 0.5}});
        bogdan = person("A", "BOGDAN", "D");
        staffRow("01", bogdan, {{"salar inc", 3000}});
        cristi = person("C", "CRISTI", "D");
        levelRow("01", staffRow("01", cristi, {{"salar inc", 2000}, {"cod vechmunca", 1}}), "LICEAL",
                 {{"post baza", 1}, {"post total", 1}});
        dan = person("B", "DAN", "D");
        levelRow("01", staffRow("01", dan, {{"salar inc", 1000}, {"studii", "S"}, {"studii ord", "A"}}), "GIMNAZIAL",
                 {{"post baza", 1}, {"post total", 1}});
        elena = person("A", "ELENA");
    }

    QList<QVariantMap> stat() { return rows(d.diverse, "stat"); }
    QList<QVariantMap> sums() { return rows(d.diverse, "statsum"); }

    static QStringList names(const QList<QVariantMap>& rows)
    {
        QStringList n;
        for (const auto& r : rows) n << r.value("name").toString();
        return n;
    }
};

StatementSettings settings(bool did, bool aux, bool ned, const QString& nivel = {})
{
    StatementSettings s;
    s.did = did;
    s.aux = aux;
    s.ned = ned;
    s.nivelSf = nivel;
    return s;
}

}  // namespace

TEST_P(StatementTablesOn, ToateListsEachPersonOnceWithSumsPerCategory)
{
    StatementFixture f(GetParam());
    computeStatement(f.d, "01", Variant::Toate, settings(true, true, true));
    const QList<QVariantMap> stat = f.stat();
    // Category, then name; BOGDAN (no level row) is missing.
    EXPECT_EQ(StatementFixture::names(stat), (QStringList{"ANA", "DAN", "CRISTI"}));
    for (int i = 0; i < stat.size(); ++i) EXPECT_EQ(stat[i].value("cod").toLongLong(), i + 1);
    EXPECT_EQ(stat[0].value("post total").toDouble(), 1.61);
    EXPECT_EQ(stat[0].value("fond baza").toDouble(), 1666 + 751);
    EXPECT_EQ(stat[0].value("cod_t").toString(), QString::number(f.ana));
    EXPECT_EQ(stat[0].value("vechmunca").toString(), "0-3");
    EXPECT_EQ(stat[2].value("total2").toDouble(), 1725);

    const QList<QVariantMap> sums = f.sums();
    ASSERT_EQ(sums.size(), 3);
    EXPECT_EQ(sums[0].value("statut").toString(), "A");
    EXPECT_EQ(sums[0].value("tot1").toDouble(), 2417);
    EXPECT_EQ(sums[1].value("statut").toString(), "B");
    EXPECT_EQ(sums[2].value("statut").toString(), "C");
    EXPECT_EQ(sums[2].value("tot2").toDouble(), 1725);

    // What the printed statement walks: each sums row with its category's rows.
    f.d.t_statsum.open();
    f.d.t_stat.open();
    f.d.t_statsum.first();
    EXPECT_EQ(f.d.t_stat.recordCount(), 1);
    EXPECT_EQ(f.d.t_stat.fieldByName("name").asString(), "ANA");
    f.d.t_statsum.last();
    EXPECT_EQ(f.d.t_stat.fieldByName("name").asString(), "CRISTI");

    // Run again: the rows are replaced and numbered from 1.
    computeStatement(f.d, "01", Variant::Toate, settings(true, false, true));
    const QList<QVariantMap> again = f.stat();
    EXPECT_EQ(StatementFixture::names(again), (QStringList{"ANA", "CRISTI"}));
    EXPECT_EQ(again[0].value("cod").toLongLong(), 1);
    EXPECT_EQ(again[1].value("cod").toLongLong(), 2);
    // The unticked category still has its sums row, empty.
    const QList<QVariantMap> sums2 = f.sums();
    ASSERT_EQ(sums2.size(), 3);
    EXPECT_TRUE(sums2[1].isEmpty());
    f.d.t_statsum.first();
    EXPECT_EQ(f.d.t_stat.fieldByName("cod").asInteger(), 1);
}

TEST_P(StatementTablesOn, NiveleKeepsOneLevelOfTheTickedCategories)
{
    StatementFixture f(GetParam());
    computeStatement(f.d, "01", Variant::Nivele, settings(true, true, false, "GIMNAZIAL"));
    const QList<QVariantMap> stat = f.stat();
    EXPECT_EQ(StatementFixture::names(stat), (QStringList{"ANA", "DAN"}));
    EXPECT_EQ(stat[0].value("fond baza").toDouble(), 1666);
    EXPECT_EQ(stat[0].value("cod").toLongLong(), 1);
    EXPECT_EQ(stat[1].value("cod").toLongLong(), 2);
    const QList<QVariantMap> sums = f.sums();
    ASSERT_EQ(sums.size(), 2);  // "A" and "B"; "C" is not ticked
    EXPECT_EQ(sums[0].value("pt").toDouble(), 1.11);
    EXPECT_EQ(sums[1].value("statut").toString(), "B");

    // A level nobody works at: ticked categories get an empty sums row each.
    computeStatement(f.d, "01", Variant::Nivele, settings(true, false, true, "PRIMAR"));
    EXPECT_TRUE(f.stat().isEmpty());
    const QList<QVariantMap> empty = f.sums();
    ASSERT_EQ(empty.size(), 2);
    EXPECT_TRUE(empty[0].isEmpty());
    EXPECT_TRUE(empty[1].isEmpty());

    // No category ticked: an empty statement and no sums row.
    computeStatement(f.d, "01", Variant::Nivele, settings(false, false, false, "GIMNAZIAL"));
    EXPECT_TRUE(f.stat().isEmpty());
    EXPECT_TRUE(f.sums().isEmpty());
}

TEST_P(StatementTablesOn, AFailedRunKeepsTheLastStatement)
{
    StatementFixture f(GetParam());
    computeStatement(f.d, "01", Variant::Toate, settings(true, true, true));
    EXPECT_THROW(computeStatement(f.d, "05", Variant::Toate, settings(true, true, true)), data::DataError);
    EXPECT_EQ(f.stat().size(), 3);
    EXPECT_EQ(f.sums().size(), 3);
}

TEST_P(StatementTablesOn, CentralizatorIgnoresTheCategorySettings)
{
    StatementFixture f(GetParam());
    computeStatement(f.d, "01", Variant::Centralizator, settings(false, false, false));
    EXPECT_EQ(f.stat().size(), 3);
    const QList<QVariantMap> sums = f.sums();
    ASSERT_EQ(sums.size(), 3);
    EXPECT_EQ(sums[1].value("sal").toDouble(), 1000);
}

TEST_P(StatementTablesOn, SortByStudiesGradeSeniorityName)
{
    StatementFixture f(GetParam());
    // A second didactic person with higher studies comes before ANA ("M").
    const qint64 zoe = f.person("A", "ZOE", "D");
    f.levelRow("01", f.staffRow("01", zoe, {{"salar inc", 1000}, {"studii", "S"}, {"studii ord", "A"}}), "LICEAL",
               {{"post baza", 1}, {"post total", 1}});
    StatementSettings s = settings(true, true, true);
    computeStatement(f.d, "01", Variant::Toate, s);
    EXPECT_EQ(StatementFixture::names(f.stat()), (QStringList{"ANA", "ZOE", "DAN", "CRISTI"}));
    s.sortSf = "Studii, Grad, Vechime, Nume";
    computeStatement(f.d, "01", Variant::Toate, s);
    EXPECT_EQ(StatementFixture::names(f.stat()), (QStringList{"ZOE", "ANA", "DAN", "CRISTI"}));
}

TEST_P(StatementTablesOn, SettingsReadFromTheEditedRecord)
{
    StatementFixture f(GetParam());
    f.d.t_diverse.open();
    f.d.t_diverse.edit();
    f.d.t_diverse.fieldByName("aux").setAsBoolean(false);
    f.d.t_diverse.fieldByName("nivel sf").setAsString("LICEAL");
    const StatementSettings s = readStatementSettings(f.d.t_diverse);
    EXPECT_TRUE(s.did);
    EXPECT_FALSE(s.aux);
    EXPECT_TRUE(s.ned);
    EXPECT_EQ(s.nivelSf, "LICEAL");
    EXPECT_EQ(s.sortSf, "Nume");
    f.d.t_diverse.cancel();

    const StatementReferences refs = readStatementReferences(f.d.diverse);
    EXPECT_EQ(refs.sDirig, 10);
    ASSERT_FALSE(refs.vechmunca.isEmpty());
    EXPECT_EQ(refs.vechmunca[1].transa, "3-5");
    EXPECT_EQ(refs.vechmunca[1].spor, 5);
}

// Two stations print their statements at once on the server, which both
// share (the year's first, when the report tables are still empty): the
// second computation waits for the first to be read and committed and is
// refused after the wait, writing nothing; neither statement holds the
// other's rows, and once the first is done the second gets its own.
TEST(StatementOnServer, TwoStationsComputingAtOnceEachGetTheirOwnStatement)
{
    VEL_REQUIRE_TEST_SERVER();
    StatementFixture f(data::Engine::Postgres);
    model::Tdm other;
    other.bindToInstallation(f.dir.path(), "2000");
    f.store.bind(other.datele2000, f.d.datele2000.name());
    f.store.bind(other.diverse, f.d.diverse.name());
    other.diverse.setBusyTimeout(300);
    other.datele2000.open();
    other.diverse.open();
    ASSERT_TRUE(f.stat().isEmpty());

    // The first station between its computation and its reading.
    f.d.diverse.begin();
    computeStatement(f.d, "01", Variant::Nivele, settings(true, true, false, "GIMNAZIAL"));
    try {
        computedStatement(other, "01", Variant::Toate, settings(true, true, true));
        ADD_FAILURE() << "the second computation went on";
    } catch (const data::DataError& e) {
        EXPECT_EQ(e.message(), "Înregistrarea este modificată acum de pe altă staţie. Încercaţi din nou după ce "
                               "acolo se salvează sau se renunţă la modificare.");
    }
    auto printed = [](const StatementContent& c) {
        QStringList names;
        for (const StatementCategory& cat : c.categories)
            for (const QVariantMap& r : cat.rows) names << r.value("name").toString();
        return names;
    };
    EXPECT_EQ(printed(readStatementContent(f.d, Variant::Nivele, "GIMNAZIAL")), (QStringList{"ANA", "DAN"}));
    f.d.diverse.commit();

    EXPECT_EQ(printed(computedStatement(other, "01", Variant::Toate, settings(true, true, true))),
              (QStringList{"ANA", "DAN", "CRISTI"}));
    EXPECT_EQ(StatementFixture::names(f.stat()), (QStringList{"ANA", "DAN", "CRISTI"}));
}

}  // namespace vel::test
