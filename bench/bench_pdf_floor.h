// The floor of a print: the same pages drawn straight with QPdfWriter from
// their values (each text line in its font at its place, each line, frame
// and rectangle), with no template, fill or layout of the program's own.
// The values are taken once, before the clock, from pages the program made;
// the floor is the drawing of them into a PDF file.

#pragma once

#include <QFile>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <vector>

#include "platform/report/fonts.h"
#include "platform/report/prepare.h"

namespace vel::bench {

struct StraightText {
    QPointF at;  // mm, the top-left corner of the text's first line
    double lineHeight = 0;
    int font = 0;  // index into StraightPages::fonts
    QStringList lines;
};

struct StraightPage {
    QSizeF size;  // mm
    bool landscape = false;
    std::vector<StraightText> texts;
    std::vector<QLineF> lines;   // mm
    std::vector<QRectF> frames;  // mm
};

struct StraightPages {
    std::vector<report::FontSpec> fonts;
    std::vector<StraightPage> pages;
    int textCount() const
    {
        int n = 0;
        for (const StraightPage& p : pages) n += int(p.texts.size());
        return n;
    }
};

// What the pages show: the values the floor draws.
inline StraightPages straightValues(const report::PreparedReport& r)
{
    StraightPages out;
    const auto fontIndex = [&](const report::FontSpec& f) {
        for (size_t i = 0; i < out.fonts.size(); ++i)
            if (out.fonts[i] == f) return int(i);
        out.fonts.push_back(f);
        return int(out.fonts.size() - 1);
    };
    for (const report::PreparedPage& p : r.pages) {
        StraightPage page;
        page.size = p.size;
        page.landscape = p.orientation == report::Orientation::Landscape;
        for (const report::PageItem& it : p.items) {
            switch (it.kind) {
            case report::ItemKind::Line: page.lines.push_back({it.rect.topLeft(), it.rect.bottomRight()}); break;
            case report::ItemKind::Rectangle: page.frames.push_back(it.rect); break;
            case report::ItemKind::Picture: break;
            default: {
                const QStringList& lines = it.numberedLines.isEmpty() ? it.lines : it.numberedLines;
                if (!lines.isEmpty())
                    page.texts.push_back({it.rect.topLeft() + QPointF(it.gapX, it.gapY), it.lineHeight, fontIndex(it.font), lines});
                if (it.frameSides != report::FrameNone) page.frames.push_back(it.rect);
            }
            }
        }
        out.pages.push_back(std::move(page));
    }
    return out;
}

// With VELMORA_BENCH_PDF=folder in the environment, the program's PDF file
// is kept there under `name`, to compare the pages of two builds.
inline void keepPdf(const QString& path, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELMORA_BENCH_PDF");
    if (folder.isEmpty()) return;
    const QString to = folder + QLatin1Char('/') + name;
    QFile::remove(to);
    QFile::copy(path, to);
}

// The pages drawn into a PDF file; the texts drawn, counted.
inline int drawStraight(const StraightPages& v, const QString& path)
{
    // At the resolution the program writes its PDF files in.
    constexpr int dpi = 1200;
    QPdfWriter pdf(path);
    pdf.setResolution(dpi);
    const double dot = dpi / 25.4;  // dots per mm
    int drawn = 0;
    QPainter* painter = nullptr;
    std::vector<QFont> fonts;
    for (size_t i = 0; i < v.pages.size(); ++i) {
        const StraightPage& p = v.pages[i];
        const QPageLayout layout(QPageSize(p.landscape ? p.size.transposed() : p.size, QPageSize::Millimeter),
                                 p.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
        pdf.setPageLayout(layout);
        if (!painter) {
            painter = new QPainter(&pdf);
            for (const report::FontSpec& f : v.fonts) fonts.push_back(report::makeFont(f, dpi));
        } else {
            pdf.newPage();
        }
        painter->setPen(QPen(Qt::black, 0.2 * dot));
        for (const QLineF& l : p.lines) painter->drawLine(QLineF(l.p1() * dot, l.p2() * dot));
        for (const QRectF& r : p.frames) painter->drawRect(QRectF(r.topLeft() * dot, r.size() * dot));
        for (const StraightText& t : p.texts) {
            painter->setFont(fonts[size_t(t.font)]);
            const double ascent = painter->fontMetrics().ascent();
            for (int k = 0; k < t.lines.size(); ++k)
                painter->drawText(QPointF(t.at.x() * dot, (t.at.y() + k * t.lineHeight) * dot + ascent), t.lines[k]);
            ++drawn;
        }
    }
    delete painter;
    return drawn;
}

}  // namespace vel::bench
