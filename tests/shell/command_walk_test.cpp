// Every command a secretary can click, walked with every part installed and
// a user who may write: each menu item and toolbar button of the main window
// (at home and beside every work window) and each button and menu item of
// every work window: the family forms, the students form, the classes, staff,
// trades, auxiliary lists and staffing windows, the register editor and the
// portfolio. None may end in a "not yet available" box, and every command or
// window it asks the main window for must be installed.
//
// The program's commands are recorded here instead of run (they have tests
// of their own, and some end the run or change school year); the buttons'
// own handlers run as they are, their questions declined, their modal
// windows cancelled, previews and printer dialogs not shown.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QMenu>
#include <QToolButton>

#include "datamodel/families.h"
#include "session_fixture.h"
#include "masterdata/F_lunastat.h"
#include "portfolio/F_portofoliu.h"
#include "register/F_matricol.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/menus.h"
#include "platform/report/preview.h"
#include "platform/report/print_dialog.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/workbook/grid_export.h"

namespace vel::test {

namespace {

bool isExit(const QAbstractButton* b)
{
    const QString t = b->text();
    return t.contains(QStringLiteral("Ieşire")) || t.contains(QStringLiteral("Ieșire")) ||
           t.contains(QStringLiteral("Iesire")) || b->objectName() == QLatin1String("Iesire");
}

}  // namespace

class CommandWalk : public SessionTest {
protected:
    ui::DialogScript files;
    QStringList ran;       // the program's commands, by name, in order
    QStringList notReady;  // "not available" boxes, with where they came from
    QHash<QString, std::function<void()>> real;

    void SetUp() override
    {
        SessionTest::SetUp();
        // The program's own start: the first run's year, the administrator's login.
        ASSERT_TRUE(startWholeProgram());
        boxes.clear();
        d = model::dm;
        for (const QString& name : w->commandNames()) {
            real.insert(name, w->command(name));
            w->setCommand(name, [this, name] { ran << name; });
        }
        report::previewHook = [](const report::PreparedReport&) {};
        report::printDialogHook = [](QPrinter&) { return false; };
        workbook::setDesktopOpener([](const QUrl&) { return true; });
        doar_citire = false;
        calculator_server = true;
        addMembers();
    }
    void TearDown() override
    {
        closeWorkWindows();
        report::previewHook = nullptr;
        report::printDialogHook = nullptr;
        workbook::setDesktopOpener({});
        SessionTest::TearDown();
    }

    model::Tdm* d = nullptr;
    qint64 addRow(data::Database& db, const QString& table, const QVariantMap& values)
    {
        return appendRow(db, table, values);
    }

    // A class and a student of every family, with the family's document row,
    // so that the forms open on a record and their edit can start.
    void addMembers()
    {
        int n = 0;
        for (const model::DocumentFamily& f : model::documentFamilies()) {
            if (f.form.isEmpty()) continue;
            ++n;
            QVariantMap cls{{"clasa", QStringLiteral("K%1").arg(n)}, {"nivel", f.level}, {"forma inv", "ZI"}};
            QVariantMap student{{"nume elev", QStringLiteral("ELEV %1").arg(QChar('A' + n))},
                                {"cnp", QStringLiteral("50501010%1").arg(10000 + n)},
                                {"unic", QString::number(100 + n)}};
            if (!f.membershipColumn.isEmpty()) {
                cls.insert(f.membershipColumn, f.membershipCode);
                student.insert(f.membershipColumn, f.membershipCode);
            }
            student.insert("cod clasa", addRow(d->datele2000, "clase", cls));
            const qint64 id = addRow(d->datele2000, "elevi", student);
            if (!f.documentTable.isEmpty() && d->datele2000.tableExists(f.documentTable))
                addRow(d->datele2000, f.documentTable, {{"cod elev", id}});
        }
    }

    void look(const QString& where)
    {
        for (const QString& t : boxes.texts())
            if (t.contains(QStringLiteral("nu este încă disponibil"))) notReady << where + QStringLiteral(": ") + t;
        boxes.clear();
    }

    void closeWorkWindows()
    {
        for (int guard = 0; guard < 5 && w && w->activeMdiChild(); ++guard) {
            boxes.answer(ui::Answer::No);  // a pending edit is not kept
            w->activeMdiChild()->close();
            settle();
            boxes.clear();
        }
    }

    // Every menu item and toolbar button of the main window reachable now;
    // at home, the work window an item opens is closed again.
    void walkMainWindow(const QString& where, bool home)
    {
        for (QAction* a : w->findChildren<QAction*>()) {
            if (a->menu() || a->isSeparator() || a->objectName().isEmpty()) continue;
            if (a->objectName() == QLatin1String("Iesire1")) continue;  // ends the run
            // Menu items here; the toolbars' actions below, through their
            // buttons, as a disabled bar keeps its actions enabled.
            auto* item = qobject_cast<ui::MenuItem*>(a);
            if (!item || !a->isEnabled() || !item->reachable()) continue;
            a->trigger();
            settle();
            look(where + QStringLiteral(" > ") + a->objectName());
            if (home) closeWorkWindows();
        }
        for (auto* bar : w->findChildren<ui::ToolBar*>()) {
            if (!bar->isVisibleTo(w.get()) || !bar->isEnabled()) continue;
            // The document and data buttons open a work window of their own:
            // walked at home, where they are reachable.
            if (!home && bar == w->ToolBar1) continue;
            for (QToolButton* b : bar->findChildren<QToolButton*>()) {
                if (!b->isEnabled() || !b->isVisibleTo(bar) || b->objectName().isEmpty()) continue;
                b->click();
                settle();
                look(where + QStringLiteral(" > ") + b->objectName());
                if (home) closeWorkWindows();
            }
        }
    }

