/*
 * Shows the rows of a data set in a read-only grid window and sends the columns left visible to a
 * workbook or to a printed table. Both ways out go through shownColumns(), which lays the user's
 * choices, held in shown_, over the column list in spec_. For print, gridPrintPages has
 * gridPrintLayout measure the rows and settle the column widths, then prepares that layout against
 * the same data set. The optional footer row follows the grid's widths, scrolling and hidden
 * columns, and a reset of the grid's model has the hidden columns and the sums applied again.
 */
#include "excel_export_grid.h"
#include "export_file.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "application.h"
#include "dbgrid.h"
#include "msgbox.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/report/preview.h"
#include "platform/report/textmetrics.h"

namespace vel::ui {

using namespace report;

namespace {

// The widest a column is made for its values: a long address or note stays
// readable on the rows it wraps to.
constexpr int kWidestColumn = 320;

// The detail band and its cells name their data set by this text and gridPrintPages binds the real
// one under it, so both sides must use the same constant.
const QString kGridBinding = QStringLiteral("grid");

constexpr double kGap = 0.8;         // text from the cell's edge, mm
constexpr double kMinColumn = 6.0;   // mm
constexpr double kMaxColumn = 70.0;  // a long text wraps rather than take the page
constexpr double kTitleHeight = 7.0;  // the most of the header zone the title takes
// These two names are also how centreVertically tells the zones' items from the table, so no cell
// may be given either of them.
const QString kTitleItem = QStringLiteral("Titlu");
const QString kPageItem = QStringLiteral("Pagina");
constexpr double kSmallestFont = 4.5;  // points: what a wide table still prints at

// Decides two things about a printed column: numbers are aligned right, and they may not be
// broken, so the longest value sets the column's least width.
bool isNumeric(data::FieldType t)
{
    using data::FieldType;
    return t == FieldType::AutoInc || t == FieldType::Smallint || t == FieldType::Integer || t == FieldType::Word ||
           t == FieldType::Float || t == FieldType::Currency;
}

// Measures the widest line, not the whole text, because a line break inside a caption or value
// starts a new line in its cell. An empty text gives 0.
double longestLine(const FontSpec& font, const QString& text)
{
    double w = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, textWidth(font, line));
    return w;
}

// The least width a text needs when it wraps only at blanks: "Cod postal" needs the wider of its
// two words. The pattern is static so that it is built once and not for each value measured.
double longestWord(const FontSpec& font, const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    double w = 0;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) w = std::max(w, textWidth(font, word));
    return w;
}

// A cell: the text, and an empty frame that reaches the bottom of its band
// whatever the height its neighbours grew to.
void addCell(Band& band, const QString& name, double left, double width, double height, const FontSpec& font,
             HAlign align)
{
    // The order of the two items is a rule for the caller: text first, frame second.
    // gridPrintLayout reaches them by index, to swap them in the header and to bind the field in
    // the detail.
    Item text = Item::memo(name, left, 0, width, height, {}, font);
    text.wordWrap = true;
    text.stretch = Stretch::Grow;
    text.align = align;
    text.gapX = kGap;
    text.gapY = 0.4;
    band.items.push_back(text);

    Item frame = Item::memo(name + QStringLiteral("_rama"), left, 0, width, height, {}, font);
    frame.stretch = Stretch::BandHeight;
    frame.frameSides = FrameAll;
    frame.framePen.width = 0.15;
    band.items.push_back(frame);
}

// Each page's table (what its bands printed: the zones' items stand apart)
// moved down to the middle of the room between the margins.
void centreVertically(PreparedReport& pages, const PageSetup& setup)
{
    // Half of what is left under the table becomes its shift. On a page 210 high with margins of
    // 20, a table from 20 to 110 leaves 190 - 110 = 80, moves by 40 and then stands from 60 to
    // 150.
    for (PreparedPage& page : pages.pages) {
        auto inZone = [](const PageItem& it) {
            return it.name.compare(kTitleItem, Qt::CaseInsensitive) == 0 ||
                   it.name.compare(kPageItem, Qt::CaseInsensitive) == 0;
        };
        double bottom = -1;
        for (const PageItem& it : page.items)
            if (!inZone(it)) bottom = std::max(bottom, it.rect.bottom());
        // Still -1 when nothing but the zones printed on the page: there is no table to move.
        if (bottom < 0) continue;
        const double shift = (page.size.height() - setup.marginBottom - bottom) / 2;
        // A table that fills the room, or runs past it, stays where it is and is not pulled
        // upwards.
        if (shift <= 0) continue;
        for (PageItem& it : page.items)
            if (!inZone(it)) it.rect.translate(0, shift);
    }
}

}  // namespace

