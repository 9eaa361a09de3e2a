// "VERIFICĂ NOTELE!": the grades table an older version kept under the
// student's "cod", shown without being changed, and taken over on request.

#include <gtest/gtest.h>

#include <QPushButton>

#include "editor_fixture.h"
#include "register/F_fm_veche.h"
#include "register/stocare.h"

namespace vel::test {

using ui::Answer;

namespace {

// This box comes first whether or not an older sheet is found; the box with the outcome follows
// it.
const QString kCauta = "Se verifica daca exista o versiune mai veche a foii matricole, care sa contina notele elevului.";

// The student has two school years, IX and X, which correspond to An1 and An2. The old table's
// name comes from oldName and the student's key, so it can be asked for only once the base fixture
// has added the student.
struct OlderSheet : EditorFixture {
    QString old;
    OlderSheet() : EditorFixture({"IX", "X"}) { old = reg::oldName(student, false); }
    void putOldSheet()
    {
        // Two details are there for the takeover: An5 lies beyond the student's two years and must
        // not come over, and ISTORIE has no AC, which reads III in the current sheet afterwards.
        makeGrades(old, {{{"cod", 10}, {"Disc", "MATEMATICĂ"}, {"AC", "II"}, {"An1", "7"}, {"An2", "8"}, {"An5", "9"}},
                         {{"cod", 20}, {"Disc", "ISTORIE"}, {"An1", "6"}, {"tip", "x"}}});
    }
    QStringList rows(const QString& table) { return rowsOf(table, {"cod", "Disc", "AC", "An1", "An2", "An5", "tip"}); }
    // The editor on the subjects tab, the old sheet found and shown.
    void openOldSheet()
    {
        open();
        showGrades();
        note().Button32->click();
    }
    // This body runs before the base fixture is taken down, so the window is closed while its data
    // still exists. It may already be gone, hence the test.
    ~OlderSheet()
    {
        if (reg::fm_veche) reg::fm_veche->close();
        settle();
    }
};

}  // namespace

TEST(RegisterOlderSheet, NoneThereSaysSo)
{
    OlderSheet e;
    e.openOldSheet();
    EXPECT_EQ(e.boxes.texts(), (QStringList{kCauta, "Nu exista o versiune mai veche a foii matricole, care sa contina "
                                                    "notele elevului."}));
    EXPECT_FALSE(reg::fm_veche);
}

TEST(RegisterOlderSheet, OneThereIsShownUnchangedWithTheStudentsYears)
{
    OlderSheet e;
    e.putOldSheet();
    // Both tables are recorded before the window opens, so that a change made by merely showing
    // the old sheet would be noticed.
    const QStringList onDisk = e.rows(e.old);
    const QStringList current = e.rows(kRegCnp);
    e.openOldSheet();
    ASSERT_EQ(e.boxes.count(), 2);
    EXPECT_EQ(e.boxes.lastText(), "Am gasit o foaie matricola mai veche, care contine note ale elevului.\nSe vor afisa "
                                  "aceste note din foaia matricola veche.");
    ASSERT_TRUE(reg::fm_veche);
    // The reference comes from fm_veche, so it must not be used once the window has closed and
    // settled.
    reg::Tfm_veche& w = *reg::fm_veche.get();
    EXPECT_EQ(w.caption(), "Foaie matricola veche");
    EXPECT_FALSE(w.isHidden());
    // An1 and An2 are headed with the student's own years; An5 gets no column although the old
    // table has a grade in it.
    EXPECT_EQ(e.titles(*w.DBGrid2), (QStringList{"Disciplina", "AC", "IX", "X", "Opt.", "Tip."}));
    EXPECT_EQ(e.fields(*w.DBGrid2), (QStringList{"Disc", "AC", "An1", "An2", "opt", "tip"}));
    // Row 0 is MATEMATICĂ and column 3 is An2, counting from 0.
    EXPECT_EQ(w.DBGrid2->cellText(0, 3), "8");
    EXPECT_TRUE(w.DBGrid2->isReadOnly());
    EXPECT_EQ(e.rows(e.old), onDisk) << "the later years stay in the old table";
    EXPECT_EQ(e.rows(kRegCnp), current);
    EXPECT_EQ(e.d.t_matricol11.tableName(), kRegCnp) << "the matrix reads the current sheet";
    EXPECT_EQ(e.d.t_matricol.tableName(), kRegCnp);

    // Closing it changes nothing.
    w.close();
    settle();
    EXPECT_EQ(e.rows(e.old), onDisk);
    EXPECT_EQ(e.rows(kRegCnp), current);
}

TEST(RegisterOlderSheet, ItsOkReplacesTheGradesAfterAConfirmation)
{
    // Each answer gets a new fixture, because a takeover replaces the current grades.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        OlderSheet e;
        e.putOldSheet();
        const QStringList onDisk = e.rows(e.old);
        const QStringList current = e.rows(kRegCnp);
        e.openOldSheet();
        ASSERT_TRUE(reg::fm_veche);
        // The answer is queued before the click, since the question is asked while the click is
        // handled.
        e.boxes.answer(yes ? Answer::Yes : Answer::No);
        reg::fm_veche->Button1->click();
        settle();
        EXPECT_TRUE(e.boxes.lastText().contains("ATENTIE! Operatia este ireversibila!"));
        EXPECT_EQ(e.rows(e.old), onDisk);
        if (!yes) {
            EXPECT_EQ(e.rows(kRegCnp), current);
            // After a refusal the window stays open, and the fixture's destructor closes it.
            EXPECT_TRUE(reg::fm_veche);
            continue;
        }
        // Only the student's two years come over; the old table keeps its fifth.
        EXPECT_EQ(e.rows(kRegCnp), (QStringList{"10|MATEMATICĂ|II|7|8||", "20|ISTORIE|III|6|||x"}));
        EXPECT_FALSE(reg::fm_veche);
        // Both figures equal the two rows taken over, so the open editor has reloaded its grades.
        EXPECT_EQ(e.note().Edit2->text(), "2");
        EXPECT_EQ(reg::registru().matrice_note.nr_randuri_matrice(), 2);
    }
}

}  // namespace vel::test
