/*
 * Turns report templates from XML into a Layout and back, and loads, saves and installs the
 * template files. Reader walks the stream element by element, starts items from defaults and lets
 * attributes override them; Writer leaves out many of the values a Reader would fill in by itself,
 * so the two must agree on names and defaults. Errors in a template surface as ReportError with
 * the source name and line. loadTemplate keeps recently parsed layouts behind a mutex, while
 * installTemplate compares bytes and the version attribute before it replaces a file already in
 * the folder.
 */
#include "xmltemplate.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

#include "errors.h"
#include "grid.h"
#include "platform/os/paths.h"
#include "table.h"

namespace vel::report {

namespace {

// Only a scope for Pair, which ties an enum value to its spelling in the XML. The tables below are
// used in both directions: nameOf for writing, valueOf for reading. Changing a spelling makes
// templates already saved with the old one unreadable.
struct Names {
    template <class E>
    struct Pair {
        E value;
        const char* name;
    };
};

// An enum value without a row here would be written under the first row's name and read back as
// that kind, so a new BandKind needs its row before it is saved.
const Names::Pair<BandKind> bandKinds[] = {
    {BandKind::Title, "title"},           {BandKind::PageHeader, "page-header"},
    {BandKind::PageFooter, "page-footer"}, {BandKind::GroupHeader, "group-header"},
    {BandKind::GroupFooter, "group-footer"}, {BandKind::Detail, "detail"},
    {BandKind::Summary, "summary"},       {BandKind::Child, "child"},
    {BandKind::Overlay, "overlay"},       {BandKind::ContinuedHeader, "continued-header"},
};
// These are element names, not attribute values: readItem picks the kind of an item from the tag
// itself, so <memo> gives ItemKind::Memo.
const Names::Pair<ItemKind> itemKinds[] = {
    {ItemKind::Label, "label"}, {ItemKind::Memo, "memo"},       {ItemKind::CharBox, "box"},
    {ItemKind::Line, "line"},   {ItemKind::Rectangle, "rect"}, {ItemKind::Picture, "picture"},
};
const Names::Pair<HAlign> hAligns[] = {
    {HAlign::Left, "left"}, {HAlign::Center, "center"}, {HAlign::Right, "right"}, {HAlign::Justify, "justify"}};
const Names::Pair<VAlign> vAligns[] = {{VAlign::Top, "top"}, {VAlign::Center, "center"}, {VAlign::Bottom, "bottom"}};
const Names::Pair<Stretch> stretches[] = {
    {Stretch::None, "none"}, {Stretch::Grow, "grow"}, {Stretch::BandHeight, "band"}};
const Names::Pair<LineStyle> lineStyles[] = {
    {LineStyle::Solid, "solid"}, {LineStyle::Dash, "dash"}, {LineStyle::Dot, "dot"}};
const Names::Pair<Orientation> orientations[] = {
    {Orientation::Portrait, "portrait"}, {Orientation::Landscape, "landscape"}};

template <class E, size_t N>
const char* nameOf(const Names::Pair<E> (&table)[N], E v)
{
    for (const auto& p : table)
        if (p.value == v) return p.name;
    // A value that has no row falls back to the first one, so the writer always has a name to put
    // out.
    return table[0].name;
}

// The match is exact, case included: "Left" is not "left". On false, *out is left untouched, so
// callers must not use it then.
template <class E, size_t N>
bool valueOf(const Names::Pair<E> (&table)[N], const QString& s, E* out)
{
    for (const auto& p : table)
        if (s == QLatin1String(p.name)) {
            *out = p.value;
            return true;
        }
    return false;
}

QString num(double v) { return QString::number(v, 'g', 12); }

// The common ground of reading and writing: readItem starts from this item and writeItem compares
// against it to leave attributes out. If the two sides used different defaults, an omitted
// attribute would come back with another value.
Item defaultItem(ItemKind kind, const FontSpec& font)
{
    switch (kind) {
    case ItemKind::Label: return Item::label({}, 0, 0, {}, font);
    case ItemKind::Memo: return Item::memo({}, 0, 0, 0, 0, {}, font);
    case ItemKind::CharBox: return Item::charBox({}, 0, 0, 0, 0, {}, font);
    case ItemKind::Line: return Item::line({}, 0, 0, 0, 0);
    case ItemKind::Rectangle: return Item::rectangle({}, 0, 0, 0, 0);
    case ItemKind::Picture: return Item::image({}, 0, 0, 0, 0);
    }
    // Reached only by a value outside the enumerators above; the switch has no default label, so a
    // compiler can warn when a new kind is not handled.
    return {};
}

// Gives the sides in a fixed order, separated by blanks, as readItem splits them: FrameLeft |
// FrameBottom becomes "left bottom", and the full set becomes "all". No side gives an empty text,
// but writeItem does not ask for that case.
QString frameText(int sides)
{
    if (sides == FrameAll) return QStringLiteral("all");
    QStringList out;
    if (sides & FrameLeft) out << QStringLiteral("left");
    if (sides & FrameTop) out << QStringLiteral("top");
    if (sides & FrameRight) out << QStringLiteral("right");
    if (sides & FrameBottom) out << QStringLiteral("bottom");
    return out.join(QLatin1Char(' '));
}

// ---------------------------------------------------------------- reading

class Reader {
public:
    // The tables pointer decides what a page may hold. When it is null, <table> and <table-area>
    // are not recognised and end up in readItem, which refuses them as unknown elements. The
    // vector belongs to the caller and must outlive the Reader.
    Reader(const QByteArray& xml, QString source, std::vector<Table>* tables = nullptr)
        : xml_(xml), source_(std::move(source)), tables_(tables)
    {
    }

