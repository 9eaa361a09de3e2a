/*
 * Shows prepared pages one at a time and lets the user move, zoom, click, print and save.
 * Navigation, zoom, fit and report changes update the pane's state and then go through redraw,
 * which sets the buttons and label, works out a fitting zoom and renders the current page afresh.
 * Mouse clicks travel the other way, from canvas pixels to millimetres to a named text item, whose
 * handler may edit the pane's own copy of the pages. The modal window wraps the same pane, and
 * showPreview runs it until it closes.
 */
#include "preview.h"

#include "export_formats.h"

#include "textmetrics.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "errors.h"
#include "print_dialog.h"
#include "platform/os/paths.h"

namespace vel::report {

namespace {

QToolButton* button(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

// Falls back to the primary screen, then to 96 dots per inch, so the zoom arithmetic has a
// resolution even without a screen.
double screenDpi(const QWidget* w)
{
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() : 96.0;
}

}  // namespace

// ------------------------------------------------------------------ the pane

PreviewPane::PreviewPane(QWidget* parent) : QWidget(parent)
{
    build();
    showPage(0);
}

PreviewPane::PreviewPane(PreparedReport report, QString blankFolder, QWidget* parent)
    : QWidget(parent), report_(std::move(report)), options_{Target::Preview, std::move(blankFolder)}
{
    // A report without a name leaves the current file name in place, at first the default from the
    // header.
    if (!report_.name.isEmpty()) defaultFileName_ = os::safeFileName(report_.name) + QStringLiteral(".pdf");
    build();
    showPage(0);
}

void PreviewPane::build()
{
    bar_ = new QHBoxLayout;
    first_ = button(QStringLiteral("|◀"), QStringLiteral("Prima pagină"), this);
    prior_ = button(QStringLiteral("◀"), QStringLiteral("Pagina anterioară"), this);
    pageLabel_ = new QLabel(this);
    next_ = button(QStringLiteral("▶"), QStringLiteral("Pagina următoare"), this);
    last_ = button(QStringLiteral("▶|"), QStringLiteral("Ultima pagină"), this);
    zoomBox_ = new QComboBox(this);
    // Negative item data marks the fitting choices, positive data is a percentage. The whole page
    // comes first because a filled box selects its first entry, which matches the initial
    // Fit::Page.
    zoomBox_->addItem(QStringLiteral("Pagina întreagă"), -2);
    zoomBox_->addItem(QStringLiteral("Lăţimea paginii"), -1);
    for (int z : {50, 75, 100, 150, 200}) zoomBox_->addItem(QStringLiteral("%1%").arg(z), z);
    print_ = button(QStringLiteral("Imprimare…"), QStringLiteral("Imprimare"), this);
    pdf_ = button(QStringLiteral("Salvare…"), QStringLiteral("Salvare ca PDF, text, HTML, Excel, RTF sau SVG"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{first_, prior_, pageLabel_, next_, last_, zoomBox_})
        bar_->addWidget(w);
    bar_->addStretch();
    bar_->addWidget(print_);
    bar_->addWidget(pdf_);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    canvas_ = new QLabel;
    canvas_->setAlignment(Qt::AlignCenter);
    // The canvas is created without a parent; the scroll area takes ownership of it here.
    scroll_->setWidget(canvas_);
    // The canvas keeps the size redraw gives it, so a page larger than the view can be scrolled.
    scroll_->setWidgetResizable(false);
    scroll_->viewport()->installEventFilter(this);
    canvas_->installEventFilter(this);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(bar_);
    box->addWidget(scroll_, 1);

    connect(first_, &QToolButton::clicked, this, [this] { firstPage(); });
    connect(prior_, &QToolButton::clicked, this, [this] { priorPage(); });
    connect(next_, &QToolButton::clicked, this, [this] { nextPage(); });
    connect(last_, &QToolButton::clicked, this, [this] { lastPage(); });
    connect(print_, &QToolButton::clicked, this, [this] { printWithDialog(); });
    connect(pdf_, &QToolButton::clicked, this, [this] { saveAsPdf(); });
    // activated fires only when the user picks an entry, so a zoom set from code neither comes
    // back through here nor moves the box.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        const int v = zoomBox_->itemData(i).toInt();
        if (v == -2) setFit(Fit::Page);
        else if (v == -1) setFit(Fit::Width);
        else setZoom(v);
    });
}

void PreviewPane::setReport(PreparedReport report)
{
    report_ = std::move(report);
    if (!report_.name.isEmpty()) defaultFileName_ = os::safeFileName(report_.name) + QStringLiteral(".pdf");
    showPage(0);
}

void PreviewPane::setBlankFolder(const QString& folder)
{
    options_.blankFolder = folder;
    redraw();
}

QString PreviewPane::pageText() const
{
    // Page numbers are shown from 1, but an empty report reads "Pagina 0 din 0".
    return QStringLiteral("Pagina %1 din %2").arg(pageCount() ? page_ + 1 : 0).arg(pageCount());
}

void PreviewPane::showPage(int index)
{
    // The inner max keeps the upper bound from falling below 0 when there are no pages. With 3
    // pages, nextPage on index 2 asks for 3 and stays on 2, so the navigation methods need no
    // checks of their own.
    page_ = std::clamp(index, 0, std::max(0, pageCount() - 1));
    redraw();
}

void PreviewPane::setZoom(double percent)
{
    // Fitting must be off before redraw, which would otherwise replace the percentage given here.
    fit_ = Fit::None;
    zoom_ = std::clamp(percent, 10.0, 800.0);
    redraw();
}

void PreviewPane::setFit(Fit fit)
{
    fit_ = fit;
    redraw();
}

bool PreviewPane::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == scroll_->viewport() && e->type() == QEvent::Resize && fit_ != Fit::None) redraw();
    // The scale and image tests keep clicks out until a page has been drawn, and so prevent a
    // division by zero below.
    if (watched == canvas_ && e->type() == QEvent::MouseButtonPress && onClick_ && pixelsPerMm_ > 0
        && !image_.isNull()) {
        const QPointF at = static_cast<QMouseEvent*>(e)->position();
        // The picture stands centred in the canvas.
        const QPointF origin((canvas_->width() - image_.width()) / 2.0, (canvas_->height() - image_.height()) / 2.0);
        // At 96 dots per inch and 100% there are about 3.78 pixels per mm, so a click 378 pixels
        // from the edge lies at 100 mm.
        clickAt((at - origin) / pixelsPerMm_);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void PreviewPane::redraw()
{
    pageLabel_->setText(pageText());
    first_->setEnabled(page_ > 0);
    prior_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
    last_->setEnabled(page_ + 1 < pageCount());
    print_->setEnabled(!report_.empty());
    pdf_->setEnabled(!report_.empty());
    if (report_.empty()) {
        // The null image also makes eventFilter ignore clicks while there is no page.
        image_ = QImage();
        canvas_->clear();
        return;
    }
    // The index is valid because showPage clamps it, and setReport calls showPage after replacing
    // the pages.
    const PreparedPage& page = report_.pages[size_t(page_)];
    const double dpi = screenDpi(this);
    if (fit_ != Fit::None) {
        const QSize room = scroll_->viewport()->size() - QSize(16, 16);
        // An A4 page at 96 dpi is about 794 by 1123 pixels. In a room of 800 by 600 the width
        // allows 101% and the height 53%: Fit::Width takes the first, Fit::Page the smaller.
        const double fullW = page.size.width() / 25.4 * dpi, fullH = page.size.height() / 25.4 * dpi;
        double z = room.width() / fullW;
        if (fit_ == Fit::Page) z = std::min(z, room.height() / fullH);
        zoom_ = std::clamp(z * 100, 10.0, 800.0);
    }
    // Zoom changes the rendering resolution instead of stretching a finished picture: 150% at 96
    // dpi draws at 144 dpi, so text stays sharp.
    image_ = renderPageImage(page, dpi * zoom_ / 100, options_);
    pixelsPerMm_ = dpi * zoom_ / 100 / 25.4;
    canvas_->setPixmap(QPixmap::fromImage(image_));
    canvas_->resize(image_.size());
}

bool PreviewPane::clickAt(const QPointF& mm)
{
    if (!onClick_ || report_.empty()) return false;
    // The handler receives a reference into report_, so its edits persist in later prints and
    // saves. It must not replace the report while it holds that item.
    std::vector<PageItem>& items = report_.pages[size_t(page_)].items;
    // The item drawn last lies on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Lines, pictures and unnamed texts let the click through to a named text beneath them.
        if (!it->isText() || it->name.isEmpty() || !it->rect.contains(mm)) continue;
        // A refusal ends the search; items further down are not offered the click.
        if (!onClick_(*it)) return false;
        redraw();
        return true;
    }
    return false;
}

