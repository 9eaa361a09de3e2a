#pragma once
// A ruled table placed in an area of a page: a header row of fixed texts and
// fixed height, then one data row repeated for every row of a cursor, in the
// cursor's order, each at least its design height and taller when a cell's
// wrapped text needs it. Rows that do not fit the area go on in the table's
// next area (on a later design page), and past the last one on further pages
// of the same paper, at the full height between its margins, so no row is
// lost. Every cell is ruled; its text keeps its horizontal gap from the side
// rules.
//
// Cells are addressed by index as a report designer numbers them: the header
// cells first, left to right, then the data cells; columns from 0, left to
// right. A fill changes a cell's font or a column's width; laying the tables
// out turns them into framed memos named "<table>[<index>]" (every data row
// repeats the data cells' names) on copies of the design pages, which
// prepare() then makes into pages like any other items.
//
// In a layout's XML, a table stands where items stand on a page:
//   <table name="VRGrid2" dataset="cap4" left="10.05" top="79.11" width="276.49" height="121.18"
//          columns="80.44 123.03 72.49" frame-width="0.25" font="Arial Narrow" size="9">
//     <header height="6.09" size="11" bold="true" gap="0">
//       <cell align="center">Calificarea</cell> …
//     </header>
//     <row height="5.55" gap="0.5">
//       <cell field="cal"/> …
//     </row>
//   </table>
// and a later area of it, on a later page, as
//   <table-area table="VRGrid2" left="10.32" top="10.58" width="276.75" height="190.24"/>
// The font attributes go on the table, the header or row, and a cell; a cell
// takes align (left unless given), valign (center unless given) and wrap
// (true unless given); gap is the horizontal inner margin of the text, mm.

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "layout.h"

namespace vel::report {

class Bindings;

struct TableCell {
    QString text;   // header cells
    QString field;  // data cells: the field of the cursor's row
    FontSpec font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Center;
    bool wordWrap = true;
    double gap = 0.5;  // mm from the left and right rules
};

struct TableArea {
    int page = 0;  // design page, from 0
    QRectF rect;   // mm from the paper's top-left corner
};

struct Table {
    QString name;
    QString dataSet;              // the cursor, by the name it is given to the preparation
    std::vector<double> columns;  // widths, mm
    double headerHeight = 0;
    std::vector<TableCell> header;  // one per column
    double rowHeight = 0;           // the least height of a data row
    std::vector<TableCell> row;     // one per column
    std::vector<TableArea> areas;   // the first, then where the rows go on
    Pen pen{0.25};

    int cellCount() const { return int(header.size() + row.size()); }
    // A cell by its index (header cells first); an index outside the table
    // is an error naming it.
    TableCell& cell(int index);
    const TableCell& cell(int index) const;
    // A column's width; an index outside the table is an error naming it.
    void setColumnWidth(int column, double mm);
    double width() const;
};

// A layout with its tables.
struct TableLayout {
    Layout layout;
    std::vector<Table> tables;

    // By name, without regard to case; nullptr when absent.
    Table* table(const QString& name);
    // As table(), but an absent name is an error naming it.
    Table& tableAt(const QString& name);
};

// Reads a layout whose pages may hold tables (as above).
TableLayout readTableLayoutXml(const QByteArray& xml, const QString& sourceName = {});

// The data rows of a table: for each row of its cursor, from the first to the
// last, the texts of the data cells' fields. The cursor is put back on the
// row it was on. A cursor the bindings lack is an error naming it.
QList<QStringList> tableRows(const Table& table, const Bindings& bindings);

// A copy of the layout with each table laid out over its rows: header and
// rows as framed memos on the design pages of its areas (and on further pages
// added after the last area's page). A design page that only holds later areas
// of tables which received no row is left out.
Layout layTables(const TableLayout& layout, const Bindings& bindings);
// The same with the rows given, table by table in the layout's order.
Layout layTables(const TableLayout& layout, const std::vector<QList<QStringList>>& rows);

}  // namespace vel::report
