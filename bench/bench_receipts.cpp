// Figures of the receipt lists: the numbers left without a receipt in a year
// of 20,000 receipts (a size may be named on the command line) over four
// series with a gap every seventh number, as "CHITANŢE GREŞITE" computes
// them when it opens; beside it bare SQLite reading the same receipts in
// the same order. Medians of five runs; the bare reads once the
// data module has closed the file.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

#include "bench/bench_school.h"
#include "datamodel/M_dm.h"
#include "documents/level5/F_chitante_liste.h"
#include "platform/data/dataset.h"
#include "bench_median.h"

using namespace vel;

namespace {

// Receipts of four series, numbers 1 upwards, every seventh left out.
int fill(model::Tdm& dm, int receipts)
{
    int gaps = 0;
    dm.datele2000.transaction([&] {
        data::Table c(QStringLiteral("c"), &dm.datele2000);
        c.setTableName(QStringLiteral("chitante"));
        c.open();
        const char* series[] = {"A", "B", "C", "D"};
        const int perSeries = receipts / 4;
        for (const char* s : series) {
            int written = 0;
            for (int n = 1; written < perSeries; ++n) {
                if (n % 7 == 0) {
                    ++gaps;
                    continue;
                }
                c.append();
                c.fieldByName(QStringLiteral("serie")).setAsString(QString::fromLatin1(s));
                c.fieldByName(QStringLiteral("nr")).setAsString(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
                c.fieldByName(QStringLiteral("suma")).setAsFloat(500);
                c.fieldByName(QStringLiteral("cod_elev")).setAsInteger(1 + written % 500);
                c.post();
                ++written;
            }
        }
    });
    return gaps;
}

double bareRead(const QString& path, int& rows)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    data::registerRoCollation(db);  // the order the columns are declared with
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT serie, nr FROM chitante ORDER BY serie, nr", -1, &s, nullptr) != SQLITE_OK)
        std::printf("bare read: %s\n", sqlite3_errmsg(db));
    rows = 0;
    qint64 sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        sum += sqlite3_column_bytes(s, 0) + sqlite3_column_bytes(s, 1);
        ++rows;
    }
    sqlite3_finalize(s);
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return sum >= 0 ? ms : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int receipts = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    bench::Installation installation;
    model::Tdm& dm = installation.dm;
    const int gaps = fill(dm, receipts);
    std::vector<double> layer, floor;
    int listed = 0, rows = 0;
    const QString path = dm.datele2000.filePath();
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        listed = int(level5::unassignedNumbersOfYear(dm).size());
        layer.push_back(t.nsecsElapsed() / 1e6);
    }
    dm.closeAll();
    for (int run = 0; run < 5; ++run) floor.push_back(bareRead(path, rows));
    const double ml = median(layer), mf = median(floor);
    std::printf("%-56s %8.1f ms  (%d receipts, %d numbers missing, %d listed)\n",
                "unassigned numbers of the year (CHITANŢE GREŞITE)", ml, receipts, gaps, listed);
    std::printf("%-56s %8.1f ms  (%d rows)  ratio %.1fx\n", "bare SQLite: the same receipts read in order", mf, rows,
                mf > 0 ? ml / mf : 0.0);
    model::dm = nullptr;
    return listed == gaps ? 0 : 1;
}
