// The level-5 certificate form's "Recalculează mediile pentru clasa curentă"
// over 500, 2,000 and 8,000 students listed by name (sizes may be named on
// the command line): each row's average of its three marks computed again
// and stored, in one transaction; beside it bare SQLite doing the same
// updates in one transaction on a copy of the file as the button found it.
// Medians of three runs, each on a school of its own.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>
#include <sqlite3.h>

#include "bench/bench_median.h"
#include "bench/bench_school.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/level5/F_spl.h"
#include "platform/ui/msgbox.h"

using namespace vel;

namespace {

void fill(model::Tdm& dm, int students)
{
    bench::SchoolShape s;
    s.classes = 20;
    s.roundRobin = true;
    s.className = [](int c) { return QStringLiteral("PL%1").arg(c); };
    s.studentName = [](int i, int) { return QStringLiteral("ELEV %1").arg(i, 5, 10, QLatin1Char('0')); };
    s.classFields = {{QStringLiteral("sort2"), QStringLiteral("pl")}, {QStringLiteral("nivel"), QStringLiteral("SPL")}};
    s.studentFields = {{QStringLiteral("sort2"), QStringLiteral("pl")}};
    s.documentTable = QStringLiteral("form");
    s.documentRow = [](data::Table& d, int i) {
        d.fieldByName(QStringLiteral("nota proba1")).setAsFloat(5 + (i % 500) / 100.0);
        d.fieldByName(QStringLiteral("nota proba2")).setAsFloat(6 + (i % 400) / 100.0);
        d.fieldByName(QStringLiteral("nota proba3")).setAsFloat(7 + (i % 300) / 100.0);
    };
    bench::fillSchool(dm, students, s);
}

double bare(const QString& path, int& rows)
{
    return bench::bareUpdates(
        path,
        "SELECT d.cod, d.\"nota proba1\", d.\"nota proba2\", d.\"nota proba3\" FROM elevi e JOIN form d "
        "ON d.\"cod elev\"=e.cod WHERE e.sort2='pl' ORDER BY e.\"nume elev\"",
        "UPDATE form SET media=?1 WHERE cod=?2",
        [](sqlite3_stmt* read, sqlite3_stmt* write) {
            const qint64 h = level5::splAverageHundredths(sqlite3_column_double(read, 1), sqlite3_column_double(read, 2),
                                                          sqlite3_column_double(read, 3));
            sqlite3_bind_double(write, 1, double(h) / 100.0);
            sqlite3_bind_int64(write, 2, sqlite3_column_int64(read, 0));
        },
        rows);
}

struct Figure {
    double layer = 0, floor = 0;
    int listed = 0, averaged = 0, rows = 0;
};

// One run of the button over `students` by name and of its floor, on a
// school of its own.
Figure once(int students)
{
    Figure f;
    bench::Installation installation;
    model::Tdm& dm = installation.dm;
    fill(dm, students);
    nivel_document = QStringLiteral("CAL5");
    cod_document = QStringLiteral("c5");

    auto* form = new level5::Tspl(dm, {});
    form->button(QStringLiteral("Button57"))->click();  // every student of the family, by name
    f.listed = dm.t_elevi.recordCount();
    const QString floorFile = bench::copyForFloor(dm.datele2000);
    QElapsedTimer t;
    t.start();
    form->button(QStringLiteral("Button67"))->click();
    f.layer = t.nsecsElapsed() / 1e6;
    {
        data::Table check("c", &dm.datele2000);
        check.setTableName(QStringLiteral("form"));
        check.open();
        for (check.first(); !check.eof(); check.next()) f.averaged += check.fieldByName(QStringLiteral("media")).asFloat() > 0;
    }
    form->close();
    delete form;
    dm.closeAll();
    f.floor = bare(floorFile, f.rows);
    QFile::remove(floorFile);
    model::dm = nullptr;
    return f;
}

// The medians of three runs.
void figure(int students)
{
    std::vector<double> layer, floor;
    Figure f;
    for (int r = 0; r < 3; ++r) {
        f = once(students);
        layer.push_back(f.layer);
        floor.push_back(f.floor);
    }
    f.layer = median(layer);
    f.floor = median(floor);
    std::printf("%-60s %10.1f ms  (%d students listed, %d rows averaged, peak memory %ld MB)\n",
                "Button67 (level 5): the averages by name (median of 3)", f.layer, f.listed, f.averaged, bench::peakMb());
    std::printf("%-60s %10.1f ms  (%d rows)  ratio %.1fx\n", "bare SQLite: the same updates in one transaction", f.floor,
                f.rows, f.floor > 0 ? f.layer / f.floor : 0.0);
    std::fflush(stdout);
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
