#include "prepare.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "errors.h"
#include "fit.h"
#include "platform/data/dataset.h"
#include "rows.h"
#include "textmetrics.h"

namespace vel::report {

namespace {

constexpr double eps = 1e-6;

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

const QString pagePlaceholder = QStringLiteral("[Page#]");
const QString totalPlaceholder = QStringLiteral("[TotalPages#]");

}  // namespace

QSizeF PageItem::textBox() const
{
    return rotation ? QSizeF(rect.height(), rect.width()) : rect.size();
}

QRectF PageItem::textBlock() const
{
    const double h = lineHeight * lines.size();
    const QRectF inner = QRectF(QPointF(0, 0), textBox()).adjusted(gapX, gapY, -gapX, -gapY);
    double top = inner.top();
    if (valign == VAlign::Center) top = inner.top() + (inner.height() - h) / 2;
    else if (valign == VAlign::Bottom) top = inner.bottom() - h;
    return QRectF(inner.left(), top, inner.width(), h);
}

QRectF PageItem::textRect() const
{
    const QRectF b = textBlock();
    // Upwards the box's left edge is the rectangle's bottom and its top the
    // rectangle's left; downwards its left is the top and its top the right.
    if (rotation == 90) return QRectF(rect.left() + b.top(), rect.bottom() - b.right(), b.height(), b.width());
    if (rotation == 270) return QRectF(rect.right() - b.bottom(), rect.top() + b.left(), b.height(), b.width());
    return b.translated(rect.topLeft());
}

const PageItem* PreparedPage::find(const QString& name) const
{
    for (const PageItem& it : items)
        if (sameName(it.name, name)) return &it;
    return nullptr;
}

QList<const PageItem*> PreparedPage::findAll(const QString& name) const
{
    QList<const PageItem*> out;
    for (const PageItem& it : items)
        if (sameName(it.name, name)) out << &it;
    return out;
}

void PreparedReport::append(const PreparedReport& more)
{
    pages.insert(pages.end(), more.pages.begin(), more.pages.end());
    if (name.isEmpty()) name = more.name;
}

Bindings& Bindings::add(const QString& name, data::DataSet* ds)
{
    map_.insert(name.toLower(), ds);
    return *this;
}

data::DataSet* Bindings::find(const QString& name) const
{
    // A layout names its cursors in small letters, as they are kept, for
    // every field of every row: found as written, without a lower-case copy.
    if (const auto it = map_.constFind(name); it != map_.cend()) return *it;
    return map_.value(name.toLower(), nullptr);
}

namespace {

class Engine {
public:
    Engine(PreparedReport& out, const Bindings& b) : out_(out), bindings_(b) {}

    void run(const Layout& layout)
    {
        layoutName_ = layout.name();
        for (const DesignPage& p : layout.pages())
            if (p.visible) runPage(p);
    }

private:
    struct Placed {
        PageItem item;
        bool numbered = false;
    };

    PreparedReport& out_;
    const Bindings& bindings_;
    QString layoutName_;
    const DesignPage* dp_ = nullptr;
    const Band* header_ = nullptr;
    const Band* footer_ = nullptr;
    const Band* overlay_ = nullptr;
    double y_ = 0, top_ = 0, bottom_ = 0, left_ = 0, width_ = 0;
    // The column the bands go in, and how far it stands from the first.
    int column_ = 0;
    double columnX_ = 0;
    double sheetWidth_ = 0;  // the sheet's, mm
    double overlayTop_ = 0;  // the page's top margin, where the overlay hangs from
    // Whether the column holds a band of the body yet.
    bool pageHasBody_ = false;
    // The head of the detail band whose rows are being placed, for the tops
    // of the columns and pages they go on to; none outside the rows.
    const Band* continuedHeader_ = nullptr;
    int line_ = 0;  // the row of the detail band being placed, from 1; 0 outside one

    data::DataSet* cursor(const QString& name) const
    {
        data::DataSet* ds = bindings_.find(name);
        if (!ds)
            throw ReportError(QStringLiteral("Macheta „%1” cere setul de date „%2”, care nu i-a fost dat.")
                                  .arg(layoutName_, name));
        return ds;
    }

