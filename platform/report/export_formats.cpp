/*
 * Turns a report already laid out into pages of items into a file of one of six formats, with
 * saveReport choosing the path by format. The HTML and SVG writers keep the layout, placing items
 * by their rectangles in millimetres. Plain text, RTF and XLSX drop the layout and share textRows,
 * which regroups a page's texts into rows of cells. The text-based formats are built whole in
 * memory before writeFile puts them on disk, while PDF goes to exportPdf and XLSX to the workbook
 * writer. One table of formats serves the dialog filters, the lookup by extension and the adding
 * of an extension.
 */
#include "export_formats.h"

#include <QFileDevice>
#include <QFileInfo>
#include <algorithm>

#include "errors.h"
#include "fonts.h"
#include "platform/os/whole_file.h"
#include "platform/workbook/xlsx_writer.h"
#include "render.h"

namespace vel::report {

namespace {

QString failedText(const QString& path) { return QStringLiteral("Fişierul „%1” nu a putut fi scris.").arg(path); }

// Writes the bytes through os::writeWhole and lets callers see a ReportError for any
// data::DataError raised on the way, with its message kept.
void writeFile(const QString& path, const QByteArray& bytes)
{
    try {
        os::writeWhole(path, [&](QIODevice& out) {
            // QIODevice::write returns the count written or -1, so this one comparison catches
            // both a short write and a failed one.
            if (out.write(bytes) != bytes.size()) throw ReportError(failedText(path));
        });
    } catch (const ReportError&) {
        // ReportError derives from DataError, so this handler has to stand before the general one
        // to pass the error on untouched.
        throw;
    } catch (const data::DataError& e) {
        throw ReportError(e.message());
    }
}

// The text an item prints: its lines as they print, else its whole text.
QString printedText(const PageItem& it)
{
    // simplified() trims the text and turns each run of spaces, tabs and line breaks into one
    // space, so "Total \n lei" gives "Total lei". plainText relies on this: a tab or line break
    // left inside a cell would read as a new column or row.
    const QStringList lines = it.lines.isEmpty() ? QStringList{it.text} : it.lines;
    return lines.join(QLatin1Char(' ')).simplified();
}

// Escapes <, >, & and the double quote, which covers element text and attributes in double quotes,
// but not attributes in single quotes.
QString xmlEscaped(const QString& s) { return s.toHtmlEscaped(); }

// Two decimals with a point whatever the system's locale, as CSS and SVG need: 12.5 gives "12.50".
// Also used for font sizes in points.
QString mm(double v) { return QString::number(v, 'f', 2); }

// The family name stands in single quotes because the result goes inside a style attribute
// delimited by double quotes.
QString cssFont(const FontSpec& f)
{
    QString css = QStringLiteral("font-family:'%1';font-size:%2pt;").arg(mapFontFamily(f.family), mm(f.size));
    if (f.bold) css += QLatin1String("font-weight:bold;");
    if (f.italic) css += QLatin1String("font-style:italic;");
    // Both decorations must share one declaration, since a second text-decoration would replace
    // the first instead of adding to it.
    if (f.underline || f.strikeOut)
        css += QStringLiteral("text-decoration:%1;")
                   .arg(f.underline && f.strikeOut ? QStringLiteral("underline line-through")
                        : f.underline             ? QStringLiteral("underline")
                                                  : QStringLiteral("line-through"));
    return css;
}

// Any alignment other than centre and right is written as left.
QString cssAlign(HAlign a)
{
    switch (a) {
    case HAlign::Center: return QStringLiteral("center");
    case HAlign::Right: return QStringLiteral("right");
    default: return QStringLiteral("left");
    }
}

// Used by the HTML and SVG writers; textRows makes the same test on its own.
bool savedItem(const PageItem& it) { return !it.blank; }

// Each page is a positioned box and its items are absolute boxes inside it, so their coordinates
// count from the page's corner. Items are written in page order, so a later one paints over an
// earlier one.
QByteArray html(const PreparedReport& report, const QString& title)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ro\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                 "<style>\n.pagina{position:relative;margin:0 auto 8mm;background:#fff;"
                                 "box-shadow:0 0 2mm #888;overflow:hidden}\n"
                                 ".pagina div{position:absolute;white-space:pre-wrap;overflow:hidden;line-height:1.15}\n"
                                 "body{background:#ddd;padding:8mm}\n</style>\n</head>\n<body>\n")
                      .arg(xmlEscaped(title));
    for (const PreparedPage& page : report.pages) {
        out += QStringLiteral("<div class=\"pagina\" style=\"width:%1mm;height:%2mm\">\n")
                   .arg(mm(page.size.width()), mm(page.size.height()));
        for (const PageItem& it : page.items) {
            if (!savedItem(it)) continue;
            const QString box = QStringLiteral("left:%1mm;top:%2mm;width:%3mm;height:%4mm;")
                                    .arg(mm(it.rect.left()), mm(it.rect.top()), mm(it.rect.width()),
                                         mm(it.rect.height()));
            if (it.isText()) {
                QString style = box + cssFont(it.font) + QStringLiteral("text-align:%1;").arg(cssAlign(it.align));
                // frameSides is a set of bits, so each side is tested by itself. With border-box
                // the frame is drawn inside the item's rectangle: a 50 mm wide item with 0.5 mm
                // borders stays 50 mm wide.
                if (it.frameSides != FrameNone) {
                    const QString pen = QStringLiteral("%1mm solid %2").arg(mm(it.framePen.width), it.framePen.color.name());
                    if (it.frameSides & FrameLeft) style += QStringLiteral("border-left:%1;").arg(pen);
                    if (it.frameSides & FrameTop) style += QStringLiteral("border-top:%1;").arg(pen);
                    if (it.frameSides & FrameRight) style += QStringLiteral("border-right:%1;").arg(pen);
                    if (it.frameSides & FrameBottom) style += QStringLiteral("border-bottom:%1;").arg(pen);
                    style += QLatin1String("box-sizing:border-box;");
                }
                const QStringList lines = it.lines.isEmpty() ? QStringList{it.text} : it.lines;
                QStringList escaped;
                // Each line is escaped before joining; escaping the joined text would turn the
                // <br> tags into visible characters.
                for (const QString& l : lines) escaped << xmlEscaped(l);
                out += QStringLiteral("<div style=\"%1\">%2</div>\n").arg(style, escaped.join(QStringLiteral("<br>")));
            } else if (it.kind == ItemKind::Line) {
                // A line from the rectangle's top-left to its bottom-right
                // corner: only upright and level lines occur on our pages.
                const double w = std::max(it.rect.width(), it.pen.width), h = std::max(it.rect.height(), it.pen.width);
                // A level line has no height of its own, so the pen's width takes its place: 100
                // mm by 0 with a 0.3 mm pen becomes a filled box of 100.00 by 0.30 mm.
                out += QStringLiteral("<div style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm;background:%5\"></div>\n")
                           .arg(mm(it.rect.left()), mm(it.rect.top()), mm(w), mm(h), it.pen.color.name());
            } else if (it.kind == ItemKind::Rectangle) {
                QString style = box + QStringLiteral("border:%1mm solid %2;box-sizing:border-box;")
                                          .arg(mm(it.pen.width), it.pen.color.name());
                // An invalid colour means no fill, and what lies beneath shows through.
                if (it.fill.isValid()) style += QStringLiteral("background:%1;").arg(it.fill.name());
                out += QStringLiteral("<div style=\"%1\"></div>\n").arg(style);
            }
        }
        out += QLatin1String("</div>\n");
    }
    out += QLatin1String("</body>\n</html>\n");
    return out.toUtf8();
}

