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
    };
    const QString key = family.simplified().toLower();
    for (const auto& m : map)
        if (key == QLatin1String(m.from)) return QString::fromLatin1(m.to);
    return family.trimmed();
}

QFont makeFont(const FontSpec& spec, double dpi)
{
    QFont f(mapFontFamily(spec.family));
    f.setPointSizeF(spec.size > 0 ? spec.size : 1);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStrikeOut(spec.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
    f.setKerning(true);
    if (spec.spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spec.spacing * dpi / 72.0);
    return f;
}

}  // namespace vel::report
