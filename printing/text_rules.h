#pragma once
// Text rules a few documents word their own way, beside the common ones of
// text_helpers.h: a mark in words with an ordinary blank or with whole marks
// in figures, names compared with either spelling of ş and ţ, and a text cut
// into the two lines a split position gives.

#include <QString>

#include "printing/text_helpers.h"

namespace vel::printing {

// How a document words a mark, beside NotaInLitere's own wordings.
enum class MarkWording {
    // "7,25 (şapte 25%)" with an ordinary blank before the decimals; "10
    // (zece)" for what rounds to ten.
    OrdinaryBlank,
    // Whole marks 1 to 10 in figures alone ("9", "10"), the others as
    // NotaInLitere writes them ("9,56 (nouă 56%)", a no-break space).
    WholeInFigures,
};
QString NotaInLitere(const Mark& mark, MarkWording wording);

// A mark in figures and words as the back of the level-5 certificate writes
// it, in the pieces its two stub lines and its body take: the figures
// ("9,50"), the words in parentheses with an ordinary blank before the
// decimals, which a whole mark leaves out with its percentage ("(nouă 50%)",
// "(şapte)"), and ten as "10 (zece)" on one line. A mark outside 0 … 10
// (imported before marks were checked) has no digit word: its figures alone.
struct MarkInParts {
    QString figures;  // "9,50"; "10,00" for ten
    QString words;    // "(nouă 50%)"; empty for ten and outside 0 … 10
    bool ten = false;
    // The stub's first line: "10 (zece)" for ten, else the figures.
    QString firstLine() const;
    // "9,50 (nouă 50%)", "10 (zece)", "12,00".
    QString full() const;
    // The figures straight against the words: "9,50(nouă 50%)".
    QString joined() const;
};
MarkInParts MarkInWordsParts(const Mark& mark);

// Texts compared exactly, except that the cedilla and comma-below spellings
// of ş, Ş, ţ and Ţ count as one (both occur in typed data).
bool sameRo(const QString& a, const QString& b);

// The two lines of a text whose first line is its first p characters, p as
// the split routines give it: the blank or line feed after line 1 is
// dropped; with hyphenStays (Pozitia1_liniuta) a line 1 that ends in a
// hyphen keeps it and line 2 starts right after it.
struct TwoLines {
    QString first, second;
};
TwoLines twoLines(const QString& text, int p, bool hyphenStays = false);

}  // namespace vel::printing
