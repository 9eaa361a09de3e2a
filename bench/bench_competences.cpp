// The level button of the digital competence form ("Determină (din medie),
// pentru toată CLASA, nivelul şi punctele") over 500, 2,000 and 8,000
// students listed by name, in one transaction, beside the same updates
// written by bare SQLite in one transaction. Sizes may be named on the
// command line.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <vector>
#include <sqlite3.h>

#include "bench/bench_school.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/competences/F_ccd.h"
#include "documents/competences/competence_level.h"
#include "platform/data/collation.h"
#include "platform/data/database.h"
#include "platform/ui/msgbox.h"

using namespace vel;
using bench::peakMb;

namespace {

// 20 classes of 100 students, every one registered in the family with an average.
void fillSchool(model::Tdm& dm, int students)
{
    bench::SchoolShape s;
    s.classes = (students + 99) / 100;
    s.className = [](int c) { return QStringLiteral("XII %1").arg(c); };
    s.studentName = [](int i, int n) { return QStringLiteral("ELEV %1").arg((i * 7919) % n, 5, 10, QLatin1Char('0')); };
    s.classFields = {{QStringLiteral("nivel"), QStringLiteral("LIC")}, {QStringLiteral("Sort12"), QStringLiteral("cd")}};
    s.studentFields = {{QStringLiteral("Sort12"), QStringLiteral("cd")}};
    s.studentRow = [](data::Table& e, int i) {
        e.fieldByName(QStringLiteral("cnp")).setAsString(QStringLiteral("50501%1").arg(i, 8, 10, QLatin1Char('0')));
    };
    s.documentTable = QStringLiteral("Ccd");
    s.documentRow = [](data::Table& d, int i) {
        d.fieldByName(QStringLiteral("media")).setAsFloat(4 + (i % 601) / 100.0);
    };
    bench::fillSchool(dm, students, s);
}

// The same computation and updates without the data-set layer, on the
// database as the button found it; the milliseconds it took.
double bareFloor(const QString& path, long& n)
{
    sqlite3* db = bench::openBare(path);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *read = nullptr, *write = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT d.cod, d.media FROM elevi e JOIN Ccd d ON d.\"cod elev\" = e.cod "
                       "WHERE e.Sort12 = 'cd' ORDER BY e.\"nume elev\"",
                       -1, &read, nullptr);
    sqlite3_prepare_v2(db, "UPDATE Ccd SET puncte = ?, nivel4 = ? WHERE cod = ?", -1, &write, nullptr);
    n = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        const competences::CompetenceResult r =
            competences::competenceFromAverage(competences::Member::Ccd, sqlite3_column_double(read, 1));
        const QByteArray points = r.points.value_or(QString()).toUtf8(), level = r.level.value_or(QString()).toUtf8();
        sqlite3_bind_text(write, 1, points.constData(), int(points.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(write, 2, level.constData(), int(level.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(write, 3, sqlite3_column_int64(read, 0));
        sqlite3_step(write);
        sqlite3_reset(write);
        ++n;
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close_v2(db);
    return ms;
}

// The level button over `students` by name, beside its floor.
void figure(int students)
{
    bench::Installation installation;
    model::Tdm& dm = installation.dm;
    fillSchool(dm, students);
    cod_document = QStringLiteral("ccd");
    nivel_document = QStringLiteral("LIC");

    auto* form = new competences::Tccd(dm, {});
    form->Button10Click();  // every student of the family, by name
    const int listed = dm.t_elevi.recordCount();
    const QString floorFile = bench::copyForFloor(dm.datele2000);
    QElapsedTimer t;
    t.start();
    form->levelForList();
    const double program = t.nsecsElapsed() / 1e6;
    form->close();
    delete form;

    long floor = 0;
    const double bare = bareFloor(floorFile, floor);
    QFile::remove(floorFile);
    std::printf("%-52s %5d  %9.1f ms  floor %8.1f ms  ratio %5.1fx  (%d/%ld students, peak memory %ld MB)\n",
                "level and points for the list, by name", students, program, bare, bare > 0 ? program / bare : 0.0,
                listed, floor, peakMb());
    std::fflush(stdout);
    dm.closeAll();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::MsgBoxScript boxes;
    for (int n : bench::sizesFrom(argc, argv)) figure(n);
    return 0;
}
