#include "formbase/tab_layout.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

#include "platform/ui/dbcontrols.h"

namespace vel::forms {

namespace {

// The room of a tab page in the window at its design size (1024 x 728),
// under the tab bar's rows; the width of the form there, and the least a
// tab has across.
constexpr int kTabRoom = 520, kFormWidth = 1016, kTabWidth = 560;
// Across the form, what stands beside the lists' column besides the tab
// page: the form's margins and spacing and the tab's frame.
constexpr int kBesideLists = 20;

// The rows of a grid, each with the height it asks for (0: nothing of it
// shows), and the spacing between two rows.
QList<int> rowHeights(QGridLayout* g)
{
    QList<int> h(g->rowCount(), 0);
    for (int i = 0; i < g->count(); ++i) {
        int row, col, rows, cols;
        g->getItemPosition(i, &row, &col, &rows, &cols);
        QLayoutItem* item = g->itemAt(i);
        if (QWidget* w = item->widget(); w && w->isHidden()) continue;
        h[row] = qMax(h[row], item->sizeHint().height());
    }
    return h;
}

// A control of a grid where it stands.
struct Placed {
    QLayoutItem* item;
    int row, col, rows, cols;
};

QList<Placed> placement(QGridLayout* g)
{
    QList<Placed> items;
    for (int i = 0; i < g->count(); ++i) {
        Placed p{g->itemAt(i), 0, 0, 0, 0};
        g->getItemPosition(i, &p.row, &p.col, &p.rows, &p.cols);
        items << p;
    }
    return items;
}

void place(QGridLayout* g, const QList<Placed>& items)
{
    while (g->count()) g->takeAt(0);
    for (const Placed& p : items) g->addItem(p.item, p.row, p.col, p.rows, p.cols);
}

// A grid's controls back where they were made, in its one set of columns.
void restore(QGridLayout* g, const QList<Placed>& items)
{
    place(g, items);
    for (int c = 0; c < g->columnCount(); ++c) g->setColumnMinimumWidth(c, 0);
}

// A group's rows in two sets of columns side by side: the first half down
// the left, the rest down the right. The controls keep the order they were
// made in, so the tab key still runs down the left rows, then the right.
// What it returns puts the rows back as they were.
QList<Placed> splitRows(QGridLayout* g)
{
    const QList<int> heights = rowHeights(g);
    int total = 0;
    for (int h : heights) total += h ? h + g->verticalSpacing() : 0;
    int split = 0, above = 0;
    for (; split < heights.size(); ++split) {
        const int h = heights[split] ? heights[split] + g->verticalSpacing() : 0;
        if (above + h / 2 > total / 2) break;
        above += h;
    }
    const QList<Placed> was = placement(g);
    if (split == 0 || split >= heights.size()) return was;
    const int columns = g->columnCount();
    // The right half starts level with the left (a grid's rows are counted
    // from 1 as it is filled, row 0 stays empty).
    int top = split;
    for (const Placed& p : was) top = qMin(top, p.row);
    QList<Placed> halves = was;
    for (Placed& p : halves)
        if (p.row >= split) {
            p.row -= split - top;
            p.col += columns + 1;
        }
    place(g, halves);
    g->setColumnMinimumWidth(columns, 2 * kColumnGap);
    return was;
}

// `rest`: the height of what stands under the groups.
// The room of a tab's groups: the tab's width and height, less its margins.
struct Room {
    int width, height;
};

// A caption that wraps takes, beside another column, more than it says
// before the tab is shown: a tab with one keeps its one column.
bool wraps(const QList<QWidget*>& blocks)
{
    for (QWidget* b : blocks)
        for (QLabel* l : b->findChildren<QLabel*>())
            if (l->wordWrap() && !l->isHidden()) return true;
    return false;
}

// Where the groups part into two columns (their count: one column) and the
// height the taller column needs.
std::pair<int, int> bestColumns(const QList<QWidget*>& blocks, int spacing, int rest, Room room)
{
    QList<int> heights, widths;
    int total = 0;
    for (QWidget* b : blocks) {
        b->ensurePolished();
        heights << b->sizeHint().height();
        widths << b->minimumSizeHint().width();
        total += heights.back() + spacing;
    }
    int split = int(blocks.size()), best = total + rest;
    if (total + rest > room.height && blocks.size() > 1 && !wraps(blocks)) {
        int above = 0;
        for (int i = 0; i + 1 < blocks.size(); ++i) {
            above += heights[i] + spacing;
            const int taller = qMax(above, total - above) + rest;
            const int left = *std::max_element(widths.begin(), widths.begin() + i + 1),
                      right = *std::max_element(widths.begin() + i + 1, widths.end());
            if (taller < best && left + right + kColumnGap <= room.width) {
                best = taller;
                split = i + 1;
            }
        }
    }
    return {split, best};
}

// Places a tab's groups for the room the tab has in its window: in one
// column while they fit, else in two columns of about the same height where
// both fit the tab's width side by side (a front's settings beside its
// back's, as the blanks' own settings pages stand); where the tab is still
// too short, the tallest group whose halves fit the width shows its rows
// in two columns, and so on; once the tab is shown, a tab still too short
// has its groups run on from column to column. Where nothing makes the tab
// fit, the groups keep their one column each and the tab scrolls. Before
// the tab is shown they are placed for the room the lists' column leaves
// it in the window at its design size; each time the tab's room changes,
// for that room.
class ColumnPlacement : public QObject {
public:
    // `longChecks`: check boxes of the ungrouped rows with captions wider
    // than a column; `width`: the tab's room across in the window at its
    // design size.
    ColumnPlacement(QWidget* page, QHBoxLayout* columns, QList<QWidget*> blocks, QList<QWidget*> longChecks, int spacing,
                    int rest, int width)
        : QObject(page), page_(page), columns_(columns), blocks_(std::move(blocks)), longChecks_(std::move(longChecks)),
          spacing_(spacing), rest_(rest)
    {
        for (QWidget* b : blocks_)
            if (auto* g = qobject_cast<QGridLayout*>(b->layout())) grids_.append({g, placement(g)});
        // Under the columns, hidden while nothing stands across the tab.
        across_ = new QWidget(page);
        auto* v = new QVBoxLayout(across_);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(3);
        across_->hide();
        auto* outer = static_cast<QVBoxLayout*>(page->layout());
        outer->insertWidget(outer->indexOf(columns_) + 1, across_);
        const QMargins m = outer->contentsMargins();
        arrange({width - m.left() - m.right(), kTabRoom});
        page->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == page_) {
            if (e->type() == QEvent::Resize || e->type() == QEvent::Show) follow();
        } else if (QWidget* rest = continued_.value(static_cast<QWidget*>(o))) {
            // A group's second part is locked, hidden and shown with it.
            auto* group = static_cast<QWidget*>(o);
            if (e->type() == QEvent::EnabledChange) rest->setEnabled(group->isEnabled());
            else if (e->type() == QEvent::HideToParent) rest->hide();
            else if (e->type() == QEvent::ShowToParent) rest->show();
        }
        return false;
    }

private:
    // The room of the scroll area the page is shown in.
    void follow()
    {
        QWidget* viewport = page_->parentWidget();
        auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
        if (!area || !area->isVisible()) return;
        const QMargins m = page_->layout()->contentsMargins();
        const Room room{area->width() - 2 * area->frameWidth() - m.left() - m.right(),
                        area->height() - 2 * area->frameWidth()};
        if (room.width == shown_.width && room.height == shown_.height) return;
        arrange(room, area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area), true);
    }

