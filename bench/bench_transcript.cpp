// The transcripts of a class of 30 students (30 subjects, 4 printed school
// years each) on the A4 and the A3 template, as "Vizualizare/Imprimare
// CLASĂ" makes them: each student's tables pointed at, filtered, the
// template loaded, the front and the grades pages filled and prepared,
// under the progress window; then the pages written to PDF (kept, with
// VELMORA_BENCH_PDF, as transcript-A4v1.pdf and transcript-A3v1.pdf). Its floor is
// the same pages drawn straight with QPdfWriter from their values
// (bench_pdf_floor.h).
// Runs alternate; medians.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/dataset.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"
#include "register/F_matricol.h"
#include "register/deschidere.h"
#include "register/fata_foaie.h"
#include "register/registru.h"
#include "register/stocare.h"
#include "register/tiparire_foaie.h"
#include "register/verso_foaie.h"
#include "bench_median.h"
#include "bench/bench_pdf_floor.h"

using namespace vel;
using namespace vel::data;

namespace {

constexpr int kStudents = 30;
constexpr int kSubjects = 30;
constexpr int kRuns = 5;
// The place in this list plus one is the number of the year: XI stands third, so its grades go
// into An3 and its row on the years' table gets "an" = 3.
const QStringList kClase = {"IX", "X", "XI", "XII"};

// Pads the number with zeros to 8 digits after the 5 fixed ones, so student 7 gets 2850200000007,
// 13 characters. The result is also the name of the student's own table in the register, so two
// students must not share one.
QString cnpOf(int i) { return QStringLiteral("28502%1").arg(i, 8, 10, QLatin1Char('0')); }

// Writes all the values in one edit of the row the table stands on. The table has to be open, and
// the caller chooses the row.
void setAll(Table& t, const QVariantMap& values)
{
    t.edit();
    for (auto it = values.begin(); it != values.end(); ++it) t.fieldByName(it.key()).setValue(it.value());
    t.post();
}

}  // namespace

