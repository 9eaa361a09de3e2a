// The staffing toolbar's buttons and the statement's "Export Excel" on the
// main window, once the staffing printing is installed.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>

#include "datamodel/M_dm.h"
#include "masterdata/F_excel_sf.h"
#include "masterdata/stat_months.h"
#include "platform/ui/msgbox.h"
#include "shell/F_main.h"
#include "shell/wire_staffing_print.h"
#include "shell/wiring.h"
#include "testutil.h"
#include "ui/ui_fixture.h"

namespace vel::test {

using namespace vel::shell;

namespace {

// Builds the main window with the data module and the staffing printing, but without the session
// start, so SetUp does by hand what a login would have led to: folders, open databases and a
// chosen month. Reports are caught in two lists and reach no printer or preview window.
class StaffingWired : public ::testing::Test {
protected:
    TempDir dir;
    QString startFolder = QDir::currentPath();
    ui::MsgBoxScript boxes;
    std::unique_ptr<Tmain> w;
    QList<report::PreparedReport> previews, prints;

    void SetUp() override
    {
        resetMainUnitState();
        makeInstallation(dir.path());
        folder_program = folder_date = dir.path();
        w = std::make_unique<Tmain>();
        installDataModule(*w);
        printing::Output out;
        // Separate lists tell a preview from a print, which the report itself does not show.
        out.preview = [this](const report::PreparedReport& r) { previews << r; };
        out.print = [this](const report::PreparedReport& r) { prints << r; };
        installStaffingPrint(*w, out);
        // The databases must be bound to their folders before they are opened; "2000" is the year
        // folder of a new installation.
        model::dm->bindToInstallation(dir.path(), "2000");
        for (auto* db : {&model::dm->datele2000, &model::dm->diverse}) db->open();
        masterdata::chooseStatementMonth(*model::dm, "01", {});
        luna_stat = "01";
        w->show();
        settle();
    }
    void TearDown() override
    {
        // The hook of a test may refer to its locals, which are gone by now.
        ui::Form::modalHook = nullptr;
        model::dm->closeAll();
        w.reset();
        settle();
        QDir::setCurrent(startFolder);
        resetMainUnitState();
    }
};

// Every button must give exactly one report, in the right list, with the other list left empty.
TEST_F(StaffingWired, EachToolbarButtonPrintsItsVariant)
{
    struct Case {
        const char* button;
        const char* variant;
        bool print;
        const char* label;
    };
    const Case cases[] = {
        {"ToolButton11", "nivele", false, ""},  // the level of "nivel sf", none set
        {"ToolButton12", "nivele", true, ""},
        {"ToolButton26", "toate", true, "SITUATIA GLOBALA"},
        {"ToolButton25", "toate", false, "SITUATIA GLOBALA"},
        {"ToolButton14", "centralizator", false, "CENTRALIZATOR"},
        {"ToolButton15", "centralizator", true, "CENTRALIZATOR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        previews.clear();
        prints.clear();
        QAction* a = w->action(c.button);
        ASSERT_NE(a, nullptr);
        a->trigger();
        settle();
        EXPECT_EQ(varianta_stat, c.variant);
        const auto& got = c.print ? prints : previews;
        // An ASSERT, as got[0] is read below.
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ((c.print ? previews : prints).size(), 0);
        EXPECT_EQ(got[0].pages[0].find("Varianta")->text, c.label);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(StaffingWired, ExportExcelOpensTheStatementsWindow)
{
    calculator_server = true;
    cod_document = "sf";
    QString shown;
    ui::Form::modalHook = [&](ui::Form& f) {
        // Another window would leave the text empty and fail the check below.
        if (auto* x = qobject_cast<masterdata::Texcel_sf*>(&f)) shown = x->caption();
    };
    w->ExportClick();
    settle();
    EXPECT_EQ(shown, "Export Excel");
    // The current folder ends up at the data folder, which is why TearDown goes back to
    // startFolder.
    EXPECT_EQ(QDir::currentPath(), QDir(folder_date).absolutePath());
}

}  // namespace
}  // namespace vel::test