// Works in three steps: measure the captions and every row's text, settle the widths and font size
// against the room between the margins, then build the zones and the two bands from those widths.
// The measuring moves the data set's cursor, so the caller's position is bookmarked and restored
// afterwards.
Layout gridPrintLayout(data::DataSet& ds, const QList<workbook::ExportColumn>& columns, const GridPrintOptions& o)
{
    // Hidden columns drop out here. From now on an index counts the shown columns only, and needs,
    // fields, natural, least and widths all share it.
    QList<workbook::ExportColumn> shown;
    for (const workbook::ExportColumn& c : columns)
        if (c.visible) shown << c;

    Layout layout(QStringLiteral("GridRaport"));
    DesignPage& page = layout.addPage(PageSetup::a4(o.orientation, o.margins), QStringLiteral("Grid"));
    page.font = o.font;
    const double avail = page.setup.size().width() - page.setup.marginLeft - page.setup.marginRight;

    FontSpec captionFont = o.font;
    captionFont.bold = true;

    // What each column needs: its caption and values on one line (natural),
    // and the least it can take, where the caption breaks between its words,
    // texts between theirs, and numbers not at all.
    struct Need {
        double capFull = 0, capWord = 0, valFull = 0, valWord = 0;
        bool numeric = false;
    };
    std::vector<Need> needs(size_t(shown.size()));
    std::vector<data::Field*> fields;
    for (int i = 0; i < shown.size(); ++i) {
        needs[size_t(i)].capFull = longestLine(captionFont, shown[i].caption);
        needs[size_t(i)].capWord = longestWord(captionFont, shown[i].caption);
        // Stays null for an inactive set or an unknown field. Such a column is sized by its
        // caption alone and treated as text.
        data::Field* f = ds.active() ? ds.findField(shown[i].field) : nullptr;
        needs[size_t(i)].numeric = f && isNumeric(f->type());
        fields.push_back(f);
    }
    if (ds.active() && !shown.isEmpty()) {
        const data::Bookmark keep = ds.bookmark();
        // Attached controls must not follow the cursor through the whole set. The calls have to
        // stay paired, which is why the catch below enables them again before the error goes on.
        ds.disableControls();
        try {
            for (ds.first(); !ds.eof(); ds.next())
                for (size_t i = 0; i < fields.size(); ++i) {
                    if (!fields[i]) continue;
                    const QString t = fields[i]->displayText();
                    needs[i].valFull = std::max(needs[i].valFull, longestLine(o.font, t));
                    // A number's word width is not collected, as its least width comes from
                    // valFull.
                    if (!needs[i].numeric) needs[i].valWord = std::max(needs[i].valWord, longestWord(o.font, t));
                }
        } catch (...) {
            ds.enableControls();
            throw;
        }
        // Done before the controls are enabled again, so that they come back on the row they
        // showed before.
        if (keep.valid() && ds.bookmarkValid(keep)) ds.gotoBookmark(keep);
        ds.enableControls();
    }
    // The gap on both sides and a little slack: 2 * 0.8 + 0.5 = 2.1 mm on top of the measured
    // text.
    const double pad = 2 * kGap + 0.5;
    std::vector<double> natural, least;
    double sumNatural = 0, sumLeast = 0;
    for (const Need& n : needs) {
        // A longest value of 30 mm asks for 32.1 mm, one of 90 mm is held at 70 and will wrap, and
        // an empty column still gets 6.
        const double nat = std::clamp(std::max(n.capFull, n.valFull) + pad, kMinColumn, kMaxColumn);
        // The upper bound is nat, so a least width never exceeds the natural one; nat itself is at
        // least kMinColumn, which keeps the bounds of clamp in order.
        const double min = std::clamp(std::max(n.capWord, n.numeric ? n.valFull : n.valWord) + pad, kMinColumn, nat);
        natural.push_back(nat);
        least.push_back(min);
        sumNatural += nat;
        sumLeast += min;
    }
    // The table at its natural size when it fits; else columns between their
    // least and natural widths; else the least widths and the text smaller,
    // down to a size that still reads; what is still too wide is narrowed
    // and its texts break where they must.
    FontSpec cellFont = o.font;
    std::vector<double> widths = natural;
    double total = sumNatural;
    if (sumNatural > avail) {
        if (sumLeast <= avail) {
            // Each column gets the same share of its own slack. With 257 mm available, least
            // widths of 200 and natural ones of 300, t is 57 / 100 = 0.57, and the widths add up
            // to exactly 257.
            const double t = sumNatural > sumLeast ? (avail - sumLeast) / (sumNatural - sumLeast) : 0;
            for (size_t i = 0; i < widths.size(); ++i) widths[i] = least[i] + (natural[i] - least[i]) * t;
        } else {
            const double n = double(widths.size());
            // Only the text shrinks with the font, so the padding is taken out on both sides. Ten
            // columns needing 321 mm in 257 give (257 - 21) / (321 - 21) = 0.79, and a 7 point
            // font becomes about 5.5. The second term is the floor: 4.5 / 7 = 0.64. The divisor
            // stays positive because a least width is 6 mm or more and the padding 2.1.
            const double smaller = std::max((avail - n * pad) / (sumLeast - n * pad), kSmallestFont / o.font.size);
            for (size_t i = 0; i < widths.size(); ++i) widths[i] = (least[i] - pad) * smaller + pad;
            cellFont.size *= smaller;
            captionFont.size *= smaller;
            double sum = 0;
            for (double w : widths) sum += w;
            // Reached when the floor on the font size held: the columns are then cut in proportion
            // to fit the room exactly, while the font keeps its size.
            if (sum > avail)
                for (double& w : widths) w *= avail / sum;
        }
        total = avail;
    }
    // Counted from the left margin, as the bands' items are. A table 157 mm wide in a room of 257
    // starts 50 mm in; the zones' items below add the margin themselves.
    const double left = o.centred && total < avail ? (avail - total) / 2 : 0;

    // One line of text and twice the 0.4 gap that addCell sets above the text. This is the
    // starting height only, since the bands may stretch.
    const double captionLine = lineHeight(captionFont) + 0.8;
    const double rowLine = lineHeight(cellFont) + 0.8;

    // The header and footer zones: in the top and bottom margins, over the
    // table's width. Items outside the bands stand from the paper's corner.
    const QSizeF paper = page.setup.size();
    // With margins of 20 and the header at 10 the zone is 10 mm high. A header at or past the
    // margin gives 0, and the title is left out.
    const double headerZone = std::max(0.0, o.margins - o.header);
    const double footerZone = std::max(0.0, o.margins - o.footer);
    if (headerZone > 0 && !o.title.isEmpty()) {
        FontSpec titleFont = o.font;
        titleFont.size = 12;
        titleFont.bold = true;
        Item title = Item::label(kTitleItem, page.setup.marginLeft + left, o.header, o.title, titleFont);
        title.width = total;
        title.height = std::min(headerZone, kTitleHeight);
        title.align = HAlign::Center;
        title.valign = VAlign::Center;
        // The given width and height must hold, since the centring works across the table's width
        // and not the text's.
        title.autoSize = false;
        page.items.push_back(title);
    }
    if (footerZone > 0) {
        FontSpec numberFont = o.font;
        numberFont.size = 8;
        const double h = std::min(footerZone, lineHeight(numberFont) + 1);
        // Placed by its bottom edge: the top is the paper's height less the footer distance and
        // the item's own height, so the number ends exactly o.footer above the paper's edge.
        Item number = Item::label(kPageItem, page.setup.marginLeft + left, paper.height() - o.footer - h,
                                  QStringLiteral("Pagina [Page#] din [TotalPages#]"), numberFont);
        number.width = total;
        number.height = h;
        number.align = HAlign::Right;
        number.valign = VAlign::Bottom;
        number.autoSize = false;
        page.items.push_back(number);
    }

    // Built apart and added at the end: adding a band moves the others.
    Band header;
    header.kind = BandKind::PageHeader;
    header.name = QStringLiteral("Antet");
    header.height = captionLine;
    header.stretch = true;

    Band detail;
    detail.kind = BandKind::Detail;
    detail.name = QStringLiteral("Rand");
    detail.height = rowLine;
    detail.dataSet = kGridBinding;
    detail.stretch = true;

    double x = left;
    for (int i = 0; i < shown.size(); ++i) {
        const double w = widths[size_t(i)];
        const QString n = QString::number(i);
        const size_t headerStart = header.items.size();
        addCell(header, QStringLiteral("Coloana") + n, x, w, captionLine, captionFont, HAlign::Center);
        // The cell's frame, the height of the band, carries the shade: drawn
        // first, under the caption.
        std::swap(header.items[headerStart], header.items[headerStart + 1]);
        header.items[headerStart].fill = o.shade;
        // After the swap the frame is at headerStart and the text behind it, so the caption goes
        // to the second item. The detail cells are not swapped and keep their text first.
        header.items[headerStart + 1].text = shown[i].caption;

        data::Field* f = fields[size_t(i)];
        const size_t cellStart = detail.items.size();
        addCell(detail, QStringLiteral("Celula") + n, x, w, rowLine, cellFont,
                needs[size_t(i)].numeric ? HAlign::Right : HAlign::Left);
        if (f) {
            // A field the data set does not have leaves the column empty.
            detail.items[cellStart].dataSet = kGridBinding;
            detail.items[cellStart].field = shown[i].field;
        }
        x += w;
    }
    page.bands.push_back(std::move(header));
    page.bands.push_back(std::move(detail));
    return layout;
}

