#pragma once
// Text measured in millimetres, once, at preparation: where lines break and
// how tall a block is. The renderers draw the lines found here, so a page
// breaks its lines the same way on the screen, the printer and in a PDF.

#include <QString>
#include <QStringList>
#include <QList>

#include "fonts.h"

namespace vel::report {

struct TextBlock {
    QStringList lines;
    QList<int> starts;  // where each line begins in the text (for the text that flows on)
    double lineHeight = 0;  // mm
    double width = 0;       // the widest line, mm
    double height() const { return lineHeight * lines.size(); }
};

// Natural width of one line of text, mm.
double textWidth(const FontSpec& font, const QString& text);
// Height of one line, mm.
double lineHeight(const FontSpec& font);
// Breaks the text at its line feeds (a carriage return before one is dropped)
// and, with wrap, at word boundaries to fit the width (a word longer than the
// width is broken where it must). Trailing blanks of a line do not count.
// Without measureWidth the lines are not measured and the width stays 0 (for
// a box of a fixed width, which needs its lines only).
TextBlock breakText(const FontSpec& font, const QString& text, double width, bool wrap, bool measureWidth = true);

}  // namespace vel::report
