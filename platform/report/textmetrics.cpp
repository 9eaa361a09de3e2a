#include "textmetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>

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

QFont measuringFont(const FontSpec& font) { return makeFont(font, measureDpi); }

// A text measured once is not measured again: the same labels, subjects and
// marks come back on every page of a run. What a text measures depends on
// nothing but its font, width and wrapping, at this fixed resolution.
struct MeasureKey {
    FontSpec font;
    QString text;
    double width;
    bool wrap;
    bool operator==(const MeasureKey&) const = default;
};

size_t qHash(const MeasureKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font.family, k.font.size, k.font.bold, k.font.italic, k.font.underline,
                      k.font.strikeOut, k.font.spacing, k.width, k.wrap);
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

TextBlock measureBlock(const FontSpec& fontSpec, const QString& text, double width, bool wrap);

}  // namespace

double textWidth(const FontSpec& font, const QString& text)
{
    auto& cache = measured<double>();
    MeasureKey key{font, text, 0, false};
    if (const auto it = cache.constFind(key); it != cache.cend()) return *it;
    QFontMetricsF fm(measuringFont(font), &device());
    const double w = fm.horizontalAdvance(text) * mmPerPx;
    cache.insert(std::move(key), w);
    return w;
}

double lineHeight(const FontSpec& font)
{
    QFontMetricsF fm(measuringFont(font), &device());
    return fm.lineSpacing() * mmPerPx;
}

TextBlock breakText(const FontSpec& fontSpec, const QString& text, double width, bool wrap)
{
    auto& cache = measured<TextBlock>();
    MeasureKey key{fontSpec, text, width, wrap};
    if (const auto it = cache.constFind(key); it != cache.cend()) return *it;
    TextBlock out = measureBlock(fontSpec, text, width, wrap);
    cache.insert(std::move(key), out);
    return out;
}

namespace {

TextBlock measureBlock(const FontSpec& fontSpec, const QString& text, double width, bool wrap)
{
    TextBlock out;
    const QFont font = measuringFont(fontSpec);
    QFontMetricsF fm(font, &device());
    out.lineHeight = fm.lineSpacing() * mmPerPx;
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
            out.width = std::max(out.width, fm.horizontalAdvance(para) * mmPerPx);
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
                out.width = std::max(out.width, fm.horizontalAdvance(s) * mmPerPx);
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