int main(int argc, char** argv)
{
    // A platform already chosen in the environment is kept; otherwise no display is needed. Qt
    // reads the variable while the application object is built, so it has to be set before that.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The print run reads its templates from the installation root, as the
    // program does: the root is one of the benchmark's own.
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    QApplication app(argc, argv);
    const QString root = model::defaultInstallationRoot();
    model::ensureInstallationRoot(root);
    scoala_noastra = QStringLiteral("LICEUL TEORETIC MIHAI EMINESCU");
    ui::MsgBoxScript boxes;

    model::Tdm dm;
    dm.bindToInstallation(root, "2000");
    for (Database* db : {&dm.datele2000, &dm.diverse, &dm.foimatricole}) db->open();
    qint64 first = 0;
    {
        // Cursors of this block alone. The module's t_elevi follows t_clase and would tie the
        // filling to a class that does not exist yet.
        Table c("c", &dm.datele2000), e("e", &dm.datele2000);
        c.setTableName("clase");
        e.setTableName("elevi");
        c.open();
        e.open();
        // One transaction holds the class and its 30 students, so the rows are committed together
        // and not one by one.
        dm.datele2000.transaction([&] {
            c.append();
            c.fieldByName("clasa").setAsString("12A");
            c.post();
            // The key is read after the post and copied into each student's "cod clasa", the field
            // that puts him in this class.
            const qint64 cls = c.fieldByName("cod").asInteger();
            for (int i = 0; i < kStudents; ++i) {
                e.append();
                e.fieldByName("cod clasa").setAsInteger(cls);
                // Two digits keep the order by name equal to the order of creation; without the
                // zero, "MARIA 2" would sort after "MARIA 10".
                e.fieldByName("nume elev").setAsString(QStringLiteral("POPESCU MARIA %1").arg(i, 2, 10, QLatin1Char('0')));
                e.fieldByName("nume").setAsString("POPESCU");
                e.fieldByName("pren").setAsString(QStringLiteral("MARIA %1").arg(i));
                e.fieldByName("cnp").setAsString(cnpOf(i));
                e.fieldByName("data nastere").setAsString("05.03.2007");
                e.fieldByName("loc nastere").setAsString("SUCEAVA");
                e.fieldByName("fm").setAsBoolean(true);
                e.post();
                if (i == 0) first = e.fieldByName("cod").asInteger();
            }
        });
    }
    dm.t_diverse.open();
    dm.t_diversebis.open();
    dm.t_clase.open();
    dm.t_elevi.open();
    // The settings that both formats share. "format fm" is written again at the start of each pass
    // of the loop below.
    setAll(dm.t_diverse, {{"format fm", "A4v1"}, {"tip fm", "pentru clasele IX-XII (XIII)"}, {"med_fm", true},
                          {"dirsec fm", true}, {"an01_b", true}, {"an02_b", true}, {"an03_b", true}, {"an04_b", true}});
    // Every student's register sheet: his subjects with grades, his years.
    for (dm.t_elevi.first(); !dm.t_elevi.eof(); dm.t_elevi.next()) {
        // These two calls come before the student's table is opened by his CNP. The year rows
        // below go into t_matricol_a, which is not opened here, so they rely on what the calls
        // leave set.
        reg::matricol1(dm);
        reg::matricola(dm);
        Table g("g", &dm.foimatricole);
        g.setTableName(dm.t_elevi.fieldByName("cnp").asString());
        g.open();
        dm.foimatricole.transaction([&] {
            // Each turn goes back to the first row and deletes it, so no position has to survive a
            // deletion and the loop ends when the table is empty.
            while (!g.isEmpty()) {  // the subjects of the benchmark only
                g.first();
                g.deleteRecord();
            }
            for (int s = 0; s < kSubjects; ++s) {
                g.append();
                g.fieldByName("cod").setAsInteger(10000 * (s + 1));
                g.fieldByName("Disc").setAsString(QStringLiteral("DISCIPLINA DE ÎNVĂŢĂMÂNT NR. %1").arg(s + 1));
                // A grade is text with a decimal comma. With 30 subjects and 4 years each student
                // has 120 of them.
                for (int k = 1; k <= kClase.size(); ++k) g.fieldByName(QStringLiteral("An%1").arg(k)).setAsString("8,75");
                g.post();
            }
            // The same register database as g, so the years are saved in the transaction of the
            // grades. They run from 2019-2020 for IX to 2022-2023 for XII.
            Table& a = dm.t_matricol_a;
            for (int k = 0; k < kClase.size(); ++k) {
                a.append();
                a.fieldByName("Clasa").setAsString(kClase[k]);
                a.fieldByName("an").setAsInteger(k + 1);
                a.fieldByName("An scolar").setAsString(QStringLiteral("%1-%2").arg(2019 + k).arg(2020 + k));
                a.fieldByName("Scoala").setAsString(scoala_noastra);
                a.post();
            }
        });
    }
    // The loop above left the cursor past the last student; the form has to open on a real one.
    dm.t_elevi.locate("cod", first);
    reg::installInto();

    for (const char* format : {"A4v1", "A3v1"}) {
        setAll(dm.t_diverse, {{"format fm", format}});
        std::vector<double> run, pdf, floorPdf;
        int pagesRun = 0, pagesFloor = 0;
        QString problem;
        // The whole measurement runs inside this hook, while the form opened by
        // Foaiematricola2Click() is up. The hook expects that form to be a Tmatricol.
        ui::Form::modalHook = [&](ui::Form& form) {
            auto* m = qobject_cast<reg::Tmatricol*>(&form);
            boxes.answer(ui::Answer::No);  // "Doriti recalcularea mediei?"
            m->PageControl1->setCurrentWidget(m->TabSheet3);
            report::PreparedReport pages;
            // Takes the prepared pages where a preview would get them, so the same pages can go to
            // the PDF and to the floor. The former hook is kept and put back after the runs.
            auto keep = std::exchange(report::previewHook, [&](const report::PreparedReport& r) { pages = r; });
            for (int r = 0; r < kRuns; ++r) {
                QElapsedTimer t;
                t.start();
                m->Button39Click();
                run.push_back(double(t.nsecsElapsed()) / 1e6);
                // The clock starts anew, so preparing the pages and writing them are measured
                // apart.
                t.restart();
                report::exportPdf(pages, dir.filePath("class.pdf"));
                pdf.push_back(double(t.nsecsElapsed()) / 1e6);
                pagesRun = pages.pageCount();

                // The floor: the same pages drawn straight from their values.
                const bench::StraightPages values = bench::straightValues(pages);
                // The values were taken out of the pages before the clock restarts, so the floor
                // is charged for drawing alone.
                t.restart();
                bench::drawStraight(values, dir.filePath("floor.pdf"));
                floorPdf.push_back(double(t.nsecsElapsed()) / 1e6);
                pagesFloor = int(values.pages.size());
            }
            report::previewHook = keep;
            bench::keepPdf(dir.filePath("class.pdf"), QStringLiteral("transcript-%1.pdf").arg(QLatin1String(format)));
            m->Button2Click();
        };
        reg::Foaiematricola2Click(dm);
        QCoreApplication::processEvents();
        // The hook refers to variables of this pass, so it must be gone before they are.
        ui::Form::modalHook = {};

        // The medians of the two steps are added. For example, 600 ms of preparing and 300 ms of
        // PDF make 900 ms, or 30 ms per student; against a floor of 450 ms the ratio is 2.00x.
        const double layer = median(run) + median(pdf), bare = median(floorPdf);
        std::printf("%s class of %d, prepared %.1f + PDF %.1f ms = %.2f ms per student; floor (the same pages drawn "
                    "straight with QPdfWriter) %.1f ms = %.2f ms per student; ratio %.2fx (%d/%d pages)\n",
                    format, kStudents, median(run), median(pdf), layer / kStudents, bare, bare / kStudents,
                    bare > 0 ? layer / bare : 0.0, pagesRun, pagesFloor);
        // The ratio means something only when both sides made the same number of pages. A
        // difference is printed, but the exit code stays 0.
        if (pagesRun != pagesFloor) problem = QStringLiteral("the run and the floor made different page counts");
        if (!problem.isEmpty()) std::printf("problem: %s\n", qPrintable(problem));
        std::fflush(stdout);
    }
    if (boxes.count()) std::printf("messages: %s\n", qPrintable(boxes.texts().join(" | ")));
    dm.closeAll();
    return 0;
}
