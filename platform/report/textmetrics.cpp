#include "textmetrics.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>
#include <vector>

namespace vel::report {

namespace {

// Measuring resolution: fine enough that rounding to device pixels is far
// below a tenth of a millimetre.
constexpr double measureDpi = 720.0;
constexpr double mmPerPx = 25.4 / measureDpi;

const QImage& device()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(qRound(measureDpi / 0.0254));
        i.setDotsPerMeterY(qRound(measureDpi / 0.0254));
        return i;
    }();
    return img;
}

// A font made for measuring, with its metrics and line height: a page
// measures hundreds of texts in a handful of fonts, and making the font and
// loading its engine cost more than measuring a short text.
struct Measuring {
    FontSpec spec;
    QFont font;
    QFontMetricsF metrics;
    double lineHeight;
    Measuring(const FontSpec& f, const QFont& q) : spec(f), font(q), metrics(q, &device()), lineHeight(metrics.lineSpacing() * mmPerPx) {}
};

const Measuring& measuring(const FontSpec& spec)
{
    // Each thread keeps its own; they are kept for the application they were
    // made under (fonts do not outlive their font database) and are never
    // destroyed at the end, when the toolkit may be gone already.
    struct Made {
        const QCoreApplication* app = nullptr;
        std::vector<Measuring*> fonts;
    };
    thread_local Made* made = new Made;
    if (made->app != QCoreApplication::instance()) {
        made = new Made;
        made->app = QCoreApplication::instance();
    }
    std::vector<Measuring*>& fonts = made->fonts;
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i]->spec == spec) {
            if (i > 0) std::swap(fonts[i], fonts[i - 1]);  // the fonts used most come first
            return *fonts[i > 0 ? i - 1 : 0];
        }
    // A bound on what a strange layout could pile up; a handful in practice.
    constexpr size_t kKept = 64;
    if (fonts.size() >= kKept) {
        delete fonts.back();
        fonts.pop_back();
    }
    fonts.push_back(new Measuring(spec, makeFont(spec, measureDpi)));
    return *fonts.back();
}

// A text measured once is not measured again: the same labels, subjects and
// marks come back on every page of a run. What a text measures depends on
// nothing but its font, width and wrapping, at this fixed resolution.
struct MeasureKey {
    FontSpec font;
    QString text;
    double width;
    bool wrap, measureWidth;
    bool operator==(const MeasureKey&) const = default;
};

size_t qHash(const MeasureKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font.family, k.font.size, k.font.bold, k.font.italic, k.font.underline,
                      k.font.strikeOut, k.font.spacing, k.width, k.wrap, k.measureWidth);
}

// One per thread, so that pages prepared elsewhere need no lock; emptied
// when it grows large rather than grown without bound.
template <typename Value>
QHash<MeasureKey, Value>& measured()
{
    thread_local QHash<MeasureKey, Value> cache;
    if (cache.size() > 20000) cache.clear();
    return cache;
}

TextBlock measureBlock(const FontSpec& fontSpec, const QString& text, double width, bool wrap, bool measureWidth);

}  // namespace

double textWidth(const FontSpec& font, const QString& text)
{
    auto& cache = measured<double>();
    MeasureKey key{font, text, 0, false, true};
    if (const auto it = cache.constFind(key); it != cache.cend()) return *it;
    const double w = measuring(font).metrics.horizontalAdvance(text) * mmPerPx;
    cache.insert(std::move(key), w);
    return w;
}

double lineHeight(const FontSpec& font) { return measuring(font).lineHeight; }

TextBlock breakText(const FontSpec& fontSpec, const QString& text, double width, bool wrap, bool measureWidth)
{
    auto& cache = measured<TextBlock>();
    MeasureKey key{fontSpec, text, width, wrap, measureWidth};
    if (const auto it = cache.constFind(key); it != cache.cend()) return *it;
    TextBlock out = measureBlock(fontSpec, text, width, wrap, measureWidth);
    cache.insert(std::move(key), out);
    return out;
}

namespace {

TextBlock measureBlock(const FontSpec& fontSpec, const QString& text, double width, bool wrap, bool measureWidth)
{
    TextBlock out;
    const Measuring& m = measuring(fontSpec);
    const QFont& font = m.font;
    const QFontMetricsF& fm = m.metrics;
    out.lineHeight = m.lineHeight;
    const double widthPx = std::max(0.0, width) / mmPerPx;

    int paraStart = 0;
    while (paraStart <= text.size()) {
        int paraEnd = text.indexOf(QLatin1Char('\n'), paraStart);
        if (paraEnd < 0) paraEnd = text.size();
        QString para = text.mid(paraStart, paraEnd - paraStart);
        if (para.endsWith(QLatin1Char('\r'))) para.chop(1);

        if (!wrap || para.isEmpty()) {
            out.lines << para;
            out.starts << paraStart;
            if (measureWidth) out.width = std::max(out.width, fm.horizontalAdvance(para) * mmPerPx);
        } else {
            QTextLayout tl(para, font, &device());
            QTextOption opt;
            opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            tl.setTextOption(opt);
            tl.beginLayout();
            for (;;) {
                QTextLine line = tl.createLine();
                if (!line.isValid()) break;
                line.setLineWidth(widthPx);
                QString s = para.mid(line.textStart(), line.textLength());
                while (s.endsWith(QLatin1Char(' '))) s.chop(1);
                out.lines << s;
                out.starts << paraStart + line.textStart();
                if (measureWidth) out.width = std::max(out.width, fm.horizontalAdvance(s) * mmPerPx);
            }
            tl.endLayout();
        }
        if (paraEnd >= text.size()) break;
        paraStart = paraEnd + 1;
    }
    return out;
}

}  // namespace

}  // namespace vel::report