    // `bar`: the width a scroll bar takes from a tab that does not fit;
    // `cut`: whether groups may be cut (only once the tab is shown: before
    // that the sub-tabs may still take groups away by name).
    void arrange(Room room, int bar = 0, bool cut = false)
    {
        shown_ = room;
        // Only the groups still on the page: sub-tabs take some away.
        QList<QWidget*> blocks;
        for (QWidget* b : blocks_)
            if (b->parentWidget() == page_) blocks << b;
        captionsOnOneLine();
        acrossOff();
        for (const auto& [g, was] : grids_)
            if (blocks.contains(g->parentWidget())) restore(g, was);
        Fit fit = fitColumns(blocks, rest_, room);
        QWidget* last = nullptr;  // the last group, when it stands across the tab
        if (fit.height > room.height && !wraps(blocks) && choicesSideBySide(blocks) > 0) {
            // Taller than the tab: a choice's items stand side by side as far
            // as its group's width allows, which takes rows off the tab.
            if (Fit f = fitColumns(blocks, rest_, room); f.height <= room.height) fit = f;
            else acrossOff();
        }
        if (fit.height > room.height && !wraps(blocks)) {
            // Still taller than the tab: a choice's items go one under the
            // other and the long check boxes stand across the tab under the
            // columns, so that neither widens a column; failing that, the
            // last group stands across the tab too. Kept only where it makes
            // the tab fit.
            const int under = acrossOn(blocks);
            if (Fit f = fitColumns(blocks, rest_ + under, room); f.height <= room.height) fit = f;
            else if (blocks.size() > 2 && blocks.back()->minimumSizeHint().width() <= room.width) {
                const QList<QWidget*> inColumns = blocks.first(blocks.size() - 1);
                if (Fit l = fitColumns(inColumns, rest_ + under + blocks.back()->sizeHint().height() + spacing_, room);
                    l.height <= room.height) {
                    fit = l;
                    last = blocks.back();
                    blocks = inColumns;
                }
            }
            if (fit.height > room.height) acrossOff();
        }
        auto [split, height, halved] = fit;
        if (height > room.height && bar > 0) {
            // The tab scrolls: its columns stand beside the scroll bar.
            split = bestColumns(blocks, spacing_, rest_, {room.width - bar, room.height}).first;
        }
        QList<int> breaks;
        if (split < blocks.size()) breaks << split;
        // Still too tall: the groups run on from column to column, a group
        // cut at a column's foot going on at the next one's head.
        if (height > room.height && cut && !wraps(blocks)) {
            QList<int> flowed = flow(blocks, room);
            if (flowed.isEmpty() && captionsOnTwoLines(blocks, (room.width - kColumnGap) / 2) > 0) {
                // A long caption that keeps its group wider than two columns
                // goes on two lines, so that the groups can run on in two.
                flowed = flow(blocks, room);
                if (flowed.isEmpty()) captionsOnOneLine();
            }
            if (!flowed.isEmpty()) {
                blocks.clear();
                for (QWidget* b : blocks_)
                    if (b->parentWidget() == page_) blocks << b;
                breaks = flowed;
            }
        }
        if (breaks == breaks_ && halved == halved_ && blocks == placed_ && last == last_ && columns_->count() > 0) return;
        placed_ = blocks;
        breaks_ = breaks;
        halved_ = halved;
        while (QLayoutItem* item = columns_->takeAt(0)) {
            if (QLayout* l = item->layout())
                while (QLayoutItem* inner = l->takeAt(0)) delete inner;
            delete item;
        }
        auto* outer = static_cast<QVBoxLayout*>(page_->layout());
        if (last_) outer->removeWidget(last_);
        last_ = last;
        if (last) outer->insertWidget(outer->indexOf(columns_) + 1, last);
        QVBoxLayout* column = nullptr;
        for (int i = 0; i < blocks.size(); ++i) {
            if (!column || breaks.contains(i)) {
                if (column && !breaks.isEmpty()) column->addStretch(1);
                column = new QVBoxLayout;
                column->setSpacing(spacing_);
                columns_->addLayout(column, 1);
            }
            column->addWidget(blocks[i]);
        }
        if (column && !breaks.isEmpty()) column->addStretch(1);
    }

