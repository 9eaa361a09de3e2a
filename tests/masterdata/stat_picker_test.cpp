// The staff picker: persons of the current category moved into the month's
// statement and out of it, with their staff and level rows.

#include <gtest/gtest.h>

#include "masterdata/stat_editor.h"
#include "masterdata/stat_months.h"
#include "masterdata/stat_picker.h"
#include "staffing_fixture.h"

namespace vel::test {

using namespace vel::masterdata;

namespace {
struct PickerFixture : StaffingFixture {
    QStringList asked;
    bool answer = true;
    StaffPicker picker{d, [this](const QString& t) {
                           asked << t;
                           return answer;
                       }};
    qint64 ana = 0, ion = 0, dan = 0;

    PickerFixture()
    {
        ana = person("A", "ANA");
        ion = person("A", "ION");
        dan = person("C", "DAN");
        chooseStatementMonth(d, "01", {});
        openStatementEditor(d);  // categories on "A", the first
        picker.activate();
    }
    using B = StaffPicker::Buttons;
};
}  // namespace

TEST(StaffPicker, MovesAPersonInAndOutWithTheirRows)
{
    PickerFixture f;
    EXPECT_EQ(f.picker.buttons(), (PickerFixture::B{true, true, false, false}));
    ASSERT_TRUE(f.d.t_pers_i.locate("cod", f.ion));
    f.picker.selectCurrent();

    // An empty staff row for ION, marked as in the month.
    const QList<QVariantMap> staff = f.rows(f.d.datele2000, "stat1_01");
    ASSERT_EQ(staff.size(), 1);
    EXPECT_EQ(staff[0].value("cod pers").toLongLong(), f.ion);
    EXPECT_EQ(staff[0].size(), 2);  // "cod" and "cod pers", nothing else
    EXPECT_EQ(f.mark(f.ion), "D");
    EXPECT_EQ(f.mark(f.ana), "N");
    EXPECT_EQ(f.d.t_pers.recordCount(), 1);
    EXPECT_EQ(f.d.t_pers_i.recordCount(), 1);
    EXPECT_EQ(f.picker.buttons(), (PickerFixture::B{true, true, true, true}));
    EXPECT_EQ(membersInMonth(f.d), 1);
    EXPECT_EQ(pickerTotalText(membersInMonth(f.d)), "Total: 1 angajati");

    // Three levels, then out again: the month is as it was.
    const qint64 s = staff[0].value("cod").toLongLong();
    for (const char* nivel : {"GIM", "LIC", "PRIMAR"}) f.levelRow("01", s, nivel);
    f.levelRow("01", s + 100, "GIM");  // another staff row's level stays
    f.d.t_stat2.refresh();
    ASSERT_TRUE(f.d.t_pers.locate("cod", f.ion));
    f.picker.deselectCurrent();
    EXPECT_EQ(f.asked, QStringList{"Datele despre ION I. ION\nvor fi sterse din statul de functii.\n\nContinuati?"});
    EXPECT_EQ(f.count("stat1_01"), 0);
    EXPECT_EQ(f.count("stat2_01"), 1);
    EXPECT_EQ(f.mark(f.ion), "N");
    EXPECT_EQ(f.d.t_pers.recordCount(), 0);
    EXPECT_EQ(f.d.t_pers_i.recordCount(), 2);
    EXPECT_EQ(f.picker.buttons(), (PickerFixture::B{true, true, false, false}));
}

TEST(StaffPicker, NoLeavesEverythingAsItWas)
{
    PickerFixture f;
    f.picker.selectCurrent();
    const qint64 staff = f.rows(f.d.datele2000, "stat1_01").at(0).value("cod").toLongLong();
    f.levelRow("01", staff, "GIM");
    f.answer = false;
    f.picker.deselectCurrent();
    f.picker.deselectAll();
    EXPECT_EQ(f.asked.size(), 2);
    EXPECT_EQ(f.asked[1], "Datele despre toate persoanele selectate\nvor fi sterse din statul de functii.\n\nContinuati?");
    EXPECT_EQ(f.count("stat1_01"), 1);
    EXPECT_EQ(f.count("stat2_01"), 1);
    EXPECT_EQ(f.d.t_pers.recordCount(), 1);
}

TEST(StaffPicker, AllMovesStayInTheCurrentCategory)
{
    PickerFixture f;
    f.picker.selectAll();
    EXPECT_EQ(f.count("stat1_01"), 2);
    EXPECT_EQ(f.mark(f.ana), "D");
    EXPECT_EQ(f.mark(f.ion), "D");
    EXPECT_EQ(f.mark(f.dan), "N");  // category C is not the current one
    EXPECT_EQ(f.picker.buttons(), (PickerFixture::B{false, false, true, true}));

    f.d.t_statut.last();  // "C"
    EXPECT_EQ(f.picker.buttons(), (PickerFixture::B{true, true, false, false}));
    f.picker.selectAll();
    EXPECT_EQ(f.mark(f.dan), "D");

    f.d.t_statut.first();
    f.picker.deselectAll();
    EXPECT_EQ(f.mark(f.ana), "N");
    EXPECT_EQ(f.mark(f.ion), "N");
    EXPECT_EQ(f.mark(f.dan), "D");
    EXPECT_EQ(f.count("stat1_01"), 1);
    EXPECT_EQ(membersInMonth(f.d), 1);
    f.picker.close();
    EXPECT_FALSE(f.d.t_pers_i.active());
}

TEST(StaffPicker, APersonWhoseMarkWasLostKeepsTheirRow)
{
    PickerFixture f;
    // A staff row written while the person was marked "N" (for example by an
    // older version): selecting them must not add a second row.
    f.staffRow("01", f.ana, {{"salar inc", 1500}});
    f.d.t_pers_i.refresh();
    ASSERT_TRUE(f.d.t_pers_i.locate("cod", f.ana));
    f.picker.selectCurrent();
    const QList<QVariantMap> staff = f.rows(f.d.datele2000, "stat1_01");
    ASSERT_EQ(staff.size(), 1);
    EXPECT_EQ(staff[0].value("salar inc").toDouble(), 1500);
    EXPECT_EQ(f.mark(f.ana), "D");
}

}  // namespace vel::test
