// The maintenance commands reach the main window's menus.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>

#include "datamodel/M_dm.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "shell/F_main.h"
#include "shell/wiring.h"
#include "testutil.h"
#include "ui/ui_fixture.h"

namespace vel::test {

using namespace vel::shell;

TEST(MaintenanceWiring, EachItemOpensItsWindow)
{
    TempDir dir;
    const QString startFolder = QDir::currentPath();
    ui::MsgBoxScript boxes;
    resetMainUnitState();
    makeInstallation(dir.path());
    folder_program = dir.path();
    calculator_server = true;
    auto w = std::make_unique<Tmain>();
    // The data module is installed before the maintenance commands and bound to the installation
    // before the databases are opened.
    installDataModule(*w);
    installMaintenance(*w);
    model::dm->bindToInstallation(dir.path(), "2000");
    for (auto* db : {&model::dm->datele2000, &model::dm->diverse}) db->open();
    w->show();
    settle();

    struct Case {
        const char* item;
        QList<ui::Answer> answers;  // the questions before the window
        const char* window;
    };
    const Case cases[] = {
        {"Anscolar1", {}, "anscolar"},
        {"Schimbareanscolar1", {ui::Answer::Yes}, "schimban"},
        {"Arhivare", {}, "arh"},
        {"Dezarhivare", {}, "dezarhivare"},
        {"Refaceac1", {}, "act"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        boxes.clear();
        for (ui::Answer a : c.answers) boxes.answer(a);
        QString opened;
        // The hook just notes which window came up and presses nothing, so no maintenance work is
        // started from it.
        ui::Form::modalHook = [&](ui::Form& f) { opened = f.objectName(); };
        QAction* item = w->action(c.item);
        ASSERT_NE(item, nullptr);
        // Triggering a disabled action does nothing in Qt, so this is checked first to tell a
        // disabled item from one that is not connected.
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        settle();
        // The hook refers to the local `opened`, so it must not outlive this round.
        ui::Form::modalHook = nullptr;
        EXPECT_EQ(opened, c.window);
        EXPECT_TRUE(model::dm->datele2000.isOpen());
    }

    model::dm->closeAll();
    w.reset();
    settle();
    // The working folder is restored before the temporary folder goes out of scope.
    QDir::setCurrent(startFolder);
    resetMainUnitState();
}

}  // namespace vel::test
