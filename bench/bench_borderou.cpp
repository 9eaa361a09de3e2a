// Figures of the delivery list: a list of 2,000 rows (sizes may be named on
// the command line) built (layout filled, list query opened), prepared into
// pages and written to PDF, beside its floor: the bare read of the same rows
// by the same statement through the data layer alone and the same pages
// drawn straight with QPdfWriter from their values. Runs alternate; medians.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_school.h"
#include "datamodel/M_dm.h"
#include "deliverylists/borderou.h"
#include "deliverylists/family_rules.h"
#include "platform/data/dataset.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "bench_median.h"
#include "bench/bench_pdf_floor.h"

using namespace vel;

namespace {

// The class "12A" of `rows` high-school graduates, each with a written blank
// whose series and number run in an order of their own, not the rows'.
void fillClass(model::Tdm& dm, int rows)
{
    bench::SchoolShape shape;
    shape.className = [](int) { return QStringLiteral("12A"); };
    shape.studentName = [](int i, int) {
        return QStringLiteral("POPESCU-IONESCU MARIA-MAGDALENA %1").arg(i, 5, 10, QChar('0'));
    };
    shape.classFields = {{QStringLiteral("sort4"), QStringLiteral("l")}};
    shape.studentFields = {{QStringLiteral("sort4"), QStringLiteral("l")}, {QStringLiteral("an abs"), QStringLiteral("2022")}};
    shape.documentTable = QStringLiteral("lic");
    shape.documentRow = [](data::Table& doc, int i) {
        doc.fieldByName(QStringLiteral("serie diploma")).setAsString(i % 2 ? QStringLiteral("A") : QStringLiteral("B"));
        doc.fieldByName(QStringLiteral("nr diploma"))
            .setAsString(QStringLiteral("%1").arg((i * 7919) % 1000000, 7, 10, QChar('0')));
        doc.fieldByName(QStringLiteral("nr inreg")).setAsString(QString::number(100 + i));
    };
    bench::fillSchool(dm, rows, shape);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<int> sizes = argc > 1 ? bench::sizesFrom(argc, argv) : std::vector<int>{2000};
    const deliverylists::FamilyRule& lic = *deliverylists::familyRule(QStringLiteral("lic"));
    for (const int rows : sizes) {
        bench::Installation inst;
        model::Tdm& dm = inst.dm;
        fillClass(dm, rows);
        for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis}) t->open();
        const deliverylists::ListRequest request{QStringLiteral("lic"), QStringLiteral("LIC"),
                                                 QStringLiteral("LICEUL TEORETIC MIHAI EMINESCU"), {}};
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("borderou.pdf"));
        std::vector<double> build, prepare, write, whole, bare, straight;
        int pages = 0, listed = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            printing::FillResult f = deliverylists::CreareBorderou(dm, request);
            const qint64 built = t.nsecsElapsed();
            const report::PreparedReport r = report::prepare(*f.layout, f.bindings);
            const qint64 prepared = t.nsecsElapsed();
            report::exportPdf(r, pdf);
            const qint64 written = t.nsecsElapsed();
            dm.q_bord.close();
            build.push_back(built / 1e6);
            prepare.push_back((prepared - built) / 1e6);
            write.push_back((written - prepared) / 1e6);
            whole.push_back(written / 1e6);
            pages = r.pageCount();

            // The floor of the print: the same pages drawn straight from their values.
            const bench::StraightPages values = bench::straightValues(r);
            t.restart();
            bench::drawStraight(values, out.filePath(QStringLiteral("floor.pdf")));
            straight.push_back(t.nsecsElapsed() / 1e6);

            // The read alone: the same statement read row by row, each printed field taken.
            t.restart();
            data::Query q(QStringLiteral("bare"));
            deliverylists::openListQuery(q, dm.datele2000, lic, {});
            listed = 0;
            for (q.first(); !q.eof(); q.next()) {
                for (const char* c : {"Nume elev", "Serie diploma", "Nr diploma", "An abs", "nr inreg"})
                    (void)q.fieldByName(QString::fromLatin1(c)).displayText();
                ++listed;
            }
            q.close();
            bare.push_back(t.nsecsElapsed() / 1e6);
        }
        bench::keepPdf(pdf, QStringLiteral("borderou-%1.pdf").arg(rows));
        std::printf("delivery list of %d rows (%d listed, %d pages):\n", rows, listed, pages);
        std::printf("  built (layout filled, query opened)   %8.1f ms\n", median(build));
        std::printf("  prepared into pages                   %8.1f ms\n", median(prepare));
        std::printf("  written to PDF                        %8.1f ms\n", median(write));
        std::printf("  whole list                            %8.1f ms\n", median(whole));
        std::printf("  bare read of the same rows            %8.1f ms\n", median(bare));
        const double floor = median(bare) + median(straight);
        std::printf("  floor: the bare read and the same pages drawn straight with QPdfWriter %8.1f ms  ratio %.2fx\n",
                    floor, floor > 0 ? median(whole) / floor : 0.0);
    }
    return 0;
}