    struct Fit {
        int split, height;
        QList<QGridLayout*> halved;
    };

    // The groups in one or two columns, halving the tallest groups' rows
    // while that makes them shorter and the halves fit across; where even
    // that is taller than the room, the groups' rows as they were made.
    Fit fitColumns(const QList<QWidget*>& blocks, int rest, Room room)
    {
        auto [split, height] = bestColumns(blocks, spacing_, rest, room);
        const int oneSplit = split;
        QList<QGridLayout*> halved;
        QList<QWidget*> tooWide;  // halved, wider than the room
        while (height > room.height) {
            QWidget* tallest = nullptr;
            for (QWidget* b : blocks) {
                auto* g = qobject_cast<QGridLayout*>(b->layout());
                if (!g || halved.contains(g) || tooWide.contains(b) || g->rowCount() < 2 || wraps({b})) continue;
                if (!tallest || b->sizeHint().height() > tallest->sizeHint().height()) tallest = b;
            }
            if (!tallest) break;
            auto* g = static_cast<QGridLayout*>(tallest->layout());
            // Each half has columns as wide as its own rows need (a long
            // caption or a wide list on one side only widens that side):
            // measured halved, not guessed from the group's whole width.
            const QList<Placed> was = splitRows(g);
            if (tallest->minimumSizeHint().width() > room.width) {
                restore(g, was);
                tooWide << tallest;
                continue;
            }
            halved << g;
            std::tie(split, height) = bestColumns(blocks, spacing_, rest, room);
        }
        if (height > room.height) {
            for (const auto& [g, was] : grids_)
                if (halved.contains(g)) restore(g, was);
            halved.clear();
            split = oneSplit;
        }
        return {split, height, halved};
    }

