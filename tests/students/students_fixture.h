/*
 * Builds a complete installation in a temporary folder for a test and tears it down afterwards.
 * SetUp writes the folder, start() opens four databases for the year 2000, publishes the data
 * module through model::dm and shows the main window over it, and stop() undoes that in reverse.
 * Tests act through open(), type() and addStudent(), then compare the bound fields with the stored
 * rows. start() and stop() may be repeated within a test to stand for a restart; the two classes
 * are added outside start(), so a restart does not add them twice.
 */
#pragma once
// The main window on a fresh installation with the students form installed,
// driven headless as a user would: a class, the form opened from the data
// toolbar, students added through the navigators, boxes answered by script.

#include <gtest/gtest.h>

#include <QDir>
#include <QFocusEvent>
#include <QMenu>

#include "datamodel/M_dm.h"
#include "datamodel/dm_host.h"
#include "datamodel/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/msgbox.h"
#include "shell/F_main.h"
#include "shell/wiring.h"
#include "students/F_elevi.h"
#include "testutil.h"
#include "ui/ui_fixture.h"

namespace vel::test {

class StudentsForm : public ::testing::Test {
protected:
    TempDir dir;
    QString startFolder = QDir::currentPath();
    ui::MsgBoxScript boxes;
    std::unique_ptr<model::Tdm> d;
    std::unique_ptr<shell::Tmain> w;
    qint64 cls = 0, cls2 = 0;

    void SetUp() override
    {
        resetGlobals();
        makeInstallation(dir.path());
        folder_program = dir.path();
        start();
        cls = appendRow(d->datele2000, "clase", {{"clasa", "09A"}, {"nivel", "LIC"}, {"forma inv", "ZI"}, {"sort", 509}});
        cls2 = appendRow(d->datele2000, "clase", {{"clasa", "10B"}, {"nivel", "LIC"}, {"forma inv", "ZI"}, {"sort", 510}});
    }

    void start()
    {
        d = std::make_unique<model::Tdm>();
        d->bindToInstallation(dir.path(), "2000");
        for (auto* db : {&d->datele2000, &d->diverse, &d->foimatricole, &d->portofoliu}) db->open();
        model::dm = d.get();
        d->t_diverse.open();
        w = std::make_unique<shell::Tmain>();
        shell::installDataModule(*w);
        shell::installMasterData(*w);
        shell::installStudents(*w);
        w->show();
        settle();
    }

    void stop()
    {
        // The window goes first and its pending events are handled, because its controls work on
        // tables owned by d. model::dm is cleared before d is destroyed, so the global is not left
        // pointing at a dead object.
        w.reset();
        settle();
        model::setDmHost(nullptr);
        model::dm = nullptr;
        d->closeAll();
        d.reset();
    }

    void TearDown() override
    {
        stop();
        ui::Application::instance()->setWheelToKeys(false);
        QDir::setCurrent(startFolder);
        resetGlobals();
        shell::Tmain::resetSystemReads();
    }

    // A gtest ASSERT needs a function returning void, so this one can only record the failure and
    // return null. The caller has to assert the pointer before using it.
    students::Televi* open()
    {
        w->b_eleviClick();
        settle();
        auto* f = qobject_cast<students::Televi*>(w->activeMdiChild());
        EXPECT_NE(f, nullptr);
        return f;
    }

    QString field(const char* name) { return d->t_elevi.fieldByName(QString::fromLatin1(name)).asString(); }
    QString companion(const char* name) { return d->t_elevi1.fieldByName(QString::fromLatin1(name)).asString(); }
    void set(const char* name, const QString& v) { d->t_elevi.fieldByName(QString::fromLatin1(name)).setAsString(v); }

    // The focus leaves a control, as when the user tabs away.
    static void leave(QWidget* c)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(c, &out);
    }
    static void enter(QWidget* c)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(c, &in);
    }

    // Types into an edit of the form and leaves it.
    static void type(ui::DBEdit* e, const QString& text)
    {
        // Old text is removed before typing, so an empty text clears the field. The handlers have
        // run by the time this returns, since the focus events are sent and not queued.
        enter(e);
        e->selectAll();
        e->del();
        typeText(e, text);
        leave(e);
    }

    // A student added through the form: names, CNP, then Accept.
    void addStudent(students::Televi* f, const QString& nume, const QString& pren, const QString& cnp)
    {
        f->DBNavigator1->click(ui::NavButton::Insert);
        type(f->DBEdit1, nume);
        type(f->DBEdit13, pren);
        if (!cnp.isEmpty()) type(f->DBEdit2, cnp);
        f->DBNavigator2->click(ui::NavButton::Post);
    }

    // Counts through a table of its own, so the class filter and the open edit of the form's table
    // do not affect the number.
    int rows(data::Database& db, const QString& table)
    {
        data::Table t("w", &db);
        t.setTableName(table);
        t.open();
        return t.recordCount();
    }
};

}  // namespace vel::test