// The layout comes first because its widths depend on a walk over the rows; preparing it then
// reads the same data set again through the binding. Controls are disabled for that second pass
// too, and an error enables them before it reaches the caller.
PreparedReport gridPrintPages(data::DataSet& ds, const QList<workbook::ExportColumn>& columns,
                              const GridPrintOptions& options)
{
    const Layout layout = gridPrintLayout(ds, columns, options);
    Bindings b;
    b.add(kGridBinding, &ds);
    ds.disableControls();
    try {
        PreparedReport pages = prepare(layout, b);
        ds.enableControls();
        // The layout has a single page design, so its first setup holds for each prepared page.
        if (options.centredVertically) centreVertically(pages, layout.pages().front().setup);
        return pages;
    } catch (...) {
        ds.enableControls();
        throw;
    }
}

// The order of the steps matters: the groups are set before the source is attached, shown_ is
// filled before anything reads it, and the footer is made last because it copies the grid's state.
// Use spec_ in here, as spec has been moved from.
ExcelExportGrid::ExcelExportGrid(data::DataSource* source, ExportGridSpec spec, QWidget* parent)
    : Form(parent), spec_(std::move(spec)), source_(source)
{
    setCaption(spec_.caption);
    setCloseAction(CloseAction::Free);
    resize(spec_.size);
    fitToScreen();

    auto* buttons = new QHBoxLayout;
    // Without a button text preview_ stays null, which is what previewButton() reports to its
    // callers.
    if (!spec_.previewButton.isEmpty()) {
        preview_ = new QPushButton(spec_.previewButton, this);
        preview_->setObjectName(QStringLiteral("Vizualizare"));
        buttons->addWidget(preview_);
        connect(preview_, &QPushButton::clicked, this, [this] { guarded([this] { previewGrid(); }); });
    }
    excel_ = new QPushButton(spec_.excelButton, this);
    excel_->setObjectName(QStringLiteral("Excel"));
    buttons->addWidget(excel_);
    buttons->addStretch(1);
    connect(excel_, &QPushButton::clicked, this, [this] { guarded([this] { exportToExcel(); }); });

    grid_ = new DBGrid(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setReadOnly(true);
    grid_->setWordWrap(true);
    QList<GridColumn> cols;
    for (const workbook::ExportColumn& c : spec_.columns) cols << GridColumn{c.field, c.caption, -1, true};
    grid_->setColumns(cols);
    const QString groupField = spec_.exportOptions.groupField;
    if (!groupField.isEmpty()) {
        // The rows in their groups as the workbook gets them: the group's
        // name before its rows and, with footers, its sums after them.
        GridGroups groups;
        // Takes the first column with the group's field, whatever the case of its letters. When
        // none matches, the index stays negative and the grid is left ungrouped.
        for (int c = 0; c < spec_.columns.size() && groups.column < 0; ++c)
            if (spec_.columns[c].field.compare(groupField, Qt::CaseInsensitive) == 0) groups.column = c;
        groups.sumsCaption = spec_.exportOptions.footerCaption;
        // Computed at each call from the source the window has at that moment, so a later
        // setSource needs no new function. Without a data set the sums are zeros.
        if (!spec_.exportOptions.footers.isEmpty())
            groups.sums = [this, groupField](const QString& group) {
                data::DataSet* ds = source_ ? source_->dataSet() : nullptr;
                const QList<workbook::FooterSum>& sums = spec_.exportOptions.footers;
                return sumTexts(ds ? workbook::footerValues(*ds, sums, groupField, group) : QList<double>(sums.size(), 0));
            };
        if (groups.column >= 0) grid_->setGroups(std::move(groups));
    }
    // The footer does not exist yet, so the refresh inside setSource does nothing here; the
    // constructor refreshes it once it is built.
    setSource(source_);
    for (const workbook::ExportColumn& c : spec_.columns) shown_ << c.visible;
    // Connected before the widening below, so the hidden columns are in place again by the time
    // the widths are worked out.
    connect(grid_->model(), &QAbstractItemModel::modelReset, this, &ExcelExportGrid::applyShown);
    connect(grid_->model(), &QAbstractItemModel::modelReset, this, [this] {
        // Before the window is first shown this is skipped, and showEvent does the widening
        // instead.
        if (isVisible()) grid_->widenToContent(kWidestColumn);
    });
    // The source was attached before the reset signal was connected, so the first hiding has to be
    // done by hand.
    applyShown();
    grid_->horizontalHeader()->setSectionsMovable(false);
    grid_->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            &ExcelExportGrid::showHeaderMenu);

    auto* box = new QVBoxLayout(this);
    box->addLayout(buttons);
    box->addWidget(grid_, 1);
    if (!spec_.exportOptions.footers.isEmpty()) {
        // One row under the grid, its columns as wide as the grid's and
        // scrolled with them.
        footer_ = new QTableWidget(1, int(spec_.columns.size()), this);
        footer_->setObjectName(QStringLiteral("footer"));
        footer_->horizontalHeader()->hide();
        footer_->verticalHeader()->hide();
        footer_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The footer has no bar of its own to drag; its hidden bar is still moved by the grid's,
        // through the connection below.
        footer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        footer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        footer_->setFixedHeight(footer_->rowHeight(0) + 4);
        box->addWidget(footer_);
        QHeaderView* h = grid_->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, this, [this](int i, int, int size) { footer_->setColumnWidth(i, size); });
        connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_->horizontalScrollBar(), &QScrollBar::setValue);
        connect(grid_->model(), &QAbstractItemModel::modelReset, this, [this] { guarded([this] { refreshFooter(); }); });
        refreshFooter();
    }

    // A public member, so a caller can put its own function here and receive the pages without a
    // window opening.
    previewer = [this](const PreparedReport& pages) {
        showPreview(pages, {}, spec_.print.title, this,
                    [this](const QString& text) { MsgBox::warning(this, {}, text); });
    };
}

