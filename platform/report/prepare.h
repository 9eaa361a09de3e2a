#pragma once
// Preparing a layout into pages. A prepared page holds every item that prints
// on it with its final text, the lines that text breaks into, its font and its
// rectangle in millimetres from the paper's top-left corner; tests read it
// directly, and render.h draws it.
//
// Order on a design page: the page header (on every page), the title band,
// then the other bands in their order: a detail band once per row of its
// cursor, walked from the first row to the end, with the group headers that
// stand right before it and the group footers right after it; child bands after
// their parent; the summary last. The page footer sits at the bottom of every
// page and the overlay at its own top. A band that does not fit the rest of the
// page begins a new one. In texts, [name."field"] (or [name.field]) is the field
// of a cursor's current row, [Page#] the page number and [TotalPages#] the
// number of pages.

#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "layout.h"

namespace vel::data {
class DataSet;
}

namespace vel::report {

struct PageItem {
    QString name;
    ItemKind kind = ItemKind::Label;
    QRectF rect;  // mm from the paper's top-left corner

    // Text items: the full text, and the lines of it that print.
    QString text;
    QStringList lines;
    // Lines of the text that its fixed height could not hold and that went
    // to no other item: they are not printed.
    int lostLines = 0;
    double lineHeight = 0;
    FontSpec font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    double gapX = 0, gapY = 0;
    int frameSides = FrameNone;
    Pen framePen;
    int rotation = 0;  // degrees, as the item's

    // Lines run from rect.topLeft() to rect.bottomRight().
    Pen pen;
    QColor fill;

    QImage picture;
    QString pictureFile;
    bool blank = false;
    bool keepAspect = false;

    // The text as written, when it counts pages: filled in again whenever
    // pages are added.
    QString numberedText;
    QStringList numberedLines;

    bool isText() const { return kind == ItemKind::Label || kind == ItemKind::Memo || kind == ItemKind::CharBox; }
    // The block of lines as they sit in the rectangle (for a turned text,
    // the part of the rectangle the turned block covers).
    QRectF textRect() const;
    // The rectangle as the text sees it: the item's own for an upright one,
    // width and height exchanged for a turned one, from its own corner.
    QSizeF textBox() const;
    // The block of lines in that box, before it is turned onto the page.
    QRectF textBlock() const;
};

struct PreparedPage {
    QSizeF size;  // mm, as printed (297 x 210 for A4 landscape)
    Orientation orientation = Orientation::Portrait;
    std::vector<PageItem> items;
    // Whether an item fills in its page's number or the page total, and
    // whether one fills in the total (which grows as pages are appended).
    bool numbered = false;
    bool totals = false;

    // The first item of that name (without regard to case), or nullptr.
    const PageItem* find(const QString& name) const;
    QList<const PageItem*> findAll(const QString& name) const;
};

struct PreparedReport {
    std::vector<PreparedPage> pages;
    // What a saved copy of the pages is proposed as, without its extension:
    // the document and the student or class ("LIC faţă - POPESCU ION",
    // "Borderou LIC"), as the program names it (the preview makes it safe
    // for a file name); empty: "raport".
    QString name;
    bool empty() const { return pages.empty(); }
    int pageCount() const { return int(pages.size()); }
    void append(const PreparedReport& more);
};

// The cursors a layout reads, by the names its bands and items use for them
// (matched without regard to case).
class Bindings {
public:
    Bindings& add(const QString& name, data::DataSet* ds);
    data::DataSet* find(const QString& name) const;
    bool isEmpty() const { return map_.isEmpty(); }

private:
    QHash<QString, data::DataSet*> map_;
};

// How many lines of a text an item of fixed height shows: its text broken to
// the item's width, less its inner gaps, and as many lines as its height
// holds (the first always prints). The lines past `shown` are not printed.
struct FittedLines {
    QStringList lines;
    double lineHeight = 0;
    int shown = 0;
    bool cut() const { return shown < lines.size(); }
};
FittedLines fitLines(const Item& it, const QString& text, double width, double height);

// Whether a text item keeps the size it was given (it neither grows, nor
// sizes itself, nor hands its overflow on to another item): what does not
// fit it is lost.
bool hasFixedSize(const Item& it);

// A text item's name, kind and how its text is drawn (font, alignment, gaps,
// frame, fill, rotation) onto the page item that prints it.
void copyTextStyle(const Item& it, PageItem& pi);

// The texts of prepared pages that lose lines below their item: one line
// each, the text and the item's name ("„…” (VRLabel3)").
QStringList lostTexts(const PreparedReport& pages);

// Prepares the layout into new pages. Cursors walked by detail bands are put
// back on the row they were on.
PreparedReport prepare(const Layout& layout, const Bindings& bindings = {});
// Appends the layout's pages to pages prepared before (a whole class, one
// student after another); [Page#] and [TotalPages#] count over all of them.
void prepareAppend(PreparedReport& into, const Layout& layout, const Bindings& bindings = {});

}  // namespace vel::report
