/*
 * These tests open a student's stored sheet on both database engines. matricol1 handles the grades
 * table named by the CNP and matricola the school years' table with an "a" added; each returns a
 * SheetOpening telling whether the table is ready and what was done to it. An opening may create a
 * table, carry over one named by the student's key, repair its rows or bring its layout back to
 * the template. The tests compare those flags with the rows read back from the register and with
 * the boxes shown. The global doar_citire decides whether an opening may write at all.
 */
#include <gtest/gtest.h>

#include "register/stocare.h"
#include "register_fixture.h"

namespace vel::test {

using namespace vel::reg;

class RegisterStorageOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(RegisterStorageOn);

namespace {
// Both openings refuse with this text, but matricol1 shows it as a warning and matricola as a
// plain message.
const QString kRefusal = "Elevul selectat nu are foaie matricolă. Nu aveţi dreptul să creaţi o foaie matricolă.";

// An invalid cod or an empty ac leaves the field out of the row. A missing code is thus a
// different case from a code of 0, and the tests need both.
QVariantMap subject(const QVariant& cod, const QString& disc, const QString& ac = {})
{
    QVariantMap m{{"Disc", disc}};
    if (cod.isValid()) m.insert("cod", cod);
    if (!ac.isEmpty()) m.insert("AC", ac);
    return m;
}

// The last row has 1000000001 and each row before it 10000 less, so codes rise with position. In a
// sheet of 29 rows the first is codeOf(28), which is 1000000001 - 280000 = 999720001.
QString codeOf(int fromLast) { return QString::number(1000000001 - fromLast * 10000); }
}  // namespace

TEST_P(RegisterStorageOn, NewSheetGetsTheDefaultSubjectsAndASecondOpeningChangesNothing)
{
    RegisterFixture f(GetParam());
    const SheetOpening grades = matricol1(f.d);
    const SheetOpening years = matricola(f.d);
    EXPECT_TRUE(grades.gata && grades.creata && !grades.preluata);
    EXPECT_TRUE(years.gata && years.creata);
    EXPECT_TRUE(f.fm());

    const QStringList rows = f.byCode(kRegCnp);
    // The test stops here on another size, because the loop below reads 29 rows by index.
    ASSERT_EQ(rows.size(), 29);
    const auto& list = defaultSubjects();
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(rows[i], codeOf(28 - i) + "|" + QString::fromUtf8(list[size_t(i)].disc) + "|" +
                               QString::fromUtf8(list[size_t(i)].ac));
    // The two ends are written out in full, so the check does not rest on codeOf and the subject
    // list alone.
    EXPECT_EQ(rows.first(), "999720001|LIMBA ŞI LITERATURA ROMÂNĂ|I");
    EXPECT_EQ(rows.last(), "1000000001|MEDIA GENERALĂ ANUALĂ|X");

    // The school years: an empty table, left open; the grades cursor for the matrix named.
    EXPECT_TRUE(f.d.t_matricol_a.active());
    EXPECT_EQ(f.d.t_matricol_a.tableName(), kRegCnp + "a");
    EXPECT_EQ(f.d.t_matricol_a.recordCount(), 0);
    EXPECT_FALSE(f.d.t_matricol1.active());
    EXPECT_EQ(f.d.t_matricol11.tableName(), kRegCnp);

    // Whole rows are recorded, not just code, subject and area, so a second opening that touched
    // another field would be seen.
    const QList<QVariantMap> before = tableRows(f.d.foimatricole, kRegCnp);
    const SheetOpening again = matricol1(f.d);
    const SheetOpening againYears = matricola(f.d);
    EXPECT_TRUE(again.gata && !again.creata && !again.coduriReparate && !again.ariiReparate);
    EXPECT_EQ(again.renumerotate, 0);
    EXPECT_FALSE(againYears.creata);
    EXPECT_EQ(tableRows(f.d.foimatricole, kRegCnp), before);
    // Creating a sheet for a user with the right to do so asks and announces nothing.
    EXPECT_EQ(f.boxes.count(), 0) << qPrintable(f.boxes.texts().join(" | "));
}

TEST_P(RegisterStorageOn, MissingCodesAndAreasAreFixed)
{
    // In these cases the first row in code order decides. If its code is 0 or missing,
    // coduriReparate is set; in the first case that also drops the rows without a subject, leaving
    // CHIMIE, ISTORIE and FIZICĂ in code order 0, 20, 30. If its area is missing, empty areas are
    // filled from the default list, and a subject not in it, such as XYZ, stays empty.
    struct Case {
        const char* what;
        QList<QVariantMap> rows;
        QStringList expected;  // in code order
        bool codes, areas;
    } cases[] = {
        {"a first code of 0 drops the unnamed rows and keeps the order",
         {subject(30, "FIZICĂ", "II"), subject(0, "CHIMIE", "II"), subject(10, "", "II"), subject(20, "ISTORIE", "III"),
          subject(QVariant(), "", "II")},
         {codeOf(2) + "|CHIMIE|II", codeOf(1) + "|ISTORIE|III", codeOf(0) + "|FIZICĂ|II"}, true, false},
        {"a row without a code comes first",
         {subject(20, "FIZICĂ", "II"), subject(QVariant(), "CHIMIE", "II")},
         {codeOf(1) + "|CHIMIE|II", codeOf(0) + "|FIZICĂ|II"}, true, false},
        {"no areas: the list gives them, others stay empty",
         {subject(10, "DESEN"), subject(20, "XYZ"), subject(30, "ȘTIINȚELE NATURII"), subject(40, "PURTARE")},
         {codeOf(3) + "|DESEN|IV", codeOf(2) + "|XYZ|", codeOf(1) + "|ȘTIINȚELE NATURII|II", codeOf(0) + "|PURTARE|--"},
         false, true},
        {"a first row with an area leaves the others alone",
         {subject(10, "DESEN", "IV"), subject(20, "PURTARE")},
         {codeOf(1) + "|DESEN|IV", codeOf(0) + "|PURTARE|"}, false, false},
        {"an area typed stays",
         {subject(10, "DESEN"), subject(20, "FIZICĂ", "VI")},
         {codeOf(1) + "|DESEN|IV", codeOf(0) + "|FIZICĂ|VI"}, false, true},
    };
    for (const Case& c : cases) {
        // An opening rewrites the table, so each case starts from a new installation.
        RegisterFixture f(GetParam());
        f.makeGrades(kRegCnp, c.rows);
        const SheetOpening r = matricol1(f.d);
        EXPECT_TRUE(r.gata && !r.creata) << c.what;
        // The flag is about missing codes only. In the cases where it is false, codes such as 10
        // and 20 still come out as codeOf values, because renumbering is a separate step.
        EXPECT_EQ(r.coduriReparate, c.codes) << c.what;
        EXPECT_EQ(r.ariiReparate, c.areas) << c.what;
        EXPECT_EQ(f.byCode(kRegCnp), c.expected) << c.what;
    }
}

TEST_P(RegisterStorageOn, OlderTablesNamedByTheKeyAreCarriedOverOnce)
{
    RegisterFixture f(GetParam());
    // Older tables are named by the student's key in "elevi" instead of the CNP, with the same "a"
    // for the school years.
    const QString oldGrades = QString::number(f.student), oldYears = oldGrades + "a";
    // An older layout: no "opt", a field of its own.
    data::TableDef older = data::TableBuilder("vechi").integer("cod").str("Disc", 150).str("AC", 10).str("An1", 100)
                               .str("vechi", 5).index("i_cod", {"cod"});
    // The codes 10000 and 20000 are not kept: the two rows arrive as codeOf(1) and codeOf(0).
    // Their order and grade texts are.
    older.seedRows = {{{"cod", 10000}, {"Disc", "MATEMATICĂ"}, {"AC", "II"}, {"An1", "9,50"}, {"vechi", "x"}},
                      {{"cod", 20000}, {"Disc", "PURTARE"}, {"AC", "X"}, {"An1", "10"}}};
    f.d.foimatricole.createTable(older, oldGrades);
    data::TableDef oldYearsDef = f.years();
    oldYearsDef.seedRows = {{{"Scoala", "LICEUL 1"}, {"Clasa", "IX"}}, {{"Scoala", "LICEUL 1"}, {"Clasa", "X"}}};
    f.d.foimatricole.createTable(oldYearsDef, oldYears);
    // The old rows are recorded before the openings, to show afterwards that they were copied and
    // not moved.
    const QList<QVariantMap> oldRows = tableRows(f.d.foimatricole, oldGrades);

    const SheetOpening grades = matricol1(f.d);
    const SheetOpening years = matricola(f.d);
    // A table carried over does not count as created, so the two flags tell the cases apart.
    EXPECT_TRUE(grades.preluata && !grades.creata);
    EXPECT_TRUE(years.preluata);
    EXPECT_TRUE(f.fm());
    EXPECT_EQ(f.byCode(kRegCnp), QStringList({codeOf(1) + "|MATEMATICĂ|II", codeOf(0) + "|PURTARE|X"}));
    const QList<QVariantMap> carried = tableRows(f.d.foimatricole, kRegCnp);
    EXPECT_EQ(carried[0].value("An1").toString(), "9,50");
    // The new table has the template's 19 fields. A field known only to the old layout is dropped,
    // and one the old layout lacked, such as "opt", is there.
    EXPECT_FALSE(carried[0].contains("vechi"));
    EXPECT_EQ(f.d.foimatricole.tableDef(kRegCnp).fields.size(), 19);
    EXPECT_EQ(f.d.t_matricol_a.recordCount(), 2);
    // The old tables stay as they were.
    EXPECT_EQ(tableRows(f.d.foimatricole, oldGrades), oldRows);
    EXPECT_TRUE(f.d.foimatricole.tableExists(oldYears));

    // Once: a second opening copies nothing over what is there.
    {
        data::Table t("w", &f.d.foimatricole);
        t.setTableName(kRegCnp);
        t.open();
        ASSERT_TRUE(t.locate("Disc", "MATEMATICĂ"));
        // This edit marks the new table. A second copy from the old one would bring MATEMATICĂ
        // back in place of ALTA.
        f.setRow(t, {{"Disc", "ALTA"}});
    }
    const SheetOpening again = matricol1(f.d);
    EXPECT_FALSE(again.preluata);
    EXPECT_EQ(f.byCode(kRegCnp).first(), codeOf(1) + "|ALTA|II");
}

TEST_P(RegisterStorageOn, AViewOnlyUserWritesNothing)
{
    RegisterFixture f(GetParam());
    // The openings take the user's right from this global and not from an argument, so it is set
    // before each group of calls.
    doar_citire = true;
    EXPECT_FALSE(matricol1(f.d).gata);
    EXPECT_FALSE(matricola(f.d).gata);
    ASSERT_EQ(f.boxes.count(), 2);
    EXPECT_EQ(f.boxes.shown()[0].kind, ui::MsgKind::Warning);
    EXPECT_EQ(f.boxes.shown()[0].text, kRefusal);
    EXPECT_EQ(f.boxes.shown()[1].kind, ui::MsgKind::Message);
    EXPECT_EQ(f.boxes.shown()[1].text, kRefusal);
    EXPECT_FALSE(f.d.foimatricole.tableExists(kRegCnp));
    EXPECT_FALSE(f.d.foimatricole.tableExists(kRegCnp + "a"));
    // The "fm" mark on the student's row belongs to what a refused opening must not write.
    EXPECT_FALSE(f.fm());

    // A sheet that needs its repairs is opened as it is.
    doar_citire = false;
    // These rows call for several repairs at once: a first code of 0, a missing area and a row
    // without a subject. None of them may be made.
    f.makeGrades(kRegCnp, {subject(0, "FIZICĂ"), subject(10, "")});
    // The years table must exist too, or matricola would refuse instead of opening it.
    f.d.foimatricole.createTable(f.years(), kRegCnp + "a");
    doar_citire = true;
    f.boxes.clear();
    const QStringList before = f.byCode(kRegCnp);
    EXPECT_TRUE(matricol1(f.d).gata);
    EXPECT_TRUE(matricola(f.d).gata);
    EXPECT_EQ(f.byCode(kRegCnp), before);
    // Even with a sheet present and opened, the mark is not set, since setting it would be a
    // write.
    EXPECT_FALSE(f.fm());
    EXPECT_TRUE(f.d.t_matricol_a.active());
    EXPECT_EQ(f.boxes.count(), 0);
}

TEST_P(RegisterStorageOn, ACnpThatNamesNoTableMakesNothing)
{
    for (const QString cnp : {"", "185023012345", "185023012345A", "1850230I23456"}) {
        RegisterFixture f(GetParam(), cnp);
        // The complete list of tables is compared, so a table made under some other name would be
        // found too.
        const QStringList before = f.d.foimatricole.tableNames();
        EXPECT_FALSE(matricol1(f.d).gata) << qPrintable(cnp);
        EXPECT_FALSE(matricola(f.d).gata) << qPrintable(cnp);
        EXPECT_EQ(f.d.foimatricole.tableNames(), before) << qPrintable(cnp);
        EXPECT_FALSE(f.fm()) << qPrintable(cnp);
        // Each opening reports the CNP for itself, which makes two boxes.
        ASSERT_EQ(f.boxes.count(), 2) << qPrintable(cnp);
        EXPECT_TRUE(f.boxes.shown()[0].text.contains("nu are 13 cifre")) << qPrintable(f.boxes.shown()[0].text);
    }
}

TEST_P(RegisterStorageOn, TheKindIsRestructuredOnlyWhenItDiffersFromTheTemplate)
{
    RegisterFixture f(GetParam());
    // This table belongs to another student and is never opened by name here; it shows that the
    // layout is kept for the whole kind.
    f.makeGrades("2850230123457", {subject(10, "FIZICĂ", "II")});
    // The kind lost a field (an older program): one opening gives it back, to every student.
    data::TableDef without = f.grades();
    without.fields.removeAt(without.fieldIndex("opt"));
    f.d.foimatricole.restructure("2850230123457", without);
    // This makes sure the field is really gone, as otherwise the checks after the opening would
    // prove nothing.
    ASSERT_FALSE(f.d.foimatricole.tableDef("2850230123457").field("opt"));
    matricol1(f.d);
    matricola(f.d);
    // Opening this student's sheet has given "opt" back to the other student's table.
    EXPECT_TRUE(f.d.foimatricole.tableDef("2850230123457").sameStructure(f.grades()));
    EXPECT_TRUE(f.d.foimatricole.tableDef(kRegCnp).sameStructure(f.grades()));
    EXPECT_EQ(f.byCode("2850230123457"), QStringList({"10|FIZICĂ|II"}));  // another student's rows stay

    // The same layout: nothing is rebuilt (the kind's rows keep their row numbers).
    const QList<QVariantMap> rows = tableRows(f.d.foimatricole, kRegCnp);
    // The two layout steps are called directly here, without the row repairs of an opening, so a
    // difference in the rows could come only from a rebuild.
    actualizare_matricol(f.d, kRegCnp);
    actualizare_matricol_a(f.d, kRegCnp + "a");
    EXPECT_EQ(tableRows(f.d.foimatricole, kRegCnp), rows);
    EXPECT_EQ(f.boxes.count(), 0) << qPrintable(f.boxes.texts().join(" | "));

    // A layout found alike once is not taken for granted: the kind changed
    // again in the same session is given back at the next opening.
    f.d.foimatricole.restructure(kRegCnp, without);
    ASSERT_FALSE(f.d.foimatricole.tableDef(kRegCnp).field("opt"));
    // Opening the grades alone is enough to bring their layout back.
    matricol1(f.d);
    EXPECT_TRUE(f.d.foimatricole.tableDef(kRegCnp).sameStructure(f.grades()));
}

}  // namespace vel::test