void retext(PageItem& item, const QString& text)
{
    item.text = text;
    item.numberedText.clear();
    item.numberedLines.clear();
    const TextBlock block = breakText(item.font, text, std::max(0.0, item.rect.width() - 2 * item.gapX), true);
    item.lineHeight = block.lineHeight;
    // The small addition stops rounding from losing a line when the height is an exact multiple. A
    // height of 12 with gaps of 1 and lines of 5 gives 10 / 5, so 2 lines; a quotient of 1.9999999
    // would otherwise be cut to 1.
    int fit = block.lineHeight > 0 ? int((item.rect.height() - 2 * item.gapY) / block.lineHeight + 1e-6) : 1;
    fit = std::max(1, fit);
    // Only the drawn lines are cut to the height; item.text keeps the whole text.
    item.lines = block.lines.mid(0, fit);
}

void PreviewPane::fail(const QString& text)
{
    if (onError_) onError_(text);
    else QMessageBox::warning(this, title_, text);
}

void PreviewPane::printWithDialog()
{
    if (report_.empty()) return;
    try {
        // The qualifier is needed: inside the class the bare name finds this method first, not the
        // free function. Its result is ignored, since a cancelled dialog needs no message.
        report::printWithDialog(report_, title_, this);
    } catch (const ReportError& e) {
        fail(e.message());
    }
}

