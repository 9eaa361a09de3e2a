#include "render.h"

#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "errors.h"
#include "platform/data/lazy_library.h"
#include "platform/os/paths.h"
#include "platform/os/whole_file.h"
#include "print_module.h"
#include "print_module_dir.h"
#include "textmetrics.h"

namespace vel::report {

namespace {

struct Scale {
    double x, y;  // device pixels per mm
    double dpi;
    QPointF pt(QPointF mm) const { return {mm.x() * x, mm.y() * y}; }
    QRectF rect(const QRectF& mm) const { return {mm.left() * x, mm.top() * y, mm.width() * x, mm.height() * y}; }
};

QPen makePen(const Pen& p, const Scale& s)
{
    if (p.width <= 0) return Qt::NoPen;
    const double w = std::max(p.width * s.x, 1.0);
    QPen pen(p.color, w);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Dash lengths in millimetres whatever the pen width: a guide looks the
    // same on every device.
    const double unit = w / s.x;  // pen width in mm
    if (p.style == LineStyle::Dash) pen.setDashPattern({2.0 / unit, 1.0 / unit});
    else if (p.style == LineStyle::Dot) pen.setDashPattern({0.4 / unit, 0.8 / unit});
    return pen;
}

Qt::Alignment hAlign(HAlign a)
{
    switch (a) {
    case HAlign::Center: return Qt::AlignHCenter;
    case HAlign::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

void drawFrame(QPainter& p, const PageItem& it, const Scale& s)
{
    if (!it.frameSides) return;
    p.setPen(makePen(it.framePen, s));
    p.setBrush(Qt::NoBrush);
    const QRectF r = s.rect(it.rect);
    // The sides in one call: a table's cells are framed by thousands of
    // them, and each call costs the painter and the PDF writer a round.
    QLineF sides[4];
    int n = 0;
    if (it.frameSides & FrameLeft) sides[n++] = QLineF(r.topLeft(), r.bottomLeft());
    if (it.frameSides & FrameTop) sides[n++] = QLineF(r.topLeft(), r.topRight());
    if (it.frameSides & FrameRight) sides[n++] = QLineF(r.topRight(), r.bottomRight());
    if (it.frameSides & FrameBottom) sides[n++] = QLineF(r.bottomLeft(), r.bottomRight());
    p.drawLines(sides, n);
}

// A font of a page's texts, made once with what drawing a line needs of it:
// a page holds hundreds of texts in a handful of fonts.
class DrawFont {
public:
    DrawFont(const FontSpec& spec, double dpi, const QPaintDevice* device)
        : spec_(spec), font_(makeFont(spec, dpi)), metrics_(font_, device), ascent_(metrics_.ascent()),
          plain_(spec.spacing == 0 && !spec.underline && !spec.strikeOut)
    {
        covered_.fill(-1);
    }
    const FontSpec& spec() const { return spec_; }
    const QFont& font() const { return font_; }

    // One line of text in its box (device pixels), at the top, aligned left,
    // right or in the middle. A line the font draws as one plain run is drawn
    // at its baseline, placed from the font's ascent and the line's advance
    // as the toolkit's layout of a single line places it, which costs many
    // times less; anything a layout treats apart goes through the layout.
    // A turned line keeps the layout.
    void drawLine(QPainter& p, const QString& text, const QRectF& box, HAlign align, bool turned = false)
    {
        if (text.isEmpty()) return;
        if (turned || !plain_ || !drawsPlain(text)) {
            p.drawText(box, int(hAlign(align)) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
            return;
        }
        double x = box.left();
        if (align == HAlign::Right || align == HAlign::Center) {
            // The whole line, blanks at its end too, as the layout of a
            // single line in a box counts it.
            const double w = advance(text);
            x = align == HAlign::Right ? box.right() - w : box.left() + (box.width() - w) / 2;
        }
        p.drawText(QPointF(x, box.top() + ascent_), text);
    }

private:
    // A line's advance measured once: the same marks, classes and labels
    // stand centred or to the right on every page of a file.
    double advance(const QString& text)
    {
        if (const auto it = advances_.constFind(text); it != advances_.cend()) return *it;
        if (advances_.size() >= 4096) advances_.clear();  // a bound, never reached by a usual file
        const double w = metrics_.horizontalAdvance(text);
        advances_.insert(text, w);
        return w;
    }

    // Whether every character is one the font itself draws, in a run from
    // left to right, with nothing a line layout handles on its own: controls
    // and tabs, the soft hyphen, direction marks and right-to-left scripts,
    // and characters taken from another font (whose ascent would move the
    // line's baseline).
    bool drawsPlain(const QString& text)
    {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x80) {
                if (u < 0x20 || u == 0x7f) return false;
                continue;
            }
            if (u == 0xad || (u >= 0x0590 && u < 0x2010) || (u >= 0x2028 && u <= 0x202e) || u >= 0x2060) return false;
            signed char& known = covered_[u - 0x80];
            if (known < 0) known = metrics_.inFont(c) ? 1 : 0;
            if (!known) return false;
        }
        return true;
    }

    FontSpec spec_;
    QFont font_;
    QFontMetricsF metrics_;
    double ascent_;
    bool plain_;
    // Whether the font has each character from U+0080 to U+205F: unknown (-1), no, yes.
    std::array<signed char, 0x2060 - 0x80> covered_;
    QHash<QString, double> advances_;
};

class PageFonts {
public:
    PageFonts(double dpi, const QPaintDevice* device) : dpi_(dpi), device_(device) {}
    DrawFont& of(const FontSpec& f)
    {
        for (const auto& made : made_)
            if (made->spec() == f) return *made;
        made_.push_back(std::make_unique<DrawFont>(f, dpi_, device_));
        return *made_.back();
    }

private:
    double dpi_;
    const QPaintDevice* device_;
    std::vector<std::unique_ptr<DrawFont>> made_;
};

// Which lines of a justified text end a paragraph: the last, and those the
// text follows with a line feed.
QList<bool> paragraphEnds(const PageItem& it)
{
    QList<bool> ends;
    int pos = 0;
    for (int k = 0; k < it.lines.size(); ++k) {
        const int at = it.text.indexOf(it.lines[k], pos);
        if (at < 0) {
            ends << true;  // not found as written: better ragged than stretched
            continue;
        }
        pos = at + int(it.lines[k].size());
        int next = pos;
        while (next < it.text.size() && (it.text[next] == QLatin1Char(' ') || it.text[next] == QLatin1Char('\r'))) ++next;
        ends << (k + 1 == it.lines.size() || next >= it.text.size() || it.text[next] == QLatin1Char('\n'));
    }
    return ends;
}

// One line over the whole width: the blanks after its first word share the
// room left, each word drawn where the widened blanks before it put it.
// False, with nothing drawn, for a line without such blanks or without room.
bool drawJustified(QPainter& p, DrawFont& font, const PageItem& it, QString text, const QRectF& line, const Scale& s,
                   bool turned)
{
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    int first = 0;
    while (first < text.size() && text[first] == QLatin1Char(' ')) ++first;
    const int blanks = int(text.mid(first).count(QLatin1Char(' ')));
    const double extra = line.width() - textWidth(it.font, text);
    if (blanks == 0 || extra <= 0) return false;
    int done = 0;
    for (int i = first; i < text.size();) {
        if (text[i] == QLatin1Char(' ')) {
            ++done;
            ++i;
            continue;
        }
        int j = i;
        while (j < text.size() && text[j] != QLatin1Char(' ')) ++j;
        const double x = line.left() + textWidth(it.font, text.left(i)) + extra * done / blanks;
        font.drawLine(p, text.mid(i, j - i), s.rect(QRectF(x, line.top(), line.right() - x, line.height())), HAlign::Left, turned);
        i = j;
    }
    return true;
}

void drawText(QPainter& p, const PageItem& it, const Scale& s, PageFonts& fonts)
{
    if (it.fill.isValid()) p.fillRect(s.rect(it.rect), it.fill);
    drawFrame(p, it, s);
    DrawFont& font = fonts.of(it.font);
    if (p.font() != font.font()) p.setFont(font.font());
    // Texts are black. A text takes only the colour of the pen, so a solid
    // black pen a frame left is kept: a table's cells do not switch the
    // painter's pen twice each, which a PDF file writes out every time.
    if (const QPen& pen = p.pen(); pen.style() != Qt::SolidLine || pen.brush() != QBrush(Qt::black)) p.setPen(Qt::black);
    QRectF block = it.textRect();
    // Only a turned text changes the painter's place; the others leave it.
    const bool turned = it.rotation != 0;
    if (turned) p.save();
    if (turned) {
        // Drawn upright in the turned box, whose corner is the rectangle's
        // bottom-left (upwards) or top-right (downwards).
        const QPointF corner = it.rotation == 90 ? it.rect.bottomLeft() : it.rect.topRight();
        p.translate(s.pt(corner));
        p.rotate(it.rotation == 90 ? -90 : 90);
        block = it.textBlock();
    }
    const QList<bool> ends = it.align == HAlign::Justify ? paragraphEnds(it) : QList<bool>();
    for (int k = 0; k < it.lines.size(); ++k) {
        const QRectF line(block.left(), block.top() + k * it.lineHeight, block.width(), it.lineHeight);
        if (it.align == HAlign::Justify && !ends[k] && drawJustified(p, font, it, it.lines[k], line, s, turned)) continue;
        font.drawLine(p, it.lines[k], s.rect(line), it.align, turned);
    }
    if (turned) p.restore();
}

void drawPicture(QPainter& p, const PageItem& it, const Scale& s, const RenderOptions& o)
{
    QImage img;
    if (it.blank) {
        if (o.target != Target::Preview) return;
        const QString file = findBlankPicture(o.blankFolder, it.pictureFile);
        if (file.isEmpty() || !img.load(file)) return;
    } else if (!it.picture.isNull()) {
        img = it.picture;
    } else if (!it.pictureFile.isEmpty()) {
        if (!img.load(it.pictureFile)) return;
    }
    if (img.isNull()) return;
    QRectF target = s.rect(it.rect);
    if (it.keepAspect) {
        QSizeF sz = QSizeF(img.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.center() - QPointF(sz.width() / 2, sz.height() / 2), sz);
    }
    p.drawImage(target, img);
}

QPageLayout pageLayoutOf(const PreparedPage& page)
{
    const QSizeF upright(std::min(page.size.width(), page.size.height()),
                         std::max(page.size.width(), page.size.height()));
    QPageLayout l(QPageSize(upright, QPageSize::Millimeter),
                  page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Pages are drawn from the paper's corner; the printer's unprintable
    // edges are what the calibration measures.
    l.setMode(QPageLayout::FullPageMode);
    return l;
}

// The paper and orientation of the page; a printer that refuses the whole
// layout (its margins) still gets those two.
void applyPage(QPagedPaintDevice& dev, const PreparedPage& page)
{
    const QPageLayout l = pageLayoutOf(page);
    if (dev.setPageLayout(l)) return;
    dev.setPageSize(l.pageSize());
    dev.setPageOrientation(l.orientation());
}

}  // namespace

QString findBlankPicture(const QString& folder, const QString& fileName)
{
    if (folder.isEmpty() || fileName.isEmpty()) return {};
    const QString path = os::resolveCaseInsensitive(folder, fileName);
    return QFileInfo(path).isFile() ? path : QString();
}

namespace {

Scale scaleOf(const QPaintDevice* dev)
{
    return {dev->logicalDpiX() / 25.4, dev->logicalDpiY() / 25.4, double(dev->logicalDpiY())};
}

// One page with the fonts of a whole document: the pages of a file are drawn
// on one device in the same handful of fonts.
void renderPageWith(QPainter& painter, const PreparedPage& page, const RenderOptions& options, PageFonts& fonts)
{
    const Scale s = scaleOf(painter.device());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case ItemKind::Label:
        case ItemKind::Memo:
        case ItemKind::CharBox: drawText(painter, it, s, fonts); break;
        case ItemKind::Line:
            painter.setPen(makePen(it.pen, s));
            painter.drawLine(s.pt(it.rect.topLeft()), s.pt(it.rect.bottomRight()));
            break;
        case ItemKind::Rectangle:
            painter.setPen(makePen(it.pen, s));
            painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(s.rect(it.rect));
            break;
        case ItemKind::Picture: drawPicture(painter, it, s, options); break;
        }
    }
    painter.restore();
}

}  // namespace

void renderPage(QPainter& painter, const PreparedPage& page, const RenderOptions& options)
{
    QPaintDevice* dev = painter.device();
    PageFonts fonts(scaleOf(dev).dpi, dev);
    renderPageWith(painter, page, options, fonts);
}

QImage renderPageImage(const PreparedPage& page, double dpi, const RenderOptions& options)
{
    // A whole resolution, so that positions and font sizes (which the image
    // knows in whole dots per inch) agree.
    dpi = std::max(1.0, std::round(dpi));
    const QSize px(qMax(1, qRound(page.size.width() / 25.4 * dpi)), qMax(1, qRound(page.size.height() / 25.4 * dpi)));
    QImage img(px, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    renderPage(p, page, options);
    p.end();
    return img;
}

namespace {

// The print module beside the program, in the library folder of an
// installation, or where the build puts it (the tests' programs are elsewhere).
QString printModulePath()
{
    const QString name = printModuleName();
    const QString exeDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    QStringList candidates{exeDir + QLatin1Char('/') + name, exeDir + QStringLiteral("/../lib/velmora/") + name};
    candidates << QStringLiteral(VELMORA_PRINTER_BUILD_DIR "/") + name;
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile()) return QFileInfo(c).absoluteFilePath();
    return candidates.front();
}

ReportError refusedBy(const QString& name)
{
    return ReportError(QStringLiteral("Imprimanta „%1” nu a acceptat tipărirea.").arg(name));
}

}  // namespace

QString printModuleName() { return QStringLiteral("libvelmora_printer.so"); }
QString printModuleFile() { return printModulePath(); }

const PrintModule& printModule()
{
    static const PrintModule* module = nullptr;
    if (!module) {
        try {
            const QByteArray path = QFile::encodeName(printModulePath());
            auto entry = reinterpret_cast<decltype(&velmora_print_module)>(
                data::lazySymbol(path.constData(), "velmora_print_module", "de tipărire a programului"));
            module = entry();
        } catch (const data::DataError& e) {
            throw ReportError(e.message());
        }
    }
    return *module;
}

const PrintHost& printHost()
{
    static const PrintHost host{renderPage, applyPage};
    return host;
}

void throwUnlessPrinted(PrintOutcome outcome, const QString& printerName, const QString& name)
{
    switch (outcome) {
    case PrintOutcome::Printed:
    case PrintOutcome::Cancelled: return;
    case PrintOutcome::Refused: throw refusedBy(name);
    case PrintOutcome::NoPrinter:
        throw ReportError(printerName.isEmpty()
                              ? QStringLiteral("Nu este configurată nicio imprimantă implicită.")
                              : QStringLiteral("Imprimanta „%1” nu există în sistem.").arg(printerName));
    }
}

void printReport(const PreparedReport& report, QPrinter& printer)
{
    if (report.empty()) return;
    QString name;
    throwUnlessPrinted(printModule().print(printHost(), report, printer, name), QString(), name);
}

void printOnDefaultPrinter(const PreparedReport& report, const QString& jobName)
{
    printOnPrinter(report, QString(), jobName);
}

void printOnPrinter(const PreparedReport& report, const QString& printerName, const QString& jobName)
{
    QString name;
    throwUnlessPrinted(printModule().printOn(printHost(), report, printerName, jobName, name), printerName, name);
}

QStringList systemPrinterNames() { return printModule().printerNames(); }

void exportPdf(const PreparedReport& report, const QString& path, const QString& title)
{
    const ReportError cannot(QStringLiteral("Fişierul „%1” nu poate fi scris.").arg(QDir::toNativeSeparators(path)));
    if (report.empty()) throw ReportError(QStringLiteral("Raportul nu are nicio pagină."));
    // Whole and owner-only: an older file of the name stays until the last page is written.
    std::optional<os::WholeFile> file;
    try {
        file.emplace(path);
    } catch (const data::DataError& e) {
        throw ReportError(e.message());
    }
    QPdfWriter writer(&file->device());
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Velmora"));
    if (!title.isEmpty()) writer.setTitle(title);
    applyPage(writer, report.pages.front());
    QPainter painter;
    if (!painter.begin(&writer)) throw cannot;
    const RenderOptions opts{Target::Print, {}};
    PageFonts fonts(scaleOf(&writer).dpi, &writer);
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            applyPage(writer, report.pages[i]);
            writer.newPage();
        }
        renderPageWith(painter, report.pages[i], opts, fonts);
    }
    if (!painter.end()) throw cannot;
    try {
        file->commit();
    } catch (const data::DataError& e) {
        throw ReportError(e.message());
    }
}

}  // namespace vel::report
