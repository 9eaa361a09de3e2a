#pragma once
// The main window of a fresh installation with the staffing statement
// installed: the SF button, the month dialog, the editor and the staff picker
// driven headless, their message boxes scripted.

#include <gtest/gtest.h>

#include <QDir>
#include <QFocusEvent>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>

#include "datamodel/M_dm.h"
#include "masterdata/F_importpers.h"
#include "masterdata/F_lunastat.h"
#include "masterdata/F_stat.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/menus.h"
#include "platform/ui/msgbox.h"
#include "shell/F_main.h"
#include "shell/wire_staffing.h"
#include "shell/wiring.h"
#include "staffing_fixture.h"
#include "testutil.h"
#include "ui/ui_fixture.h"

namespace vel::test {

class StaffingWindows : public ::testing::Test {
protected:
    TempDir dir;
    QString startFolder = QDir::currentPath();
    ui::MsgBoxScript boxes;
    std::unique_ptr<shell::Tmain> w;

    model::Tdm& d() { return *model::dm; }
    data::Database& year() { return model::dm->datele2000; }

    void SetUp() override
    {
        resetMainUnitState();
        makeInstallation(dir.path());
        folder_program = dir.path();
        w = std::make_unique<shell::Tmain>();
        shell::installDataModule(*w);
        shell::installStaffing(*w);
        d().bindToInstallation(dir.path(), "2000");
        for (auto* db : {&d().datele2000, &d().diverse}) db->open();
        w->show();
        // The focus is where the user works: the boxes' rules follow it.
        activate();
    }
    // The main window active again once a dialog has gone, as it is for the
    // user: the focus, and the boxes' rules with it, work there.
    void activate()
    {
        settle();
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override
    {
        ui::Form::modalHook = nullptr;
        if (masterdata::Tstat* e = masterdata::Tstat::open()) {
            for (data::DataSet* ds : {static_cast<data::DataSet*>(&d().t_stat1), static_cast<data::DataSet*>(&d().t_stat2),
                                      static_cast<data::DataSet*>(&d().t_diverse)})
                if (ds->editing()) ds->cancel();
            e->close();
        }
        settle();
        d().closeAll();
        d().t_stat1.setTableName("stat1_00");
        d().t_stat2.setTableName("stat2_00");
        w.reset();
        settle();
        QDir::setCurrent(startFolder);
        resetMainUnitState();
    }

    // Rows written straight into the school year's tables.
    qint64 person(const QString& statut, const QString& name, const QString& stat1 = "N")
    {
        return StaffingFixture::insertRow(year(), "pers", {{"cod statut", statut},
                                                           {"name", name},
                                                           {"nume", name + " I. ION"},
                                                           {"cnp", "18001011234" + QString::number(name.size())},
                                                           {"stat1", stat1}});
    }
    qint64 staffRow(const QString& luna, qint64 pers, QVariantMap values = {})
    {
        values.insert("cod pers", pers);
        return StaffingFixture::insertRow(year(), "stat1_" + luna, values);
    }
    qint64 levelRow(const QString& luna, qint64 staff, const QString& nivel, QVariantMap values = {})
    {
        values.insert("cod stat1", staff);
        values.insert("nivel", nivel);
        return StaffingFixture::insertRow(year(), "stat2_" + luna, values);
    }
    // The month pair made as the template's copy, as a first choice of it would.
    void monthFromTemplate(const QString& luna)
    {
        year().copyTable("stat1_00", "stat1_" + luna);
        year().copyTable("stat2_00", "stat2_" + luna);
    }
    QList<QVariantMap> rows(const QString& table)
    {
        return tableRows(year(), table);
    }
    int count(const QString& table) { return int(rows(table).size()); }

    // The SF button with the month dialog answered: the month chosen by
    // name, then OK (or Cancel).
    masterdata::Tstat* sf(const QString& month, bool ok = true)
    {
        ui::Form::modalHook = [month, ok](ui::Form& f) {
            auto* dlg = dynamic_cast<masterdata::Tlunastat*>(&f);
            ASSERT_NE(dlg, nullptr);
            dlg->ComboBox1->setCurrentIndex(dlg->ComboBox1->findText(month));
            (ok ? dlg->OKBtn : dlg->CancelBtn)->click();
        };
        w->ToolBar1->buttonWidget("b_sf")->click();
        ui::Form::modalHook = nullptr;
        activate();
        return masterdata::Tstat::open();
    }

    // "Selectare elevi / personal" with the picker driven by `drive`.
    void picker(const std::function<void(masterdata::Timportpers&)>& drive)
    {
        ui::Form::modalHook = [drive](ui::Form& f) {
            auto* p = dynamic_cast<masterdata::Timportpers*>(&f);
            ASSERT_NE(p, nullptr);
            drive(*p);
            if (p->isVisible()) p->Iesire->click();
        };
        w->ImportClick();
        ui::Form::modalHook = nullptr;
        activate();
    }

    // What a user does to a number box: types into it, then leaves it.
    static void type(masterdata::StatNumberEdit* e, const QString& text)
    {
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(e, &erase);
        typeText(e, text);
    }
    static void leave(QWidget* e)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e, &out);
    }
};

}  // namespace vel::test