ExcelExportGrid::~ExcelExportGrid() = default;

void ExcelExportGrid::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // The values shown whole (a CNP's thirteen digits, a full name), as
    // far as the rows in view need.
    grid_->widenToContent(kWidestColumn);
}

void ExcelExportGrid::setSource(data::DataSource* source)
{
    // The footer is refreshed after the grid has its new source, because its widths are read from
    // the grid.
    source_ = source;
    grid_->setDataSource(source_);
    refreshFooter();
}

QList<workbook::ExportColumn> ExcelExportGrid::shownColumns() const
{
    QList<workbook::ExportColumn> out = spec_.columns;
    // Position i is the same column in spec_.columns and shown_. The copy is changed and spec_
    // keeps the visibility the window was designed with.
    for (int i = 0; i < out.size(); ++i) out[i].visible = shown_.value(i);
    return out;
}

void ExcelExportGrid::setColumnShown(int column, bool on)
{
    // A position outside the columns is ignored. Otherwise shown_ is written first, as it is what
    // later resets, exports and prints go by.
    if (column < 0 || column >= shown_.size()) return;
    shown_[column] = on;
    grid_->setColumnHidden(column, !on);
    if (footer_) footer_->setColumnHidden(column, !on);
    grid_->refreshGroupRows();
}