    // Every button and menu item of a window, outside and inside an edit;
    // stops where a button closed the window.
    void walkForm(ui::Form& form, const QString& where)
    {
        QPointer<ui::Form> f = &form;
        look(where);
        for (int pass = 0; pass < 2 && f && f->isVisible(); ++pass) {
            if (pass == 1) {
                // In an edit: the navigator's Edit of the window, where it has one.
                for (auto* nav : f->findChildren<ui::DBNavigator*>())
                    if (nav->isEnabled() && nav->visibleButtons().contains(ui::NavButton::Edit)) {
                        nav->click(ui::NavButton::Edit);
                        break;
                    }
            }
            QList<QPointer<QAbstractButton>> buttons;
            for (QAbstractButton* b : f->findChildren<QAbstractButton*>())
                if (!isExit(b) && !b->objectName().isEmpty()) buttons << b;
            for (const QPointer<QAbstractButton>& b : buttons) {
                if (!f || !f->isVisible()) return;
                if (!b || !b->isEnabled()) continue;
                const QString name = b->objectName();
                b->click();
                settle();
                look(where + QStringLiteral(" / ") + name);
            }
            if (!f || !f->isVisible()) return;
            for (QAction* a : f->findChildren<QAction*>()) {
                if (a->menu() || a->isSeparator() || !a->isEnabled() || a->objectName().isEmpty()) continue;
                a->trigger();
                settle();
                look(where + QStringLiteral(" / ") + a->objectName());
            }
        }
    }

    // The work window open, then the main window's commands beside it.
    void walkWorkWindow(const QString& where)
    {
        ui::Form* f = w->activeMdiChild();
        ASSERT_TRUE(f) << where.toStdString();
        walkForm(*f, where);
        if (w->activeMdiChild()) walkMainWindow(where, false);
        closeWorkWindows();
    }

    // A window the program shows modally, walked while it is on the screen.
    template <class T>
    void walkModal(const QString& where, const std::function<void()>& open)
    {
        bool walked = false;
        dialogue.then<T>([&](T& f) {
            walkForm(f, where);
            walked = true;
        });
        open();
        settle();
        EXPECT_TRUE(walked) << where.toStdString();
        closeWorkWindows();
    }

    // The students form on a student with a CNP (the walk of the form may
    // have added one without).
    void onStudent()
    {
        w->b_eleviClick();
        settle();
        data::Table& e = d->t_elevi;
        for (e.first(); !e.eof() && e.fieldByName("cnp").asString().isEmpty();) e.next();
    }

    void runReal(const char* name)
    {
        const std::function<void()> f = real.value(QString::fromLatin1(name));
        ASSERT_TRUE(f) << name;
        f();
    }

    void expectAllReady()
    {
        EXPECT_TRUE(notReady.isEmpty()) << notReady.join('\n').toStdString();
        EXPECT_TRUE(w->unwiredNames().isEmpty()) << w->unwiredNames().join(", ").toStdString();
        for (const QString& name : ran) EXPECT_TRUE(real.contains(name)) << name.toStdString();
    }
};

TEST_F(CommandWalk, EveryCommandOfTheMainWindowAndTheFamilyFormsIsInstalled)
{
    walkMainWindow(QStringLiteral("home"), true);
    QStringList codes;
    for (const model::DocumentFamily& f : model::documentFamilies()) {
        if (f.form.isEmpty()) continue;
        codes << f.code;
        boxes.clear();
        w->openDocument(f.code);
        settle();
        walkWorkWindow(f.code);
    }
    EXPECT_GE(codes.size(), 21);
    expectAllReady();
    // The commands that once said so are among those reached.
    for (const char* c : {"Button18Click", "Texcel_bac", "BorderouPreviewClick", "Timportsuplimente",
                          "ImportSuplimentCal4", "CertificatfataPreviewClick"})
        EXPECT_TRUE(ran.contains(QString::fromLatin1(c))) << c;
}

TEST_F(CommandWalk, EveryCommandOfTheDataAndRegisterWindowsIsInstalled)
{
    struct Window {
        const char* name;
        std::function<void()> open;
    } windows[] = {
        {"clase", [&] { w->b_claseClick(); }},
        {"elevi", [&] { w->b_eleviClick(); }},
        {"personal", [&] { w->b_personalClick(); }},
        {"meserii", [&] { runReal("Meserii1Click"); }},
        {"auxiliare", [&] { runReal("Materii1Click"); }},
        {"stat de funcţii",
         [&] {
             // The statement of the first month the window offers.
             dialogue.then<masterdata::Tlunastat>([](masterdata::Tlunastat& m) {
                 m.ComboBox1->setCurrentIndex(0);
                 m.OKBtn->click();
             });
             runReal("b_sfClick");
         }},
    };
    for (const Window& x : windows) {
        SCOPED_TRACE(x.name);
        boxes.clear();
        x.open();
        settle();
        walkWorkWindow(QString::fromUtf8(x.name));
    }
    // The register and the portfolio of the students form's current student,
    // modal windows of their own.
    walkModal<reg::Tmatricol>(QStringLiteral("foaie matricolă"), [&] {
        onStudent();
        runReal("Foaiematricola2Click");
    });
    walkModal<port::Tportofoliu>(QStringLiteral("portofoliu"), [&] {
        onStudent();
        runReal("Portofoliu1Click");
    });
    expectAllReady();
}

}  // namespace vel::test