    Layout read()
    {
        Layout layout;
        if (!xml_.readNextStartElement()) fail(QStringLiteral("fişierul nu conţine o machetă"));
        if (xml_.name() != QLatin1String("layout")) fail(QStringLiteral("elementul rădăcină trebuie să fie <layout>"));
        Attrs a(*this);
        // A layout without a name takes that of its source, without folder and last suffix:
        // "list.xml" gives "list".
        layout.setName(a.text("name", QFileInfo(source_).completeBaseName()));
        // The value is not used here, but it has to be taken, or done() would report version as an
        // unknown attribute.
        a.text("version", QStringLiteral("1"));
        a.done();
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("page")) readPage(layout);
            else unknownElement();
        }
        // readNextStartElement returns false both at the closing tag and on malformed XML, so the
        // loops simply end in either case. This check tells them apart; without it a truncated
        // file could pass as a shorter layout.
        if (xml_.hasError()) fail(xml_.errorString());
        return layout;
    }

    // Marked noreturn because callers rely on it: choice() and flag() have no value to return
    // after it. The line is where the stream stands at the time of the call, so checks made before
    // going on to child elements point closer to the culprit.
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("Macheta „%1”, linia %2: %3.").arg(source_).arg(xml_.lineNumber()).arg(what));
    }

