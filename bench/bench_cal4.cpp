// The level-4 certificate form's test-names button (">" of "Examen") over
// 500, 2,000 and 8,000 students listed by name (sizes may be named on the
// command line): the first two names written and each average of the first
// two marks computed again, in one transaction; beside it bare SQLite doing
// the same updates in one transaction on a copy of the file as the button
// found it. Medians of three runs, each on a school of its own.

#include <QApplication>
#include <sqlite3.h>

#include "bench/bench_median.h"
#include "bench/bench_test_names.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/qualification4/F_cal4.h"
#include "documents/qualification4/cal4_average.h"
#include "platform/ui/msgbox.h"

using namespace vel;

namespace {

void fill(model::Tdm& dm, int students)
{
    bench::SchoolShape s;
    s.classes = 20;
    s.roundRobin = true;
    s.className = [](int c) { return QStringLiteral("XII T%1").arg(c); };
    s.studentName = [](int i, int) { return QStringLiteral("ELEV %1").arg(i, 5, 10, QLatin1Char('0')); };
    s.classFields = {{QStringLiteral("sort8"), QStringLiteral("4")}, {QStringLiteral("tip_cal4"), QStringLiteral("voca")}};
    s.studentFields = {{QStringLiteral("sort8"), QStringLiteral("4")}};
    s.documentTable = QStringLiteral("cal4");
    s.documentRow = [](data::Table& d, int i) {
        d.fieldByName(QStringLiteral("nota proba1")).setAsFloat(5 + (i % 500) / 100.0);
        d.fieldByName(QStringLiteral("nota proba2")).setAsFloat(6 + (i % 400) / 100.0);
    };
    bench::fillSchool(dm, students, s);
}

// The same updates, bare: each row's two names and its average.
double bare(const QString& path, int& rows)
{
    return bench::bareUpdates(
        path,
        "SELECT d.cod, d.\"nota proba1\", d.\"nota proba2\" FROM elevi e JOIN cal4 d "
        "ON d.\"cod elev\"=e.cod WHERE e.sort8='4' ORDER BY e.\"nume elev\"",
        "UPDATE cal4 SET \"nume proba1\"=?1, \"nume proba2\"=?2, media=?3 WHERE cod=?4",
        [](sqlite3_stmt* read, sqlite3_stmt* write) {
            sqlite3_bind_text(write, 1, "PROBĂ PRACTICĂ", -1, SQLITE_STATIC);
            sqlite3_bind_text(write, 2, "PROBĂ ORALĂ", -1, SQLITE_STATIC);
            sqlite3_bind_double(write, 3,
                                qualification::CalculMedieCal4(sqlite3_column_double(read, 1),
                                                               sqlite3_column_double(read, 2)));
            sqlite3_bind_int64(write, 4, sqlite3_column_int64(read, 0));
        },
        rows);
}


// The medians of three runs, each on a school of its own.
void figure(ui::MsgBoxScript& boxes, int students)
{
    std::vector<double> layer, floor;
    bench::TestNamesFigure f;
    for (int r = 0; r < 3; ++r) {
        bench::Installation installation;
        model::Tdm& dm = installation.dm;
        fill(dm, students);
        cod_document = QStringLiteral("c4");
        f = bench::measureTestNamesButton(new qualification::Tcal4(dm, {}), dm, dm.t_cal4, QStringLiteral("cal4"), boxes,
                                          bare);
        layer.push_back(f.layer);
        floor.push_back(f.floor);
    }
    f.layer = median(layer);
    f.floor = median(floor);
    bench::printTestNames("Button12 (level 4): test names and averages by name (median of 3)", f);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::MsgBoxScript boxes;
    for (int n : bench::sizesFrom(argc, argv)) figure(boxes, n);
    return 0;
}
