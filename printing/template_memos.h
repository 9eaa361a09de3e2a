#pragma once
// What a fill does to the memos of a loaded template, by name: a name the
// template does not hold as a memo (or another text object) is skipped
// without a message, so that a school's own template may leave items out.

#include <QString>

#include "platform/report/layout.h"

namespace vel::printing {

// An item narrower than its text (a signatory's long official name, say):
// the text breaks over the item's lines and, where they cannot hold it,
// takes a smaller size, a point at a time down to `smallest`, so that no
// word of it is lost. Blank fills and template fills alike.
void fitFont(report::Item& item, double smallest);
// fitFont() at kSmallestFitted on a wrapped text that hands nothing on to
// another item and holds its size (no auto size, no row of boxes): what a
// fill writes into a fixed place keeps to it.
void fitToItem(report::Item& item);
// The smallest size a text takes to fit its item.
inline constexpr double kSmallestFitted = 5.5;
// What a framed text keeps from its frame's left and right lines, mm.
inline constexpr double kFrameAir = 0.3;

class TemplateMemos {
public:
    explicit TemplateMemos(report::Layout& layout) : layout_(layout) {}

    report::Layout& layout() { return layout_; }

    void text(const QString& name, const QString& text);
    // The size truncated to whole points; a size that is not above zero (an
    // empty setting) leaves the template's own size.
    void font_size(const QString& name, double size);
    // fitFont() on the memo of that name.
    void fit(const QString& name, double smallest);
    // A memo that hands what it cannot hold on to a continuation memo: both
    // take a smaller size, a point at a time down to `smallest`, while the
    // continuation would lose a line of the rest or break a word of it.
    void fitFlow(const QString& name, double smallest);
    void bold_da(const QString& name);
    void bold_nu(const QString& name);
    void print_da(const QString& name);
    void print_nu(const QString& name);
    void visible_da(const QString& name);
    void visible_nu(const QString& name);
    // A line of the template by that name; nullptr when it holds none (or
    // an object of another kind under that name).
    report::Item* line(const QString& name);

private:
    report::Item* memo(const QString& name) { return layout_.textItem(name); }
    report::Layout& layout_;
};

}  // namespace vel::printing