private:
    // Attributes of the current element, each taken once; leftovers are errors.
    class Attrs {
    public:
        // Copies the attributes out at once, since the stream moves on to child elements while the
        // values may still be needed. Must be made while the reader stands on the start tag.
        explicit Attrs(Reader& r) : r_(r)
        {
            for (const QXmlStreamAttribute& a : r.xml_.attributes()) left_.insert(a.name().toString(), a.value().toString());
        }
        bool has(const char* n) const { return left_.contains(QLatin1String(n)); }
        // Taking removes the entry, so a second call for the same name gets the default. The
        // default is returned only when the attribute is absent; one present but empty gives an
        // empty text.
        QString text(const char* n, const QString& def = {})
        {
            const QString k = QLatin1String(n);
            return left_.contains(k) ? left_.take(k) : def;
        }
        // An absent attribute gives the default, but one that is present must hold a number: an
        // empty value is an error, not the default. Blanks around the number are accepted.
        double number(const char* n, double def)
        {
            if (!has(n)) return def;
            const QString s = text(n);
            bool ok = false;
            const double v = s.trimmed().toDouble(&ok);
            if (!ok) r_.fail(QStringLiteral("„%1” nu este un număr (atributul %2)").arg(s, QLatin1String(n)));
            return v;
        }
        bool flag(const char* n, bool def)
        {
            if (!has(n)) return def;
            const QString s = text(n);
            if (s == QLatin1String("true") || s == QLatin1String("1")) return true;
            if (s == QLatin1String("false") || s == QLatin1String("0")) return false;
            r_.fail(QStringLiteral("„%1” nu este true sau false (atributul %2)").arg(s, QLatin1String(n)));
        }
        template <class E, size_t N>
        E choice(const char* n, const Names::Pair<E> (&table)[N], E def)
        {
            if (!has(n)) return def;
            const QString s = text(n);
            // Stays unset until valueOf succeeds; the failing path throws, so it is never returned
            // without a value.
            E v;
            if (!valueOf(table, s, &v))
                r_.fail(QStringLiteral("valoarea „%1” nu este permisă pentru atributul %2").arg(s, QLatin1String(n)));
            return v;
        }
        // A quarter turn: 0, 90 or 270 degrees.
        int rotation(int def)
        {
            if (!has("rotation")) return def;
            const QString s = text("rotation");
            const int v = s.trimmed().toInt();
            // toInt gives 0 for anything it cannot read, so the number is turned back into text
            // and compared: "abc" becomes 0, and "0" differs from "abc". The same test refuses
            // "090", which would otherwise pass as 90.
            if (s.trimmed() != QString::number(v) || (v != 0 && v != 90 && v != 270))
                r_.fail(QStringLiteral("„%1” nu este 0, 90 sau 270 (atributul rotation)").arg(s));
            return v;
        }
        QColor color(const char* n, const QColor& def)
        {
            if (!has(n)) return def;
            const QString s = text(n);
            const QColor c = QColor::fromString(s);
            if (!c.isValid()) r_.fail(QStringLiteral("„%1” nu este o culoare (atributul %2)").arg(s, QLatin1String(n)));
            return c;
        }
        // The font passed in is both the default and the result, so attributes that are absent
        // keep what was inherited. Calls made on copies build the chain page, table, row, cell, or
        // page, grid, cell, or page, item.
        void font(FontSpec& f)
        {
            f.family = text("font", f.family);
            f.size = number("size", f.size);
            f.bold = flag("bold", f.bold);
            f.italic = flag("italic", f.italic);
            f.underline = flag("underline", f.underline);
            f.strikeOut = flag("strikeout", f.strikeOut);
            f.spacing = number("spacing", f.spacing);
        }
        // To be called once every permitted attribute has been taken; what is left is then a
        // misspelt or misplaced one. Only the first in alphabetical order is named.
        void done()
        {
            if (!left_.isEmpty())
                r_.fail(QStringLiteral("atribut necunoscut „%1” în <%2>").arg(left_.firstKey(), r_.xml_.name().toString()));
        }

    private:
        Reader& r_;
        QMap<QString, QString> left_;
    };

    // Throws through fail(), so the code after a call can count on a known element even without an
    // else.
    void unknownElement() { fail(QStringLiteral("element necunoscut <%1>").arg(xml_.name().toString())); }

    void readPage(Layout& layout)
    {
        Attrs a(*this);
        PageSetup s;
        s.paperWidth = a.number("width", s.paperWidth);
        s.paperHeight = a.number("height", s.paperHeight);
        s.orientation = a.choice("orientation", orientations, s.orientation);
        // Missing margins are read as 0, whereas the paper size and orientation fall back on what
        // PageSetup starts with.
        s.marginLeft = a.number("margin-left", 0);
        s.marginTop = a.number("margin-top", 0);
        s.marginRight = a.number("margin-right", 0);
        s.marginBottom = a.number("margin-bottom", 0);
        // The reference points into the layout and is used only until this method returns; the
        // next addPage comes after that.
        DesignPage& page = layout.addPage(s, a.text("name"));
        page.visible = a.flag("visible", true);
        // The fraction is cut off and the result held to at least one column: 2.9 gives 2, and 0
        // or -3 gives 1.
        page.columns = std::max(1, int(a.number("columns", 1)));
        page.columnGap = a.number("column-gap", 0);
        a.font(page.font);
        a.done();
        // The place of this page in layout.pages(), counted from 0. Table areas keep this number
        // instead of a reference to the page.
        const int index = int(layout.pages().size()) - 1;
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("band")) readBand(page);
            else if (tables_ && xml_.name() == QLatin1String("table")) readTable(index, page.font);
            else if (tables_ && xml_.name() == QLatin1String("table-area")) readTableArea(index);
            else readItems(page.items, page.font);
        }
    }

    QRectF area(Attrs& a)
    {
        // The four calls may run in any order, which does not matter because each takes an
        // attribute by its own name. A missing width or height becomes 0 and is refused on the
        // next line.
        const QRectF r(a.number("left", 0), a.number("top", 0), a.number("width", 0), a.number("height", 0));
        if (r.width() <= 0 || r.height() <= 0) fail(QStringLiteral("suprafaţa tabelului nu are lăţime sau înălţime"));
        return r;
    }

    // Builds the table in a local and adds it to the list only when it is complete. The fonts pass
    // down from page to table, to header or row, to cell, each level overriding what it names.
    // Header and row may come in either order, but each at most once.
    void readTable(int page, const FontSpec& pageFont)
    {
        Table t;
        Attrs a(*this);
        t.name = a.text("name");
        if (t.name.isEmpty()) fail(QStringLiteral("tabelul nu are nume"));
        // Names are compared without regard to case, the same way readTableArea looks them up;
        // otherwise an area could match two tables.
        for (const Table& other : *tables_)
            if (other.name.compare(t.name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("tabelul „%1” apare de două ori").arg(t.name));
        t.dataSet = a.text("dataset");
        // The first area comes from the attributes of <table> itself, so a table has at least one;
        // <table-area> elements add the later ones in document order.
        t.areas.push_back({page, area(a)});
        t.columns = lengths(a.text("columns"), "columns");
        t.pen.width = a.number("frame-width", t.pen.width);
        t.pen.style = a.choice("frame-style", lineStyles, t.pen.style);
        FontSpec font = pageFont;
        a.font(font);
        a.done();
        bool header = false, row = false;
        while (xml_.readNextStartElement()) {
            const bool isHeader = xml_.name() == QLatin1String("header");
            if (!isHeader && xml_.name() != QLatin1String("row")) unknownElement();
            // Tests the flag of the element just met before setting it, so a second <header> or a
            // second <row> fails while one of each passes.
            if (isHeader ? header : row) fail(QStringLiteral("tabelul „%1” are un singur <%2>").arg(t.name, xml_.name().toString()));
            (isHeader ? header : row) = true;
            Attrs ra(*this);
            (isHeader ? t.headerHeight : t.rowHeight) = ra.number("height", 0);
            // The gap given on <header> or <row>, or 0.5 without one, is the default for its
            // cells; a cell may still give its own.
            const double gap = ra.number("gap", 0.5);
            FontSpec rowFont = font;
            ra.font(rowFont);
            ra.done();
            std::vector<TableCell>& cells = isHeader ? t.header : t.row;
            while (xml_.readNextStartElement()) {
                if (xml_.name() != QLatin1String("cell")) unknownElement();
                TableCell c;
                c.font = rowFont;
                c.gap = gap;
                Attrs ca(*this);
                c.field = ca.text("field");
                c.align = ca.choice("align", hAligns, c.align);
                c.valign = ca.choice("valign", vAligns, c.valign);
                c.wordWrap = ca.flag("wrap", c.wordWrap);
                c.gap = ca.number("gap", c.gap);
                ca.font(c.font);
                ca.done();
                // Reads up to the closing </cell>, which leaves the stream ready for the next
                // sibling. A nested element counts as an XML error instead of being merged into
                // the text.
                c.text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                cells.push_back(std::move(c));
            }
            // Cells are matched to columns by position, so the counts must be equal: columns="30
            // 20 50" needs three <cell> elements in the row, and three in the header if there is
            // one.
            if (cells.size() != t.columns.size())
                fail(QStringLiteral("tabelul „%1” are %2 coloane, dar %3 celule în <%4>")
                         .arg(t.name)
                         .arg(t.columns.size())
                         .arg(cells.size())
                         .arg(isHeader ? QStringLiteral("header") : QStringLiteral("row")));
        }
        if (!row) fail(QStringLiteral("tabelul „%1” nu are <row>").arg(t.name));
        // Without a <header>, blank cells fill its place, so t.header and t.row both have one cell
        // per column in every table that is stored.
        if (!header) t.header.assign(t.columns.size(), TableCell{});
        tables_->push_back(std::move(t));
    }

    // Gives an earlier table one more area, on this page. Only tables already read are in the
    // list, so the <table> has to stand before its <table-area>, on the same page or a previous
    // one.
    void readTableArea(int page)
    {
        Attrs a(*this);
        const QString name = a.text("table");
        const QRectF r = area(a);
        a.done();
        // Moves past the closing tag; the page loop would otherwise take that end for the end of
        // the page and stop early.
        xml_.skipCurrentElement();
        for (Table& t : *tables_)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) {
                t.areas.push_back({page, r});
                return;
            }
        fail(QStringLiteral("<table-area> numeşte tabelul „%1”, care nu a fost dat înaintea ei").arg(name));
    }

    void readBand(DesignPage& page)
    {
        Attrs a(*this);
        const QString name = a.text("name");
        // A band without a kind is read as a title band. The writer puts the kind on every band,
        // so this concerns templates written by hand.
        const BandKind kind = a.choice("kind", bandKinds, BandKind::Title);
        Band& b = page.addBand(kind, name, a.number("height", 0));
        b.visible = a.flag("visible", true);
        b.stretch = a.flag("stretch", false);
        b.startNewPage = a.flag("new-page", false);
        b.keepChild = a.flag("keep-child", false);
        b.dataSet = a.text("dataset");
        // The fraction is dropped: 2.7 rows become 2.
        b.rows = int(a.number("rows", 1));
        b.groupField = a.text("group");
        b.child = a.text("child");
        b.top = a.number("top", 0);
        a.done();
        while (xml_.readNextStartElement()) readItems(b.items, page.font);
    }

    // An item, or the cells of a grid.
    void readItems(std::vector<Item>& into, const FontSpec& font)
    {
        if (xml_.name() == QLatin1String("grid")) {
            // The grid does not survive as such: its cells become ordinary items in the list, and
            // a layout written back holds those items, not a <grid>.
            for (Item& it : readGrid(font)) into.push_back(std::move(it));
        } else {
            into.push_back(readItem(font));
        }
    }

    // Splits at blanks, however many: "30  20 12.5" gives 30, 20 and 12.5. Zero is accepted, a
    // negative length is not, and a list without any length is an error, so callers get at least
    // one entry.
    std::vector<double> lengths(const QString& list, const char* attr)
    {
        std::vector<double> out;
        for (const QString& s : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const double v = s.toDouble(&ok);
            if (!ok || v < 0) fail(QStringLiteral("„%1” nu este o lungime (atributul %2)").arg(s, QLatin1String(attr)));
            out.push_back(v);
        }
        if (out.empty()) fail(QStringLiteral("atributul %1 nu dă nicio lungime").arg(QLatin1String(attr)));
        return out;
    }

    std::vector<Item> readGrid(const FontSpec& pageFont)
    {
        Grid g;
        Attrs a(*this);
        g.name = a.text("name");
        if (g.name.isEmpty()) fail(QStringLiteral("tabelul nu are nume"));
        g.left = a.number("left", 0);
        g.top = a.number("top", 0);
        g.columns = lengths(a.text("columns"), "columns");
        g.rows = lengths(a.text("rows"), "rows");
        g.gap = a.number("gap", g.gap);
        g.pen.width = a.number("frame-width", g.pen.width);
        g.pen.style = a.choice("frame-style", lineStyles, g.pen.style);
        FontSpec font = pageFont;
        a.font(font);
        a.done();
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("cell")) unknownElement();
            GridCell c;
            c.font = font;
            Attrs ca(*this);
            // Cells name their place in the grid, counting from 0 by default, so they may be
            // listed in any order. Fractions are cut off; range checks are not made here.
            c.column = int(ca.number("column", 0));
            c.row = int(ca.number("row", 0));
            c.columnSpan = int(ca.number("column-span", 1));
            c.rowSpan = int(ca.number("row-span", 1));
            c.align = ca.choice("align", hAligns, c.align);
            c.valign = ca.choice("valign", vAligns, c.valign);
            c.wordWrap = ca.flag("wrap", c.wordWrap);
            c.rotation = ca.rotation(c.rotation);
            ca.font(c.font);
            ca.done();
            c.text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            g.cells.push_back(std::move(c));
        }
        // items() knows nothing of the XML, so its error is caught and thrown again through
        // fail(), which adds the source name and the line. By now the stream stands at the end of
        // the grid, and that is the line reported.
        try {
            return g.items();
        } catch (const ReportError& e) {
            QString what = e.message();
            if (what.endsWith(QLatin1Char('.'))) what.chop(1);  // fail() ends the sentence
            fail(what);
        }
    }

    Item readItem(const FontSpec& pageFont)
    {
        ItemKind kind;
        // The tag sets the kind; kind has no value when valueOf returns false, but
        // unknownElement() throws then.
        if (!valueOf(itemKinds, xml_.name().toString(), &kind)) unknownElement();
        Item it = defaultItem(kind, pageFont);
        Attrs a(*this);
        it.name = a.text("name");
        it.left = a.number("left", 0);
        it.top = a.number("top", 0);
        it.width = a.number("width", 0);
        it.height = a.number("height", 0);
        it.enabled = a.flag("enabled", true);
        it.visible = a.flag("visible", true);
        // The kind decides which attributes are permitted: an attribute of another kind is never
        // taken and so fails in done(), as with wrap on a <line>.
        if (it.isText()) {
            it.align = a.choice("align", hAligns, it.align);
            it.valign = a.choice("valign", vAligns, it.valign);
            it.wordWrap = a.flag("wrap", it.wordWrap);
            it.autoSize = a.flag("autosize", it.autoSize);
            it.stretch = a.choice("stretch", stretches, it.stretch);
            it.gapX = a.number("gap-x", 0);
            it.gapY = a.number("gap-y", 0);
            it.dataSet = a.text("dataset");
            it.field = a.text("field");
            it.flowTo = a.text("flow-to");
            it.rotation = a.rotation(it.rotation);
            if (a.has("frame")) {
                const QString f = a.text("frame");
                // Single sides add up, so "left top" sets two bits, while "all" sets the complete
                // frame whatever came before it.
                for (const QString& side : f.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    if (side == QLatin1String("all")) it.frameSides = FrameAll;
                    else if (side == QLatin1String("left")) it.frameSides |= FrameLeft;
                    else if (side == QLatin1String("top")) it.frameSides |= FrameTop;
                    else if (side == QLatin1String("right")) it.frameSides |= FrameRight;
                    else if (side == QLatin1String("bottom")) it.frameSides |= FrameBottom;
                    else fail(QStringLiteral("latură necunoscută „%1” în atributul frame").arg(side));
                }
            }
            it.framePen.width = a.number("frame-width", it.framePen.width);
            it.framePen.style = a.choice("frame-style", lineStyles, it.framePen.style);
            it.fill = a.color("fill", it.fill);
            a.font(it.font);
            a.done();
            // The text is kept with its blanks and line feeds, since nothing trims it here.
            it.text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        } else if (kind == ItemKind::Picture) {
            it.pictureFile = a.text("file");
            it.blank = a.flag("blank", false);
            it.keepAspect = a.flag("keep-aspect", false);
            a.done();
            // The picture is stored as Base64 text; blanks around it come from the layout of the
            // XML and are trimmed. No text means no embedded picture, which is allowed, but bytes
            // that do not decode to an image are an error.
            const QByteArray data = QByteArray::fromBase64(xml_.readElementText().trimmed().toLatin1());
            if (!data.isEmpty() && !it.picture.loadFromData(data))
                fail(QStringLiteral("imaginea din „%1” nu poate fi citită").arg(it.name));
        } else {
            it.pen.width = a.number("pen-width", it.pen.width);
            it.pen.style = a.choice("pen-style", lineStyles, it.pen.style);
            it.pen.color = a.color("color", it.pen.color);
            it.fill = a.color("fill", it.fill);
            a.done();
            // Lines and rectangles have no content that counts, yet the stream must still reach
            // their closing tag before the next sibling is read.
            xml_.skipCurrentElement();
        }
        // readElementText reports trouble only through the stream's error state, so it is checked
        // before a half-read item is handed on.
        if (xml_.hasError()) fail(xml_.errorString());
        return it;
    }

    // The stream's position is shared by all read methods. Each one that handles an element is
    // entered on its start tag and must leave on its end tag, or the caller's loop loses its
    // place.
    QXmlStreamReader xml_;
    QString source_;
    std::vector<Table>* tables_;
};

