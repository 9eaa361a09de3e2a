#pragma once
// Fonts as layouts name them, and the fonts this system actually has.
// Layouts keep the names the blanks were designed with ("Arial", "Times New
// Roman"); only the Qt font built for drawing or measuring is mapped onto the
// metric-compatible free families, so positions measured on the blanks hold.

#include <QFont>
#include <QString>

namespace vel::report {

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    double spacing = 0;  // extra space after every character, points (may be negative)

    bool operator==(const FontSpec&) const = default;
};

// Arial → Liberation Sans, Arial Narrow → Liberation Sans Narrow, Times New
// Roman → Liberation Serif, Calibri → Carlito, Segoe UI (the templates' face,
// which has no free twin) → Liberation Sans; other names are kept. Case and
// surrounding blanks do not matter.
QString mapFontFamily(const QString& family);

// The font to draw or measure with on a device of the given resolution. Hinting
// is off so that widths scale with the resolution: a text measured once in
// millimetres takes the same room on the screen, the printer and the PDF.
QFont makeFont(const FontSpec& font, double dpi);

}  // namespace vel::report
