// Subjects and school years taken from another student's register sheet:
// the rule that matches subject names, the plan of a subject copy, and both
// copies driven through their dialogs on the editor.

#include <gtest/gtest.h>

#include <QPushButton>

#include "editor_fixture.h"
#include "platform/data/errors.h"
#include "register/F_importanistudii.h"
#include "register/F_importmaterii.h"
#include "register/copiere.h"

namespace vel::test {

using ui::Answer;

namespace {

// Doubles as a table name: the student's grades are stored under the CNP itself and the school
// years under the CNP plus "a", as for kRegCnp.
const QString kOtherCnp = "1850230123457";
const QString kMedia = "MEDIA GENERALĂ ANUALĂ";

// Arguments left out still go into the map as empty strings, so setRows writes those fields too
// instead of leaving them untouched.
QVariantMap grade(qint64 cod, const QString& disc, const QString& ac, const QString& an1 = {}, const QString& opt = {},
                  const QString& tip = {})
{
    return {{"cod", cod}, {"Disc", disc}, {"AC", ac}, {"An1", an1}, {"opt", opt}, {"tip", tip}};
}

// The editor of POP ANA (class 9A, years IX and X); in class 10B the
// student RUS DAN with a register sheet, ZAMFIR ION flagged as having one
// whose tables are gone, and MOCANU IA without any.
struct CopyEditor : EditorFixture {
    qint64 cls2 = 0;
    CopyEditor()
    {
        cls2 = addRow("clase", {{"clasa", "10B"}, {"nivel", "LIC"}, {"sort", 510}});
        addRow("elevi", {{"nume elev", "RUS DAN"}, {"cod clasa", cls2}, {"cnp", kOtherCnp}, {"fm", true}});
        addRow("elevi", {{"nume elev", "ZAMFIR ION"}, {"cod clasa", cls2}, {"cnp", "1850230123458"}, {"fm", true}});
        addRow("elevi", {{"nume elev", "MOCANU IA"}, {"cod clasa", cls2}, {"cnp", "1850230123459"}});
        // The codes here are far above those of the picked sheet (10000 against 100), so a code in
        // the result tells which sheet it came from.
        setRows(kRegCnp, {grade(10000, "MATEMATICĂ", "II", "9"), grade(20000, "ISTORIE", "III", "8"),
                          grade(30000, "CHIMIE", "II", "7"), grade(1000000000, "PURTARE", "X", "10"),
                          grade(1000000001, kMedia, "X", "8,50")});
        // Differs from POP ANA's sheet on purpose: "Chimie" in another letter case, other AC
        // values and grades, an opt mark on a shared subject, a tip mark on a new one, no ISTORIE
        // and no general-average row.
        makeGrades(kOtherCnp, {grade(100, "Chimie", "I", "5", "x"), grade(200, "MATEMATICĂ", "I", "6"),
                               grade(300, "FIZICĂ", "II", "4", "", "x"), grade(400, "PURTARE", "X")});
        // The datasets are refreshed before anything is located, so that the rows added above can
        // be found. The position is then put on POP ANA, which is where
        // expectBackOnTheEditorsStudent wants it after a copy.
        d.t_clase.refresh();
        d.t_elevi.refresh();
        d.t_clase.locate("cod", cls);
        d.t_elevi.locate("nume elev", "POP ANA");
        if (d.t_matricol.active()) d.t_matricol.refresh();
    }
    // The hook is static and the one set by pick captures this fixture, so it must not outlive it.
    ~CopyEditor() { ui::Form::modalHook = {}; }

