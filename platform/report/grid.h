#pragma once
// A ruled table of text cells: its columns by width and its rows by height,
// each cell covering a run of columns and rows (a column split in one part
// of the table is two narrower columns that the other rows' cells span).
// Cells are addressed by their index, the order they are declared in. A grid
// is a description: it yields one framed, word-wrapped memo per cell, named
// "<grid>[<index>]", which a fill finds with gridCell() and prepares, draws
// and exports like any other item.

#include <QRectF>
#include <QString>
#include <vector>

#include "layout.h"

namespace vel::report {

struct GridCell {
    int column = 0, row = 0;
    int columnSpan = 1, rowSpan = 1;
    QString text;
    FontSpec font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Center;
    bool wordWrap = true;
    int rotation = 0;  // a turned cell, as a text item's
};

struct Grid {
    QString name;
    double left = 0, top = 0;     // mm, from the band's (or the paper's) corner
    std::vector<double> columns;  // widths, mm
    std::vector<double> rows;     // heights, mm
    double gap = 1;               // inner margin of every cell's text, mm
    Pen pen{0.25};                // the rulings; a width of 0 leaves the table unruled
    std::vector<GridCell> cells;

    double width() const;
    double height() const;
    // The cell's rectangle, from the same corner as the grid's. Throws
    // ReportError for a cell that reaches outside the columns or rows.
    QRectF cellRect(const GridCell& cell) const;
    // The cells as items, in their index order.
    std::vector<Item> items() const;
};

// "VRGrid1[7]".
QString gridCellName(const QString& grid, int index);
// The item of a grid's cell, by the grid's name and the cell's index;
// nullptr when the layout has no such cell.
Item* gridCell(Layout& layout, const QString& grid, int index);
const Item* gridCell(const Layout& layout, const QString& grid, int index);
// As gridCell(), but an absent cell is an error naming it.
Item& gridCellAt(Layout& layout, const QString& grid, int index);

}  // namespace vel::report
