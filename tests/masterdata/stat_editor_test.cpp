// The statement editor's data side: leaving fields, bonus check boxes, the
// positions of a level row, the lei conversion, the lists and cursors.

#include <gtest/gtest.h>

#include "masterdata/stat_editor.h"
#include "masterdata/stat_months.h"
#include "masterdata/stat_statement.h"
#include "staffing_fixture.h"

namespace vel::test {

using namespace vel::masterdata;

namespace {
// ANA has a norm of 18 and two level rows, and the editor is opened last, once the month and its
// rows are in place. Both level rows have calc set, so their positions are derived from the hours.
// The tests index the rows in the order they are added here: GIMNAZIAL is 0 and LICEAL is 1.
struct EditorFixture : StaffingFixture {
    qint64 ana = 0, staff = 0;
    EditorFixture()
    {
        chooseStatementMonth(d, "01", {});
        ana = person("A", "ANA", "D");
        staff = staffRow("01", ana, {{"salar inc", 1500}, {"norma", 18}});
        levelRow("01", staff, "GIMNAZIAL", {{"ore baza", 9}, {"ore cumul", 9}, {"calc", true}});
        levelRow("01", staff, "LICEAL", {{"ore baza", 3}, {"calc", true}});
        openStatementEditor(d);
    }
    double level(int i, const char* field)
    {
        // Reads the stored table and not the t_stat2 cursor, so it shows what was really written.
        return rows(d.datele2000, "stat2_01").at(i).value(QLatin1String(field)).toDouble();
    }
};
}  // namespace

TEST(StatementEditor, ANormTypedAsZeroIsStoredAsOneAndTheLevelsFollow)
{
    // Zero and an empty value must end the same way. Each gets its own fixture, so the second
    // starts from a norm of 18 again and not from the 1 the first left behind.
    for (const QVariant& typed : {QVariant(0), QVariant()}) {
        EditorFixture f;
        ASSERT_TRUE(currentPersonHasStaffRow(f.d));
        f.d.t_stat1.edit();
        f.d.t_stat1.fieldByName("norma").setValue(typed);
        staffFieldLeft(f.d, "norma");
        EXPECT_EQ(f.d.t_stat1.fieldByName("norma").asInteger(), 1);
        f.d.t_stat1.post();
        // 9 base hours on a norm of 1 are 9 positions; cumulated hours still count against 18.
        EXPECT_EQ(f.level(0, "ore total"), 18);
        EXPECT_EQ(f.level(0, "post baza"), 9);
        EXPECT_EQ(f.level(0, "post cumul"), 0.5);
        EXPECT_EQ(f.level(0, "post total"), 9.5);
        // The second level row follows as well, although the test never moves to it: 3 / 1 = 3.
        EXPECT_EQ(f.level(1, "post baza"), 3);
    }
}

TEST(StatementEditor, LeavingALevelFieldRecomputesItsRow)
{
    EditorFixture f;
    f.d.t_stat2.first();
    f.d.t_stat2.edit();
    f.d.t_stat2.fieldByName("ore baza").setAsFloat(20);
    // With ore po empty the hours add up to 20 + 9 = 29. On the norm of 18, 20 / 18 rounds to 1.11
    // and 9 / 18 gives 0.5, hence the total of 1.61.
    f.d.t_stat2.fieldByName("ore po").clear();
    levelFieldLeft(f.d, "ore baza");
    EXPECT_EQ(f.d.t_stat2.fieldByName("ore total").asFloat(), 29);
    EXPECT_EQ(f.d.t_stat2.fieldByName("post baza").asFloat(), 1.11);
    EXPECT_EQ(f.d.t_stat2.fieldByName("post total").asFloat(), 1.61);
    levelFieldLeft(f.d, "ore po");
    EXPECT_EQ(f.d.t_stat2.fieldByName("ore po").asFloat(), 0);
    EXPECT_FALSE(f.d.t_stat2.fieldByName("ore po").isNull());

    // Typed positions: only the total follows them.
    f.d.t_stat2.fieldByName("calc").setAsBoolean(false);
    f.d.t_stat2.fieldByName("post baza").setAsFloat(0.75);
    // Clearing the total makes sure the next call fills it: the typed 0.75 plus the 0.5 that the
    // earlier calculation left in post cumul gives 1.25. If the hours still ruled, post baza would
    // go back to 1.11.
    f.d.t_stat2.fieldByName("post total").clear();
    levelFieldLeft(f.d, "post baza");
    EXPECT_EQ(f.d.t_stat2.fieldByName("post baza").asFloat(), 0.75);
    EXPECT_EQ(f.d.t_stat2.fieldByName("post total").asFloat(), 1.25);
    f.d.t_stat2.post();

    // A row being inserted is not recomputed.
    f.d.t_stat2.append();
    f.d.t_stat2.fieldByName("calc").setAsBoolean(true);
    f.d.t_stat2.fieldByName("ore baza").setAsFloat(18);
    // If it were computed, 18 hours on a norm of 18 would give 1 position, so the null below shows
    // that the call left the row alone.
    CalculPosturi(f.d.t_stat2, f.d.t_stat1);
    EXPECT_TRUE(f.d.t_stat2.fieldByName("post baza").isNull());
    f.d.t_stat2.cancel();
}

TEST(StatementEditor, UntickedBonusesStoreZero)
{
    EditorFixture f;
    f.d.t_stat1.edit();
    bonusToggled(f.d.t_stat1, "b_noapte", true);
    f.d.t_stat1.fieldByName("s_noapte").setAsFloat(25);
    f.d.t_stat1.fieldByName("ore_noapte").setAsFloat(12.5);
    bonusToggled(f.d.t_stat1, "b_cond", true);
    f.d.t_stat1.fieldByName("s_cond").setAsFloat(20);
    // Posting between tick and untick puts 25, 12.5 and 20 in the table first, so the zeros found
    // at the end must come from unticking.
    f.d.t_stat1.post();
    f.d.t_stat1.edit();
    bonusToggled(f.d.t_stat1, "b_noapte", false);
    bonusToggled(f.d.t_stat1, "b_cond", false);
    f.d.t_stat1.post();
    const QVariantMap row = f.rows(f.d.datele2000, "stat1_01").at(0);
    EXPECT_EQ(row.value("b_noapte").toString(), "N");
    EXPECT_EQ(row.value("s_noapte").toDouble(), 0);
    EXPECT_EQ(row.value("ore_noapte").toDouble(), 0);
    EXPECT_TRUE(row.contains("s_noapte"));
    EXPECT_EQ(row.value("s_cond").toDouble(), 0);
    EXPECT_EQ(row.value("niv_cond").toString(), kToateNivelurile);  // kept from the tick
}

TEST(StatementEditor, StaffRowGetsItsOrderingCodesWhenPosted)
{
    EditorFixture f;
    f.d.t_stat1.edit();
    f.d.t_stat1.fieldByName("studii").setAsString("SSD");
    f.d.t_stat1.fieldByName("grad").setAsString("---");
    // The test sets neither ordering code: posting derives them from studii and grad. Even the
    // dashes get a code of their own.
    f.d.t_stat1.post();
    const QVariantMap row = f.rows(f.d.datele2000, "stat1_01").at(0);
    EXPECT_EQ(row.value("studii ord").toString(), "B");
    EXPECT_EQ(row.value("grad ord").toString(), "E");
}

TEST(StatementEditor, LeiConversionOfEverySalaryOfTheMonth)
{
    EditorFixture f;
    const qint64 dan = f.person("C", "DAN", "D");
    // Just above a multiple of 10,000, so that the remainder matters: 1500.0001 becomes 1501. The
    // person added next has no salary, which must stay empty and not turn into 0.
    f.staffRow("01", dan, {{"salar inc", 15000001}});
    const qint64 noSalary = f.person("B", "ION", "D");
    f.staffRow("01", noSalary);
    QStringList asked;
    bool answer = false;
    // Captures answer by reference, so changing the variable changes the reply to later calls. The
    // collected texts show that each of the three calls asks one question, even the declined one.
    auto ask = [&](const QString& t) {
        asked << t;
        return answer;
    };
    EXPECT_FALSE(convertSalaries(f.d, LeiDirection::VechiToRon, ask));
    EXPECT_EQ(f.rows(f.d.datele2000, "stat1_01").at(1).value("salar inc").toDouble(), 15000001);
    answer = true;
    EXPECT_TRUE(convertSalaries(f.d, LeiDirection::VechiToRon, ask));
    QList<QVariantMap> staff = f.rows(f.d.datele2000, "stat1_01");
    EXPECT_EQ(staff[0].value("salar inc").toDouble(), 1);  // 1500 old lei: a remainder rounds up
    EXPECT_EQ(staff[1].value("salar inc").toDouble(), 1501);
    EXPECT_FALSE(staff[2].contains("salar inc"));
    EXPECT_TRUE(convertSalaries(f.d, LeiDirection::RonToVechi, ask));
    staff = f.rows(f.d.datele2000, "stat1_01");
    // The way back does not restore the first amount: 1501 * 10,000 is 15010000, not 15000001.
    EXPECT_EQ(staff[1].value("salar inc").toDouble(), 15010000);
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0], "Prin aceasta operatie se convertesc leii vechi in lei noi (impartire la 10.000) pentru toti "
                        "angajatii.\n\nContinuati?");
    EXPECT_EQ(asked[2], "Prin aceasta operatie se convertesc leii noi in lei vechi (inmultire cu 10.000) pentru toti "
                        "angajatii.\n\nContinuati?");
}

