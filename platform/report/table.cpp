/*
 * Turns ruled tables into framed memos on a copy of their layout. The cursor's rows are first read
 * as plain texts, then a placer walks down the table's areas, carrying the current area, the
 * height reached and whether the area holds anything yet. Rows beyond the last area go to further
 * pages, collected aside by the design page they follow. These are spliced in only after the last
 * table is placed, because areas refer to design pages by index and an earlier insertion would
 * shift them.
 */
#include "table.h"

#include <map>
#include <numeric>

#include "errors.h"
#include "grid.h"
#include "platform/data/dataset.h"
#include "prepare.h"
#include "textmetrics.h"

namespace vel::report {

namespace {

// Slack in mm, so that a row ending exactly on the area's bottom is not moved on by floating-point
// rounding.
constexpr double eps = 1e-6;

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

// The range check lives in the const overload; casting its result back is valid because this
// object is not const here.
TableCell& Table::cell(int index) { return const_cast<TableCell&>(std::as_const(*this).cell(index)); }

const TableCell& Table::cell(int index) const
{
    if (index < 0 || index >= cellCount())
        throw ReportError(QStringLiteral("Tabelul „%1” are %2 celule: nu are celula %3.").arg(name).arg(cellCount()).arg(index));
    // With 3 header cells and 3 data cells, index 4 is row[1].
    return index < int(header.size()) ? header[size_t(index)] : row[size_t(index) - header.size()];
}

void Table::setColumnWidth(int column, double mm)
{
    if (column < 0 || column >= int(columns.size()))
        throw ReportError(
            QStringLiteral("Tabelul „%1” are %2 coloane: nu are coloana %3.").arg(name).arg(columns.size()).arg(column));
    columns[size_t(column)] = mm;
}

double Table::width() const { return std::accumulate(columns.begin(), columns.end(), 0.0); }

Table* TableLayout::table(const QString& name)
{
    for (Table& t : tables)
        if (sameName(t.name, name)) return &t;
    return nullptr;
}

Table& TableLayout::tableAt(const QString& name)
{
    if (Table* t = table(name)) return *t;
    throw ReportError(QStringLiteral("Macheta „%1” nu are tabelul „%2”.").arg(layout.name(), name));
}

QList<QStringList> tableRows(const Table& table, const Bindings& bindings)
{
    data::DataSet* ds = bindings.find(table.dataSet);
    if (!ds)
        throw ReportError(QStringLiteral("Tabelul „%1” cere setul de date „%2”, care nu i-a fost dat.")
                              .arg(table.name, table.dataSet));
    QList<QStringList> rows;
    // A closed cursor gives no rows and no error, so the table comes out with its header alone.
    if (!ds->active()) return rows;
    const data::Bookmark keep = ds->bookmark();
    for (ds->first(); !ds->eof(); ds->next()) {
        QStringList r;
        for (const TableCell& c : table.row) r << (c.field.isEmpty() ? c.text : ds->fieldByName(c.field).displayText());
        rows << r;
    }
    if (keep.valid() && ds->bookmarkValid(keep)) ds->gotoBookmark(keep);
    return rows;
}

namespace {

// Where the rows of one table go: its areas in turn, then further pages.
class TablePlacer {
public:
    TablePlacer(const Table& t, Layout& out, std::map<int, std::vector<DesignPage>>& extra)
        : t_(t), out_(out), extra_(extra)
    {
        // Holds one more edge than there are columns: widths 80, 120 and 70 give 0, 80, 200 and
        // 270.
        x_.push_back(0);
        for (double w : t.columns) x_.push_back(x_.back() + w);
    }

    // The later areas of the table that received a row, by design page.
    std::vector<int> usedLaterPages;

    // The header is set once, at the top of the first area; later areas and further pages start
    // directly with rows.
    void run(const QList<QStringList>& rows)
    {
        if (t_.areas.empty()) throw ReportError(QStringLiteral("Tabelul „%1” nu are unde să fie pus.").arg(t_.name));
        enter(0);
        for (size_t c = 0; c < t_.header.size(); ++c)
            items().push_back(cellItem(t_.header[c], int(c), c, y_, t_.headerHeight, t_.header[c].text));
        y_ += t_.headerHeight;
        filled_ = t_.headerHeight > 0;
        for (const QStringList& r : rows) placeRow(r);
    }

private:
    const Table& t_;
    Layout& out_;
    std::map<int, std::vector<DesignPage>>& extra_;
    std::vector<double> x_;  // column edges from the table's left
    int area_ = -1;          // index into the areas; past them: a further page
    int extraPage_ = -1;     // the further page in extra_[lastPage()], when past the areas
    QRectF rect_;
    double y_ = 0;
    bool filled_ = false;  // the area holds the header or a row

    int lastPage() const { return t_.areas.back().page; }

    // Looked up afresh for each memo: enter() may change the page or grow the list of further
    // pages, so a reference must not be kept across it. Once a table is on a further page it does
    // not return to its areas.
    std::vector<Item>& items()
    {
        if (extraPage_ >= 0) return extra_[lastPage()][size_t(extraPage_)].items;
        return out_.pages()[size_t(t_.areas[size_t(area_)].page)].items;
    }

