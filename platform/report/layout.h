#pragma once
// A layout is data: one or more design pages, each with its paper, margins,
// bands and items, every position and size in millimetres. A fill routine
// finds items by name and sets their texts, positions, fonts and visibility;
// prepare.h then turns the layout into pages.
//
// Coordinates: an item in a band is placed from the band's top-left corner;
// a band starts at the page's left margin, and the first one at its top margin.
// An item placed on the page itself (outside every band) is placed from the
// paper's top-left corner and prints on every page of its design page.
// Margins and positions may be negative: the calibration of a printer moves a
// whole page, and a scanned blank is put back on the paper's corner by placing
// it at minus the margins.

#include <QColor>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <vector>

#include "fonts.h"

namespace vel::data {
class DataSet;
}

namespace vel::report {

enum class Orientation { Portrait, Landscape };
// Justify: both edges, the blanks of every line but a paragraph's last
// widened; that line, and a line without blanks, keeps to the left.
enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };
enum class LineStyle { Solid, Dash, Dot };

// How the height of a text item follows its text.
enum class Stretch {
    None,       // fixed: lines that do not fit are cut at the item's bottom
    Grow,       // at least the design height, taller when the text needs it
    BandHeight  // reaches down to the bottom of its band as printed
};

enum class ItemKind {
    Label,      // one line; by default its width follows the text
    Memo,       // word-wrapped text in a fixed width
    CharBox,    // one character centred in its box (CNP, fiscal-code boxes)
    Line,       // from (left, top) to (left + width, top + height)
    Rectangle,  // outline with its pen, filled when it has a fill colour
    Picture
};

struct Pen {
    double width = 0.2;  // mm
    LineStyle style = LineStyle::Solid;
    QColor color = Qt::black;
    bool operator==(const Pen&) const = default;
};

// Sides of a text item's frame.
enum FrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

// Report designers gave pen widths in screen pixels; this is one of them.
constexpr double mmPerDesignPixel = 25.4 / 96.0;

struct Item {
    QString name;
    ItemKind kind = ItemKind::Label;
    double left = 0, top = 0, width = 0, height = 0;
    // A disabled item keeps what the fill wrote but is not printed; so is an
    // invisible one (the two engines we replace had one word each for it).
    bool enabled = true;
    bool visible = true;

    // Text items (Label, Memo, CharBox).
    QString text;
    FontSpec font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;
    bool autoSize = false;  // the width follows the text (with wordWrap: up to the band's right edge)
    Stretch stretch = Stretch::None;
    double gapX = 0, gapY = 0;  // inner distance of the text from the item's edges
    // How far right (mm, as `left`) the fit rule may take the text's box when
    // it needs more room than the item's; 0: the sheet's edge. A blank's stub
    // ends at its perforation.
    double reachRight = 0;
    // Text from the current row of a cursor given to the preparation under
    // this name; the text may also hold [name."field"] for the same.
    QString dataSet, field;
    // The name of a text item that receives the lines this one cannot hold.
    QString flowTo;
    int frameSides = FrameNone;
    Pen framePen;
    // A text turned by a quarter: 90 reads upwards (from the bottom-left
    // corner), 270 downwards (from the top-right corner); 0 is upright. A
    // turned text is broken to the item's height and its lines stack across
    // its width; it is never grown to its text.
    int rotation = 0;

    // Lines and rectangles; a rectangle without a valid fill is an outline.
    Pen pen;
    QColor fill;

    // Pictures: an image held in the layout, or a file name. A blank is the
    // scanned picture of a pre-printed form: it is drawn in the preview only,
    // from the folder of blank pictures, and never printed nor exported.
    QImage picture;
    QString pictureFile;
    bool blank = false;
    bool keepAspect = false;

    bool isText() const { return kind == ItemKind::Label || kind == ItemKind::Memo || kind == ItemKind::CharBox; }
    bool printed() const { return enabled && visible; }
    // Bold on or off; italic, underline and the rest of the design style stay.
    void setBold(bool on) { font.bold = on; }
    void moveTo(double l, double t) { left = l; top = t; }