    QString fieldText(const QString& dsName, const QString& field) const
    {
        data::DataSet* ds = cursor(dsName);
        // At the end of a walk the cursor still stands on its last row.
        if (!ds->active() || ds->isEmpty()) return {};
        return ds->fieldByName(field).displayText();
    }

    QString expand(QString text) const
    {
        if (!text.contains(QLatin1Char('['))) return text;
        if (text.contains(kLineNumber))
            text.replace(kLineNumber, line_ > 0 ? QString::number(line_) : QString());
        static const QRegularExpression rx(QStringLiteral(R"rx(\[([A-Za-z_][\w]*)\.(?:"([^"]*)"|(\w+))\])rx"));
        QString out;
        int pos = 0;
        auto it = rx.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out += text.mid(pos, m.capturedStart() - pos);
            const QString field = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
            out += fieldText(m.captured(1), field);
            pos = m.capturedEnd();
        }
        out += text.mid(pos);
        return out;
    }

    QString itemText(const Item& it) const
    {
        if (!it.dataSet.isEmpty() && !it.field.isEmpty()) return fieldText(it.dataSet, it.field);
        return expand(it.text);
    }

    // Lays out the printed items of a band, relative to the band; returns the
    // band's height as printed.
    // `roomBelow` is how far down from the band's top its texts may reach
    // (the sheet's bottom for a page's own items); 0: the band's height, or
    // no end for a band that grows.
    // `originX` is how far the band's left edge stands from the sheet's
    // (by default where the current column begins).
    double layoutItems(const std::vector<Item>& items, double bandHeight, bool stretch, double availWidth,
                       std::vector<Placed>& placed, double roomBelow = 0, double originX = -1)
    {
        // A memo that receives the rest of another shows that rest only, and
        // nothing when the other holds its whole text or is not printed: never
        // its design text. A receiver is laid out after its giver, wherever
        // the two stand in the band, so chains (a to b to c) flow in order.
        QHash<QString, int> giverOf;  // receiver's name → giver's index
        for (int i = 0; i < int(items.size()); ++i)
            if (items[size_t(i)].isText() && !items[size_t(i)].flowTo.isEmpty())
                giverOf.insert(items[size_t(i)].flowTo.toLower(), i);
        QHash<QString, QString> flowed;
        std::vector<std::optional<Placed>> byIndex(items.size());
        std::vector<char> state(items.size(), 0);  // 0 to do, 1 under way, 2 done

        std::function<void(int)> lay = [&](int i) {
            if (state[size_t(i)]) return;  // done, or a cycle: it receives nothing more
            state[size_t(i)] = 1;
            const Item& it = items[size_t(i)];
            // Only a band with a memo that hands on its rest has receivers.
            const QString key = giverOf.isEmpty() ? QString() : it.name.toLower();
            const bool receives = giverOf.contains(key) && giverOf.value(key) != i;
            if (receives) lay(giverOf.value(key));
            if (it.blank) {
                byIndex[size_t(i)] = Placed{pictureItem(it), false};
            } else if (it.printed() && !it.isText()) {
                byIndex[size_t(i)] = Placed{shapeItem(it), false};
            } else if (it.printed()) {
                const QString text = receives ? flowed.value(key) : itemText(it);
                Placed p;
                p.numbered = text.contains(pagePlaceholder) || text.contains(totalPlaceholder);
                PageItem& pi = p.item;
                copyTextStyle(it, pi);
                pi.text = text;
                layoutText(it, pi, availWidth - it.left);
                if (!it.flowTo.isEmpty() && it.stretch == Stretch::None && !it.autoSize) {
                    const double room = pi.textBox().width() - 2 * it.gapX;
                    const TextBlock all = breakText(it.font, text, room, it.wordWrap, false);
                    // A first word wider than the item would print broken
                    // inside itself ("MATEMATICĂ-INF" / "ORMATICĂ"): the
                    // whole text goes on in the receiver, whose line is longer.
                    const QString first = text.trimmed().section(QLatin1Char(' '), 0, 0);
                    if (it.wordWrap && !first.isEmpty() && textWidth(it.font, first) > room) {
                        pi.text.clear();
                        pi.lines.clear();
                        QString rest = text;
                        while (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
                        flowed.insert(it.flowTo.toLower(), rest);
                    } else if (all.lines.size() > pi.lines.size()) {
                        // The receiver begins with the next word: no leading blanks.
                        QString rest = text.mid(all.starts[pi.lines.size()]);
                        while (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
                        flowed.insert(it.flowTo.toLower(), rest);
                    }
                }
                byIndex[size_t(i)] = std::move(p);
            }
            state[size_t(i)] = 2;
        };
        for (int i = 0; i < int(items.size()); ++i) lay(i);
        {
            // Every text to its box, clear of the others and of the sheet's edges.
            std::vector<BandItem> fit;
            fit.reserve(items.size());
            for (int i = 0; i < int(items.size()); ++i)
                if (byIndex[size_t(i)]) {
                    const Item& it = items[size_t(i)];
                    const QString key = giverOf.isEmpty() ? QString() : it.name.toLower();
                    const bool flows = !it.flowTo.isEmpty() || (giverOf.contains(key) && giverOf.value(key) != i);
                    fit.push_back({&it, &byIndex[size_t(i)]->item, !flows});
                }
            const double below = roomBelow > 0 ? roomBelow : stretch ? 1e6 : bandHeight > 0 ? bandHeight : 1e6;
            const double origin = originX >= 0 ? originX : left_ + columnX_;
            fitBand(fit, QRectF(-origin, 0, sheetWidth_ > 0 ? sheetWidth_ : availWidth + origin, below));
        }
        std::vector<int> index;  // placed[k] comes from items[index[k]]
        placed.reserve(placed.size() + items.size());
        index.reserve(items.size());
        for (int i = 0; i < int(items.size()); ++i)
            if (byIndex[size_t(i)]) {
                placed.push_back(std::move(*byIndex[size_t(i)]));
                index.push_back(i);
            }
        double h = bandHeight;
        if (stretch)
            for (const Placed& p : placed)
                if (!p.item.blank) h = std::max(h, p.item.rect.bottom());
        // Items that reach the band's bottom know it only now.
        for (size_t k = 0; k < placed.size(); ++k) {
            const Item& it = items[size_t(index[k])];
            PageItem& pi = placed[k].item;
            if (it.isText() && it.stretch == Stretch::BandHeight && !it.blank) {
                pi.rect.setHeight(std::max(0.0, h - it.top));
                fitLines(it, pi);
            } else if (it.isText() && it.stretch == Stretch::Grow && it.frameSides != FrameNone && stretch &&
                       it.top + it.height >= bandHeight - eps && pi.rect.bottom() < h - eps) {
                // A framed cell drawn down to its row's bottom grows with its
                // text and still reaches the bottom of a row another cell
                // grew: the row's frames end level.
                pi.rect.setHeight(h - pi.rect.top());
            }
        }
        return h;
    }

    static PageItem shapeItem(const Item& it)
    {
        PageItem pi;
        pi.name = it.name;
        pi.kind = it.kind;
        pi.rect = QRectF(it.left, it.top, it.width, it.height);
        pi.pen = it.pen;
        pi.fill = it.fill;
        pi.picture = it.picture;
        pi.pictureFile = it.pictureFile;
        pi.keepAspect = it.keepAspect;
        return pi;
    }

    static PageItem pictureItem(const Item& it)
    {
        PageItem pi = shapeItem(it);
        pi.blank = true;
        return pi;
    }

    static void fitLines(const Item& it, PageItem& pi)
    {
        const QSizeF box = pi.textBox();
        const FittedLines f = report::fitLines(it, pi.text, box.width(), box.height());
        pi.lineHeight = f.lineHeight;
        pi.lines = f.lines.mid(0, f.shown);
        pi.lostLines = it.flowTo.isEmpty() ? int(f.lines.size()) - f.shown : 0;
    }

    static void layoutText(const Item& it, PageItem& pi, double roomToRight)
    {
        if (it.rotation) {
            pi.rect = QRectF(it.left, it.top, it.width, it.height);
            fitLines(it, pi);
            return;
        }
        double w = it.width, h = it.height;
        double left = it.left;
        TextBlock block;
        if (it.autoSize) {
            const TextBlock natural = breakText(it.font, pi.text, 0, false);
            const double limit = std::max(0.0, roomToRight - 2 * it.gapX);
            if (it.wordWrap && natural.width > limit + eps) {
                block = breakText(it.font, pi.text, limit, true, false);
                w = limit + 2 * it.gapX;
            } else {
                block = natural;
                w = natural.width + 2 * it.gapX;
            }
            // The edge the alignment holds to stays where it was designed.
            if (it.align == HAlign::Right) left = it.left + it.width - w;
            else if (it.align == HAlign::Center) left = it.left + (it.width - w) / 2;
            if (it.width <= 0) left = it.left;
            h = std::max(h, block.height() + 2 * it.gapY);
        } else if (it.stretch == Stretch::None) {
            // A box of its own size shows the lines that fit it.
            pi.rect = QRectF(left, it.top, w, h);
            fitLines(it, pi);
            return;
        } else {
            block = breakText(it.font, pi.text, w - 2 * it.gapX, it.wordWrap, false);
            if (it.stretch == Stretch::Grow) h = std::max(h, block.height() + 2 * it.gapY);
        }
        pi.rect = QRectF(left, it.top, w, h);
        pi.lineHeight = block.lineHeight;
        pi.lines = block.lines;
    }

    void place(std::vector<Placed>& placed, double dx, double dy)
    {
        PreparedPage& page = out_.pages.back();
        for (Placed& p : placed) {
            p.item.rect.translate(dx, dy);
            if (p.numbered) {
                p.item.numberedText = p.item.text;
                p.item.numberedLines = p.item.lines;
                page.numbered = true;
                if (p.item.text.contains(totalPlaceholder)) page.totals = true;
            }
            page.items.push_back(std::move(p.item));
        }
    }

    // About as many items as the last pages held (the pages of a report, or
    // of each student of a class, come in a short cycle), or for a first
    // page the items its design holds once each: a page grown item by item
    // would move its items, each with its texts, fonts and lines, every
    // time it doubles.
    size_t expectedItems() const
    {
        size_t n = 0;
        const size_t pages = out_.pages.size();
        for (size_t i = pages > 4 ? pages - 4 : 0; i < pages; ++i) n = std::max(n, out_.pages[i].items.size());
        if (n > 0) return n;
        n = dp_->items.size();
        for (const Band& b : dp_->bands) n += b.items.size();
        return n;
    }

    void newPage()
    {
        // The bands a new page brings are no row of the detail being placed.
        const int row = line_;
        line_ = 0;
        const PageSetup& s = dp_->setup;
        const QSizeF size = s.size();
        PreparedPage page;
        page.size = size;
        page.orientation = s.orientation;
        page.items.reserve(expectedItems());
        out_.pages.push_back(std::move(page));
        left_ = s.marginLeft;
        sheetWidth_ = size.width();
        width_ = size.width() - s.marginLeft - s.marginRight;
        top_ = s.marginTop;
        bottom_ = size.height() - s.marginBottom;
        y_ = top_;
        column_ = 0;
        columnX_ = 0;
        pageHasBody_ = false;

        overlayTop_ = top_;
        placeOverlay();
        {
            std::vector<Placed> placed;
            layoutItems(dp_->items, 0, false, size.width(), placed, size.height(), 0);
            place(placed, 0, 0);
        }
        if (footer_) {
            std::vector<Placed> placed;
            const double h = layoutItems(footer_->items, footer_->height, footer_->stretch, width_, placed);
            bottom_ -= h;
            place(placed, left_, bottom_);
        }
        if (header_) {
            std::vector<Placed> placed;
            const double h = layoutItems(header_->items, header_->height, header_->stretch, width_, placed);
            place(placed, left_, y_);
            y_ += h;
        }
        top_ = y_;
        line_ = row;
    }

    const Band* childOf(const Band& band) const
    {
        if (band.child.isEmpty()) return nullptr;
        for (const Band& b : dp_->bands)
            if (b.kind == BandKind::Child && sameName(b.name, band.child)) return b.visible ? &b : nullptr;
        return nullptr;
    }

    // The overlay, over the current column.
    void placeOverlay()
    {
        if (!overlay_) return;
        std::vector<Placed> placed;
        layoutItems(overlay_->items, overlay_->height, overlay_->stretch, width_, placed);
        place(placed, left_ + columnX_, overlayTop_ + overlay_->top);
    }

    // Where the body goes on when the rest of its column is full: at the top
    // of the next column, after the last (or when a band asks for a page of
    // its own) on a new page; where rows of a detail band go on there, their
    // head first.
    void breakColumn(bool newPageAsked = false)
    {
        if (!newPageAsked && column_ + 1 < dp_->columns) {
            ++column_;
            columnX_ = column_ * (width_ + dp_->columnGap);
            y_ = top_;
            pageHasBody_ = false;
            // What is drawn over the body is drawn over each column's.
            placeOverlay();
        } else {
            newPage();
        }
        if (continuedHeader_) placeContinuedHeader(*continuedHeader_);
    }

    // The head of rows that go on, over the column they go on in: its items
    // keep their places across the page, moved from the column they were
    // drawn over (the one their leftmost item stands in) to this one.
    void placeContinuedHeader(const Band& head)
    {
        if (!head.visible) return;
        std::vector<Placed> placed;
        const double pitch = width_ + dp_->columnGap;
        const double across = dp_->columns * pitch - dp_->columnGap;
        const double h = layoutItems(head.items, head.height, head.stretch, across, placed, 0, left_);
        double from = std::numeric_limits<double>::max();
        for (const Placed& p : placed)
            if (p.item.rect.width() > eps) from = std::min(from, p.item.rect.left());
        int drawnOver = 0;
        if (from < std::numeric_limits<double>::max() && pitch > eps)
            drawnOver = std::clamp(int(std::floor((from + eps) / pitch)), 0, dp_->columns - 1);
        place(placed, left_ + columnX_ - drawnOver * pitch, y_);
        y_ += h;
    }

    // The room of a page between its header and its footer.
    double pageRoom() const { return bottom_ - top_; }

    // Whether a band, printed here, has to begin a new page first: it asks
    // for one, or it does not fit the rest of this page but fits a fresh
    // one. A band taller than a page begins where it is and goes on over
    // the next pages.
    bool breaksBefore(const Band& band, double h)
    {
        if (!pageHasBody_) return false;
        if (band.startNewPage) return true;
        return y_ + h > bottom_ + eps && h <= pageRoom() + eps;
    }

    // A band's items cut at `room` from its top: what prints above the cut
    // stays in `placed`, the rest goes to `rest`, placed from the top of the
    // band's next part. A text is cut between its lines (a frame around it
    // closes on each part); a rectangle or an upright line is cut in two;
    // anything else that the cut crosses goes to the next part whole. The
    // result is where the next part begins in the band: 0 when nothing
    // could stay above the cut.
    static double splitItems(std::vector<Placed>& placed, double room, std::vector<Placed>& rest)
    {
        // The cut moves up above every item that cannot be cut.
        double cut = room;
        for (bool moved = true; moved;) {
            moved = false;
            for (const Placed& p : placed) {
                const QRectF& r = p.item.rect;
                if (r.top() >= cut - eps || r.bottom() <= cut + eps) continue;
                double keepTo = r.top();
                const PageItem& it = p.item;
                if (it.isText()) {
                    const QRectF tr = it.textRect();
                    const bool someFit = it.lines.isEmpty() || (it.lineHeight > 0 && tr.top() + it.lineHeight <= cut + eps);
                    if (someFit) keepTo = cut;
                } else if (it.kind == ItemKind::Rectangle || (it.kind == ItemKind::Line && std::abs(r.width()) < eps)) {
                    keepTo = cut;
                }
                if (keepTo < cut - eps) {
                    cut = keepTo;
                    moved = true;
                }
            }
        }
        if (cut <= eps) return 0;

        // Where each cut item takes up again; the next part begins at the
        // highest of them, so that everything keeps its distances there.
        struct Cut {
            size_t index;
            int lines;     // text lines that stay above the cut
            double again;  // where the rest begins, in the band
        };
        std::vector<Cut> cuts;
        double start = cut;
        for (size_t i = 0; i < placed.size(); ++i) {
            const PageItem& it = placed[i].item;
            const QRectF& r = it.rect;
            if (r.top() >= cut - eps || r.bottom() <= cut + eps) continue;
            Cut c{i, 0, cut};
            if (it.isText() && it.lineHeight > 0) {
                const QRectF tr = it.textRect();
                c.lines = std::clamp(int(std::floor((cut - tr.top() + 0.01) / it.lineHeight)), 0, int(it.lines.size()));
                if (c.lines < it.lines.size()) c.again = std::max(r.top(), tr.top() + c.lines * it.lineHeight - it.gapY);
            } else if (it.isText()) {
                c.lines = int(it.lines.size());
            }
            start = std::min(start, c.again);
            cuts.push_back(c);
        }

        std::vector<Placed> stay;
        std::vector<char> isCut(placed.size(), 0);
        for (const Cut& c : cuts) {
            isCut[c.index] = 1;
            Placed top = placed[c.index], bottom = placed[c.index];
            PageItem &a = top.item, &b = bottom.item;
            const QRectF r = a.rect;
            a.rect.setBottom(cut);
            b.rect = QRectF(r.left(), c.again - start, r.width(), std::max(0.0, r.bottom() - c.again));
            if (a.isText()) {
                const QStringList lines = a.lines;
                a.lines = lines.mid(0, c.lines);
                b.lines = lines.mid(c.lines);
                a.text = a.lines.join(QLatin1Char('\n'));
                b.text = b.lines.join(QLatin1Char('\n'));
                // The lines go on from the top of each part.
                a.valign = b.valign = VAlign::Top;
                if (!b.lines.isEmpty())
                    b.rect.setHeight(std::max(b.rect.height(), b.lines.size() * b.lineHeight + 2 * b.gapY));
            }
            stay.push_back(std::move(top));
            rest.push_back(std::move(bottom));
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            if (isCut[i]) continue;
            if (placed[i].item.rect.top() >= cut - eps) {
                Placed p = std::move(placed[i]);
                p.item.rect.translate(0, -start);
                rest.push_back(std::move(p));
            } else {
                stay.push_back(std::move(placed[i]));
            }
        }
        placed = std::move(stay);
        return start;
    }

    void placeBand(const Band& band)
    {
        if (!band.visible) return;
        std::vector<Placed> placed;
        double h = layoutItems(band.items, band.height, band.stretch, width_, placed);
        // Only a band that its texts made taller than designed goes on over
        // the next pages; one drawn taller than the page (a blank's whole
        // sheet) prints whole, as it was drawn.
        const bool grown = h > band.height + eps;
        bool fresh = grown ? breaksBefore(band, h) : pageHasBody_ && (band.startNewPage || y_ + h > bottom_ + eps);
        if (!fresh && band.keepChild && pageHasBody_)
            if (const Band* child = childOf(band); child && !child->startNewPage) {
                std::vector<Placed> probe;
                const double both = h + layoutItems(child->items, child->height, child->stretch, width_, probe);
                fresh = y_ + both > bottom_ + eps && both <= pageRoom() + eps;
            }
        if (fresh) breakColumn(band.startNewPage);
        // What does not fit the rest of the column goes on over the next ones.
        while (grown && y_ + h > bottom_ + eps) {
            std::vector<Placed> rest;
            const double start = splitItems(placed, bottom_ - y_, rest);
            if (start <= eps) {
                if (!pageHasBody_) break;  // not even a fresh page holds a piece: printed whole
                breakColumn();
                continue;
            }
            place(placed, left_ + columnX_, y_);
            pageHasBody_ = true;
            breakColumn();
            placed = std::move(rest);
            h -= start;
        }
        place(placed, left_ + columnX_, y_);
        y_ += h;
        pageHasBody_ = true;
        if (const Band* child = childOf(band)) placeBand(*child);
    }

    // A row of a detail band: its texts see the row's number as [Line#].
    void placeRow(const Band& detail, int row)
    {
        line_ = row;
        placeBand(detail);
        line_ = 0;
    }

    QStringList groupKeys(data::DataSet& ds, const std::vector<const Band*>& headers) const
    {
        QStringList keys;
        for (const Band* h : headers)
            keys << (h->groupField.isEmpty() ? QString() : ds.fieldByName(h->groupField).asString());
        return keys;
    }

    // The head of rows that go on stands over the group headers and rows
    // of a walk, never over what closes it.
    struct ContinuedRows {
        Engine& e;
        ContinuedRows(Engine& engine, const Band* head) : e(engine) { e.continuedHeader_ = head; }
        ~ContinuedRows() { e.continuedHeader_ = nullptr; }
    };

    void runDetail(const Band& detail, const std::vector<const Band*>& headers,
                   const std::vector<const Band*>& footers, const Band* continued)
    {
        if (!detail.visible) return;
        if (detail.dataSet.isEmpty()) {
            {
                ContinuedRows rows(*this, continued);
                for (const Band* h : headers) placeBand(*h);
                for (int i = 0; i < detail.rows; ++i) placeRow(detail, i + 1);
            }
            for (const Band* f : footers) placeBand(*f);
            return;
        }
        data::DataSet& ds = *cursor(detail.dataSet);
        if (!ds.active()) return;
        const data::Bookmark keep = ds.bookmark();
        // Footers pair with headers from the innermost out.
        auto footerFor = [&](size_t level) -> const Band* {
            const size_t fromInner = headers.size() - 1 - level;
            return fromInner < footers.size() ? footers[fromInner] : nullptr;
        };
        QStringList prev;
        bool any = false;
        int row = 0;
        for (ds.first(); !ds.eof(); ds.next()) {
            const QStringList keys = groupKeys(ds, headers);
            size_t changed = 0;
            if (any) {
                while (changed < headers.size() && keys[int(changed)] == prev[int(changed)]) ++changed;
                if (changed < headers.size()) {
                    // Close the groups that ended, on the row that ended them.
                    ds.prior();
                    for (size_t level = headers.size(); level-- > changed;)
                        if (const Band* f = footerFor(level)) placeBand(*f);
                    ds.next();
                }
            }
            ContinuedRows rows(*this, continued);
            for (size_t level = changed; level < headers.size(); ++level) placeBand(*headers[level]);
            placeRow(detail, ++row);
            prev = keys;
            any = true;
        }
        if (any) {
            ds.last();
            for (size_t level = headers.size(); level-- > 0;)
                if (const Band* f = footerFor(level)) placeBand(*f);
            // Footers without a header of their own close the whole walk.
            for (size_t i = headers.size(); i < footers.size(); ++i) placeBand(*footers[i]);
        }
        if (keep.valid() && ds.bookmarkValid(keep)) ds.gotoBookmark(keep);
    }

    void runPage(const DesignPage& p)
    {
        dp_ = &p;
        header_ = footer_ = overlay_ = nullptr;
        for (const Band& b : p.bands) {
            if (!b.visible) continue;
            if (b.kind == BandKind::PageHeader && !header_) header_ = &b;
            if (b.kind == BandKind::PageFooter && !footer_) footer_ = &b;
            if (b.kind == BandKind::Overlay && !overlay_) overlay_ = &b;
        }
        newPage();
        for (const Band& b : p.bands)
            if (b.kind == BandKind::Title) placeBand(b);

        const auto& bands = p.bands;
        for (size_t i = 0; i < bands.size(); ++i) {
            const Band& b = bands[i];
            if (b.kind == BandKind::GroupHeader || b.kind == BandKind::Detail || b.kind == BandKind::ContinuedHeader) {
                std::vector<const Band*> headers;
                const Band* continued = nullptr;
                size_t j = i;
                while (j < bands.size() &&
                       (bands[j].kind == BandKind::GroupHeader || bands[j].kind == BandKind::ContinuedHeader)) {
                    const Band& h = bands[j++];
                    if (!h.visible) continue;
                    if (h.kind == BandKind::GroupHeader) headers.push_back(&h);
                    else if (!continued) continued = &h;
                }
                if (j < bands.size() && bands[j].kind == BandKind::Detail) {
                    const Band& detail = bands[j];
                    std::vector<const Band*> footers;
                    size_t k = j + 1;
                    while (k < bands.size() && bands[k].kind == BandKind::GroupFooter) {
                        if (bands[k].visible) footers.push_back(&bands[k]);
                        ++k;
                    }
                    runDetail(detail, headers, footers, continued);
                    i = k - 1;
                } else {
                    // Group headers with no detail after them print once; a
                    // head of rows that never come prints nowhere.
                    for (const Band* h : headers) placeBand(*h);
                    i = j - 1;
                }
            } else if (b.kind == BandKind::GroupFooter) {
                placeBand(b);
            }
        }
        for (const Band& b : p.bands)
            if (b.kind == BandKind::Summary) placeBand(b);
    }
};

// Fills in the page numbers and the page total on the pages from `from` on;
// before them a page's number stays what it was, and only the pages that
// show the total are filled in again. A whole class appended student after
// student so costs each student only his own pages.
void number(PreparedReport& rep, size_t from)
{
    const QString total = QString::number(rep.pageCount());
    for (size_t p = 0; p < rep.pages.size(); ++p) {
        if (!rep.pages[p].numbered || (p < from && !rep.pages[p].totals)) continue;
        const QString page = QString::number(p + 1);
        auto fill = [&](QString s) { return s.replace(pagePlaceholder, page).replace(totalPlaceholder, total); };
        for (PageItem& it : rep.pages[p].items) {
            if (it.numberedText.isNull()) continue;
            it.text = fill(it.numberedText);
            it.lines.clear();
            for (const QString& l : it.numberedLines) it.lines << fill(l);
        }
    }
}

}  // namespace

FittedLines fitLines(const Item& it, const QString& text, double width, double height)
{
    const TextBlock all = breakText(it.font, text, width - 2 * it.gapX, it.wordWrap, false);
    FittedLines f{all.lines, all.lineHeight, 0};
    const double room = height - 2 * it.gapY;
    const int fit = all.lineHeight > 0 ? int(std::floor((room + 0.01) / all.lineHeight)) : 0;
    f.shown = std::min(int(all.lines.size()), std::max(fit, 1));  // the first line always prints, even in a box drawn too low for it
    return f;
}

bool hasFixedSize(const Item& it) { return !it.autoSize && it.stretch == Stretch::None && it.flowTo.isEmpty(); }

void copyTextStyle(const Item& it, PageItem& pi)
{
    pi.name = it.name;
    pi.kind = it.kind;
    pi.font = it.font;
    pi.align = it.align;
    pi.valign = it.valign;
    pi.gapX = it.gapX;
    pi.gapY = it.gapY;
    pi.frameSides = it.frameSides;
    pi.framePen = it.framePen;
    pi.fill = it.fill;
    pi.rotation = it.rotation;
}

// A text the fit rule could not fit even at its floor loses lines, or holds
// a word wider than its box: both are named.
QStringList lostTexts(const PreparedReport& pages)
{
    QStringList out;
    for (const PreparedPage& page : pages.pages)
        for (const PageItem& it : page.items)
            if (!losesOnlyRules(it) || breaksAWord(it)) out << QStringLiteral("„%1” (%2)").arg(it.text.simplified(), it.name);
    return out;
}

PreparedReport prepare(const Layout& layout, const Bindings& bindings)
{
    PreparedReport rep;
    prepareAppend(rep, layout, bindings);
    return rep;
}

void prepareAppend(PreparedReport& into, const Layout& layout, const Bindings& bindings)
{
    const size_t from = into.pages.size();
    Engine e(into, bindings);
    e.run(layout);
    number(into, from);
}

}  // namespace vel::report