// Goes over the pages twice: first for the size of the whole drawing, which the header needs, then
// to write each page in a group moved down to its place.
QByteArray svg(const PreparedReport& report, const QString& title)
{
    // The pages one under the other, 5 mm apart, in millimetres.
    constexpr double gap = 5;
    double width = 0, height = 0;
    for (const PreparedPage& p : report.pages) {
        width = std::max(width, p.size.width());
        // The gap is added only once there is a page above: two pages of 297 mm give 297 + 5 + 297
        // = 599 mm.
        height += p.size.height() + (height > 0 ? gap : 0);
    }
    // The viewBox repeats the size in millimetres, so one drawing unit is one millimetre and item
    // coordinates go in unconverted.
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" height=\"%2mm\" "
                                 "viewBox=\"0 0 %1 %2\">\n<title>%3</title>\n")
                      .arg(mm(width), mm(height), xmlEscaped(title));
    double top = 0;
    for (const PreparedPage& page : report.pages) {
        out += QStringLiteral("<g transform=\"translate(0 %1)\">\n<rect x=\"0\" y=\"0\" width=\"%2\" height=\"%3\" "
                              "fill=\"#fff\" stroke=\"#bbb\" stroke-width=\"0.2\"/>\n")
                   .arg(mm(top), mm(page.size.width()), mm(page.size.height()));
        for (const PageItem& it : page.items) {
            if (!savedItem(it)) continue;
            const QRectF& r = it.rect;
            if (it.isText()) {
                const QStringList lines = it.lines.isEmpty() ? QStringList{it.text} : it.lines;
                // Points to millimetres: the font size and each line's height.
                const double size = it.font.size * 25.4 / 72;
                // Without a line height of its own, the item gets 1.15 times the font size, the
                // factor the HTML style sheet also uses. A 10 pt font is 3.53 mm, so its lines are
                // 4.06 mm apart.
                const double line = it.lineHeight > 0 ? it.lineHeight : size * 1.15;
                // SVG aligns text around one point, so x must match the anchor: the left edge plus
                // the gap, the centre with no gap, or the right edge less the gap.
                QString anchor = QStringLiteral("start");
                double x = r.left() + it.gapX;
                if (it.align == HAlign::Center) {
                    anchor = QStringLiteral("middle");
                    x = r.center().x();
                } else if (it.align == HAlign::Right) {
                    anchor = QStringLiteral("end");
                    x = r.right() - it.gapX;
                }
                QString attrs = QStringLiteral("font-family=\"%1\" font-size=\"%2\" text-anchor=\"%3\"")
                                    .arg(xmlEscaped(mapFontFamily(it.font.family)), mm(size), anchor);
                if (it.font.bold) attrs += QLatin1String(" font-weight=\"bold\"");
                if (it.font.italic) attrs += QLatin1String(" font-style=\"italic\"");
                // SVG turns clockwise for positive angles, so the sign is reversed and a positive
                // rotation turns the text counter-clockwise. All lines turn about the rectangle's
                // centre, which keeps them in place relative to each other.
                if (it.rotation != 0)
                    attrs += QStringLiteral(" transform=\"rotate(%1 %2 %3)\"")
                                 .arg(-it.rotation)
                                 .arg(mm(r.center().x()), mm(r.center().y()));
                for (int i = 0; i < lines.size(); ++i) {
                    // An empty line writes nothing but still counts in i, so the lines below it
                    // keep their distance.
                    if (lines[i].isEmpty()) continue;
                    // The y of an SVG text is its baseline, taken here as 0.85 of the font size
                    // below the line's top. With top 20, gap 0.5 and a 10 pt font, the second line
                    // lands at 20 + 0.5 + 4.06 + 3.00 = 27.56.
                    const double y = r.top() + it.gapY + line * i + size * 0.85;
                    // The four values are put in by a single arg() call, so a "%1" inside the
                    // report's own text is not taken for a placeholder. Chained calls would lose
                    // that.
                    out += QStringLiteral("<text x=\"%1\" y=\"%2\" %3>%4</text>\n")
                               .arg(mm(x), mm(y), attrs, xmlEscaped(lines[i]));
                }
                if (it.frameSides == FrameAll)
                    out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" "
                                          "stroke=\"%5\" stroke-width=\"%6\"/>\n")
                               .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()),
                                    it.framePen.color.name(), mm(it.framePen.width));
                else if (it.frameSides != FrameNone) {
                    // A partial frame is drawn edge by edge, pairing each side's bit with the two
                    // corners it joins. SVG strokes are centred on the edge, so half the pen's
                    // width falls outside the rectangle, unlike the HTML borders.
                    const struct {
                        int side;
                        QPointF a, b;
                    } sides[] = {{FrameLeft, r.topLeft(), r.bottomLeft()},
                                 {FrameTop, r.topLeft(), r.topRight()},
                                 {FrameRight, r.topRight(), r.bottomRight()},
                                 {FrameBottom, r.bottomLeft(), r.bottomRight()}};
                    for (const auto& s : sides)
                        if (it.frameSides & s.side)
                            out += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                                                  "stroke-width=\"%6\"/>\n")
                                       .arg(mm(s.a.x()), mm(s.a.y()), mm(s.b.x()), mm(s.b.y()),
                                            it.framePen.color.name(), mm(it.framePen.width));
                }
            } else if (it.kind == ItemKind::Line) {
                out += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
                           .arg(mm(r.left()), mm(r.top()), mm(r.right()), mm(r.bottom()), it.pen.color.name(),
                                mm(it.pen.width));
            } else if (it.kind == ItemKind::Rectangle) {
                // "none" has to be written out, because SVG fills a shape with black when no fill
                // is given.
                out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" "
                                      "stroke-width=\"%7\"/>\n")
                           .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()),
                                it.fill.isValid() ? it.fill.name() : QStringLiteral("none"), it.pen.color.name(),
                                mm(it.pen.width));
            }
        }
        out += QLatin1String("</g>\n");
        // Must advance by the same gap as the height sum above, or the last page would not end at
        // the drawing's edge.
        top += page.size.height() + gap;
    }
    out += QLatin1String("</svg>\n");
    return out.toUtf8();
}

