// Figures of the template prints: the high-school diploma front for a whole
// class of 30 students, prepared page by page under the progress window and
// then written to PDF, per student; and the same for the current student.
// Then the whole-class print fill: the class's 30 students walked, each
// through the blank's front fill (CreareLicf) and prepared, beside its floor,
// the report layer's own preparation of the same 30 pages from a layout filled
// once (what the fill adds is the walk, the data it reads and the placement it
// runs); and the same walk under the progress window, as a print runs it,
// which repaints the window at every student. Runs alternate; medians.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "documents/highschool/R_licf.h"
#include "documents/highschool/lic_template.h"
#include "platform/ui/progress.h"
#include "printing/whole_class.h"
#include "platform/data/dataset.h"
#include "platform/report/render.h"

using namespace vel;

namespace {

void row(data::Database& db, const QString& table, const QVariantMap& values, qint64* cod = nullptr)
{
    data::Table t(QStringLiteral("w"), &db);
    t.setTableName(table);
    t.open();
    t.append();
    for (auto it = values.begin(); it != values.end(); ++it) t.fieldByName(it.key()).setValue(it.value());
    t.post();
    if (cod) *cod = t.fieldByName(QStringLiteral("cod")).asInteger();
}

void figure(const char* what, qint64 ns, int students)
{
    std::printf("%-58s %9.1f ms  (%d students, %.2f ms per student)\n", what, double(ns) / 1e6, students,
                double(ns) / 1e6 / std::max(students, 1));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("root"));
    model::ensureInstallationRoot(root);
    model::Tdm dm;
    dm.bindToInstallation(root, QStringLiteral("2000"));
    for (data::Database* db : {&dm.datele2000, &dm.diverse, &dm.foimatricole, &dm.portofoliu}) db->open();
    scoala_noastra = QStringLiteral("LICEUL TEORETIC MIHAI EMINESCU");

    constexpr int kStudents = 30;
    qint64 cls = 0;
    row(dm.datele2000, QStringLiteral("clase"),
        {{"clasa", "12A"}, {"filiera", "TEORETICĂ"}, {"profil", "REAL"}, {"specializare", "MATEMATICĂ-INFORMATICĂ"},
         {"sort4", "l"}},
        &cls);
    for (int i = 0; i < kStudents; ++i) {
        qint64 cod = 0;
        row(dm.datele2000, QStringLiteral("elevi"),
            {{"nume elev", QStringLiteral("POPESCU-IONESCU MARIA-MAGDALENA %1").arg(i)}, {"cod clasa", cls},
             {"sex", i % 2 ? "M" : "F"}, {"cnp", QStringLiteral("28502301234%1").arg(i, 2, 10, QChar('0'))},
             {"an abs", "2022"}, {"sort4", "l"}},
            &cod);
        row(dm.datele2000, QStringLiteral("lic"),
            {{"cod elev", cod}, {"sc abs", scoala_noastra}, {"sc_elib", scoala_noastra}, {"nr inreg", 100 + i},
             {"data", true}, {"zi elib", "15"}, {"luna elib", "IULIE"}, {"an elib", "2022"}});
    }
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis, &dm.t_scoli, &dm.t_clase, &dm.t_elevi, &dm.t_lic})
        t->open();
    dm.t_clase.first();

    highschool::LicTemplateOptions o;
    o.installationRoot = root;
    o.cine = QStringLiteral("2");
    highschool::licTemplatePages(dm, o);  // once, so that fonts and the template are warm

    QElapsedTimer t;
    t.start();
    const report::PreparedReport pages = highschool::licTemplatePages(dm, o);
    const qint64 prepared = t.nsecsElapsed();
    figure("whole class: filled and prepared, progress window shown", prepared, pages.pageCount());
    t.start();
    report::exportPdf(pages, dir.filePath(QStringLiteral("lic.pdf")), QStringLiteral("LIC_"));
    const qint64 written = t.nsecsElapsed();
    figure("whole class: written to PDF", written, pages.pageCount());
    figure("whole class: prepared and written to PDF", prepared + written, pages.pageCount());

    o.cine = QStringLiteral("1");
    t.start();
    constexpr int kRounds = 20;
    for (int i = 0; i < kRounds; ++i) highschool::licTemplatePages(dm, o);
    figure("current student: template read, filled and prepared", t.nsecsElapsed(), kRounds);

    {
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        dm.t_elevi.first();
        const printing::FillResult once =
            documents::highschool::CreareLicf(dm, scoala_noastra, printing::frontContextOfRow(dm.t_lic));
        auto fillClass = [&](bool progressWindow) {
            report::PreparedReport filled;
            auto onePage = [&] {
                const printing::FillResult f = documents::highschool::CreareLicf(
                    dm, scoala_noastra, printing::frontContextOfRow(dm.t_lic));
                report::prepareAppend(filled, *f.layout, f.bindings);
            };
            if (progressWindow) {
                ui::walkWithProgress(dm.t_elevi, printing::wholeClassLabels(), onePage);
            } else {
                for (dm.t_elevi.first(); !dm.t_elevi.eof(); dm.t_elevi.next()) onePage();
            }
            return filled.pageCount();
        };
        std::vector<double> layer, shown, floor;
        int pagesLayer = 0, pagesShown = 0, pagesFloor = 0;
        for (int r = 0; r < 9; ++r) {
            t.start();
            pagesLayer = fillClass(false);
            layer.push_back(double(t.nsecsElapsed()) / 1e6);
            t.start();
            report::PreparedReport bare;
            for (int i = 0; i < kStudents; ++i) {
                const report::Layout copy = *once.layout;
                report::prepareAppend(bare, copy, once.bindings);
            }
            floor.push_back(double(t.nsecsElapsed()) / 1e6);
            pagesFloor = bare.pageCount();
            t.start();
            pagesShown = fillClass(true);
            shown.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const double ml = median(layer), ms = median(shown), mf = median(floor);
        std::printf("%-58s %9.2f ms  floor %9.2f ms  ratio %5.2fx  (%d/%d pages)\n",
                    "whole-class print fill: lic front of 30 students", ml, mf, mf > 0 ? ml / mf : 0.0, pagesLayer,
                    pagesFloor);
        std::printf("%-58s %9.2f ms  floor %9.2f ms  ratio %5.2fx  (%d/%d pages)\n",
                    "the same under the progress window", ms, mf, mf > 0 ? ms / mf : 0.0, pagesShown, pagesFloor);
    }
    dm.closeAll();
    return pages.pageCount() == kStudents ? 0 : 1;
}
