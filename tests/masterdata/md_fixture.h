#pragma once
// The main window with the data module on a fresh installation and the
// master-data windows installed, driven headless: the tests press the
// buttons a user would and script the answers to the boxes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFocusEvent>
#include <QMenu>
#include <QToolButton>

#include "datamodel/M_dm.h"
#include "datamodel/dm_host.h"
#include "datamodel/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/menus.h"
#include "platform/ui/msgbox.h"
#include "shell/F_main.h"
#include "shell/wiring.h"
#include "testutil.h"
#include "ui/ui_fixture.h"

namespace vel::test {

class MasterData : public ::testing::Test {
protected:
    TempDir dir;
    QString startFolder = QDir::currentPath();
    ui::MsgBoxScript boxes;
    std::unique_ptr<model::Tdm> d;
    std::unique_ptr<shell::Tmain> w;

    void SetUp() override
    {
        resetGlobals();
        makeInstallation(dir.path());
        folder_program = dir.path();
        d = std::make_unique<model::Tdm>();
        d->bindToInstallation(dir.path(), "2000");
        for (auto* db : {&d->datele2000, &d->diverse, &d->foimatricole, &d->portofoliu}) db->open();
        model::dm = d.get();
        w = std::make_unique<shell::Tmain>();
        shell::installDataModule(*w);
        shell::installMasterData(*w);
        shell::installPrinting(*w);
        w->show();
        settle();
    }

    void TearDown() override
    {
        w.reset();
        settle();
        model::setDmHost(nullptr);
        model::dm = nullptr;
        d->closeAll();
        d.reset();
        ui::Application::instance()->setWheelToKeys(false);
        QDir::setCurrent(startFolder);
        resetGlobals();
        shell::Tmain::resetSystemReads();
    }

    template <class F>
    F* child() const
    {
        return qobject_cast<F*>(w->activeMdiChild());
    }

    QString status() const { return w->StatusBar1->panelText(0); }

    // The main window is back home: its data toolbar and first three menus.
    bool home() const
    {
        return w->ToolBar1->isEnabled() && ui::isMenuEnabled(w->Dategenerale1) && ui::isMenuEnabled(w->Actestudii1) &&
               ui::isMenuEnabled(w->Utilitare1) && w->activeMdiChild() == nullptr;
    }

    // Rows written straight, without any rule.
    qint64 addRow(data::Database& db, const QString& table, const QVariantMap& values)
    {
        return appendRow(db, table, values);
    }
    int rows(data::Database& db, const QString& table)
    {
        data::Table t("w", &db);
        t.setTableName(table);
        t.open();
        return t.recordCount();
    }

    // The focus leaves a control, as when the user tabs away.
    static void leave(QWidget* w)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    }

    void command(const char* name) { w->action(QString::fromLatin1(name))->trigger(); }
};

}  // namespace vel::test
