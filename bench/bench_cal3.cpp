// The level-3 certificate form's test-names button (">" of "Examen") over
// 500, 2,000 and 8,000 students listed by name: the names written and each
// average computed again, in one transaction; beside it bare SQLite doing the
// same updates (names and average) in one transaction on the same file;
// medians of three runs, each on a school of its own.
// Sizes may be named on the command line.

#include <QApplication>
#include <sqlite3.h>

#include "bench/bench_median.h"
#include "bench/bench_test_names.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/qualification/cal3_average.h"
#include "documents/qualification3/F_cal3.h"
#include "platform/ui/msgbox.h"

using namespace vel;

namespace {

void fill(model::Tdm& dm, int students)
{
    bench::SchoolShape s;
    s.classes = 20;
    s.roundRobin = true;
    s.className = [](int c) { return QStringLiteral("X P%1").arg(c); };
    s.studentName = [](int i, int) { return QStringLiteral("ELEV %1").arg(i, 5, 10, QLatin1Char('0')); };
    s.classFields = s.studentFields = {{QStringLiteral("sort8"), QStringLiteral("3")}};
    s.documentTable = QStringLiteral("Cal3");
    s.documentRow = [](data::Table& d, int i) {
        d.fieldByName(QStringLiteral("nota proba1")).setAsFloat(5 + (i % 500) / 100.0);
        d.fieldByName(QStringLiteral("nota proba2")).setAsFloat(6 + (i % 400) / 100.0);
        d.fieldByName(QStringLiteral("proba2")).setAsBoolean(i % 2 == 0);
    };
    bench::fillSchool(dm, students, s);
}

// The same updates, bare: each row's three names and its average.
double bare(const QString& path, int& rows)
{
    return bench::bareUpdates(
        path,
        "SELECT d.cod, d.\"nota proba1\", d.\"nota proba2\", d.proba2 FROM elevi e JOIN \"Cal3\" d "
        "ON d.\"cod elev\"=e.cod WHERE e.sort8='3' ORDER BY e.\"nume elev\"",
        "UPDATE \"Cal3\" SET \"nume proba1\"=?1, \"nume proba2\"=?2, \"nume proba3\"=?3, media=?4 WHERE cod=?5",
        [](sqlite3_stmt* read, sqlite3_stmt* write) {
            qualification::QualificationMarks m;
            m.marks = {sqlite3_column_double(read, 1), sqlite3_column_double(read, 2), std::nullopt};
            m.test2 = sqlite3_column_int(read, 3) != 0;
            m.switches = {true, true, true};
            sqlite3_bind_text(write, 1, "PROBĂ PRACTICĂ", -1, SQLITE_STATIC);
            sqlite3_bind_text(write, 2, "PROBĂ ORALĂ", -1, SQLITE_STATIC);
            sqlite3_bind_text(write, 3, "", -1, SQLITE_STATIC);
            sqlite3_bind_double(write, 4, qualification::qualificationAverage(m).media());
            sqlite3_bind_int64(write, 5, sqlite3_column_int64(read, 0));
        },
        rows);
}

// One run of the test-names button over `students` by name, and of its
// floor, each on a school of its own.
bench::TestNamesFigure once(ui::MsgBoxScript& boxes, int students)
{
    bench::Installation installation;
    model::Tdm& dm = installation.dm;
    fill(dm, students);
    cod_document = QStringLiteral("c3");
    {
        // Every test counted.
        data::Table& bis = dm.t_diversebis;
        if (!bis.active()) bis.open();
        bis.edit();
        for (const char* s : {"cal3 nota1", "cal3 nota2", "cal3 nota3"})
            bis.fieldByName(QString::fromLatin1(s)).setAsBoolean(true);
        bis.post();
    }
    return bench::measureTestNamesButton(new qualification::Tcal3(dm, {}), dm, dm.t_cal3, QStringLiteral("Cal3"),
                                         boxes, bare);
}

// The medians of three runs: one run of the button and one of its floor
// move by half between runs of the benchmark.
void figure(ui::MsgBoxScript& boxes, int students)
{
    std::vector<double> layer, floor;
    bench::TestNamesFigure f;
    for (int r = 0; r < 3; ++r) {
        f = once(boxes, students);
        layer.push_back(f.layer);
        floor.push_back(f.floor);
    }
    f.layer = median(layer);
    f.floor = median(floor);
    bench::printTestNames("Button12: test names and averages by name (median of 3)", f);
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