    // The choices of `blocks` one item under the other, and the long check
    // boxes moved under the columns; returns the height they take there.
    int acrossOn(const QList<QWidget*>& blocks)
    {
        for (QWidget* b : blocks)
            for (ui::DBRadioGroup* r : b->findChildren<ui::DBRadioGroup*>())
                if (r->columns() > 1) {
                    radios_.insert(r, r->columns());
                    r->setColumns(1);
                }
        for (QWidget* c : longChecks_) {
            QWidget* from = c->parentWidget();
            auto* g = from ? qobject_cast<QGridLayout*>(from->layout()) : nullptr;
            const int at = g && blocks.contains(from) ? g->indexOf(c) : -1;
            if (at < 0) continue;
            QLayoutItem* item = g->takeAt(at);
            const bool hidden = c->isHidden();
            c->setParent(across_);
            c->setVisible(!hidden);
            across_->layout()->addItem(item);
            moved_.append({c, from, g});
        }
        if (moved_.isEmpty()) return 0;
        across_->show();
        return across_->sizeHint().height() + spacing_;
    }

    // The choices of `blocks` with more items side by side, as many as the
    // group they stand in holds without growing wider; returns how many
    // choices changed.
    int choicesSideBySide(const QList<QWidget*>& blocks)
    {
        int changed = 0;
        for (QWidget* b : blocks)
            for (ui::DBRadioGroup* r : b->findChildren<ui::DBRadioGroup*>()) {
                const int was = r->columns(), items = int(r->items().size());
                if (was >= items) continue;
                const int width = b->minimumSizeHint().width();
                int columns = was;
                while (columns < items) {
                    r->setColumns(columns + 1);
                    if (b->minimumSizeHint().width() > width) break;
                    ++columns;
                }
                r->setColumns(columns);
                if (columns == was) continue;
                if (!radios_.contains(r)) radios_.insert(r, was);
                ++changed;
            }
        return changed;
    }