// Cells are parted by tabs and rows by line breaks. A page without texts still takes its place
// between form feeds, so page counts match.
QByteArray plainText(const PreparedReport& report)
{
    QStringList pages;
    for (const PreparedPage& page : report.pages) {
        QStringList rows;
        for (const QStringList& row : textRows(page)) rows << row.join(QLatin1Char('\t'));
        pages << rows.join(QLatin1Char('\n'));
    }
    // A form feed between pages, as a printer of text takes them.
    return (pages.join(QStringLiteral("\n\f\n")) + QLatin1Char('\n')).toUtf8();
}

// RTF is 7-bit: every other character as its Unicode number, with "?" for
// the readers that do not know \u.
QString rtfEscaped(const QString& s)
{
    QString out;
    for (const QChar c : s) {
        // RTF takes the number as a signed 16-bit value, hence the cast to short: U+0219 is
        // written as 537, while U+FB01 (64257) becomes -1279. A character outside the 16-bit range
        // goes out as its two surrogates, one after the other.
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(short(u));
    }
    return out;
}

QByteArray rtf(const PreparedReport& report)
{
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\n"
                                 "\\fs20\n");
    bool first = true;
    for (const PreparedPage& page : report.pages) {
        // The break comes before each page but the first, so no empty page trails at the end.
        if (!first) out += QLatin1String("\\page\n");
        first = false;
        for (const QStringList& row : textRows(page)) {
            QStringList cells;
            for (const QString& c : row) cells << rtfEscaped(c);
            // The space after \tab ends the control word and is not printed; without it, a cell
            // starting with a letter would run into the word.
            out += cells.join(QStringLiteral("\\tab ")) + QLatin1String("\\par\n");
        }
    }
    out += QLatin1String("}\n");
    // Loses nothing, as rtfEscaped has left only ASCII characters in the cells.
    return out.toLatin1();
}

