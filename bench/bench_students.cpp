// Figures of the students form on a school year of 2,000 students in 80
// classes, each with its companion row: opening the form from the main
// window, and one move to the next student with every AfterScroll handler
// (the data module's status texts and title choice, the companion row, the
// movement register and the student's trade following, the grids repainted),
// by class and in the alphabetic list.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "datamodel/M_dm.h"
#include "datamodel/dm_host.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/ui/application.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/form.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "shell/F_main.h"
#include "shell/wiring.h"
#include "students/F_elevi.h"

using namespace vel;

namespace {

// Drives the main window and the students form through their own click handlers and prints the
// time of each step with the peak memory so far. fill builds the school year; main then opens the
// form, walks the students by class, switches to the alphabetic list and walks again, each step
// starting from the state the last one left. settle runs queued events between steps, so that work
// left by one is not charged to the next.
long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// count is the records listed or the moves timed, as the caller chooses. The peak is the
// high-water mark of the whole process, so it never falls from one line to the next.
void report(const char* what, double ms, long count)
{
    std::printf("[file] %-66s %10.3f ms  (%ld, peak memory %ld MB)\n", what, ms, count, peakKb() / 1024);
}

// processEvents leaves deferred deletions alone when no event loop is running, so the second call
// carries them out. Either can queue more work, hence the repeated rounds, held to three.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

constexpr int kClasses = 80, kPerClass = 25;

void fill(model::Tdm& d)
{
    data::Database& db = d.datele2000;
    db.transaction([&] {
        data::Table clase("b_clase", &db), elevi("b_elevi", &db), elevi1("b_elevi1", &db);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        elevi1.setTableName(QStringLiteral("elevi1"));
        clase.open();
        elevi.open();
        elevi1.open();
        for (int c = 0; c < kClasses; ++c) {
            clase.append();
            // The number runs fastest and the letter steps every eight classes: c = 0 gives 05A, c
            // = 8 gives 05B, c = 79 gives 12J.
            clase.fieldByName(QStringLiteral("clasa")).setAsString(QStringLiteral("%1%2").arg(5 + c % 8, 2, 10, QLatin1Char('0')).arg(QChar('A' + c / 8)));
            clase.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("GIM"));
            clase.fieldByName(QStringLiteral("sort")).setAsInteger(300 + c);
            clase.post();
            const qint64 cls = clase.fieldByName(QStringLiteral("cod")).asInteger();
            for (int s = 0; s < kPerClass; ++s) {
                // Runs from 0 to 1999 over the whole year: c = 3, s = 4 gives 79, hence ELEV0079.
                const int n = c * kPerClass + s;
                elevi.append();
                elevi.fieldByName(QStringLiteral("nume")).setAsString(QStringLiteral("ELEV%1").arg(n, 4, 10, QLatin1Char('0')));
                elevi.fieldByName(QStringLiteral("nume elev")).setAsString(QStringLiteral("ELEV%1 A. ION").arg(n, 4, 10, QLatin1Char('0')));
                elevi.fieldByName(QStringLiteral("cod clasa")).setAsInteger(cls);
                elevi.fieldByName(QStringLiteral("sex")).setAsString(n % 2 ? QStringLiteral("F") : QStringLiteral("M"));
                elevi.fieldByName(QStringLiteral("cnp")).setAsString(QStringLiteral("50805121%1").arg(n, 5, 10, QLatin1Char('0')));
                elevi.post();
                elevi1.append();
                elevi1.fieldByName(QStringLiteral("cod_elev")).setAsInteger(elevi.fieldByName(QStringLiteral("cod")).asInteger());
                elevi1.fieldByName(QStringLiteral("cod_clasa")).setAsInteger(cls);
                elevi1.post();
            }
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is built, so the default must be set
    // before that; one named in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    ui::look::install(app);
    ui::MsgBoxScript unattended;
    ui::Form::setHeadless(true);

    QTemporaryDir dir;
    model::ensureInstallationRoot(dir.path());
    folder_program = dir.path();
    model::Tdm d;
    model::dm = &d;
    d.bindToInstallation(dir.path(), QStringLiteral("2000"));
    for (auto* db : {&d.datele2000, &d.diverse, &d.foimatricole, &d.portofoliu}) db->open();
    d.t_diverse.open();
    fill(d);
    {
        // Lives in a block of its own, so that it is destroyed before the data module is unhooked
        // and closed below.
        shell::Tmain w;
        shell::installDataModule(w);
        shell::installStudents(w);
        w.show();
        settle();

        QElapsedTimer t;
        t.start();
        w.b_eleviClick();
        settle();
        // Null when no child is active or it is of another type; the report then shows -1 and main
        // returns 1 before f is used.
        auto* f = qobject_cast<students::Televi*>(w.activeMdiChild());
        report("open the students form on 2,000 students (80 classes)", double(t.nsecsElapsed()) / 1e6,
               f ? d.t_elevi.recordCount() : -1);
        if (!f) return 1;

        // Going to the first record stays outside the clock. Events are processed after each
        // click, so repaints count towards the move; the figure is the mean over count.
        auto moves = [&](const char* what, int count) {
            f->DBNavigator1->click(ui::NavButton::First);
            settle();
            QElapsedTimer m;
            m.start();
            for (int i = 0; i < count; ++i) {
                f->DBNavigator1->click(ui::NavButton::Next);
                QCoreApplication::processEvents();
            }
            report(what, double(m.nsecsElapsed()) / 1e6 / count, count);
        };
        // From the first of 25 students it takes 24 moves to reach the last.
        moves("move to the next student, by class (25 students), per move", kPerClass - 1);

        t.restart();
        f->Button43Click();
        settle();
        report("switch to the alphabetic list of 2,000 students", double(t.nsecsElapsed()) / 1e6, d.t_elevi.recordCount());
        moves("move to the next student, alphabetic list, per move", 500);

        f->close();
        settle();
    }
    model::setDmHost(nullptr);
    model::dm = nullptr;
    d.closeAll();
    return 0;
}