    // In the groups of `blocks` wider than `width`, the widest captions of
    // more than one word on two lines, broken where the two lines are most
    // alike, while that makes the group narrower and until it is no wider
    // than `width`. Returns how many captions were broken.
    int captionsOnTwoLines(const QList<QWidget*>& blocks, int width)
    {
        int broken = 0;
        for (QWidget* b : blocks) {
            auto* g = qobject_cast<QGridLayout*>(b->layout());
            if (!g) continue;
            while (b->minimumSizeHint().width() > width) {
                QLabel* widest = nullptr;
                for (QLabel* l : b->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                    if (g->indexOf(l) >= 0 && !l->isHidden() && !l->wordWrap() &&
                        !l->text().contains(QLatin1Char('\n')) && l->text().contains(QLatin1Char(' ')) &&
                        (!widest || l->sizeHint().width() > widest->sizeHint().width()))
                        widest = l;
                if (!widest) break;
                const QString text = widest->text();
                const QFontMetrics fm = widest->fontMetrics();
                int at = -1, longer = 0;
                for (int i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
                    const int w = qMax(fm.horizontalAdvance(text.left(i)), fm.horizontalAdvance(text.mid(i + 1)));
                    if (at < 0 || w < longer) {
                        at = i;
                        longer = w;
                    }
                }
                const int was = b->minimumSizeHint().width();
                widest->setText(text.left(at) + QLatin1Char('\n') + text.mid(at + 1));
                if (b->minimumSizeHint().width() >= was) {
                    widest->setText(text);
                    break;
                }
                twoLines_.append({widest, text});
                ++broken;
            }
        }
        return broken;
    }

    // The captions put on two lines back on one.
    void captionsOnOneLine()
    {
        for (const auto& [label, text] : std::as_const(twoLines_))
            if (label) label->setText(text);
        twoLines_.clear();
    }

    // Back as they were made.
    void acrossOff()
    {
        for (auto r = radios_.cbegin(); r != radios_.cend(); ++r) r.key()->setColumns(r.value());
        radios_.clear();
        while (QLayoutItem* item = across_->layout()->takeAt(0)) {
            const auto& [c, from, g] = moved_.takeFirst();
            const bool hidden = c->isHidden();
            c->setParent(from);
            c->setVisible(!hidden);
            // Its grid's places are put back for every group on the page.
            for (const auto& [grid, was] : grids_)
                if (grid == g) restore(g, was);
            Q_UNUSED(item);
        }
        moved_.clear();
        across_->hide();
    }

    // The groups in up to four columns as wide as the room allows, each
    // filled down to the room's foot: where a group is cut, its second part
    // is a group of its own under the same title. Returns where the columns
    // start (empty: no number of columns fits).
    QList<int> flow(const QList<QWidget*>& blocks, Room room)
    {
        // Less the spacing between the columns and what stands under them,
        // which the rows counted down a column do not hold (the whole
        // groups' heights counted by `bestColumns` hold one per group).
        const int foot = room.height - rest_ - spacing_;
        for (int n = 2; n <= 4; ++n) {
            const int width = (room.width - (n - 1) * kColumnGap) / n;
            bool narrow = true;
            for (QWidget* b : blocks) narrow = narrow && b->minimumSizeHint().width() <= width;
            if (!narrow) continue;
            // Where each column starts: a block, and the grid row it starts at.
            struct Cut {
                QWidget* block;
                int row;
            };
            QList<Cut> starts;
            int used = 0, columns = 1;
            for (QWidget* b : blocks) {
                auto* g = qobject_cast<QGridLayout*>(b->layout());
                const QList<int> rows = g ? rowHeights(g) : QList<int>{};
                int inRows = 0;
                for (int h : rows) inRows += h ? h + g->verticalSpacing() : 0;
                const int frame = b->sizeHint().height() - inRows;
                const int whole = b->sizeHint().height() + (used ? spacing_ : 0);
                if (used + whole <= foot) {
                    used += whole;
                    continue;
                }
                if (!g) {  // a block of one piece opens the next column
                    starts << Cut{b, 0};
                    used = b->sizeHint().height();
                    ++columns;
                    continue;
                }
                // The rows that fit under what the column holds, then on.
                int r = 0;
                while (r < rows.size() && columns <= n) {
                    int room = foot - used - (used ? spacing_ : 0) - frame, taken = 0, shown = 0, end = r;
                    for (; end < rows.size(); ++end) {
                        const int h = rows[end] ? rows[end] + g->verticalSpacing() : 0;
                        if (taken + h > room) break;
                        taken += h;
                        shown += rows[end] ? 1 : 0;
                    }
                    if (end == rows.size()) {
                        used += taken + frame + (used ? spacing_ : 0);
                        break;
                    }
                    if (shown >= 2) {
                        // Cut: the column holds rows r..end-1, the next starts at end.
                        starts << Cut{b, end};
                        r = end;
                    } else if (used == 0) {
                        columns = n + 1;  // not even two rows fit a column of their own
                        break;
                    } else {
                        starts << Cut{b, r};
                    }
                    used = 0;
                    ++columns;
                }
                if (columns > n) break;
            }
            if (columns > n) continue;
            // Make the cuts; a cut at a group's first row starts the column
            // with the whole group.
            QList<int> breaks;
            QList<QWidget*> heads;
            // A group cut twice is cut the second time in its second part,
            // whose rows are counted anew.
            QHash<QWidget*, std::pair<QWidget*, int>> tails;
            for (const Cut& c : starts) {
                if (c.row == 0) {
                    heads << c.block;
                    continue;
                }
                const auto [tail, shift] = tails.value(c.block, {c.block, 0});
                int moved = 0;
                QWidget* rest = cutAt(tail, c.row - shift, &moved);
                tails.insert(c.block, {rest, shift + moved});
                heads << rest;
            }
            QList<QWidget*> now;
            for (QWidget* b : blocks_)
                if (b->parentWidget() == page_) now << b;
            for (QWidget* h : heads) breaks << int(now.indexOf(h));
            return breaks;
        }
        return {};
    }

    // The rows of `block` from grid row `row` on, moved into a group of
    // their own under the same title, placed after it; returns that group.
    // `shift`: how many rows fewer the rows moved count in their new group.
    QWidget* cutAt(QWidget* block, int row, int* shift)
    {
        auto* g = static_cast<QGridLayout*>(block->layout());
        QWidget* rest;
        if (auto* box = qobject_cast<QGroupBox*>(block)) rest = new QGroupBox(box->title(), page_);
        else rest = new QWidget(page_);
        rest->setObjectName(block->objectName());
        rest->setEnabled(block->isEnabled());
        auto* to = new QGridLayout(rest);
        to->setContentsMargins(g->contentsMargins());
        to->setVerticalSpacing(g->verticalSpacing());
        to->setHorizontalSpacing(g->horizontalSpacing());
        QList<Placed> keep, moved;
        for (const Placed& p : placement(g)) (p.row >= row ? moved : keep) << p;
        int top = row;
        for (const Placed& p : moved) top = qMin(top, p.row);
        place(g, keep);
        *shift = top - 1;
        for (Placed p : moved) {
            if (QWidget* w = p.item->widget()) {
                const bool hidden = w->isHidden();
                w->setParent(rest);
                w->setVisible(!hidden);
            }
            p.row -= top - 1;
            to->addItem(p.item, p.row, p.col, p.rows, p.cols);
        }
        for (auto& [grid, was] : grids_)
            if (grid == g) was = keep;
        grids_.append({to, placement(to)});
        blocks_.insert(blocks_.indexOf(block) + 1, rest);
        continued_.insert(block, rest);
        block->installEventFilter(this);
        return rest;
    }

    QWidget* page_;
    QHBoxLayout* columns_;
    QList<QWidget*> blocks_, longChecks_;
    QWidget* across_ = nullptr;  // the long check boxes, under the columns
    QWidget* last_ = nullptr;    // the last group, across the tab
    QHash<ui::DBRadioGroup*, int> radios_;
    QList<std::pair<QPointer<QLabel>, QString>> twoLines_;  // captions put on two lines, as they were
    struct Moved {
        QWidget* check;
        QWidget* from;
        QGridLayout* grid;
    };
    QList<Moved> moved_;
    QList<std::pair<QGridLayout*, QList<Placed>>> grids_;
    int spacing_, rest_;
    Room shown_{0, 0};
    QList<int> breaks_{-1};
    QList<QGridLayout*> halved_;
    QList<QWidget*> placed_;
    QHash<QWidget*, QWidget*> continued_;
};

}  // namespace

int tabRoomAcross(int listsWidth)
{
    return qMax(kTabWidth, kFormWidth - qMax(listsWidth, kFormWidth / 4) - kBesideLists);
}

void placeTabGroups(QWidget* page, QHBoxLayout* columns, QList<QWidget*> blocks, QList<QWidget*> longChecks,
                    int spacing, int rest, int width)
{
    new ColumnPlacement(page, columns, std::move(blocks), std::move(longChecks), spacing, rest, width);
}

}  // namespace vel::forms
