#include "preview.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "errors.h"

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

double screenDpi(const QWidget* w)
{
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() : 96.0;
}

}  // namespace

PreviewDialog::PreviewDialog(PreparedReport report, QString blankFolder, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), options_{Target::Preview, std::move(blankFolder)}
{
    setWindowTitle(QStringLiteral("Previzualizare"));
    setModal(true);
    resize(1000, 720);

    auto* bar = new QHBoxLayout;
    first_ = button(QStringLiteral("|◀"), QStringLiteral("Prima pagină"), this);
    prior_ = button(QStringLiteral("◀"), QStringLiteral("Pagina anterioară"), this);
    pageLabel_ = new QLabel(this);
    next_ = button(QStringLiteral("▶"), QStringLiteral("Pagina următoare"), this);
    last_ = button(QStringLiteral("▶|"), QStringLiteral("Ultima pagină"), this);
    zoomBox_ = new QComboBox(this);
    zoomBox_->addItem(QStringLiteral("Pagina întreagă"), -2);
    zoomBox_->addItem(QStringLiteral("Lăţimea paginii"), -1);
    for (int z : {50, 75, 100, 150, 200}) zoomBox_->addItem(QStringLiteral("%1%").arg(z), z);
    auto* print = button(QStringLiteral("Imprimare…"), QStringLiteral("Imprimare"), this);
    auto* pdf = button(QStringLiteral("Salvare PDF…"), QStringLiteral("Salvare ca PDF"), this);
    auto* close = button(QStringLiteral("Închide"), QStringLiteral("Închide previzualizarea"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{first_, prior_, pageLabel_, next_, last_, zoomBox_})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addWidget(close);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    canvas_ = new QLabel;
    canvas_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(canvas_);
    scroll_->setWidgetResizable(false);

    auto* box = new QVBoxLayout(this);
    box->addLayout(bar);
    box->addWidget(scroll_, 1);

    connect(first_, &QToolButton::clicked, this, [this] { firstPage(); });
    connect(prior_, &QToolButton::clicked, this, [this] { priorPage(); });
    connect(next_, &QToolButton::clicked, this, [this] { nextPage(); });
    connect(last_, &QToolButton::clicked, this, [this] { lastPage(); });
    connect(print, &QToolButton::clicked, this, [this] { printWithDialog(); });
    connect(pdf, &QToolButton::clicked, this, [this] { saveAsPdf(); });
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        const int v = zoomBox_->itemData(i).toInt();
        if (v == -2) setFit(Fit::Page);
        else if (v == -1) setFit(Fit::Width);
        else setZoom(v);
    });
    showPage(0);
}

QString PreviewDialog::pageText() const
{
    return QStringLiteral("Pagina %1 din %2").arg(pageCount() ? page_ + 1 : 0).arg(pageCount());
}

void PreviewDialog::showPage(int index)
{
    page_ = std::clamp(index, 0, std::max(0, pageCount() - 1));
    redraw();
}

void PreviewDialog::setZoom(double percent)
{
    fit_ = Fit::None;
    zoom_ = std::clamp(percent, 10.0, 800.0);
    redraw();
}

void PreviewDialog::setFit(Fit fit)
{
    fit_ = fit;
    redraw();
}

void PreviewDialog::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (fit_ != Fit::None) redraw();
}

void PreviewDialog::redraw()
{
    pageLabel_->setText(pageText());
    first_->setEnabled(page_ > 0);
    prior_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
    last_->setEnabled(page_ + 1 < pageCount());
    if (report_.empty()) {
        image_ = QImage();
        canvas_->clear();
        return;
    }
    const PreparedPage& page = report_.pages[size_t(page_)];
    const double dpi = screenDpi(this);
    if (fit_ != Fit::None) {
        const QSize room = scroll_->viewport()->size() - QSize(16, 16);
        const double fullW = page.size.width() / 25.4 * dpi, fullH = page.size.height() / 25.4 * dpi;
        double z = room.width() / fullW;
        if (fit_ == Fit::Page) z = std::min(z, room.height() / fullH);
        zoom_ = std::clamp(z * 100, 10.0, 800.0);
    }
    image_ = renderPageImage(page, dpi * zoom_ / 100, options_);
    canvas_->setPixmap(QPixmap::fromImage(image_));
    canvas_->resize(image_.size());
}

void PreviewDialog::fail(const QString& text)
{
    if (onError_) onError_(text);
    else QMessageBox::warning(this, windowTitle(), text);
}

void PreviewDialog::printWithDialog()
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dlg(&printer, this);
        dlg.setWindowTitle(QStringLiteral("Imprimare"));
        if (dlg.exec() != QDialog::Accepted) return;
        printReport(report_, printer);
    } catch (const ReportError& e) {
        fail(e.message());
    }
}

void PreviewDialog::saveAsPdf(const QString& given)
{
    QString path = given;
    if (path.isEmpty()) {
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvare ca PDF"), defaultFileName_,
                                            QStringLiteral("Documente PDF (*.pdf)"));
        if (path.isEmpty()) return;
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
    }
    try {
        exportPdf(report_, path, windowTitle());
    } catch (const ReportError& e) {
        fail(e.message());
    }
}

void showPreview(const PreparedReport& report, const QString& blankFolder, const QString& title, QWidget* parent,
                 PreviewDialog::ErrorHandler onError, const QString& defaultFileName)
{
    if (previewHook) {
        previewHook(report);
        return;
    }
    PreviewDialog dlg(report, blankFolder, parent ? parent : QApplication::activeWindow());
    if (!defaultFileName.isEmpty()) dlg.setDefaultFileName(defaultFileName);
    if (!title.isEmpty()) dlg.setWindowTitle(title);
    if (onError) dlg.setErrorHandler(std::move(onError));
    dlg.exec();
}

}  // namespace vel::report