    static Item label(const QString& name, double left, double top, const QString& text = {},
                      const FontSpec& font = {});
    static Item memo(const QString& name, double left, double top, double width, double height,
                     const QString& text = {}, const FontSpec& font = {});
    static Item charBox(const QString& name, double left, double top, double width, double height,
                        const QString& text = {}, const FontSpec& font = {});
    static Item line(const QString& name, double left, double top, double width, double height,
                     const Pen& pen = {});
    static Item rectangle(const QString& name, double left, double top, double width, double height,
                          const Pen& pen = {}, const QColor& fill = {});
    static Item image(const QString& name, double left, double top, double width, double height,
                      const QString& file = {});
    // The scanned blank of a layout: a picture file name looked up in the
    // folder of blank pictures when the preview draws it.
    static Item blankPicture(const QString& name, double left, double top, double width, double height,
                             const QString& file);
};

enum class BandKind {
    Title,        // once, at the start of its design page
    PageHeader,   // at the top of every page
    PageFooter,   // at the bottom of every page
    GroupHeader,  // before a detail band: when the value of its group field changes
    GroupFooter,  // after a detail band: when the group ends
    Detail,       // once per row of its cursor, walked from the first row to the end
    Summary,      // once, after everything else
    Child,        // right after the band that names it as its child
    Overlay,      // on every page, at its own top, under the other bands
    // The head of the detail band after it where its rows go on: at the top
    // of each further column or page the rows continue on, right above the
    // row that continues them, and nowhere else (where the rows begin, the
    // bands before them head them). Its items hold their own places across
    // the page; a head drawn over one column heads any column the rows go
    // on in.
    ContinuedHeader
};

struct Band {
    QString name;
    BandKind kind = BandKind::Title;
    double height = 0;
    std::vector<Item> items;
    bool visible = true;
    bool stretch = false;       // grows to hold its lowest item
    bool startNewPage = false;  // begins on a fresh page
    QString dataSet;            // Detail: the cursor, by the name it is given to the preparation
    int rows = 1;               // Detail without a cursor: how many times it prints
    QString groupField;         // GroupHeader / GroupFooter: field of the detail's cursor
    QString child;              // name of a Child band printed after this one
    double top = 0;             // Overlay: distance from the top margin
    // Begins a new page rather than print where its child band would not
    // follow it on the same page (a heading kept with what it heads).
    bool keepChild = false;

    Item* item(const QString& name);
    const Item* item(const QString& name) const;
};

struct PageSetup {
    double paperWidth = 210, paperHeight = 297;  // mm, the paper upright
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;

    // The paper as printed: 297 x 210 for A4 landscape.
    QSizeF size() const;
    static PageSetup a4(Orientation o, double margins = 0);
};

struct DesignPage {
    QString name;
    PageSetup setup;
    FontSpec font;  // the font of items that name none (in templates)
    std::vector<Band> bands;
    std::vector<Item> items;  // outside every band: on every page, from the paper's corner
    bool visible = true;
    // Columns of bands across the page, each as wide as the room between the
    // margins, this far apart: a band that does not fit the rest of a column
    // goes on at the top of the next, and after the last on a new page.
    int columns = 1;
    double columnGap = 0;

    Band& addBand(BandKind kind, const QString& name, double height);
    Band* band(const QString& name);
};

class Layout {
public:
    Layout() = default;
    explicit Layout(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    void setName(const QString& n) { name_ = n; }

    std::vector<DesignPage>& pages() { return pages_; }
    const std::vector<DesignPage>& pages() const { return pages_; }
    DesignPage& addPage(const PageSetup& setup, const QString& name = {});
    // The first design page; a layout without pages gets one.
    DesignPage& page();

    // Objects by name, without regard to case, over every page, band and item.
    // Absent: nullptr (templates skip what they do not hold).
    Item* item(const QString& name);
    const Item* item(const QString& name) const;
    Band* band(const QString& name);
    // A text item; nullptr when absent or not a text.
    Item* textItem(const QString& name);
    // As item(), but an absent name is an error naming it.
    Item& at(const QString& name);
    QList<Item*> allItems();

private:
    QString name_;
    std::vector<DesignPage> pages_;
};

}  // namespace vel::report