// One sheet per page, with rows and columns counted from 0. A cell's column is its position within
// its row, not its place across the page, so a row with fewer texts fills only the first columns.
void xlsx(const PreparedReport& report, const QString& path)
{
    workbook::WorkbookWriter book;
    int n = 0;
    for (const PreparedPage& page : report.pages) {
        workbook::SheetWriter& sheet = book.addSheet(QStringLiteral("Pagina %1").arg(++n));
        const QList<QStringList> rows = textRows(page);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) sheet.setText(r, c, rows[r][c]);
    }
    // A workbook needs at least one sheet, so a report without pages still gets an empty one.
    if (report.pages.empty()) book.addSheet(QStringLiteral("Pagina 1"));
    try {
        book.save(path);
    } catch (const data::DataError& e) {
        throw ReportError(e.message());
    }
}

}  // namespace

// The order here is the order of the filters in the dialog. Extensions are in lower case because
// the lookups compare them with a lowered suffix.
const QList<SaveFormatInfo>& saveFormats()
{
    static const QList<SaveFormatInfo> formats = {
        {SaveFormat::Pdf, QStringLiteral("Documente PDF (*.pdf)"), QStringLiteral("pdf")},
        {SaveFormat::Text, QStringLiteral("Text simplu (*.txt)"), QStringLiteral("txt")},
        {SaveFormat::Html, QStringLiteral("Pagini HTML (*.html)"), QStringLiteral("html")},
        {SaveFormat::Xlsx, QStringLiteral("Registre Excel (*.xlsx)"), QStringLiteral("xlsx")},
        {SaveFormat::Rtf, QStringLiteral("Documente RTF (*.rtf)"), QStringLiteral("rtf")},
        {SaveFormat::Svg, QStringLiteral("Imagini SVG (*.svg)"), QStringLiteral("svg")},
    };
    return formats;
}