TEST(StatementEditor, EditWithoutARowIsRefusedAndAddsNothing)
{
    EditorFixture f;
    f.d.t_stat2.first();
    // With a level row present the call starts an edit, so the refusal further down is due to the
    // emptied table.
    ASSERT_TRUE(beginLevelRowEdit(f.d));
    f.d.t_stat2.cancel();
    // A person in the month whose level rows are all gone.
    f.d.t_stat2.close();
    f.d.datele2000.emptyTable("stat2_01");
    f.d.t_stat2.open();
    EXPECT_FALSE(beginLevelRowEdit(f.d));
    EXPECT_FALSE(f.d.t_stat2.editing());
    // The staff row is judged on its own; missing level rows do not block it.
    EXPECT_TRUE(beginStaffRowEdit(f.d));
    f.d.t_stat1.cancel();
    // A person marked "D" without a staff row.
    f.d.t_pers.close();
    f.person("A", "BOB", "D");
    f.d.t_pers.open();
    ASSERT_TRUE(f.d.t_pers.locate("name", "BOB"));
    EXPECT_FALSE(currentPersonHasStaffRow(f.d));
    EXPECT_FALSE(beginStaffRowEdit(f.d));
    EXPECT_FALSE(f.d.t_stat1.editing());
    f.d.t_pers.first();
    // ANA's staff row is still the single one and no level row has appeared, so none of the
    // refused edits made up a row.
    EXPECT_EQ(f.count("stat1_01"), 1);
    EXPECT_EQ(f.count("stat2_01"), 0);
}

TEST(StatementEditor, ListsAndCursorsOfTheWindow)
{
    EditorFixture f;
    // Repeated openings must not make the list grow. The all-levels entry stands once, ahead of
    // the plain levels.
    for (int activation = 0; activation < 3; ++activation) {
        openStatementEditor(f.d);
        const QStringList items = bonusLevelItems(f.d);
        EXPECT_EQ(items.count(kToateNivelurile), 1);
        EXPECT_EQ(items.mid(1), levelItems(f.d));
    }
    EXPECT_EQ(levelItems(f.d).first(), "PREŞCOLAR");
    f.person("A", "ION");  // not in the month
    EXPECT_EQ(totalEmployeesText(f.d), "Total angajati: 1");
    EXPECT_EQ(categoryEmployeesText(f.d), "Personal Didactic: 1 angajati");
    // Besides closing the cursors, this must take the filter off t_pers, so that it does not
    // linger on the table.
    closeStatementEditor(f.d);
    EXPECT_FALSE(f.d.t_pers.active());
    EXPECT_FALSE(f.d.t_pers.filtered());
    EXPECT_FALSE(f.d.t_stat1.active());
}

}  // namespace vel::test
