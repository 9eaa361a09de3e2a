// The level-5 certificate form's "Recalculează mediile pentru clasa curentă"
// over 2,000 students listed by name: each row's average of its three marks
// computed again and stored, in one transaction; beside it bare SQLite doing
// the same 2,000 updates in one transaction on the same file.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>
#include <sqlite3.h>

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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::MsgBoxScript boxes;
    bench::Installation installation;
    model::Tdm& dm = installation.dm;
    const int students = 2000;
    fill(dm, students);
    nivel_document = QStringLiteral("CAL5");
    cod_document = QStringLiteral("c5");

    auto* form = new level5::Tspl(dm, {});
    form->button(QStringLiteral("Button57"))->click();  // every student of the family, by name
    const int listed = dm.t_elevi.recordCount();
    const QString floorFile = bench::copyForFloor(dm.datele2000);
    QElapsedTimer t;
    t.start();
    form->button(QStringLiteral("Button67"))->click();
    const double layer = t.nsecsElapsed() / 1e6;
    int averaged = 0;
    {
        data::Table check("c", &dm.datele2000);
        check.setTableName(QStringLiteral("form"));
        check.open();
        for (check.first(); !check.eof(); check.next()) averaged += check.fieldByName(QStringLiteral("media")).asFloat() > 0;
    }
    std::printf("%-60s %10.1f ms  (%d students listed, %d rows averaged, peak memory %ld MB)\n",
                "Button67 (level 5): the averages by name", layer, listed, averaged, bench::peakMb());
    form->close();
    delete form;
    dm.closeAll();
    int rows = 0;
    const double floor = bare(floorFile, rows);
    QFile::remove(floorFile);
    std::printf("%-60s %10.1f ms  (%d rows)  ratio %.1fx\n", "bare SQLite: the same updates in one transaction", floor,
                rows, floor > 0 ? layer / floor : 0.0);
    model::dm = nullptr;
    return 0;
}
