/*
 * Drives the grades table and the school-years table through posts, inserts and deletes on both
 * data engines and checks what the register's hooks do in response. A test sets the editor's flags
 * in the shared state, changes a row, then reads back the stored rows, the subject count, the
 * grade matrix and the messages the host recorded. The flags must be in place before the post,
 * because the hooks act on the state they find at that moment.
 */
#include <gtest/gtest.h>

#include <functional>

#include "register/stocare.h"
#include "register_fixture.h"

namespace vel::test {

using namespace vel::reg;

class RegisterHooksOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(RegisterHooksOn);

namespace {

// Compared whole with the message shown, so the spacing and line breaks count too.
const QString kYearWarning =
    "?!     Anii de învăţământ trebuie introduşi în forma V, VI, VII etc., fără spaţii sau alte caractere, doar cu "
    "cifre romane majuscule.\n     Este posibil să aveţi spaţii sau alte caractere în denumirea anului de "
    "învăţământ.\n     În această situaţie mediile V-VIII sau IX-XII NU SE VOR CALCULA CORECT.\n     Sunteţi "
    "sigur că doriţi să continuaţi?";

// The register open on a student of five subjects and two school years, its
// state as the editor sets it.
struct OpenRegister : RegisterFixture {
    // A reference into the shared register, not a copy: flags set through it are the ones the
    // hooks read.
    model::RegisterState& st = registru().stare;

    // Subject Dn starts with code n * 10000 and grade n in An1, so a grade that strays from its
    // subject shows up. The years are posted before deschis and aniScolari are set, which lets a
    // test build a sheet of 14 although a post on the opened sheet refuses a fourteenth.
    explicit OpenRegister(data::Engine e, int subjects = 5, int years = 2) : RegisterFixture(e)
    {
        QList<QVariantMap> rows;
        for (int i = 0; i < subjects; ++i)
            rows.append({{"cod", (i + 1) * 10000}, {"Disc", QString("D%1").arg(i + 1)}, {"An1", QString("%1").arg(i + 1)}});
        makeGrades(kRegCnp, rows);
        matricol1(d);
        matricola(d);
        for (int y = 0; y < years; ++y) {
            d.t_matricol_a.append();
            d.t_matricol_a.fieldByName("Clasa").setAsString(y % 2 ? "X" : "IX");
            d.t_matricol_a.post();
        }
        // The table is closed while its name changes to the student's own grades table, then
        // opened on it.
        d.t_matricol.close();
        d.t_matricol.setTableName(kRegCnp);
        d.t_matricol.open();
        cod_document = "matr";
        st.deschis = true;
        st.aniScolari = years;
        // Comes last so that the matrix covers the subjects and years set up above.
        rebuildMatrix(d);
    }

