// The class and student current before a copy dialog come back when it
// closes, whatever the user picked in it and whichever dialog it was.

#include <gtest/gtest.h>

#include "datamodel/import_positions.h"
#include "dm_fixture.h"

namespace vel::test {
namespace {

struct PickFixture : DmRulesFixture {
    qint64 a = 0, b = 0;
    PickFixture()
    {
        a = addRow("clase", {{"clasa", "09A"}, {"nivel", "LIC"}, {"sort", 509}});
        b = addRow("clase", {{"clasa", "10B"}, {"nivel", "LIC"}, {"sort", 510}});
        addRow("elevi", {{"nume elev", "ALBU ION"}, {"cod clasa", a}, {"fm", true}});
        // The editor's student has no flag: the filter must be gone before
        // the way back, or he could not be current again.
        addRow("elevi", {{"nume elev", "BRAN ANA"}, {"cod clasa", a}, {"fm", false}});
        addRow("elevi", {{"nume elev", "CRET DAN"}, {"cod clasa", a}, {"fm", true}});
        addRow("elevi", {{"nume elev", "DUMA RAU"}, {"cod clasa", b}, {"fm", true}});
        d.t_clase.open();
        d.t_elevi.open();
        EXPECT_TRUE(d.t_clase.locate("cod", a));
        EXPECT_TRUE(d.t_elevi.locate("nume elev", "BRAN ANA"));
    }
    ~PickFixture() { model::importPositions().release(); }
    QString student() { return d.t_elevi.fieldByName("nume elev").asString(); }
    QString cls() { return d.t_clase.fieldByName("clasa").asString(); }
    QStringList listed()
    {
        QStringList names;
        for (d.t_elevi.first(); !d.t_elevi.eof(); d.t_elevi.next()) names << student();
        return names;
    }
};

TEST(ImportPositions, PickListsFlaggedStudentsAndClosingReturnsToTheEditorsStudent)
{
    struct Case {
        const char* name;
        model::PickFilter text;
        QString filterAfter;
    };
    for (const Case& c : {Case{"keep", model::PickFilter::KeepText, "FM=true"},
                          Case{"clear", model::PickFilter::ClearText, ""}}) {
        SCOPED_TRACE(c.name);
        PickFixture f;
        model::beginStudentPick(f.d.t_clase, f.d.t_elevi, "FM=true");
        EXPECT_EQ(f.listed(), (QStringList{"ALBU ION", "CRET DAN"}));
        // The user wanders to another class and student.
        ASSERT_TRUE(f.d.t_clase.locate("cod", f.b));
        EXPECT_EQ(f.listed(), QStringList{"DUMA RAU"});
        model::endStudentPick(c.text);
        EXPECT_FALSE(f.d.t_elevi.filtered());
        EXPECT_EQ(f.d.t_elevi.filter(), c.filterAfter);
        EXPECT_EQ(f.cls(), "09A");
        EXPECT_EQ(f.student(), "BRAN ANA");
        EXPECT_FALSE(model::importPositions().held());
    }
}

TEST(ImportPositions, ActivatedAgainKeepsTheFirstPositions)
{
    PickFixture f;
    model::beginStudentPick(f.d.t_clase, f.d.t_elevi, "PO=true");
    ASSERT_TRUE(f.d.t_clase.locate("cod", f.b));
    // A box of the dialog closed: the dialog is activated once more.
    model::beginStudentPick(f.d.t_clase, f.d.t_elevi, "PO=true");
    model::endStudentPick(model::PickFilter::ClearText);
    EXPECT_EQ(f.cls(), "09A");
    EXPECT_EQ(f.student(), "BRAN ANA");
}

TEST(ImportPositions, AStudentGoneMeanwhileLeavesTheCursorAndStillReleases)
{
    PickFixture f;
    model::ImportPositions& p = model::importPositions();
    p.save(f.d.t_clase, f.d.t_elevi);
    EXPECT_TRUE(p.held());
    // Deleted behind the cursors' backs, then the lists reloaded.
    data::Table w("w", &f.d.datele2000);
    w.setTableName("elevi");
    w.open();
    ASSERT_TRUE(w.locate("nume elev", "BRAN ANA"));
    w.deleteRecord();
    f.d.t_elevi.refresh();
    ASSERT_TRUE(f.d.t_clase.locate("cod", f.b));
    p.restore();
    EXPECT_EQ(f.cls(), "09A");
    EXPECT_FALSE(p.held());
    // Ending a pick that never began moves nothing.
    ASSERT_TRUE(f.d.t_elevi.locate("nume elev", "CRET DAN"));
    model::endStudentPick(model::PickFilter::KeepText);
    EXPECT_EQ(f.student(), "CRET DAN");
}

}  // namespace
}  // namespace vel::test