// Only the part after the last dot counts, in any case: "Raport.HTM" gives Html. An unknown or
// missing extension gives Pdf.
SaveFormat saveFormatOf(const QString& path)
{
    QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("htm")) ext = QStringLiteral("html");
    for (const SaveFormatInfo& f : saveFormats())
        if (f.extension == ext) return f.format;
    return SaveFormat::Pdf;
}

// Two semicolons are what Qt's file dialogs expect between filters.
QString saveFilters()
{
    QStringList l;
    for (const SaveFormatInfo& f : saveFormats()) l << f.filter;
    return l.join(QStringLiteral(";;"));
}

// A path that already ends in any extension of the table is returned as it is, even when that
// extension belongs to another format. Otherwise the format's own is appended, not substituted:
// "raport.v2" saved as Pdf becomes "raport.v2.pdf".
QString withSaveExtension(const QString& path, SaveFormat format)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    for (const SaveFormatInfo& f : saveFormats())
        if (f.extension == ext || (ext == QLatin1String("htm") && f.format == SaveFormat::Html)) return path;
    for (const SaveFormatInfo& f : saveFormats())
        if (f.format == format) return path + QLatin1Char('.') + f.extension;
    return path;
}

// Rebuilds rows from positions alone: texts are sorted from top to bottom, cut into rows, and each
// row is then sorted from left to right. Blank items and texts with nothing printable are left
// out, so they leave no empty cell.
QList<QStringList> textRows(const PreparedPage& page)
{
    struct Text {
        double top, left, height;
        QString text;
    };
    std::vector<Text> texts;
    for (const PageItem& it : page.items) {
        if (!it.isText() || it.blank) continue;
        const QString t = printedText(it);
        if (t.isEmpty()) continue;
        // The text's own rectangle is preferred, because a tall item may print its text well below
        // its top edge.
        const QRectF r = it.textRect().isValid() ? it.textRect() : it.rect;
        texts.push_back({r.top(), r.left(), std::max(r.height(), 0.1), t});
    }
    // The sort is stable, so texts at the same height keep their page order. The grouping below
    // needs this order, since it only looks forward.
    std::stable_sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.top < b.top; });
    // A text joins the row when it starts within half the row's first line.
    QList<QStringList> rows;
    size_t i = 0;
    while (i < texts.size()) {
        // The tolerance is held between 0.8 and 3 mm and measured from the row's first text, so a
        // row cannot creep downwards. With a first text at 50 and 4 mm high, the tolerance is 2: a
        // text at 51.5 joins, one at 52.5 starts a new row. The first text is at distance 0 from
        // itself, so each pass takes at least one and the loop ends.
        const double rowTop = texts[i].top, tolerance = std::clamp(texts[i].height / 2, 0.8, 3.0);
        std::vector<Text> row;
        while (i < texts.size() && texts[i].top - rowTop <= tolerance) row.push_back(texts[i++]);
        std::stable_sort(row.begin(), row.end(), [](const Text& a, const Text& b) { return a.left < b.left; });
        QStringList cells;
        for (const Text& t : row) cells << t.text;
        rows << cells;
    }
    return rows;
}

// The format alone decides what is written; the path's extension is not looked at here, so callers
// must make the two agree. The title is used only by PDF, HTML and SVG.
void saveReport(const PreparedReport& report, const QString& path, SaveFormat format, const QString& title)
{
    switch (format) {
    case SaveFormat::Pdf: exportPdf(report, path, title); return;
    case SaveFormat::Text: writeFile(path, plainText(report)); return;
    case SaveFormat::Html: writeFile(path, html(report, title)); return;
    case SaveFormat::Rtf: writeFile(path, rtf(report)); return;
    case SaveFormat::Svg: writeFile(path, svg(report, title)); return;
    case SaveFormat::Xlsx: xlsx(report, path); return;
    }
}

}  // namespace vel::report