void PreviewPane::saveAsPdf(const QString& given)
{
    QString path = given;
    if (path.isEmpty()) {
        // Every format the pages can be saved in; the filter chosen gives a
        // name typed without extension its own.
        QString chosen;
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvare"),
                                            QDir(os::documentsFolder()).filePath(defaultFileName_),
                                            saveFilters(), &chosen);
        if (path.isEmpty()) return;
        // PDF stands when the chosen filter matches no known format.
        SaveFormat format = SaveFormat::Pdf;
        for (const SaveFormatInfo& f : saveFormats())
            if (f.filter == chosen) format = f.format;
        path = withSaveExtension(path, format);
    }
    try {
        // The format is read from the final path, so a path passed in and one from the dialog are
        // treated alike.
        saveReport(report_, path, saveFormatOf(path), title_);
    } catch (const ReportError& e) {
        fail(e.message());
    }
}

// ------------------------------------------------------------------ the modal window

PreviewDialog::PreviewDialog(PreparedReport report, QString blankFolder, QWidget* parent) : QDialog(parent)
{
    setModal(true);
    resize(1000, 720);
    pane_ = new PreviewPane(std::move(report), std::move(blankFolder), this);
    auto* close = new QToolButton(this);
    close->setText(QStringLiteral("Închide"));
    close->setToolTip(QStringLiteral("Închide previzualizarea"));
    close->setAutoRaise(true);
    pane_->toolBar()->addWidget(close);
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    auto* box = new QVBoxLayout(this);
    box->addWidget(pane_);
    // Must follow the creation of pane_, which setTitle writes to.
    setTitle(QStringLiteral("Previzualizare"));
}

void PreviewDialog::setTitle(const QString& title)
{
    setWindowTitle(title);
    pane_->setTitle(title);
}

void showPreview(const PreparedReport& report, const QString& blankFolder, const QString& title, QWidget* parent,
                 PreviewDialog::ErrorHandler onError, const QString& defaultFileName)
{
    if (previewHook) {
        previewHook(report);
        return;
    }
    // The dialog gets its own copy of the report, so edits made by clicking do not reach the
    // caller's.
    PreviewDialog dlg(report, blankFolder, parent ? parent : QApplication::activeWindow());
    // Set after construction, because the pane's constructor takes a file name from the report and
    // this one has to win.
    if (!defaultFileName.isEmpty()) dlg.setDefaultFileName(defaultFileName);
    if (!title.isEmpty()) dlg.setTitle(title);
    if (onError) dlg.setErrorHandler(std::move(onError));
    dlg.exec();
}

}  // namespace vel::report
