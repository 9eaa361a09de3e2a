// Figures of the workbook readers: a sheet of 5,000 rows as the register's
// reports hold them (texts, CNPs, numbers), written once as .xls and once as
// .xlsx, and read by the program's reader beside the bare read of the same
// file (bench_bare_workbook.h). Both floors turn every cell into what a
// program keeps of it (a text or a number). Reader and floor runs alternate; medians.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <freexl.h>
#include <functional>
#include <sys/resource.h>
#include <vector>
#include <zip.h>

#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"
#include "tests/workbook/biff_builder.h"
#include "bench_median.h"
#include "bench/bench_bare_workbook.h"

using namespace vel;

namespace {

constexpr int kRows = 5000;

long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

void compare(const char* what, int runs, const std::function<long()>& layer, const std::function<long()>& floor)
{
    if (qEnvironmentVariableIsSet("VELMORA_BENCH_LAYER_ONLY")) {  // for a profiler
        for (int r = 0; r < runs; ++r) layer();
        return;
    }
    std::vector<double> a, b;
    long na = 0, nb = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        na = layer();
        a.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        nb = floor();
        b.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double ma = median(a), mb = median(b);
    std::printf("%-58s %9.2f ms  floor %9.2f ms  ratio %5.2fx  (%ld/%ld cells, peak %ld MB)\n", what, ma, mb,
                mb > 0 ? ma / mb : 0.0, na, nb, peakMb());
    std::fflush(stdout);
}

// What a program keeps of a cell.
struct Value {
    QString text;
    double number = 0;
};

// Row r's values, the same in both files.
QString cnp(int r) { return QStringLiteral("%1%2").arg(r % 2 ? 6 : 5).arg(100101000000LL + r, 12, 10, QLatin1Char('0')); }

void writeXls(const QString& path)
{
    test::BiffBuilder b;
    const int s = b.addSheet(QStringLiteral("Raport"));
    b.text(s, 0, 0, QStringLiteral("Nr. crt."));
    for (int r = 1; r <= kRows; ++r) {
        b.rkInt(s, r, 0, r);
        b.text(s, r, 1, cnp(r));
        b.text(s, r, 2, QStringLiteral("NUME%1").arg(r));
        b.text(s, r, 3, QStringLiteral("I."));
        b.text(s, r, 4, QStringLiteral("PRENUME%1").arg(r % 300));
        b.text(s, r, 5, QStringLiteral("Bucureşti"));
        b.number(s, r, 6, 7.5 + (r % 25) / 10.0);
        b.text(s, r, 7, QStringLiteral("GIM"));
        b.text(s, r, 8, QStringLiteral("%1%2").arg(5 + r % 4).arg(QChar('A' + r % 25)));
        b.rkInt(s, r, 9, 2000 + r % 20);
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(b.build());
}

void writeXlsx(const QString& path)
{
    workbook::WorkbookWriter w;
    workbook::SheetWriter& s = w.addSheet(QStringLiteral("Raport"));
    s.setText(0, 0, QStringLiteral("Nr. crt."));
    for (int r = 1; r <= kRows; ++r) {
        s.setNumber(r, 0, r);
        s.setText(r, 1, cnp(r));
        s.setText(r, 2, QStringLiteral("NUME%1").arg(r));
        s.setText(r, 3, QStringLiteral("I."));
        s.setText(r, 4, QStringLiteral("PRENUME%1").arg(r % 300));
        s.setText(r, 5, QStringLiteral("Bucureşti"));
        s.setNumber(r, 6, 7.5 + (r % 25) / 10.0);
        s.setText(r, 7, QStringLiteral("GIM"));
        s.setText(r, 8, QStringLiteral("%1%2").arg(5 + r % 4).arg(QChar('A' + r % 25)));
        s.setNumber(r, 9, 2000 + r % 20);
    }
    w.save(path);
}

long readerCells(const QString& path)
{
    const workbook::Workbook wb = workbook::Workbook::load(path);
    long n = 0;
    for (int i = 0; i < wb.sheetCount(); ++i) n += wb.sheet(i).cellCount();
    return n;
}

// The bare reads, every cell kept as a program keeps it.
long freexlCells(const QString& path)
{
    std::vector<Value> out;
    bench::freexlCells(path, [&](bench::BareCell&& c) { out.push_back({std::move(c.text), c.number}); });
    return long(out.size());
}

long xlsxCells(const QString& path)
{
    std::vector<Value> out;
    bench::xlsxCells(path, [&](bench::BareCell&& c) { out.push_back({std::move(c.text), c.number}); });
    return long(out.size());
}

// The .xls read in processes of its own, one read each, the reader and
// freexl alternating: nothing of one run (the allocator's state, the caches
// of the other) is left for the next. Each process times its own read and
// prints it.
void compareInProcesses(const QString& xls, int runs)
{
    auto one = [&](const char* which) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), QString::fromLatin1(which), xls});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return 0.0;
        }
        return p.readAllStandardOutput().trimmed().toDouble();
    };
    std::vector<double> a, b;
    for (int r = 0; r < runs; ++r) {
        a.push_back(one("reader"));
        b.push_back(one("freexl"));
    }
    const double ma = median(a), mb = median(b);
    std::printf("%-58s %9.2f ms  floor %9.2f ms  ratio %5.2fx\n", ".xls of 5,000 rows read, each in its own process", ma, mb,
                mb > 0 ? ma / mb : 0.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--one") {  // one read in this process, its time printed
        const QString path = QString::fromLocal8Bit(argv[3]);
        QElapsedTimer t;
        t.start();
        const long n = QByteArray(argv[2]) == "freexl" ? freexlCells(path) : readerCells(path);
        std::printf("%.3f\n", double(t.nsecsElapsed()) / 1e6);
        return n > 0 ? 0 : 1;
    }
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("raport.xls")), xlsx = dir.filePath(QStringLiteral("raport.xlsx"));
    writeXls(xls);
    writeXlsx(xlsx);
    QStringList only;  // figures named on the command line ("xls", "xlsx"); none: both
    for (int i = 1; i < argc; ++i) only << QString::fromLocal8Bit(argv[i]);
    auto wanted = [&](const char* key) { return only.isEmpty() || only.contains(QLatin1String(key)); };
    const int runs = 15;
    if (wanted("xls")) compare(".xls of 5,000 rows read (freexl's own read for the floor)", runs, [&] { return readerCells(xls); },
            [&] { return freexlCells(xls); });
    if (wanted("xls") && !qEnvironmentVariableIsSet("VELMORA_BENCH_LAYER_ONLY")) compareInProcesses(xls, runs);
    if (wanted("xlsx")) compare(".xlsx of 5,000 rows read (libzip and one XML pass)", runs, [&] { return readerCells(xlsx); },
            [&] { return xlsxCells(xlsx); });
    std::printf("peak memory %ld MB\n", peakMb());
    return 0;
}
