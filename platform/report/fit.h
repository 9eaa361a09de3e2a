#pragma once
// One rule for every text filled into a page, a blank's, a template's or a
// plain page's alike. A text has a box: the one its item was given, or,
// where the item's size is left open (a label whose width follows its text),
// the room up to the next item that prints something, or to the sheet's
// edge. It is fitted there in this order: its own font; the same font
// smaller, half a point at a time, down to kFitFloor; then broken onto as
// many lines as the box holds, at the largest size from its own down to the
// floor that lets every line fit. A text that does not fit even so prints at
// the floor inside its box, what the box cannot hold left out, and is named
// before printing (lostTexts()).

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "prepare.h"

namespace vel::report {

// The smallest size a filled text takes (pt): still legible on an official
// document, as the blanks' own small print is; small enough that the
// longest name the lists and a national college give fits the boxes the
// blanks leave it.
inline constexpr double kFitFloor = 5.5;
// The step a text shrinks by (pt).
inline constexpr double kFitStep = 0.5;

enum class FitStep {
    Kept,     // its own font, as the item breaks its lines
    Shrunk,   // a smaller size, its lines broken as the item's
    Wrapped,  // broken onto more lines than the item would break it into
    Unfit     // not even at the floor: printed at the floor, cut, and named
};

struct FittedText {
    FitStep step = FitStep::Kept;
    double size = 0;    // pt
    bool wrap = false;  // broken at word boundaries to the box's width
    FittedLines lines;  // every line, and how many of them the box shows
};

// The item's text fitted into a box of that size (mm, the item's inner gaps
// inside it): the item gives the font, its wrapping and its gaps. A line is
// too wide, or a word broken inside itself, as the page check measures them.
FittedText fitText(const Item& it, const QString& text, QSizeF box, double floor = kFitFloor);

// Whether the lines a printed text loses below its box hold nothing but the
// tail of a rule to write over (a line of underscores that ends where the
// item does): no word of it is lost.
bool losesOnlyRules(const PageItem& it);

// The width (mm) of a text's widest word, words parted at blanks as lines
// break; with `rules` false the rules to write over are left out.
double widestWord(const FontSpec& font, const QString& text, bool rules = true);

// Whether a printed text holds a word wider than its box, which prints
// broken inside itself (a rule to write over may break).
bool breaksAWord(const PageItem& it);

// A word that is a rule to write over: underscores, dots or dashes (with
// the sign that ends it), as the attestations print their blanks; data
// written over one prints over no text.
bool isRule(const QString& word);

// The part of each printed word that holds ink: its width as measured, where
// its line's alignment sets it; from a little under the line's top (the air
// above the accents) to the descenders. A turned text is its whole block.
// With `rules` false the rules to write over are left out.
std::vector<QRectF> inkedWords(const PageItem& it, bool rules = true);

// One laid-out text or shape of a band and the design item it comes from;
// `fitted` false for one that keeps what the layout made of it (a text that
// hands its rest on, or receives it), which the others still keep clear of.
struct BandItem {
    const Item* design;
    PageItem* placed;
    bool fitted = true;
};

// Fits every text of a band (or of a page's own items) that prints over
// another, leaves the sheet (or its region), loses a line or runs past its
// box: into its box, ended where the next text that prints something
// begins, to its right on its first line or below it, and at `sheet` (the
// sheet's edges in the band's coordinates). A text that fits as laid out
// keeps its font and place.
void fitBand(std::vector<BandItem>& items, const QRectF& sheet);

}  // namespace vel::report
