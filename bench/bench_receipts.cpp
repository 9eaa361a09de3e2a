// Figures of the receipt lists: the numbers left without a receipt in a year
// of 20,000 receipts (a size may be named on the command line) over four
// series with a gap every seventh number, as "CHITANŢE GREŞITE" computes
// them when it opens; beside it bare SQLite reading the same receipts in
// the same order and making the same list of them. Medians of five runs,
// the list and its floor alternating.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

#include "bench/bench_school.h"
#include "datamodel/M_dm.h"
#include "documents/level5/F_chitante_liste.h"
#include "documents/level5/chitante_calc.h"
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

// Bare SQLite reading the same receipts in the same order, and the same
// list of the numbers missing made from them; the milliseconds it took.
double bareList(const QString& path, int& rows, int& missing)
{
    sqlite3* db = bench::openBare(path, true);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT serie, nr FROM chitante ORDER BY serie, nr", -1, &s, nullptr) != SQLITE_OK)
        std::printf("bare read: %s\n", sqlite3_errmsg(db));
    QList<level5::ReceiptNumber> all;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto text = [&](int c) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
        };
        all.append({text(0), text(1)});
    }
    sqlite3_finalize(s);
    missing = int(level5::unassignedNumbers(all).size());
    const double ms = t.nsecsElapsed() / 1e6;
    rows = int(all.size());
    sqlite3_close(db);
    return ms;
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
    int missing = 0;
    for (int run = 0; run < 5; ++run) {  // the list and its floor alternating
        QElapsedTimer t;
        t.start();
        listed = int(level5::unassignedNumbersOfYear(dm).size());
        layer.push_back(t.nsecsElapsed() / 1e6);
        floor.push_back(bareList(path, rows, missing));
    }
    dm.closeAll();
    const double ml = median(layer), mf = median(floor);
    std::printf("%-56s %8.1f ms  (%d receipts, %d numbers missing, %d listed)\n",
                "unassigned numbers of the year (CHITANŢE GREŞITE)", ml, receipts, gaps, listed);
    std::printf("%-56s %8.1f ms  (%d rows, %d missing)  ratio %.1fx\n",
                "bare SQLite: the same receipts read in order, the same list", mf, rows, missing, mf > 0 ? ml / mf : 0.0);
    model::dm = nullptr;
    return listed == gaps ? 0 : 1;
}