    // Replaces the whole content of a table, posting the rows in list order. It writes through a
    // table object of its own, so the beforePost handlers that tests hang on the editor's datasets
    // do not see these posts.
    void setRows(const QString& table, const QList<QVariantMap>& rows)
    {
        d.foimatricole.emptyTable(table);
        data::Table w("w", &d.foimatricole);
        w.setTableName(table);
        w.open();
        for (const QVariantMap& r : rows) {
            w.append();
            for (auto it = r.begin(); it != r.end(); ++it) w.fieldByName(it.key()).setValue(it.value());
            w.post();
        }
    }
    // "cod|Disc|AC|An1|opt|tip" in code order.
    QStringList sheet(const QString& table = kRegCnp) { return rowsOf(table, {"cod", "Disc", "AC", "An1", "opt", "tip"}); }
    // "Clasa|An scolar|Scoala|Nr matricol|an|pagina|echiv_01" in stored order.
    QStringList years(const QString& table = kRegCnp + "a")
    {
        return rowsOf(table, {"Clasa", "An scolar", "Scoala", "Nr matricol", "an", "pagina", "echiv_01"}, "");
    }
    // The dialog, when shown: the user picks a class and a student, then
    // presses OK (or Cancel).
    void pick(const QString& cls, const QString& student, bool ok = true)
    {
        // Only arms the hook, so pick must be called before the button that opens the dialog is
        // clicked. The strings are captured by value because the hook runs after pick has
        // returned. A failed ASSERT leaves just the lambda, and then neither OK nor Cancel is
        // pressed.
        ui::Form::modalHook = [this, cls, student, ok](ui::Form& f) {
            auto* dialog = dynamic_cast<forms::StudentPicker*>(&f);
            ASSERT_TRUE(dialog);
            ASSERT_TRUE(d.t_clase.locate("clasa", cls));
            // With an empty name the student position stays wherever choosing the class left it.
            if (!student.isEmpty()) {
                ASSERT_TRUE(d.t_elevi.locate("nume elev", student)) << student.toStdString();
            }
            (ok ? dialog->OKBtn : dialog->CancelBtn)->click();
        };
    }
    // The dialog moves the same class and student datasets that the editor stands on. Every way
    // out of a copy, whether done, refused, cancelled or failed, must therefore restore the
    // position, drop the filter, release the held import positions and set cod_document back to
    // "matr".
    void expectBackOnTheEditorsStudent()
    {
        EXPECT_EQ(d.t_clase.fieldByName("clasa").asString(), "9A");
        EXPECT_EQ(d.t_elevi.fieldByName("nume elev").asString(), "POP ANA");
        EXPECT_FALSE(d.t_elevi.filtered());
        EXPECT_FALSE(model::importPositions().held());
        EXPECT_EQ(cod_document, "matr");
    }
};

}  // namespace

TEST(RegisterCopies, SubjectNamesMatchWithoutRegardToPlainLetterCase)
{
    struct Case {
        const char *a, *b;
        bool same;
    };
    // Only the letters A to Z are folded. "FIZICĂ" equals "fizicĂ" because the last letter is the
    // same character in both, but not "Fizică", where Ă and ă differ. A trailing blank also makes
    // two names different.
    for (const Case& c : {Case{"CHIMIE", "Chimie", true}, Case{"ISTORIE", "ISTORIE ", false},
                          Case{"FIZICĂ", "Fizică", false}, Case{"FIZICĂ", "fizicĂ", true},
                          Case{"ŞTIINŢE", "ştiinţe", false}, Case{"", "", true}, Case{"A-1", "a-1", true}}) {
        EXPECT_EQ(reg::sameSubjectName(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << " / " << c.b;
    }
}

TEST(RegisterCopies, ThePlanKeepsCommonSubjectsAndAddsThePickedOnes)
{
    // Rows are code, name and AC, then the optional opt and tip. Subjects are matched by name,
    // never by code, so the two lists share no code.
    const std::vector<reg::SubjectRow> current = {
        {10, "MATEMATICĂ", "II"}, {20, "ISTORIE", "III"}, {30, "CHIMIE", "II"}, {40, "PURTARE", "X"}, {50, kMedia, "X"}};
    const std::vector<reg::SubjectRow> picked = {
        {1, "Chimie", "I", "x"}, {2, "MATEMATICĂ", "I"}, {3, "FIZICĂ", "II", "", "x"}, {4, "PURTARE", "X"}};
    // Both vectors run parallel to the current list: entry i is the new code of current row i and
    // whether that row is to be deleted.
    struct Case {
        bool complete;
        std::vector<qint64> codes;
        std::vector<bool> deleted;
    };
    // MATEMATICĂ takes code 2, CHIMIE 1 through "Chimie", and PURTARE 4. ISTORIE and the average
    // have no match and keep 20 and 50. The complete copy changes nothing in the codes; it only
    // marks ISTORIE as deleted.
    for (const Case& c : {Case{false, {2, 20, 1, 4, 50}, {false, false, false, false, false}},
                          // The general-average row stays: the sheet always keeps it.
                          Case{true, {2, 20, 1, 4, 50}, {false, true, false, false, false}}}) {
        SCOPED_TRACE(c.complete);
        const reg::CopyPlan p = reg::subjectCopyPlan(current, picked, c.complete);
        EXPECT_EQ(p.coduri, c.codes);
        EXPECT_EQ(p.sterse, c.deleted);
        ASSERT_EQ(p.adaugate.size(), 1u);
        EXPECT_EQ(p.adaugate[0].disc, "FIZICĂ");
        EXPECT_EQ(p.adaugate[0].cod, 3);
        EXPECT_EQ(p.adaugate[0].tip, "x");
    }

    // Onto an empty sheet the picked list arrives whole; a name picked twice
    // arrives once, with the code of its first row.
    const reg::CopyPlan p = reg::subjectCopyPlan(
        {}, {{1, "ENGLEZĂ", "I"}, {2, "ROMÂNĂ", "I"}, {3, "ENGLEZĂ", "I"}}, false);
    ASSERT_EQ(p.adaugate.size(), 2u);
    EXPECT_EQ(p.adaugate[0].disc, "ENGLEZĂ");
    EXPECT_EQ(p.adaugate[0].cod, 1);
    EXPECT_EQ(p.adaugate[1].disc, "ROMÂNĂ");

    // The complete copy from an empty sheet leaves only the two fixed rows.
    const reg::CopyPlan empty = reg::subjectCopyPlan(current, {}, true);
    // PURTARE had a match in the cases above; here it has none, which shows that it is kept for
    // its own sake, like the average.
    EXPECT_EQ(empty.sterse, (std::vector<bool>{true, true, true, false, false}));
}

TEST(RegisterCopies, BothSubjectCopiesThroughTheDialog)
{
    struct Case {
        const char* button;
        QStringList sheet;
    };
    // A common subject takes only the code from the picked sheet: CHIMIE becomes 100 but keeps its
    // own spelling, AC "II" and grade 7, and does not get the opt mark. The new FIZICĂ brings its
    // AC and tip, but not the other student's grade 4.
    const QStringList common = {"100|CHIMIE|II|7||", "200|MATEMATICĂ|II|9||", "300|FIZICĂ|II|||x",
                                "400|PURTARE|X|10||"};
    // Button6 keeps ISTORIE, which the picked sheet lacks, under its old code; Button36 is the
    // complete copy and removes it.
    for (const Case& c : {Case{"Button6", common + QStringList{"20000|ISTORIE|III|8||", "1000000001|" + kMedia + "|X|8,50||"}},
                          Case{"Button36", common + QStringList{"1000000001|" + kMedia + "|X|8,50||"}}}) {
        SCOPED_TRACE(c.button);
        CopyEditor e;
        e.open();
        e.showGrades();
        e.boxes.answer(Answer::Yes);
        e.pick("10B", "RUS DAN");
        e.f->findChild<QPushButton*>(c.button)->click();
        const QString asked = e.boxes.shown().value(0).text;
        EXPECT_TRUE(asked.startsWith("Această operaţie va copia disciplinele de la un elev selectat de dvs. la elevul "
                                     "POP ANA, "))
            << asked.toStdString();
        // The single box is the question asked beforehand; a copy that succeeds reports nothing
        // more.
        EXPECT_EQ(e.boxes.count(), 1) << e.boxes.lastText().toStdString();
        EXPECT_EQ(e.sheet(), c.sheet);
        EXPECT_EQ(e.sheet(kOtherCnp).size(), 4) << "the picked sheet is only read";
        EXPECT_EQ(e.note().Edit2->text(), QString::number(c.sheet.size()));
        EXPECT_EQ(e.d.t_matricol.recNo(), c.sheet.size()) << "the last row is current";
        EXPECT_TRUE(e.note().DBGrid2->isEnabled());
        e.expectBackOnTheEditorsStudent();
        EXPECT_TRUE(e.d.t_clase.editing()) << "the class record is edited again";
    }
}

TEST(RegisterCopies, ASubjectCopyThatFailsLeavesTheSheet)
{
    CopyEditor e;
    e.open();
    e.showGrades();
    const QStringList before = e.sheet();
    int posts = 0;
    // Two posts go through before the third one throws, so an unchanged sheet proves that work
    // already done was taken back, not merely that nothing was started.
    e.d.t_matricol11.beforePost = [&](data::DataSet&) {
        if (++posts == 3) throw data::DataError("disc plin");
    };
    e.boxes.answer(Answer::Yes);
    e.pick("10B", "RUS DAN");
    e.note().Button36->click();
    // The handler refers to the local counter, which is destroyed before the editor is, so it has
    // to be removed within the test.
    e.d.t_matricol11.beforePost = {};
    // Exactly three: after the failure the copy posts nothing more through this dataset.
    EXPECT_EQ(posts, 3);
    EXPECT_EQ(e.boxes.lastText(), "Disciplinele nu s-au copiat: disc plin\nFoaia matricolă a rămas cum era.");
    EXPECT_EQ(e.sheet(), before);
    e.expectBackOnTheEditorsStudent();
}

TEST(RegisterCopies, TheSubjectDialogsRefusalsAndCancel)
{
    struct Case {
        const char* student;  // empty: a class whose list is empty
        const char* cls;
        bool ok;
        const char* says;
    };
    for (const Case& c : {Case{"ZAMFIR ION", "10B", true, "Elevului selectat i s-a şters foaia matricolă."},
                          Case{"", "11C", true, "Nu aţi selectat niciun elev."},
                          Case{"RUS DAN", "10B", false, ""}}) {
        SCOPED_TRACE(c.student);
        CopyEditor e;
        const qint64 c3 = e.addRow("clase", {{"clasa", "11C"}, {"nivel", "LIC"}, {"sort", 511}});
        // This student has no fm flag, unlike ZAMFIR ION, so the class has a student and yet the
        // dialog has nobody to offer.
        e.addRow("elevi", {{"nume elev", "FARA FOAIE"}, {"cod clasa", c3}});
        e.d.t_clase.refresh();
        e.d.t_clase.locate("cod", e.cls);
        e.open();
        e.showGrades();
        const QStringList before = e.sheet();
        e.boxes.answer(Answer::Yes);
        e.pick(c.cls, c.student, c.ok);
        e.note().Button6->click();
        // The question comes first in every case. A refusal adds a second box, while Cancel ends
        // the copy silently.
        EXPECT_EQ(e.boxes.count(), c.ok ? 2 : 1);
        if (c.ok) {
            EXPECT_EQ(e.boxes.lastText(), QString::fromUtf8(c.says));
        }
        EXPECT_EQ(e.sheet(), before);
        e.expectBackOnTheEditorsStudent();
    }
}

TEST(RegisterCopies, TheSchoolYearsComeInThePickedOrderWithTheStudentsOwnReference)
{
    CopyEditor e;
    e.d.foimatricole.createTableFrom(e.d.foimatricole, kRegCnp + "a", kOtherCnp + "a");
    // X is stored before IX so that a copy which sorted the years would be caught. The fields an,
    // pagina and echiv_01 are filled only to show that they are not carried over.
    e.setRows(kOtherCnp + "a", {{{"Clasa", "X"}, {"An scolar", "2021-2022"}, {"Scoala", "LICEUL 2"},
                                  {"Nr matricol", "99 / 9 / 9"}, {"an", 1}, {"pagina", "7"}, {"echiv_01", "ECH"},
                                  {"Profil", "REAL"}, {"Forma inv", "ZI"}},
                                 {{"Clasa", "IX"}, {"An scolar", "2020-2021"}, {"Scoala", "LICEUL 1"}}});
    // Set before the editor opens. Both copied years must show this number, in place of "99 / 9 /
    // 9" in the first and of nothing in the second.
    nr_matricol_elev = "12 / 3 / 45";
    e.open();
    e.boxes.answer(Answer::Yes);
    e.pick("10B", "RUS DAN");
    e.ani().Button7->click();
    EXPECT_EQ(e.years(), (QStringList{"X|2021-2022|LICEUL 2|12 / 3 / 45|||", "IX|2020-2021|LICEUL 1|12 / 3 / 45|||"}));
    data::Table t("w", &e.d.foimatricole);
    t.setTableName(kRegCnp + "a");
    t.open();
    // A freshly opened table stands on its first row, here class X, the only one that was given
    // these two fields.
    EXPECT_EQ(t.fieldByName("Profil").asString(), "REAL");
    EXPECT_EQ(t.fieldByName("Forma inv").asString(), "ZI");
    EXPECT_EQ(e.years(kOtherCnp + "a").size(), 2) << "the picked years are only read";
    e.expectBackOnTheEditorsStudent();
}

TEST(RegisterCopies, TheSchoolYearsCopyRefusesAndLeavesTheYears)
{
    struct Case {
        const char* name;
        const char* cls;
        const char* student;
        bool emptyPicked;
        bool failSecond;
        const char* says;
    };
    for (const Case& c : {
             Case{"himself", "9A", "POP ANA", false, false,
                  "Aţi ales chiar elevul curent: anii lui de studiu rămân aşa cum sunt."},
             Case{"no tables", "10B", "ZAMFIR ION", false, false,
                  "Elevul de la care doriti sa copiati nu are foaie matricola."},
             Case{"an empty sheet", "10B", "RUS DAN", true, false,
                  "Elevul selectat nu are ani de studiu în foaia matricolă: anii acestui elev rămân aşa cum sunt."},
             Case{"a failure", "10B", "RUS DAN", false, true,
                  "Nu se pot copia anii de studiu.\nnu se poate scrie\nAnii de studiu ai acestui elev au rămas cum erau."},
         }) {
        SCOPED_TRACE(c.name);
        CopyEditor e;
        // The picked student's years table is made from POP ANA's own. Only the empty case clears
        // it, since the failure case needs at least two rows to reach its second post.
        e.d.foimatricole.createTableFrom(e.d.foimatricole, kRegCnp + "a", kOtherCnp + "a");
        if (c.emptyPicked) e.d.foimatricole.emptyTable(kOtherCnp + "a");
        e.open();
        const QStringList before = e.years();
        int posts = 0;
        // The editor's own handler is saved, still called for the posts that are let through, and
        // put back after the click, because the replacement refers to locals of this loop.
        const data::DataSet::Handler rule = e.d.t_matricol_a.beforePost;
        if (c.failSecond)
            e.d.t_matricol_a.beforePost = [&](data::DataSet& ds) {
                if (++posts == 2) throw data::DataError("nu se poate scrie");
                if (rule) rule(ds);
            };
        e.boxes.answer(Answer::Yes);
        e.pick(c.cls, c.student);
        e.ani().Button7->click();
        e.d.t_matricol_a.beforePost = rule;
        // Box 0 is the question and box 1 the refusal. If no second box was shown, value gives an
        // empty text and the comparison fails without reading out of range.
        EXPECT_EQ(e.boxes.texts().value(1), QString::fromUtf8(c.says));
        EXPECT_EQ(e.years(), before);
        e.expectBackOnTheEditorsStudent();
    }
}

TEST(RegisterCopies, AViewerHasNoCopyButtons)
{
    CopyEditor e;
    // Must be set before the editor opens, as the buttons are checked right after that.
    doar_citire = true;
    e.open();
    for (QPushButton* b : {e.note().Button6, e.note().Button36, e.note().Button32, e.ani().Button7})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The handler is called directly because Qt ignores click() on a disabled button. It must
    // refuse by itself too, not rely on the button being disabled.
    e.note().Button36Click();
    EXPECT_EQ(e.boxes.lastText(), "Nu aveţi dreptul să utilizaţi această opţiune!");
}

}  // namespace vel::test
