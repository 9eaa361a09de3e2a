// The staff picker opened by "Selectare elevi / personal" while the
// statement is open: its buttons move people in and out of the month, and the
// editor and the status bar follow once it closes.

#include "staffing_windows_fixture.h"

namespace vel::test {

using masterdata::Timportpers;
using masterdata::Tstat;

namespace {

struct Buttons {
    bool select, selectAll, deselectAll, deselect;
    bool operator==(const Buttons&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Buttons& b)
{
    return os << ">" << b.select << " >>" << b.selectAll << " <<" << b.deselectAll << " <" << b.deselect;
}
Buttons buttonsOf(const Timportpers& p)
{
    return {p.Selecteaza->isEnabled(), p.SelecteazaToti->isEnabled(), p.DeselecteazaToti->isEnabled(),
            p.Deselecteaza->isEnabled()};
}

class PickerWindow : public StaffingWindows {
protected:
    qint64 ana = 0, ion = 0, dan = 0;
    Tstat* e = nullptr;
    void SetUp() override
    {
        StaffingWindows::SetUp();
        ana = person("A", "ANA");
        ion = person("A", "ION");
        dan = person("C", "DAN");
        e = sf("SEPTEMBRIE");  // the first month: made from the template
        ASSERT_NE(e, nullptr);
    }
    QString mark(qint64 pers)
    {
        for (const QVariantMap& r : rows("pers"))
            if (r.value("cod").toLongLong() == pers) return r.value("stat1").toString();
        return "?";
    }
};

TEST_F(PickerWindow, MovesAPersonInAndOutCreatingAndDeletingTheirRows)
{
    ASSERT_FALSE(e->DBNavigator1->isEnabled());  // nobody in the month yet
    bool statusHidden = false;
    picker([&](Timportpers& p) {
        statusHidden = !w->StatusBar2->isVisibleTo(w.get());
        EXPECT_EQ(p.caption(), "Selectare personal");
        EXPECT_EQ(p.Selecteaza->toolTip(), "Selecteaza angajatul curent");
        settle();  // the grids read their rows from the event loop
        EXPECT_EQ(p.GridDisponibil->model()->rowCount(), 2);
        EXPECT_EQ(buttonsOf(p), (Buttons{true, true, false, false}));

        // ">" on ION: an empty staff row for him.
        ASSERT_TRUE(d().t_pers_i.locate("cod", ion));
        p.Selecteaza->click();
        const QList<QVariantMap> staff = rows("stat1_01");
        ASSERT_EQ(staff.size(), 1);
        EXPECT_EQ(staff[0].value("cod pers").toLongLong(), ion);
        EXPECT_EQ(mark(ion), "D");
        settle();
        EXPECT_EQ(p.GridSelectat->model()->rowCount(), 1);
        EXPECT_EQ(p.GridSelectat->cellText(0, 0), "ION I. ION");
        EXPECT_EQ(buttonsOf(p), (Buttons{true, true, true, true}));

        // "<" on ION, after Yes: his staff row and its levels go.
        const qint64 s = staff[0].value("cod").toLongLong();
        levelRow("01", s, "GIMNAZIAL");
        levelRow("01", s, "LICEAL");
        boxes.answer(ui::Answer::Yes);
        p.Deselecteaza->click();
        EXPECT_EQ(boxes.lastText(), "Datele despre ION I. ION\nvor fi sterse din statul de functii.\n\nContinuati?");
        EXPECT_EQ(count("stat1_01"), 0);
        EXPECT_EQ(count("stat2_01"), 0);
        EXPECT_EQ(mark(ion), "N");
        EXPECT_EQ(buttonsOf(p), (Buttons{true, true, false, false}));

        // ANA in, to stay.
        ASSERT_TRUE(d().t_pers_i.locate("cod", ana));
        p.Selecteaza->click();
    });
    EXPECT_TRUE(statusHidden);
    EXPECT_FALSE(d().t_pers_i.active());  // closing the picker closes its list
    EXPECT_EQ(count("stat1_01"), 1);
    EXPECT_EQ(mark(ana), "D");

    // Back in the editor: the month's total, ANA listed and her row editable.
    EXPECT_TRUE(w->StatusBar2->isVisibleTo(w.get()));
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 1 angajati");
    EXPECT_EQ(w->StatusBar2->panelText(0), "Personal Didactic: 1 angajati");
    EXPECT_EQ(e->GridPers->model()->rowCount(), 1);
    EXPECT_TRUE(e->DBNavigator1->isEnabled());
    EXPECT_TRUE(e->DBNavigator2->isEnabled());
    EXPECT_TRUE(e->DBNavigator3->isEnabled());
    EXPECT_EQ(boxes.unanswered(), 0);
}

TEST_F(PickerWindow, AllMovesKeepToTheCategoryAndNoKeepsEverything)
{
    picker([&](Timportpers& p) {
        p.SelecteazaToti->click();
        EXPECT_EQ(buttonsOf(p), (Buttons{false, false, true, true}));
        EXPECT_EQ(mark(ana), "D");
        EXPECT_EQ(mark(ion), "D");
        EXPECT_EQ(mark(dan), "N");

        // Another category: its buttons follow it.
        settle();
        p.GridStatut->clickRow(2);  // "Nedidactic"
        EXPECT_EQ(buttonsOf(p), (Buttons{true, true, false, false}));
        p.GridStatut->clickRow(0);
        EXPECT_EQ(buttonsOf(p), (Buttons{false, false, true, true}));

        // No to either question moves nobody.
        boxes.answers({ui::Answer::No, ui::Answer::No});
        p.Deselecteaza->click();
        p.DeselecteazaToti->click();
        EXPECT_EQ(boxes.texts().last(),
                  "Datele despre toate persoanele selectate\nvor fi sterse din statul de functii.\n\nContinuati?");
        EXPECT_EQ(count("stat1_01"), 2);

        boxes.answer(ui::Answer::Yes);
        p.DeselecteazaToti->click();
        EXPECT_EQ(count("stat1_01"), 0);
        EXPECT_EQ(buttonsOf(p), (Buttons{true, true, false, false}));
    });
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 0 angajati");
    EXPECT_FALSE(e->DBNavigator1->isEnabled());
}

TEST_F(PickerWindow, ThePickerIsForAnAllowedUserOfAnOpenStatement)
{
    int shown = 0;
    ui::Form::modalHook = [&](ui::Form&) { ++shown; };
    // A view-only user is refused before anything opens.
    doar_citire = true;
    w->ImportClick();
    EXPECT_EQ(boxes.texts(), QStringList{"Nu aveti dreptul sa utilizati aceasta optiune"});
    doar_citire = false;
    // Once the editor has closed the code is still "sf", but there is no month to pick into.
    e->Iesire->click();
    settle();
    ASSERT_EQ(cod_document, "sf");
    w->ImportClick();
    ui::Form::modalHook = nullptr;
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(count("stat1_01"), 0);
}

}  // namespace
}  // namespace vel::test