    // An area's page number is checked only here, when the table reaches it. Past the last area,
    // each call adds a new page.
    void enter(int area)
    {
        area_ = area;
        filled_ = false;
        if (area < int(t_.areas.size())) {
            const TableArea& a = t_.areas[size_t(area)];
            if (a.page < 0 || a.page >= int(out_.pages().size()))
                throw ReportError(QStringLiteral("Tabelul „%1” are o suprafaţă pe pagina %2, care nu există.")
                                      .arg(t_.name)
                                      .arg(a.page + 1));
            rect_ = a.rect;
        } else {
            // A further page of the same paper, the rows between its margins.
            const DesignPage& like = out_.pages()[size_t(lastPage())];
            // Only the name, setup and font are taken over; the design page's own items and bands
            // are not repeated.
            DesignPage p;
            p.name = like.name;
            p.setup = like.setup;
            p.font = like.font;
            std::vector<DesignPage>& list = extra_[lastPage()];
            list.push_back(std::move(p));
            // Tables ending on the same design page share this list, so the index is that of the
            // page just added, not a count of this table's pages.
            extraPage_ = int(list.size()) - 1;
            const PageSetup& s = like.setup;
            const double top = s.marginTop, bottom = s.size().height() - s.marginBottom;
            rect_ = QRectF(t_.areas.back().rect.left(), top, t_.areas.back().rect.width(), bottom - top);
        }
        y_ = rect_.top();
    }

    Item cellItem(const TableCell& c, int index, size_t column, double top, double height, const QString& text) const
    {
        Item it = Item::memo(gridCellName(t_.name, index), rect_.left() + x_[column], top, t_.columns[column], height,
                             text, c.font);
        it.align = c.align;
        it.valign = c.valign;
        it.wordWrap = c.wordWrap;
        it.gapX = c.gap;
        if (t_.pen.width > 0) {
            it.frameSides = FrameAll;
            it.framePen = t_.pen;
        }
        return it;
    }

    void placeRow(const QStringList& texts)
    {
        // Starts at the design height and grows to the tallest cell; a text missing from the list
        // counts as empty.
        double h = t_.rowHeight;
        for (size_t c = 0; c < t_.row.size(); ++c) {
            const TableCell& cell = t_.row[c];
            const QString text = texts.value(int(c));
            if (text.isEmpty()) continue;
            // The text wraps between its two gaps: a column of 80 mm with a gap of 0.5 leaves 79.
            const TextBlock b = breakText(cell.font, text, t_.columns[c] - 2 * cell.gap, cell.wordWrap, false);
            h = std::max(h, b.height());
        }
        // With the bottom at 200 and 196 reached, a row of 5.55 would end at 201.55 and moves on.
        // An area still empty takes the row whatever its height, as moving on would only leave
        // that area blank.
        if (y_ + h > rect_.bottom() + eps && filled_) {
            enter(area_ + 1);
            if (area_ < int(t_.areas.size())) usedLaterPages.push_back(t_.areas[size_t(area_)].page);
        }
        // A row taller than a whole area keeps to it, its text cut at the bottom.
        h = std::min(h, std::max(t_.rowHeight, rect_.bottom() - y_));
        const int first = int(t_.header.size());
        for (size_t c = 0; c < t_.row.size(); ++c)
            items().push_back(cellItem(t_.row[c], first + int(c), c, y_, h, texts.value(int(c))));
        y_ += h;
        filled_ = true;
    }
};

}  // namespace

// Rows are matched to tables by position; a table without an entry in the list gets its header
// only.
Layout layTables(const TableLayout& layout, const std::vector<QList<QStringList>>& rows)
{
    Layout out = layout.layout;
    const int n = int(out.pages().size());
    std::vector<char> ownContent(static_cast<size_t>(n)), laterArea(static_cast<size_t>(n)),
        laterUsed(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) {
        const DesignPage& dp = out.pages()[size_t(p)];
        ownContent[size_t(p)] = !dp.items.empty() || !dp.bands.empty();
    }
    std::map<int, std::vector<DesignPage>> extra;
    for (size_t i = 0; i < layout.tables.size(); ++i) {
        const Table& t = layout.tables[i];
        // Clamped because a wrong page number is reported only when the placer enters that area,
        // and these flags are indexed before that.
        for (size_t a = 0; a < t.areas.size(); ++a)
            if (a == 0) ownContent[size_t(std::clamp(t.areas[a].page, 0, n - 1))] = true;
            else laterArea[size_t(std::clamp(t.areas[a].page, 0, n - 1))] = true;
        TablePlacer placer(t, out, extra);
        placer.run(i < rows.size() ? rows[i] : QList<QStringList>{});
        for (int p : placer.usedLaterPages) laterUsed[size_t(p)] = true;
    }
    // The page is hidden rather than removed, so the indexes that key the further pages still hold
    // below.
    for (int p = 0; p < n; ++p)
        if (laterArea[size_t(p)] && !ownContent[size_t(p)] && !laterUsed[size_t(p)]) out.pages()[size_t(p)].visible = false;
    if (!extra.empty()) {
        std::vector<DesignPage> pages;
        // Further pages directly follow the page they continue: with three design pages and two
        // further ones under page 1, the order is 0, 1, the two further pages, 2.
        for (int p = 0; p < n; ++p) {
            pages.push_back(std::move(out.pages()[size_t(p)]));
            if (auto it = extra.find(p); it != extra.end())
                for (DesignPage& e : it->second) pages.push_back(std::move(e));
        }
        out.pages() = std::move(pages);
    }
    return out;
}

Layout layTables(const TableLayout& layout, const Bindings& bindings)
{
    std::vector<QList<QStringList>> rows;
    for (const Table& t : layout.tables) rows.push_back(tableRows(t, bindings));
    return layTables(layout, rows);
}

}  // namespace vel::report
