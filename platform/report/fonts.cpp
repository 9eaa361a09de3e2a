#include "fonts.h"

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
    if (font.spacing != 0) q.setLetterSpacing(QFont::AbsoluteSpacing, font.spacing * dpi / 72.0);
    return q;
}

}  // namespace vel::report