// Gives one text for each column, in column order, while values follows the order of the footers.
// The footer row and the group sums both use it.
QStringList ExcelExportGrid::sumTexts(const QList<double>& values) const
{
    const QList<workbook::FooterSum>& sums = spec_.exportOptions.footers;
    QStringList out;
    for (int c = 0; c < spec_.columns.size(); ++c) {
        QString text;
        for (int k = 0; k < sums.size(); ++k)
            if (spec_.columns[c].field.compare(sums[k].field, Qt::CaseInsensitive) == 0)
                text = QString::number(qint64(std::llround(values.value(k))));
        out << text;
    }
    return out;
}

// Does nothing for a window without footers, so callers need not check. The row is built anew each
// time, with widths and hiding copied from the grid's present state.
void ExcelExportGrid::refreshFooter()
{
    if (!footer_) return;
    data::DataSet* ds = source_ ? source_->dataSet() : nullptr;
    const QList<workbook::FooterSum>& sums = spec_.exportOptions.footers;
    const QStringList texts = sumTexts(ds ? workbook::footerValues(*ds, sums) : QList<double>(sums.size(), 0));
    for (int c = 0; c < spec_.columns.size(); ++c) {
        const QString& text = texts[c];
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        // The table takes ownership of the item and deletes the one it replaces.
        footer_->setItem(0, c, item);
        footer_->setColumnWidth(c, grid_->columnWidth(c));
        footer_->setColumnHidden(c, !shown_.value(c));
    }
}

