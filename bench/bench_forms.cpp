// Figures of the entry forms: the high-school diploma form opened on a school
// of 2,000 students of the family, and a move to the next student with every
// scroll handler of the data module and the form, per move.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "documents/highschool/F_lic.h"
#include "platform/data/database.h"

using namespace vel;

namespace {

long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Classes of 25 students, every one registered in the family with its row.
void fillSchool(model::Tdm& dm, int students)
{
    data::Database& db = dm.datele2000;
    db.transaction([&] {
        data::Table clase("c", &db), elevi("e", &db), lic("l", &db);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        lic.setTableName(QStringLiteral("lic"));
        clase.open();
        elevi.open();
        lic.open();
        qint64 cls = 0;
        for (int i = 0; i < students; ++i) {
            if (i % 25 == 0) {
                clase.append();
                clase.fieldByName(QStringLiteral("clasa")).setAsString(QStringLiteral("XII%1").arg(i / 25));
                clase.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("LIC"));
                clase.fieldByName(QStringLiteral("Sort4")).setAsString(QStringLiteral("l"));
                clase.post();
                cls = clase.fieldByName(QStringLiteral("cod")).asInteger();
            }
            elevi.append();
            elevi.fieldByName(QStringLiteral("nume elev")).setAsString(QStringLiteral("ELEV %1").arg(i, 5, 10, QLatin1Char('0')));
            elevi.fieldByName(QStringLiteral("cod clasa")).setAsInteger(cls);
            elevi.fieldByName(QStringLiteral("Sort4")).setAsString(QStringLiteral("l"));
            elevi.post();
            lic.append();
            lic.fieldByName(QStringLiteral("cod elev")).setAsInteger(elevi.fieldByName(QStringLiteral("cod")).asInteger());
            lic.post();
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    model::ensureInstallationRoot(dir.path());
    model::Tdm dm;
    model::dm = &dm;
    dm.bindToInstallation(dir.path(), QStringLiteral("2000"));
    for (data::Database* db : {&dm.datele2000, &dm.diverse, &dm.foimatricole, &dm.portofoliu}) db->open();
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
