#pragma once
// The competences a trade names, printed over two items of a blank: the
// first line on the line after "DOBANDIND" and the rest below it (the
// professional-competence and the primary-teaching attestations).

#include <QString>

namespace vel::printing {

// The part before the text's first line feed (a carriage return before the
// feed stays with it) and the rest. A feed that is the text's last
// character splits nothing.
struct TwoParts {
    QString first, rest;
};
TwoParts splitAtFirstLineFeed(const QString& text);

}  // namespace vel::printing