QString ExcelExportGrid::footerText(int column) const
{
    // A column outside the table has no item either, so it gives an empty text as well.
    if (!footer_ || !footer_->item(0, column)) return {};
    return footer_->item(0, column)->text();
}

bool ExcelExportGrid::isColumnShown(int column) const { return shown_.value(column); }

void ExcelExportGrid::applyShown()
{
    for (int i = 0; i < shown_.size(); ++i) {
        grid_->setColumnHidden(i, !shown_[i]);
        if (footer_) footer_->setColumnHidden(i, !shown_[i]);
    }
    grid_->refreshGroupRows();
}

// Without a data set it throws before any file is written. The path is returned even when the
// desktop did not open the workbook, since the file itself exists by then.
QString ExcelExportGrid::exportToExcel()
{
    data::DataSet* ds = source_ ? source_->dataSet() : nullptr;
    if (!ds) throw data::DataError(QStringLiteral("Fereastra „%1” nu are date de exportat.").arg(caption()));
    const QString path = workbook::exportToWorkbook(*ds, shownColumns(), spec_.exportOptions, spec_.fileName);
    openExport(path, this);
    return path;
}

// The pages are made from the rows and columns as they stand at the call; the preview gets a
// finished result and does not read the data set again.
void ExcelExportGrid::previewGrid()
{
    data::DataSet* ds = source_ ? source_->dataSet() : nullptr;
    if (!ds) throw data::DataError(QStringLiteral("Fereastra „%1” nu are date de tipărit.").arg(caption()));
    const PreparedReport pages = gridPrintPages(*ds, shownColumns(), spec_.print);
    if (previewer) previewer(pages);
}

void ExcelExportGrid::showHeaderMenu(const QPoint& pos)
{
    QMenu menu(this);
    for (int i = 0; i < spec_.columns.size(); ++i) {
        QAction* a = menu.addAction(spec_.columns[i].caption);
        a->setCheckable(true);
        // Set before the signal is connected, so filling the menu does not itself call
        // setColumnShown.
        a->setChecked(isColumnShown(i));
        connect(a, &QAction::toggled, this, [this, i](bool on) { setColumnShown(i, on); });
    }
    menu.exec(grid_->horizontalHeader()->mapToGlobal(pos));
}

}  // namespace vel::ui
