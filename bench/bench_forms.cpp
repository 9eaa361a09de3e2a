// Figures of the entry forms: the high-school diploma form opened on a school
// of 2,000 students of the family, and a move to the next student with every
// scroll handler of the data module and the form, per move.

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/bench_school.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/highschool/F_lic.h"
#include "platform/data/database.h"

using namespace vel;
using bench::peakMb;

namespace {

// Classes of 25 students, every one registered in the family with its row.
void fillSchool(model::Tdm& dm, int students)
{
    bench::SchoolShape s;
    s.classes = (students + 24) / 25;
    s.className = [](int c) { return QStringLiteral("XII%1").arg(c); };
    s.studentName = [](int i, int) { return QStringLiteral("ELEV %1").arg(i, 5, 10, QLatin1Char('0')); };
    s.classFields = {{QStringLiteral("nivel"), QStringLiteral("LIC")}, {QStringLiteral("Sort4"), QStringLiteral("l")}};
    s.studentFields = {{QStringLiteral("Sort4"), QStringLiteral("l")}};
    s.documentTable = QStringLiteral("lic");
    bench::fillSchool(dm, students, s);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Installation installation;
    model::Tdm& dm = installation.dm;
    const int students = 2000;
    fillSchool(dm, students);
    cod_document = QStringLiteral("lic");

    QElapsedTimer t;
    t.start();
    auto* form = new highschool::Tlic(dm, {});
    const qint64 openNs = t.nsecsElapsed();
    std::printf("%-60s %10.1f ms  (%d students, peak memory %ld MB)\n", "high-school diploma form opened", openNs / 1e6,
                students, peakMb());

    // Alphabetic mode: the moves walk the whole family, across classes.
    form->Button10Click();
    const int moves = 500;
    t.restart();
    for (int i = 0; i < moves && !dm.t_elevi.eof(); ++i) dm.t_elevi.next();
    const qint64 moveNs = t.nsecsElapsed();
    std::printf("%-60s %10.3f ms  (%d moves, peak memory %ld MB)\n", "move to the next student, per move",
                moveNs / 1e6 / moves, moves, peakMb());
    form->close();
    delete form;
    dm.closeAll();
    model::dm = nullptr;
    return 0;
}
