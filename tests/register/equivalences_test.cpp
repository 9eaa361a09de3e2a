// "Continuare studii etc." and "Echivalări etc.": the study-year labels, the
// lines shown per student, and the one row whose equivalence texts are the
// student's.

#include <gtest/gtest.h>

#include <QPushButton>

#include "editor_fixture.h"
#include "platform/ui/dbcontrols.h"
#include "register/F_matricol_echivalari.h"

namespace vel::test {

using ui::Answer;

namespace {

// Opens the register editor on a student whose school years carry the given class labels. open()
// leaves the lines hidden; showing the tab, or calling act_echiv(), fills them. Texts a test needs
// in a year go in through setYear() before open().
struct Equivalences : EditorFixture {
    explicit Equivalences(const QStringList& classes) : EditorFixture(classes) {}
    reg::EquivalencesPage& page() { return *f->pagina<reg::EquivalencesPage>(); }
    void showEquivalences() { f->PageControl1->setCurrentIndex(3); }
    QString extra(const QString& field) { return extraField(field).toString(); }
    // row counts from 1, so 2 moves one row down from first(). The cursor stays on the edited row.
    void setYear(int row, const QString& field, const QString& text)
    {
        data::Table& ani = d.t_matricol_a;
        ani.first();
        ani.moveBy(row - 1);
        ani.edit();
        ani.fieldByName(field).setAsString(text);
        ani.post();
    }
    int shownLines()
    {
        // isHidden() tells whether the widget itself was hidden, whatever its parents are, so the
        // count also holds when act_echiv() ran with another tab showing.
        int n = 0;
        for (int k = 0; k < reg::EquivalencesPage::kAni; ++k) {
            EXPECT_EQ(page().anul[k]->isHidden(), page().echiv[k]->isHidden()) << k;
            if (!page().anul[k]->isHidden()) ++n;
        }
        return n;
    }
};

}  // namespace

TEST(RegisterEquivalences, TheTabShowsALinePerSchoolYearWithItsClass)
{
    struct Case {
        QStringList classes;
        QStringList labels;  // "anul_01" onwards as stored
        int lines;
    };
    // Fourteen years against thirteen lines: "XIV" stands on the last row, so the check on "Clasa"
    // below shows the cursor reaching row 14 although that year gets no line.
    QStringList fourteen;
    for (int i = 0; i < 14; ++i) fourteen << (i < 13 ? "IX" : "XIV");
    for (const Case& c : {Case{{"V", "VI", "VII"}, {"V", "VI", "VII", ""}, 3},
                          Case{{"PREG.", "a IX-a lung"}, {"PREG.", "a IX-", ""}, 2},
                          Case{fourteen, QStringList(13, "IX"), 13}, Case{{}, {"<none>"}, 0}}) {
        SCOPED_TRACE(c.classes.join(',').toStdString());
        Equivalences e(c.classes);
        e.open();
        EXPECT_EQ(e.shownLines(), 0) << "every line starts hidden";
        e.showEquivalences();
        EXPECT_EQ(e.shownLines(), c.lines);
        for (int k = 0; k < c.labels.size(); ++k)
            EXPECT_EQ(e.extra(QString("anul_%1").arg(k + 1, 2, 10, QChar('0'))), c.labels[k]) << k;
        if (!c.classes.isEmpty()) {
            EXPECT_EQ(e.d.t_matricol_a.fieldByName("Clasa").asString(), c.classes.last()) << "the last row";
        }
    }
}

TEST(RegisterEquivalences, TheTextsAreThoseOfTheLastRowHoldingAny)
{
    Equivalences e({"IX", "X", "XI"});
    e.setYear(2, "echiv_01", "echivalat cu anul I de studii în Franţa");
    e.open();
    e.f->act_echiv();  // as the prints run it, the tab not shown
    EXPECT_EQ(e.shownLines(), 3);
    // Rows 1 and 3 hold no texts, so the cursor settles on row 2 and not on the last row, where it
    // ends when no row has any.
    EXPECT_EQ(e.d.t_matricol_a.recNo(), 2);
    e.showEquivalences();
    EXPECT_EQ(e.d.t_matricol_a.recNo(), 2);
    EXPECT_EQ(e.page().echiv[0]->text(), "echivalat cu anul I de studii în Franţa");
    // A year appended later does not drop them.
    e.showYears();
    // The cursor is left on the new row 4, which has no texts; showing the tab must go back to row
    // 2 for them while the new year still gets its line.
    e.d.t_matricol_a.append();
    e.d.t_matricol_a.fieldByName("Clasa").setAsString("XII");
    e.d.t_matricol_a.post();
    e.showEquivalences();
    EXPECT_EQ(e.shownLines(), 4);
    EXPECT_EQ(e.page().echiv[0]->text(), "echivalat cu anul I de studii în Franţa");
}

TEST(RegisterEquivalences, TheOlderTextsAreTakenIntoTheRow)
{
    Equivalences e({"IX", "X"});
    e.setYear(2, "echiv_02", "de înlocuit");
    {
        // A second cursor, gone with this block before the editor opens. t_elevi1, if open, is
        // refreshed to pick up what was posted through it.
        data::Table t("s1", &e.d.datele2000);
        t.setTableName("elevi1");
        t.open();
        if (!t.locate("cod_elev", e.student)) {
            t.append();
            t.fieldByName("cod_elev").setAsInteger(e.student);
        } else {
            t.edit();
        }
        t.fieldByName("echiv_01").setAsString("vechi 1");
        t.post();
        if (e.d.t_elevi1.active()) e.d.t_elevi1.refresh();
    }
    e.open();
    e.showEquivalences();
    e.page().echivalare->click();
    data::Table& ani = e.d.t_matricol_a;
    EXPECT_FALSE(ani.editing());
    EXPECT_EQ(ani.fieldByName("echiv_01").asString(), "vechi 1");
    EXPECT_EQ(ani.fieldByName("echiv_02").asString(), "") << "an empty older text empties the year";
}

TEST(RegisterEquivalences, AViewerSeesTheLinesAndWritesNothing)
{
    Equivalences e({"IX", "X"});
    doar_citire = true;
    e.open();
    e.showEquivalences();
    EXPECT_EQ(e.shownLines(), 2);
    EXPECT_EQ(e.extra("anul_01"), "<none>");
    EXPECT_FALSE(e.page().echivalare->isEnabled());
}

}  // namespace vel::test
