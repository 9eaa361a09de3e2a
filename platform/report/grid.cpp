/*
 * Turns a table described by column widths and row heights into separate text items, one per cell.
 * items() takes each cell's place from cellRect() and its name from gridCellName(); the lookups at
 * the end build the same name again to find that item once it stands in a layout.
 */
#include "grid.h"

#include <numeric>

#include "errors.h"

namespace vel::report {

double Grid::width() const { return std::accumulate(columns.begin(), columns.end(), 0.0); }
double Grid::height() const { return std::accumulate(rows.begin(), rows.end(), 0.0); }

QRectF Grid::cellRect(const GridCell& c) const
{
    const int nc = int(columns.size()), nr = int(rows.size());
    // Must come before the sums below, whose iterators would otherwise run outside the vectors. A
    // span may end exactly at the last column or row.
    if (c.column < 0 || c.row < 0 || c.columnSpan < 1 || c.rowSpan < 1 || c.column + c.columnSpan > nc ||
        c.row + c.rowSpan > nr)
        throw ReportError(QStringLiteral("Tabelul „%1” are %2 coloane şi %3 rânduri: celula din coloana %4, rândul %5 "
                                         "(%6 x %7) nu încape în el.")
                              .arg(name)
                              .arg(nc)
                              .arg(nr)
                              .arg(c.column)
                              .arg(c.row)
                              .arg(c.columnSpan)
                              .arg(c.rowSpan));
    // With left 10 and columns 20, 30, 50, a cell at column 1 spanning 2 gets x = 10 + 20 = 30 and
    // w = 30 + 50 = 80.
    const double x = left + std::accumulate(columns.begin(), columns.begin() + c.column, 0.0);
    const double y = top + std::accumulate(rows.begin(), rows.begin() + c.row, 0.0);
    const double w = std::accumulate(columns.begin() + c.column, columns.begin() + c.column + c.columnSpan, 0.0);
    const double h = std::accumulate(rows.begin() + c.row, rows.begin() + c.row + c.rowSpan, 0.0);
    return QRectF(x, y, w, h);
}

std::vector<Item> Grid::items() const
{
    std::vector<Item> out;
    out.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const GridCell& c = cells[i];
        const QRectF r = cellRect(c);
        // The index is the position in cells, so a cell inserted in the middle renames all that
        // follow it.
        Item it = Item::memo(gridCellName(name, int(i)), r.left(), r.top(), r.width(), r.height(), c.text, c.font);
        it.align = c.align;
        it.valign = c.valign;
        it.wordWrap = c.wordWrap;
        it.rotation = c.rotation;
        it.gapX = it.gapY = gap;
        if (pen.width > 0) {
            // Each cell draws all four sides, so neighbours both rule the edge they share.
            it.frameSides = FrameAll;
            it.framePen = pen;
        }
        out.push_back(std::move(it));
    }
    return out;
}

QString gridCellName(const QString& grid, int index) { return QStringLiteral("%1[%2]").arg(grid).arg(index); }

Item* gridCell(Layout& layout, const QString& grid, int index) { return layout.item(gridCellName(grid, index)); }

const Item* gridCell(const Layout& layout, const QString& grid, int index)
{
    return layout.item(gridCellName(grid, index));
}

Item& gridCellAt(Layout& layout, const QString& grid, int index) { return layout.at(gridCellName(grid, index)); }

}  // namespace vel::report
