// The level picker: a level row added to the current employee once, a level
// the employee has refused with its message.

#include <gtest/gtest.h>

#include <QPushButton>

#include "datamodel/globals.h"
#include "masterdata/F_nivel.h"
#include "masterdata/stat_editor.h"
#include "masterdata/stat_months.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/msgbox.h"
#include "staffing_fixture.h"

namespace vel::test {

class LevelPickerOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(LevelPickerOn);

using namespace vel::masterdata;

namespace {

struct PickerFixture : StaffingFixture {
    qint64 staff = 0;
    explicit PickerFixture(bool withStaffRow = true, data::Engine e = data::Engine::Sqlite) : StaffingFixture(e)
    {
        resetGlobals();
        chooseStatementMonth(d, "01", {});
        insertRow(d.diverse, "nivel", {{"nume", "LIC"}});
        const qint64 ana = person("A", "ANA", "D");
        if (withStaffRow) {
            staff = staffRow("01", ana, {{"norma", 18}});
            levelRow("01", staff, "GIMNAZIAL");
        }
        openStatementEditor(d);
        d.t_statut.first();  // category "A", ANA, her staff row
    }
    ~PickerFixture()
    {
        d.closeAll();
        resetGlobals();
    }
    int levels(const QString& nivel) { return count("stat2_01", QString("nivel='%1'").arg(nivel)); }

    // The picker shown modally; the user picks the level and presses OK
    // `presses` times, then whatever is left of the window is closed.
    bool pick(const QString& level, int presses, bool* stayedOpen = nullptr)
    {
        ui::Form::modalHook = [&](ui::Form& form) {
            auto& picker = static_cast<Tnivel&>(form);
            ASSERT_TRUE(d.t_nivel.active());
            EXPECT_EQ(picker.grid()->model()->headerData(0, Qt::Horizontal).toString(), "Nume nivel");
            ASSERT_TRUE(d.t_nivel.locate("nume", level));
            for (int i = 0; i < presses; ++i) picker.okButton()->click();
            if (stayedOpen) *stayedOpen = picker.isVisible();
        };
        const bool added = showLevelPicker(d, {}, nullptr);
        ui::Form::modalHook = nullptr;
        return added;
    }
};

}  // namespace

TEST_P(LevelPickerOn, AddsTheLevelOnceAndRefusesItTheSecondTime)
{
    PickerFixture f(true, GetParam());
    ui::MsgBoxScript boxes;
    int editingState = 0;
    ASSERT_EQ(addLevelRow(f.d, "LIC"), LevelAdd::Added);
    // The new row is the current one, stored and in edit, for its hours.
    EXPECT_EQ(f.d.t_stat2.state(), data::State::Edit);
    EXPECT_EQ(f.d.t_stat2.fieldByName("nivel").asString(), "LIC");
    EXPECT_EQ(f.d.t_stat2.fieldByName("cod stat1").asInteger(), f.staff);
    f.d.t_stat2.post();
    EXPECT_EQ(f.levels("LIC"), 1);

    // Through the window: the message, no second row, the picker still open.
    bool stayedOpen = false;
    Tnivel* picker = new Tnivel(f.d, [&] { ++editingState; });
    ui::Form::modalHook = [&](ui::Form&) {
        ASSERT_TRUE(f.d.t_nivel.locate("nume", "LIC"));
        picker->okButton()->click();
        stayedOpen = picker->isVisible();
    };
    picker->showModal();
    ui::Form::modalHook = nullptr;
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(picker->added());
    EXPECT_EQ(boxes.texts(), QStringList{"Nivelul LIC este deja selectat."});
    EXPECT_EQ(f.levels("LIC"), 1);
    EXPECT_EQ(editingState, 0);
}

TEST(LevelPicker, OkAddsTheLevelAndClosesCancelAddsNothing)
{
    PickerFixture f;
    ui::MsgBoxScript boxes;
    bool stayedOpen = true;
    EXPECT_TRUE(f.pick("LICEAL", 1, &stayedOpen));
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(f.levels("LICEAL"), 1);
    EXPECT_EQ(f.d.t_stat2.state(), data::State::Edit);
    EXPECT_FALSE(f.d.t_nivel.active());  // closing the picker closes the list
    f.d.t_stat2.post();

    EXPECT_FALSE(f.pick("PRIMAR", 0));  // closed without OK
    EXPECT_EQ(f.levels("PRIMAR"), 0);
    EXPECT_EQ(f.count("stat2_01"), 2);
}

TEST(LevelPicker, WithoutAStaffRowNothingIsAdded)
{
    PickerFixture f(false);
    EXPECT_FALSE(staffRowHasLevel(f.d, "LIC"));
    EXPECT_EQ(addLevelRow(f.d, "LIC"), LevelAdd::NoStaffRow);
    EXPECT_EQ(f.count("stat2_01"), 0);
}

}  // namespace vel::test
