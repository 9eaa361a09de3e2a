#include "fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>

namespace vel::report {

QString mapFontFamily(const QString& family)
{
    static const struct {
        const char* from;
        const char* to;
    } map[] = {
        {"arial", "Liberation Sans"},
        {"arial narrow", "Liberation Sans Narrow"},
        {"times new roman", "Liberation Serif"},
        {"calibri", "Carlito"},
        // No free face has its metrics; the nearest in width of the ones we ship.
        {"segoe ui", "Liberation Sans"},
    };
    const QString key = family.simplified().toLower();
    for (const auto& m : map)
        if (key == QLatin1String(m.from)) return QString::fromLatin1(m.to);
    return family.trimmed();
}

namespace {

// Qt multiplies a font's absolute letter spacing by a factor of its own when
// the font is used on a device of another resolution than the screen's (a
// whole multiple of dpi / 96 in practice). Measured once per resolution, so
// that the spacing comes out in points on every device.
double letterSpacingScale(double dpi)
{
    static QMutex lock;
    static QHash<int, double> known;
    const int key = qRound(dpi * 16);
    QMutexLocker hold(&lock);
    if (const auto it = known.constFind(key); it != known.cend()) return *it;
    QImage device(1, 1, QImage::Format_ARGB32);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    QFont probe(QStringLiteral("Liberation Sans"));
    probe.setPointSizeF(10);
    probe.setHintingPreference(QFont::PreferNoHinting);
    const QString sample(10, QLatin1Char('I'));
    const double plain = QFontMetricsF(probe, &device).horizontalAdvance(sample);
    probe.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    const double spaced = QFontMetricsF(probe, &device).horizontalAdvance(sample);
    double scale = (spaced - plain) / sample.size();
    if (!(scale > 0)) scale = dpi / 96.0;
    known.insert(key, scale);
    return scale;
}

}  // namespace

QFont makeFont(const FontSpec& font, double dpi)
{
    QFont q(mapFontFamily(font.family));
    q.setPointSizeF(font.size > 0 ? font.size : 1);
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeOut);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
    q.setKerning(true);
    if (font.spacing != 0)
        q.setLetterSpacing(QFont::AbsoluteSpacing, font.spacing * dpi / 72.0 / letterSpacingScale(dpi));
    return q;
}

}  // namespace vel::report
