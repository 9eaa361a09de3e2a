// Figures of the template prints: the high-school diploma front for a whole
// class of 500, 2,000 and 8,000 students (sizes may be named on the command
// line), as the print runs it: each student filled and prepared under the
// progress window, then the pages written to PDF. Its floor draws the same
// pages with QPdfWriter straight from their values (every text, line and
// frame where the pages have it, in its font), with no layout, fill or
// window. Runs alternate; medians. Then the current student's print alone.

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "documents/highschool/lic_template.h"
#include "platform/data/dataset.h"
#include "platform/report/fonts.h"
#include "platform/report/render.h"
#include "bench_median.h"

using namespace vel;

namespace {

void figure(const char* what, qint64 ns, int students)
{
    std::printf("%-58s %9.1f ms  (%d students, %.2f ms per student)\n", what, double(ns) / 1e6, students,
                double(ns) / 1e6 / std::max(students, 1));
}

// The class "12A" of `students`, each with the family's row.
qint64 fillClass(model::Tdm& dm, int students)
{
    data::Database& db = dm.datele2000;
    qint64 cls = 0;
    db.transaction([&] {
        data::Table clase(QStringLiteral("c"), &db), elevi(QStringLiteral("e"), &db), lic(QStringLiteral("l"), &db);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        lic.setTableName(QStringLiteral("lic"));
        for (data::Table* t : {&clase, &elevi, &lic}) t->open();
        auto set = [](data::Table& t, const QVariantMap& values) {
            t.append();
            for (auto it = values.begin(); it != values.end(); ++it) t.fieldByName(it.key()).setValue(it.value());
            t.post();
        };
        set(clase, {{"clasa", "12A"}, {"filiera", "TEORETICĂ"}, {"profil", "REAL"},
                    {"specializare", "MATEMATICĂ-INFORMATICĂ"}, {"sort4", "l"}});
        cls = clase.fieldByName(QStringLiteral("cod")).asInteger();
        for (int i = 0; i < students; ++i) {
            set(elevi, {{"nume elev", QStringLiteral("POPESCU-IONESCU MARIA-MAGDALENA %1").arg(i, 5, 10, QChar('0'))},
                        {"cod clasa", cls}, {"sex", i % 2 ? "M" : "F"},
                        {"cnp", QStringLiteral("2850230%1").arg(i, 6, 10, QChar('0'))}, {"an abs", "2022"},
                        {"sort4", "l"}});
            set(lic, {{"cod elev", elevi.fieldByName(QStringLiteral("cod")).asInteger()}, {"sc abs", scoala_noastra},
                      {"sc_elib", scoala_noastra}, {"nr inreg", 100 + i}, {"data", true}, {"zi elib", "15"},
                      {"luna elib", "IULIE"}, {"an elib", "2022"}});
        }
    });
    return cls;
}

// What a page prints, taken from the prepared pages before the floor's clock
// starts: the floor then only draws.
struct BarePage {
    QPageLayout layout;
    struct Text {
        QFont font;
        QRectF line;  // mm
        int flags;
        QString text;
    };
    std::vector<Text> texts;
    std::vector<QLineF> lines;  // mm
    std::vector<QRectF> rects;  // mm
};

std::vector<BarePage> barePages(const report::PreparedReport& pages, double dpi)
{
    std::vector<BarePage> out;
    for (const report::PreparedPage& p : pages.pages) {
        BarePage b;
        const QSizeF upright(std::min(p.size.width(), p.size.height()), std::max(p.size.width(), p.size.height()));
        b.layout = QPageLayout(QPageSize(upright, QPageSize::Millimeter),
                               p.size.width() > p.size.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                               QMarginsF());
        for (const report::PageItem& it : p.items) {
            if (it.isText()) {
                const QRectF block = it.textRect();
                const QFont f = report::makeFont(it.font, dpi);
                const int flags = (it.align == report::HAlign::Right    ? int(Qt::AlignRight)
                                   : it.align == report::HAlign::Center ? int(Qt::AlignHCenter)
                                                                        : int(Qt::AlignLeft)) |
                                  Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
                for (int k = 0; k < it.lines.size(); ++k)
                    b.texts.push_back({f, QRectF(block.left(), block.top() + k * it.lineHeight, block.width(), it.lineHeight),
                                       flags, it.lines[k]});
            } else if (it.kind == report::ItemKind::Line) {
                b.lines.emplace_back(it.rect.topLeft(), it.rect.bottomRight());
            } else if (it.kind == report::ItemKind::Rectangle) {
                b.rects.push_back(it.rect);
            }
        }
        out.push_back(std::move(b));
    }
    return out;
}

void drawBare(const std::vector<BarePage>& pages, const QString& path, double dpi)
{
    QPdfWriter w(path);
    w.setResolution(int(dpi));
    w.setPageLayout(pages.front().layout);
    QPainter p(&w);
    const double k = dpi / 25.4;
    auto px = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            w.setPageLayout(pages[i].layout);
            w.newPage();
        }
        for (const BarePage::Text& t : pages[i].texts) {
            p.setFont(t.font);
            p.drawText(px(t.line), t.flags, t.text);
        }
        for (const QLineF& l : pages[i].lines) p.drawLine(QLineF(l.p1() * k, l.p2() * k));
        for (const QRectF& r : pages[i].rects) p.drawRect(px(r));
    }
    p.end();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    scoala_noastra = QStringLiteral("LICEUL TEORETIC MIHAI EMINESCU");
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty()) sizes = {500, 2000, 8000};
    constexpr double kDpi = 1200;  // the report layer's PDF resolution
    bool ok = true;
    for (const int students : sizes) {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("root"));
        model::ensureInstallationRoot(root);
        model::Tdm dm;
        dm.bindToInstallation(root, QStringLiteral("2000"));
        for (data::Database* db : {&dm.datele2000, &dm.diverse, &dm.foimatricole, &dm.portofoliu}) db->open();
        fillClass(dm, students);
        for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis, &dm.t_scoli, &dm.t_clase, &dm.t_elevi, &dm.t_lic})
            t->open();
        dm.t_clase.first();

        highschool::LicTemplateOptions o;
        o.installationRoot = root;
        o.cine = QStringLiteral("1");
        highschool::licTemplatePages(dm, o);  // once, so that fonts and the template are warm
        o.cine = QStringLiteral("2");
        // Three runs at every size: the first writes its PDF while the heap
        // grows to hold it (a page fault every 4 KB, twice the time of the
        // runs after it), and a single run would count that against the
        // largest class alone.
        const int runs = 3;
        std::vector<double> fill, pdf, floor;
        int pagesLayer = 0;
        size_t pagesFloor = 0;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            const report::PreparedReport pages = highschool::licTemplatePages(dm, o);  // under the progress window
            fill.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            report::exportPdf(pages, dir.filePath(QStringLiteral("lic.pdf")), QStringLiteral("LIC_"));
            pdf.push_back(double(t.nsecsElapsed()) / 1e6);
            pagesLayer = pages.pageCount();
            const std::vector<BarePage> bare = barePages(pages, kDpi);
            t.restart();
            drawBare(bare, dir.filePath(QStringLiteral("bare.pdf")), kDpi);
            floor.push_back(double(t.nsecsElapsed()) / 1e6);
            pagesFloor = bare.size();
        }
        const double mf = median(fill), mp = median(pdf), mb = median(floor);
        std::printf("%-50s %5d  %9.1f ms  floor %9.1f ms  ratio %5.2fx  (%.2f ms per student; filled %.1f + PDF %.1f; "
                    "%d/%zu pages)\n",
                    "whole-class print to PDF, lic front, progress window", students, mf + mp, mb,
                    mb > 0 ? (mf + mp) / mb : 0.0, (mf + mp) / std::max(students, 1), mf, mp, pagesLayer, pagesFloor);
        std::fflush(stdout);
        ok = ok && pagesLayer == students;

        if (students == sizes.front()) {
            o.cine = QStringLiteral("1");
            QElapsedTimer t;
            t.start();
            constexpr int kRounds = 20;
            for (int i = 0; i < kRounds; ++i) highschool::licTemplatePages(dm, o);
            figure("current student: template read, filled and prepared", t.nsecsElapsed(), kRounds);
        }
        dm.closeAll();
    }
    return ok ? 0 : 1;
}
