/*
 * Builds the items, bands and pages of a layout and finds them again by name. The item factories
 * start from a common base and then set what differs for their kind. Pages, bands and items are
 * held by value in nested vectors and the lookups hand out pointers into them, so adding to a
 * vector can invalidate the pointers and references taken from it earlier.
 */
#include "layout.h"

#include "errors.h"

namespace vel::report {

namespace {

// Names of other lengths differ however they are written (a letter's other
// case is one letter too): a fill looks up hundreds of names among as many
// items, most of them told apart by their length alone.
bool sameName(const QString& a, const QString& b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

Item textItem(ItemKind kind, const QString& name, double left, double top, double width, double height,
              const QString& text, const FontSpec& font)
{
    Item it;
    it.kind = kind;
    it.name = name;
    it.left = left;
    it.top = top;
    it.width = width;
    it.height = height;
    it.text = text;
    it.font = font;
    return it;
}

}  // namespace

Item Item::label(const QString& name, double left, double top, const QString& text, const FontSpec& font)
{
    // Width and height start at zero because autoSize takes both from the text when the layout is
    // prepared; with no design width, the text starts at left whatever its alignment.
    Item it = textItem(ItemKind::Label, name, left, top, 0, 0, text, font);
    it.autoSize = true;
    return it;
}

Item Item::memo(const QString& name, double left, double top, double width, double height, const QString& text,
                const FontSpec& font)
{
    Item it = textItem(ItemKind::Memo, name, left, top, width, height, text, font);
    it.wordWrap = true;
    return it;
}

Item Item::charBox(const QString& name, double left, double top, double width, double height,
                   const QString& text, const FontSpec& font)
{
    Item it = textItem(ItemKind::CharBox, name, left, top, width, height, text, font);
    it.align = HAlign::Center;
    it.valign = VAlign::Center;
    return it;
}

Item Item::line(const QString& name, double left, double top, double width, double height, const Pen& pen)
{
    Item it;
    it.kind = ItemKind::Line;
    it.name = name;
    it.left = left;
    it.top = top;
    it.width = width;
    it.height = height;
    it.pen = pen;
    return it;
}

Item Item::rectangle(const QString& name, double left, double top, double width, double height, const Pen& pen,
                     const QColor& fill)
{
    // Borrows only the geometry and pen from line(). With the default fill, an invalid colour, the
    // rectangle stays an outline.
    Item it = line(name, left, top, width, height, pen);
    it.kind = ItemKind::Rectangle;
    it.fill = fill;
    return it;
}

Item Item::image(const QString& name, double left, double top, double width, double height, const QString& file)
{
    Item it = line(name, left, top, width, height);
    it.kind = ItemKind::Picture;
    it.pictureFile = file;
    return it;
}

Item Item::blankPicture(const QString& name, double left, double top, double width, double height,
                        const QString& file)
{
    Item it = image(name, left, top, width, height, file);
    // The flag, not the kind, marks a blank: to isText() and the other kind checks it is an
    // ordinary picture.
    it.blank = true;
    return it;
}

Item* Band::item(const QString& n)
{
    // Of several items with the same name, the first in drawing order of the vector is returned.
    for (Item& it : items)
        if (sameName(it.name, n)) return &it;
    return nullptr;
}

// The other overload only reads, so casting const away here changes nothing, and the result is
// const again.
const Item* Band::item(const QString& n) const { return const_cast<Band*>(this)->item(n); }

QSizeF PageSetup::size() const
{
    // The paper's sides may be given in either order: 297 x 210 set as Portrait still yields 210 x
    // 297, and Landscape yields 297 x 210.
    const double w = std::min(paperWidth, paperHeight), h = std::max(paperWidth, paperHeight);
    return orientation == Orientation::Landscape ? QSizeF(h, w) : QSizeF(w, h);
}

PageSetup PageSetup::a4(Orientation o, double margins)
{
    // The A4 size itself comes from the defaults of PageSetup; only the orientation and margins
    // are set here.
    PageSetup s;
    s.orientation = o;
    s.marginLeft = s.marginTop = s.marginRight = s.marginBottom = margins;
    return s;
}

Band& DesignPage::addBand(BandKind kind, const QString& name, double height)
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    bands.push_back(std::move(b));
    // The reference holds until the next band is added to this page, so fill the band before
    // adding another.
    return bands.back();
}

Band* DesignPage::band(const QString& n)
{
    for (Band& b : bands)
        if (sameName(b.name, n)) return &b;
    return nullptr;
}

DesignPage& Layout::addPage(const PageSetup& setup, const QString& name)
{
    DesignPage p;
    p.setup = setup;
    // Counted before the page is added, so the first unnamed page is Page1. Named pages count too:
    // an unnamed page after one named page is Page2.
    p.name = name.isEmpty() ? QStringLiteral("Page%1").arg(pages_.size() + 1) : name;
    pages_.push_back(std::move(p));
    return pages_.back();
}

DesignPage& Layout::page()
{
    if (pages_.empty()) addPage(PageSetup{});
    return pages_.front();
}

Item* Layout::item(const QString& n)
{
    // Page by page, the items outside the bands come before those in them. A name used twice
    // yields the first in this order, so a later namesake can't be reached by name.
    for (DesignPage& p : pages_) {
        for (Item& it : p.items)
            if (sameName(it.name, n)) return &it;
        for (Band& b : p.bands)
            if (Item* it = b.item(n)) return it;
    }
    return nullptr;
}

const Item* Layout::item(const QString& n) const { return const_cast<Layout*>(this)->item(n); }

Band* Layout::band(const QString& n)
{
    for (DesignPage& p : pages_)
        if (Band* b = p.band(n)) return b;
    return nullptr;
}

Item* Layout::textItem(const QString& n)
{
    Item* it = item(n);
    // Only the first item of that name is looked at: if it is a line or a picture, the result is
    // nullptr even when a text of the same name comes later.
    return it && it->isText() ? it : nullptr;
}

Item& Layout::at(const QString& n)
{
    if (Item* it = item(n)) return *it;
    throw ReportError(QStringLiteral("Obiectul „%1” lipseşte din macheta „%2”.").arg(n, name_));
}

QList<Item*> Layout::allItems()
{
    // Same order as the search in item(). Disabled and invisible items are included.
    QList<Item*> out;
    for (DesignPage& p : pages_) {
        for (Item& it : p.items) out << &it;
        for (Band& b : p.bands)
            for (Item& it : b.items) out << &it;
    }
    return out;
}

}  // namespace vel::report
