/*
 * Cuts a text in two at its first line feed: "A\nB\nC" gives "A" and "B\nC".
 */
#include "printing/competence_text.h"

namespace vel::printing {

TwoParts splitAtFirstLineFeed(const QString& text)
{
    const qsizetype p = text.indexOf(QLatin1Char('\n'));
    if (p < 0 || p >= text.size() - 1) return {text, {}};
    return {text.left(p), text.mid(p + 1)};
}

}  // namespace vel::printing