    // Keeps the first two fields of each row in code order, as in "30000|NOUA", and drops the
    // grades.
    QStringList names()
    {
        QStringList out;
        for (const QString& r : byCode(kRegCnp)) out << r.section('|', 0, 1);
        return out;
    }
    // The target and the flag are set before the post that places the row. A failed ASSERT here
    // leaves only this helper; the calling test goes on.
    void insertAbove(const QString& target, const QString& name)
    {
        ASSERT_TRUE(d.t_matricol.locate("Disc", target));
        st.disciplina_curenta = target;
        st.inserare_disciplina = true;
        d.t_matricol.insert();
        // Higher than the codes given on opening, so the row sorts last until it is placed.
        d.t_matricol.fieldByName("cod").setAsInteger(1000000002);  // as the editor numbers a new row
        d.t_matricol.fieldByName("Disc").setAsString(name);
        d.t_matricol.fieldByName("An1").setAsString("9.5");
        d.t_matricol.post();
    }
};

}  // namespace

TEST_P(RegisterHooksOn, AGradePostedInAYearColumnIsNormalised)
{
    // The fixture has two school years, so An1 and An2 are normalised while An3 is left as typed.
    // An empty state function means the editor stays open and idle.
    struct Case {
        const char* what;
        const char* field;  // the grid's selected column
        const char* typed;
        const char* stored;
        std::function<void(model::RegisterState&)> state;
    } cases[] = {
        {"a year column", "An1", "9.5", "9,50", {}},
        {"the last year", "An2", " 8", "8,00", {}},
        {"a qualifier", "An1", "FB", "FB", {}},
        {"a range", "An1", "8 - 9", "8-9", {}},
        {"the subject column", "Disc", "9.5", "9.5", {}},
        {"a year the student has not", "An3", "9.5", "9.5", {}},
        {"the editor closed", "An1", "9.5", "9.5", [](model::RegisterState& s) { s.deschis = false; }},
        {"the editor closing", "An1", "9.5", "9.5", [](model::RegisterState& s) { s.inchidere_matricol = true; }},
        {"a class-wide copy", "An1", "9.5", "9.5", [](model::RegisterState& s) { s.copiere = true; }},
        {"a matrix rebuild", "An1", "9.5", "9.5", [](model::RegisterState& s) { s.matrice_in_lucru = true; }},
    };
    OpenRegister f(GetParam());
    for (const Case& c : cases) {
        // One register serves all the cases, so the flags are put back first; otherwise a closed
        // editor would carry over and hide later failures.
        f.st.deschis = true;
        f.st.inchidere_matricol = f.st.copiere = f.st.matrice_in_lucru = false;
        f.st.campSelectat = c.field;
        if (c.state) c.state(f.st);
        f.d.t_matricol.first();
        f.setRow(f.d.t_matricol, {{c.field, QString::fromUtf8(c.typed)}});
        // Reads the row back from the table, so the check is on what was stored.
        f.d.t_matricol.refresh();
        EXPECT_EQ(f.d.t_matricol.fieldByName(c.field).asString(), QString::fromUtf8(c.stored)) << c.what;
    }
}

// Placing a row renumbers the subjects in steps of 10000: above D3, NOUA takes 30000 and D3 moves
// from third place to 40000.
TEST_P(RegisterHooksOn, AnInsertedSubjectLandsDirectlyAboveItsTarget)
{
    struct Case {
        const char* target;
        QStringList order;
        const char* current;
    } cases[] = {
        {"D3", {"10000|D1", "20000|D2", "30000|NOUA", "40000|D3", "50000|D4", "60000|D5"}, "NOUA"},
        {"D1", {"10000|NOUA", "20000|D1", "30000|D2", "40000|D3", "50000|D4", "60000|D5"}, "NOUA"},
        {"D5", {"10000|D1", "20000|D2", "30000|D3", "40000|D4", "50000|NOUA", "60000|D5"}, "NOUA"},
        // No subject of that name: the new one keeps its code and stays last.
        {"LIPSA", {"20000|D1", "30000|D2", "40000|D3", "50000|D4", "60000|D5", "1000000002|NOUA"}, "NOUA"},
    };
    // A fresh register for each case, since an insertion renumbers the sheet.
    for (const Case& c : cases) {
        OpenRegister f(GetParam());
        f.st.campSelectat = "Disc";
        // insertAbove would stop at its locate for a name that is not there, so the same steps are
        // done by hand. The other subjects are still renumbered, from 20000 on.
        if (QString(c.target) == "LIPSA") {
            f.st.disciplina_curenta = "LIPSA";
            f.st.inserare_disciplina = true;
            f.d.t_matricol.last();
            f.d.t_matricol.insert();
            f.d.t_matricol.fieldByName("cod").setAsInteger(1000000002);
            f.d.t_matricol.fieldByName("Disc").setAsString("NOUA");
            f.d.t_matricol.fieldByName("An1").setAsString("9.5");
            f.d.t_matricol.post();
        } else {
            f.insertAbove(c.target, "NOUA");
        }
        EXPECT_EQ(f.names(), c.order) << c.target;
        // The cursor must end on the new row even though the renumbering touched the others.
        EXPECT_EQ(f.d.t_matricol.fieldByName("Disc").asString(), c.current) << c.target;
        EXPECT_FALSE(f.st.inserare_disciplina);
        EXPECT_EQ(f.st.nrMaterii, "6");
        // Grades travel with their subjects; the matrix follows the table.
        ASSERT_TRUE(f.d.t_matricol.locate("Disc", "D3"));
        EXPECT_EQ(f.d.t_matricol.fieldByName("An1").asString(), "3") << c.target;
        ASSERT_TRUE(f.d.t_matricol.locate("Disc", "NOUA"));
        // Stays "9.5" rather than "9,50" because the selected column is Disc, not a year.
        EXPECT_EQ(f.d.t_matricol.fieldByName("An1").asString(), "9.5") << c.target;
        const GradeMatrix& m = registru().matrice_note;
        ASSERT_EQ(m.nr_randuri_matrice(), 6);
        // Two school years plus five other columns.
        EXPECT_EQ(m.nr_coloane_matrice, 7);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(m.randuri[size_t(i)][0] + "|" + m.randuri[size_t(i)][1], c.order[i]);
        EXPECT_FALSE(f.st.matrice_in_lucru);
    }
}

TEST_P(RegisterHooksOn, NoInsertionIsPlacedWhileTheEditorIsBusyOrClosed)
{
    for (auto busy : std::vector<std::function<void(model::RegisterState&)>>{
             [](model::RegisterState& s) { s.deschis = false; },
             [](model::RegisterState& s) { s.inchidere_matricol = true; },
             [](model::RegisterState& s) { s.copiere = true; },
             [](model::RegisterState& s) { s.matrice_in_lucru = true; }}) {
        OpenRegister f(GetParam());
        f.st.campSelectat = "Disc";
        // Applied after the register is opened, so only the insertion meets the busy state.
        busy(f.st);
        f.insertAbove("D2", "NOUA");
        EXPECT_EQ(f.names().last(), "1000000002|NOUA");
        // Fits 1000000001 less 10000 for each subject after it: four follow D1, giving 999960001.
        EXPECT_EQ(f.names().first(), "999960001|D1");  // as the opening numbered it
    }
}

TEST_P(RegisterHooksOn, ADeleteRecountsAndRebuildsTheMatrix)
{
    OpenRegister f(GetParam());
    int shown = 0;
    // Counts the notifications; one delete must bring exactly one.
    f.st.nrMateriiSchimbat = [&] { ++shown; };
    ASSERT_TRUE(f.d.t_matricol.locate("Disc", "D2"));
    f.d.t_matricol.deleteRecord();
    EXPECT_EQ(f.st.nrMaterii, "4");
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(registru().matrice_note.nr_randuri_matrice(), 4);
    EXPECT_EQ(registru().matrice_note.randuri[1][1], "D3");

    // With the editor closed the row still goes, but the count and the matrix keep their earlier
    // 4.
    f.st.deschis = false;
    f.d.t_matricol.deleteRecord();
    EXPECT_EQ(f.st.nrMaterii, "4");
    EXPECT_EQ(registru().matrice_note.nr_randuri_matrice(), 4);
}

// Capital Roman numerals and "PREG." pass unasked; "a V-a" and the lower-case "v" bring the
// question, and only with the years tab in front. Answering no aborts the post and leaves "IX"
// stored.
TEST_P(RegisterHooksOn, TheYearOfStudyWarningAsksOnTheSchoolYearsTab)
{
    struct Case {
        const char* clasa;
        bool inFront;
        QList<bool> answers;
        bool asked, saved;
    } cases[] = {
        {"a V-a", true, {true}, true, true},
        {"a V-a", true, {false}, true, false},
        {"v", true, {false}, true, false},
        {"V", true, {}, false, true},
        {"PREG.", true, {}, false, true},
        {"a V-a", false, {}, false, true},
    };
    OpenRegister f(GetParam());
    data::Table& a = f.d.t_matricol_a;
    for (const Case& c : cases) {
        // Puts "IX" back with the tab out of front, so the previous case's value cannot pass for
        // this one's result.
        f.st.paginaAniInFata = false;
        a.first();
        f.setRow(a, {{"Clasa", "IX"}});
        f.st.paginaAniInFata = c.inFront;
        f.host.answers = c.answers;
        f.host.shown.clear();
        a.first();
        a.edit();
        a.fieldByName("Clasa").setAsString(c.clasa);
        if (c.saved) {
            a.post();
        } else {
            EXPECT_THROW(a.post(), data::Abort) << c.clasa;
            EXPECT_EQ(a.state(), data::State::Edit);  // the row stays in edit
            a.cancel();
        }
        EXPECT_EQ(f.host.shown, c.asked ? QStringList{kYearWarning} : QStringList{}) << c.clasa;
        a.refresh();
        a.first();
        EXPECT_EQ(a.fieldByName("Clasa").asString(), c.saved ? c.clasa : "IX") << c.clasa;
    }
}

// The limits are 100 subjects and 13 school years. The refused post throws Abort after its
// message, and cancel drops the pending row, leaving the count as it was.
TEST_P(RegisterHooksOn, ASheetPastItsRoomRefusesTheInsertion)
{
    {
        OpenRegister f(GetParam(), 100);
        f.st.campSelectat = "Disc";
        f.d.t_matricol.first();
        f.st.inserare_disciplina = true;
        f.st.disciplina_curenta = "D1";
        f.d.t_matricol.insert();
        f.d.t_matricol.fieldByName("Disc").setAsString("NOUA");
        EXPECT_THROW(f.d.t_matricol.post(), data::Abort);
        EXPECT_EQ(f.host.shown, QStringList{"! Foaia matricolă are deja 100 de discipline: nu se mai pot adăuga altele."});
        f.d.t_matricol.cancel();
        EXPECT_EQ(f.rows(kRegCnp, &f.d.foimatricole), 100);
    }
    {
        OpenRegister f(GetParam(), 5, 13);
        data::Table& a = f.d.t_matricol_a;
        a.append();
        a.fieldByName("Clasa").setAsString("XIII");
        EXPECT_THROW(a.post(), data::Abort);
        EXPECT_EQ(f.host.shown, QStringList{"! Foaia matricolă are deja 13 ani de studiu: nu se mai pot adăuga alţii."});
        a.cancel();
        EXPECT_EQ(a.recordCount(), 13);
    }
}

TEST_P(RegisterHooksOn, TheMatrixCopiesTheTablesInCodeOrder)
{
    for (int years : {0, 2, 14}) {
        OpenRegister f(GetParam(), 3, years);
        const GradeMatrix m = matrice(f.d, f.st);
        // Years count up to 13: 0, 2 and 14 years give 5, 7 and 18 columns.
        EXPECT_EQ(m.nr_coloane_matrice, std::min(years, 13) + 5) << years;
        ASSERT_EQ(m.nr_randuri_matrice(), 3);
        // Two subjects follow D1 here, so its code is 1000000001 - 20000.
        EXPECT_EQ(m.randuri[0][0], "999980001");
        EXPECT_EQ(m.randuri[0][1], "D1");
        if (years > 0) {
            // Column 3 holds the An1 grade, which is 3 for D3.
            EXPECT_EQ(m.randuri[2][3], "3");
        }
        EXPECT_FALSE(f.d.t_matricol11.active());
        EXPECT_FALSE(f.st.matrice_in_lucru);
    }
    // A sheet with no subjects gives a matrix of no rows.
    OpenRegister f(GetParam(), 0, 1);
    EXPECT_EQ(matrice(f.d, f.st).nr_randuri_matrice(), 0);
}

}  // namespace vel::test