// ---------------------------------------------------------------- writing

class Writer {
public:
    // Writes into the caller's byte array, which must outlive the Writer.
    explicit Writer(QByteArray* out) : buf_(out)
    {
        buf_.open(QIODevice::WriteOnly);
        xml_.setDevice(&buf_);
        // Line breaks and indentation go between elements, not into the text of an item, so item
        // texts come back as they were.
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
    }

    void write(const Layout& layout)
    {
        xml_.writeStartDocument();
        xml_.writeStartElement(QStringLiteral("layout"));
        xml_.writeAttribute(QStringLiteral("name"), layout.name());
        xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
        for (const DesignPage& p : layout.pages()) writePage(p);
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

private:
    void attr(const char* n, const QString& v) { xml_.writeAttribute(QLatin1String(n), v); }
    // The qualified name is needed: inside the class, num means this method and hides the free
    // function that formats the number.
    void num(const char* n, double v) { attr(n, report::num(v)); }
    // Leaves out a value equal to the default, compared exactly. The default given must be the one
    // Reader uses for that attribute: columns is omitted at 1 because readPage takes 1 when it is
    // missing.
    void numIf(const char* n, double v, double def)
    {
        if (v != def) num(n, v);
    }
    void flagIf(const char* n, bool v, bool def)
    {
        if (v != def) attr(n, v ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void textIf(const char* n, const QString& v)
    {
        if (!v.isEmpty()) attr(n, v);
    }

    // The counterpart of Attrs::font: writes only what differs from the font the reader will
    // inherit at that point. A base other than the reader's would change the fonts of a template
    // on its way through a file.
    void font(const FontSpec& f, const FontSpec& base)
    {
        if (f.family != base.family) attr("font", f.family);
        numIf("size", f.size, base.size);
        flagIf("bold", f.bold, base.bold);
        flagIf("italic", f.italic, base.italic);
        flagIf("underline", f.underline, base.underline);
        flagIf("strikeout", f.strikeOut, base.strikeOut);
        numIf("spacing", f.spacing, base.spacing);
    }

    void writePage(const DesignPage& p)
    {
        xml_.writeStartElement(QStringLiteral("page"));
        attr("name", p.name);
        const PageSetup& s = p.setup;
        num("width", s.paperWidth);
        num("height", s.paperHeight);
        attr("orientation", QLatin1String(nameOf(orientations, s.orientation)));
        num("margin-left", s.marginLeft);
        num("margin-top", s.marginTop);
        num("margin-right", s.marginRight);
        num("margin-bottom", s.marginBottom);
        flagIf("visible", p.visible, true);
        numIf("columns", p.columns, 1);
        numIf("column-gap", p.columnGap, 0);
        attr("font", p.font.family);
        num("size", p.font.size);
        // Family and size have just been written, so the base repeats them and they are not
        // written a second time; a duplicate attribute would make the XML invalid. The other
        // properties are compared with those of a plain FontSpec.
        font(p.font, FontSpec{p.font.family, p.font.size});
        // Bands and loose items live in separate lists, so writing the bands first loses nothing;
        // within each list the order is kept.
        for (const Band& b : p.bands) writeBand(b, p.font);
        for (const Item& it : p.items) writeItem(it, p.font);
        xml_.writeEndElement();
    }

    void writeBand(const Band& b, const FontSpec& pageFont)
    {
        xml_.writeStartElement(QStringLiteral("band"));
        attr("name", b.name);
        attr("kind", QLatin1String(nameOf(bandKinds, b.kind)));
        num("height", b.height);
        flagIf("visible", b.visible, true);
        flagIf("stretch", b.stretch, false);
        flagIf("new-page", b.startNewPage, false);
        flagIf("keep-child", b.keepChild, false);
        textIf("dataset", b.dataSet);
        numIf("rows", b.rows, 1);
        textIf("group", b.groupField);
        textIf("child", b.child);
        numIf("top", b.top, 0);
        for (const Item& it : b.items) writeItem(it, pageFont);
        xml_.writeEndElement();
    }

    void writeItem(const Item& it, const FontSpec& pageFont)
    {
        // Made with the page font, as readItem does, so that the differences found here are just
        // those the reader cannot fill in alone.
        const Item def = defaultItem(it.kind, pageFont);
        xml_.writeStartElement(QLatin1String(nameOf(itemKinds, it.kind)));
        attr("name", it.name);
        num("left", it.left);
        num("top", it.top);
        numIf("width", it.width, 0);
        numIf("height", it.height, 0);
        flagIf("enabled", it.enabled, true);
        flagIf("visible", it.visible, true);
        if (it.isText()) {
            if (it.align != def.align) attr("align", QLatin1String(nameOf(hAligns, it.align)));
            if (it.valign != def.valign) attr("valign", QLatin1String(nameOf(vAligns, it.valign)));
            flagIf("wrap", it.wordWrap, def.wordWrap);
            flagIf("autosize", it.autoSize, def.autoSize);
            if (it.stretch != def.stretch) attr("stretch", QLatin1String(nameOf(stretches, it.stretch)));
            numIf("gap-x", it.gapX, 0);
            numIf("gap-y", it.gapY, 0);
            textIf("dataset", it.dataSet);
            textIf("field", it.field);
            textIf("flow-to", it.flowTo);
            numIf("rotation", it.rotation, 0);
            if (it.frameSides) attr("frame", frameText(it.frameSides));
            numIf("frame-width", it.framePen.width, def.framePen.width);
            if (it.framePen.style != def.framePen.style)
                attr("frame-style", QLatin1String(nameOf(lineStyles, it.framePen.style)));
            // An invalid colour stands for no fill, and leaving the attribute out keeps it that
            // way on reading.
            if (it.fill.isValid()) attr("fill", it.fill.name());
            font(it.font, pageFont);
            if (!it.text.isEmpty()) xml_.writeCharacters(it.text);
        } else if (it.kind == ItemKind::Picture) {
            textIf("file", it.pictureFile);
            flagIf("blank", it.blank, false);
            flagIf("keep-aspect", it.keepAspect, false);
            // PNG keeps the pixels without loss whatever format the picture came from; Base64 lets
            // the bytes stand as XML text. A picture given only by its file name has nothing to
            // embed.
            if (!it.picture.isNull()) {
                QByteArray png;
                QBuffer b(&png);
                b.open(QIODevice::WriteOnly);
                it.picture.save(&b, "PNG");
                xml_.writeCharacters(QString::fromLatin1(png.toBase64()));
            }
        } else {
            numIf("pen-width", it.pen.width, def.pen.width);
            if (it.pen.style != def.pen.style) attr("pen-style", QLatin1String(nameOf(lineStyles, it.pen.style)));
            if (it.pen.color != def.pen.color) attr("color", it.pen.color.name());
            if (it.fill.isValid()) attr("fill", it.fill.name());
        }
        xml_.writeEndElement();
    }

    QBuffer buf_;
    // Declared after buf_ and so destroyed before it, which keeps the device alive as long as the
    // stream that writes to it.
    QXmlStreamWriter xml_;
};

}  // namespace

Layout readLayoutXml(const QByteArray& xml, const QString& sourceName)
{
    // No table list is passed, so a template with <table> elements is refused here;
    // readTableLayoutXml accepts them.
    return Reader(xml, sourceName).read();
}

// The reader fills out.tables while it builds the layout. The page numbers in the areas of the
// tables index the pages of this same layout, so the two belong together.
TableLayout readTableLayoutXml(const QByteArray& xml, const QString& sourceName)
{
    TableLayout out;
    out.layout = Reader(xml, sourceName, &out.tables).read();
    return out;
}

QByteArray writeLayoutXml(const Layout& layout)
{
    QByteArray out;
    // The Writer is a temporary, gone at the end of this statement, before the bytes are returned.
    Writer(&out).write(layout);
    return out;
}

// Throws when the file is missing, cannot be read or does not parse.
Layout loadTemplate(const QString& folder, const QString& fileName)
{
    const QString path = os::resolveCaseInsensitive(folder, fileName);
    QFile f(path);
    if (!f.exists()) throw ReportError(QStringLiteral("Nu se găseşte fişierul de raport „%1”.").arg(fileName));
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Fişierul de raport „%1” nu poate fi citit.").arg(fileName));
    const QByteArray xml = f.readAll();
    // The file is read at every print, but parsed again only when it holds
    // other bytes than when it was last parsed: a class printed again, or
    // one student after another, costs no parse. A template edited in the
    // meantime is parsed anew, whatever its time stamp says.
    struct Parsed {
        QString path;
        QByteArray xml;
        Layout layout;
    };
    // Guards the list below. It is taken only after the file has been read, but held during
    // parsing, so two threads asking for the same new template parse it once.
    static QMutex lock;
    static std::vector<Parsed> parsed;  // the latest last
    const QMutexLocker hold(&lock);
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        if (it->path == path && it->xml == xml) {
            // Moves the entry found to the end and shifts the later ones forward: with A, B, C and
            // a hit on A the order becomes B, C, A. The front is therefore the entry unused the
            // longest. The iterator no longer points at the hit, hence back().
            std::rotate(it, it + 1, parsed.end());
            return parsed.back().layout;
        }
    // Comes before any change to the list: if parsing throws, the entries stay as they were and
    // the lock is released on the way out.
    Layout layout = readLayoutXml(xml, QFileInfo(path).fileName());
    // Drops the entry with the old bytes of this file, so a path occurs at most once and repeated
    // edits do not push other templates out.
    std::erase_if(parsed, [&](const Parsed& p) { return p.path == path; });
    // Keeps at most 16 entries: with 16 present, the front one leaves before the new one is added.
    if (parsed.size() >= 16) parsed.erase(parsed.begin());
    parsed.push_back({path, xml, layout});
    return layout;
}

// Looks at the root element only, so a number does not mean that the rest parses. No version, or
// an empty one, counts as 1; a root other than <layout>, broken XML before it or a version that is
// not a whole number gives -1.
int templateVersion(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement() || r.name() != QLatin1String("layout")) return -1;
    const QStringView v = r.attributes().value(QLatin1String("version"));
    if (v.isEmpty()) return 1;
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// Without a test for shipped bytes, any differing file in the folder is treated as edited by its
// user. Returns whether the file was written.
bool installTemplate(const QString& sourceFile, const QString& folder)
{
    return installTemplate(sourceFile, folder, nullptr).written;
}

// A missing target is written, an identical one is left alone, and one that shipped() recognises
// is replaced without a copy. Any other stays if its version is at least that of the new file; if
// not, it is kept aside and then replaced. A file left alone gives written false; keptAs is set
// only when a copy exists.
TemplateInstall installTemplate(const QString& sourceFile, const QString& folder,
                                const std::function<bool(const QByteArray&)>& shipped)
{
    QFile src(sourceFile);
    if (!src.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Fişierul de raport „%1” nu poate fi citit.").arg(sourceFile));
    const QByteArray fresh = src.readAll();
    const QString name = QFileInfo(sourceFile).fileName();
    const QString target = os::resolveCaseInsensitive(folder, name);
    TemplateInstall done;
    QFile old(target);
    if (old.exists()) {
        if (!old.open(QIODevice::ReadOnly))
            throw ReportError(QStringLiteral("Fişierul de raport „%1” nu poate fi citit.").arg(target));
        const QByteArray have = old.readAll();
        // Closed before the target is replaced below, since Windows does not let an open file be
        // replaced.
        old.close();
        if (have == fresh) return done;
        if (!shipped || !shipped(have)) {
            const int version = templateVersion(have);
            // With version 2 in use and 2 offered, the file stays; with 1 in use and 2 offered, it
            // is kept aside and replaced. An unreadable version is -1 and fails the first test, so
            // such a file gives way, but not without a copy.
            if (version >= 0 && version >= templateVersion(fresh)) return done;  // the school's own, in use
            // Kept under a name of its own: an earlier kept file is never overwritten.
            QString kept = target + QStringLiteral(".vechi");
            // Tries .vechi, then .vechi2, .vechi3 and so on until a name is free or already holds
            // these same bytes. In the latter case that copy serves, and repeated installs do not
            // pile up duplicates.
            for (int n = 2; QFileInfo::exists(kept); ++n) {
                QFile k(kept);
                if (k.open(QIODevice::ReadOnly) && k.readAll() == have) break;
                kept = target + QStringLiteral(".vechi") + QString::number(n);
            }
            // The copy is made before the target is touched, and a failure here throws, so the
            // user's version is not replaced unless it exists under the other name.
            if (!QFileInfo::exists(kept) && !QFile::copy(target, kept))
                throw ReportError(QStringLiteral("Fişierul de raport „%1” nu poate fi păstrat.").arg(target));
            done.keptAs = QFileInfo(kept).fileName();
        }
    }
    // QSaveFile writes to a temporary file and puts it in place only at commit(). If opening,
    // writing or committing fails, the target keeps its former content.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(fresh) != fresh.size() || !out.commit())
        throw ReportError(QStringLiteral("Fişierul de raport „%1” nu poate fi scris.").arg(target));
    done.written = true;
    return done;
}

// Replaces the file as a whole through QSaveFile, so a failed save leaves the previous template as
// it was. The folder must already exist.
void saveTemplate(const Layout& layout, const QString& path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(writeLayoutXml(layout)) < 0 || !f.commit())
        throw ReportError(QStringLiteral("Fişierul de raport „%1” nu poate fi scris.").arg(path));
}

}  // namespace vel::report
