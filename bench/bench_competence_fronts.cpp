// The fronts of the international-language competence certificate for 30
// students, as the front command runs them: each student's front filled (the
// calibration, the schools, the commission, every item placed) and prepared
// into its page, the pages then written to PDF. Its floor is the same pages
// drawn straight with QPdfWriter from their values (bench_pdf_floor.h).
// Runs alternate; medians; per page.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_school.h"
#include "documents/competences/R_ccl3f.h"
#include "platform/data/dataset.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "bench_median.h"
#include "bench/bench_pdf_floor.h"

using namespace vel;

namespace {

// Changes the record the cursor stands on, so the table must already be open and placed on its
// row. The map hands out its fields sorted by name, not in the order written at the call, and one
// post stores them together.
void setAll(data::Table& t, const QVariantMap& values)
{
    t.edit();
    for (auto it = values.begin(); it != values.end(); ++it) t.fieldByName(it.key()).setValue(it.value());
    t.post();
}

}  // namespace

int main(int argc, char** argv)
{
    // A platform named in the environment is kept. The default has to be in place before
    // QApplication is built, because Qt picks its platform plugin there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An odd number of runs leaves one middle value, so each median is the time of a real run.
    constexpr int kStudents = 30, kRuns = 7;
    bench::Installation inst;
    model::Tdm& dm = inst.dm;
    // Set before the school is filled, since the document rows below store this same name under
    // "sc elib", and the fronts receive it again as an argument.
    scoala_noastra = QStringLiteral("LICEUL TEORETIC MIHAI EMINESCU");

    bench::SchoolShape s;
    s.className = [](int) { return QStringLiteral("12A"); };
    s.studentName = [](int i, int) { return QStringLiteral("POPESCU-IONESCU MARIA %1").arg(i, 2, 10, QChar('0')); };
    s.studentFields = {{QStringLiteral("sort11"), QStringLiteral("c3")}, {QStringLiteral("an abs"), QStringLiteral("2022")},
                       {QStringLiteral("sex"), QStringLiteral("F")}, {QStringLiteral("cnpdanu"), QStringLiteral("DA")}};
    s.studentRow = [](data::Table& e, int i) {
        // Seven fixed digits and the student's number padded to six make 13 characters: student 7
        // gets 2850230000007.
        e.fieldByName(QStringLiteral("cnp")).setAsString(QStringLiteral("2850230%1").arg(i, 6, 10, QChar('0')));
    };
    s.documentTable = QStringLiteral("Ccl3");
    qint64 commission = 0;
    {
        // The commission is posted first because its generated cod is read back here and then
        // stored in each document row as "cod comisie".
        data::Table c(QStringLiteral("c"), &dm.datele2000);
        c.setTableName(QStringLiteral("comisii"));
        c.open();
        c.append();
        c.fieldByName(QStringLiteral("presedinte")).setAsString(QStringLiteral("IONESCU VASILE"));
        c.post();
        commission = c.fieldByName(QStringLiteral("cod")).asInteger();
    }
    s.documentRow = [commission](data::Table& d, int i) {
        // Rows differ in their registration number, 100 + i, and in "niv3", which is a dash for
        // every third student (i = 0, 3, 6 and so on), so both a level and a dash get drawn.
        const QVariantMap v{{"sc abs", "LICEUL ALT"}, {"sc org", "COLEGIUL NATIONAL CAROL I"},
                            {"sc elib", scoala_noastra}, {"durata", "4"}, {"cod comisie", commission},
                            {"nr inreg", 100 + i}, {"data", true}, {"zi elib", "15"}, {"luna elib", "IULIE"},
                            {"an elib", "2022"}, {"moderna", "LIMBA ENGLEZĂ"}, {"nivel", "B1"}, {"niv1", "B1"},
                            {"niv2", "B2"}, {"niv3", i % 3 ? "B1" : "-"}, {"niv4", "A2"}, {"niv5", "B1"}};
        for (auto it = v.begin(); it != v.end(); ++it) d.fieldByName(it.key()).setValue(it.value());
    };
    bench::fillSchool(dm, kStudents, s);
    {
        data::Table sc(QStringLiteral("s"), &dm.diverse);
        sc.setTableName(QStringLiteral("scoli"));
        sc.open();
        for (int i = 0; i < 200; ++i) {  // a county's schools before the one named
            sc.append();
            sc.fieldByName(QStringLiteral("nume scoala")).setAsString(i == 199 ? QStringLiteral("LICEUL ALT")
                                                                               : QStringLiteral("SCOALA %1").arg(i));
            sc.fieldByName(QStringLiteral("loc scoala")).setAsString(QStringLiteral("BALS"));
            sc.fieldByName(QStringLiteral("jud scoala")).setAsString(QStringLiteral("OLT"));
            sc.fieldByName(QStringLiteral("cif")).setAsString(QStringLiteral("12345678"));
            sc.post();
        }
    }
    // The cursors used below must be open: setAll edits through two of them, and the fronts follow
    // t_elevi and t_ccl3.
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis, &dm.t_scoli, &dm.t_comisii, &dm.t_clase, &dm.t_elevi,
                           &dm.t_ccl3})
        if (!t->active()) t->open();
    setAll(dm.t_diverse, {{"Width", 268}, {"Height", 191}, {"Left", 2}, {"Top", 3}, {"loc scoala", "CRAIOVA"},
                          {"jud scoala", "DOLJ"}});
    setAll(dm.t_diversebis, {{"loca", true}, {"virgula_loca", true}, {"jud", true}, {"virgula_jud", true}});

    // Each student's front, the cursors on him as the entry form keeps them,
    // prepared into its page; the pages then written to PDF.
    QTemporaryDir out;
    // Walks the students and returns the page count. The document cursor is moved to the student
    // before the front is filled, because the context is read from the row t_ccl3 stands on. Pages
    // are appended to the caller's report, so each timed run has to pass an empty one or it would
    // also export the pages of earlier runs.
    const auto frontsToPdf = [&](report::PreparedReport& pages) {
        for (dm.t_elevi.first(); !dm.t_elevi.eof(); dm.t_elevi.next()) {
            dm.t_ccl3.locate(QStringLiteral("cod elev"), dm.t_elevi.fieldByName(QStringLiteral("cod")).asInteger());
            printing::FillResult r = competences::CreareCcl3f(dm, scoala_noastra, printing::frontContextOfRow(dm.t_ccl3));
            pages.append(report::prepare(*r.layout, r.bindings));
        }
        report::exportPdf(pages, out.filePath(QStringLiteral("fronts.pdf")));
        return pages.pageCount();
    };
    report::PreparedReport warm;
    const int pagesLayer = frontsToPdf(warm);  // warm: fonts, layout resource
    std::vector<double> layer, floor;
    int pagesFloor = 0;
    for (int run = 0; run < kRuns; ++run) {
        report::PreparedReport pages;
        QElapsedTimer t;
        t.start();
        frontsToPdf(pages);
        layer.push_back(double(t.nsecsElapsed()) / 1e6);
        // The values are taken from the pages just prepared, so layer and floor draw the same
        // content. This step falls between the two timings and counts in neither.
        const bench::StraightPages values = bench::straightValues(pages);
        t.restart();
        bench::drawStraight(values, out.filePath(QStringLiteral("floor.pdf")));
        floor.push_back(double(t.nsecsElapsed()) / 1e6);
        pagesFloor = int(values.pages.size());
    }
    bench::keepPdf(out.filePath(QStringLiteral("fronts.pdf")), QStringLiteral("fronts.pdf"));
    // Both medians are for the whole set and are divided by their page counts when printed: 300 ms
    // over 30 pages shows as 10 ms/page. The lower bound of 1 keeps a run without pages from
    // dividing by zero.
    const double ml = median(layer), mf = median(floor);
    std::printf("%-58s %3d  %7.3f ms/page  floor %7.3f ms/page  ratio %5.2fx  (%d/%d pages, peak %ld MB)\n",
                "ccl3 fronts filled, prepared and written to PDF, per page", kStudents, ml / std::max(pagesLayer, 1),
                mf / std::max(pagesFloor, 1), mf > 0 ? ml / mf : 0.0, pagesLayer, pagesFloor, bench::peakMb());
    // The exit code also checks the work: it is 0 only if layer and floor each gave exactly one
    // page per student, so a front spilling onto a second page makes the run fail.
    return pagesLayer == kStudents && pagesFloor == kStudents ? 0 : 1;
}
