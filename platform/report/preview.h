#pragma once
// The preview of prepared pages: page navigation, zoom, print (with the
// printer dialog) and save as PDF, text, HTML, an .xlsx workbook, RTF or SVG
// (export_formats.h). It draws the scanned blank under the data
// when the picture is in the folder of blank pictures; what it prints or saves
// never carries the blank.
//
// The view itself is a pane that a window embeds (an entry form shows its
// documents in its own); the modal preview window is that pane with a close
// button.

#include <QDialog>
#include <QWidget>
#include <functional>

#include "prepare.h"
#include "render.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;

namespace vel::report {

class PreviewPane : public QWidget {
    Q_OBJECT
public:
    // How a failed print or save is told to the user; by default a warning box.
    using ErrorHandler = std::function<void(const QString& text)>;

    explicit PreviewPane(QWidget* parent = nullptr);
    PreviewPane(PreparedReport report, QString blankFolder, QWidget* parent = nullptr);

    // New pages, shown from the first; an empty report clears the view.
    void setReport(PreparedReport report);
    void clear() { setReport({}); }
    const PreparedReport& report() const { return report_; }
    void setBlankFolder(const QString& folder);
    void setErrorHandler(ErrorHandler h) { onError_ = std::move(h); }
    // The document's title: the PDF's, and the caption of the boxes it shows.
    void setTitle(const QString& title) { title_ = title; }
    const QString& title() const { return title_; }

    int pageCount() const { return report_.pageCount(); }
    int currentPage() const { return page_; }  // from 0
    void showPage(int index);
    void firstPage() { showPage(0); }
    void priorPage() { showPage(page_ - 1); }
    void nextPage() { showPage(page_ + 1); }
    void lastPage() { showPage(pageCount() - 1); }

    // Zoom in percent of the real size; fitting choices recompute on resize.
    enum class Fit { None, Width, Page };
    void setZoom(double percent);
    void setFit(Fit fit);
    double zoom() const { return zoom_; }
    QString pageText() const;
    const QImage& pageImage() const { return image_; }

    // The name the save dialog offers: the pages' own name made safe
    // (PreparedReport::name, "LIC faţă - POPESCU ION.pdf"), else "raport.pdf";
    // a name set here after the pages takes its place.
    void setDefaultFileName(const QString& name) { defaultFileName_ = name; }

    void printWithDialog();
    // Saves the pages; the format follows the path's extension (PDF for any
    // other). Without a path the save dialog asks for one.
    void saveAsPdf(const QString& path = {});

    // The row of buttons, for a window that adds its own at its end.
    QHBoxLayout* toolBar() const { return bar_; }

    // A click on a named text item of the page shown: the handler gets the
    // item of the prepared page and may change it (retext below); it returns
    // true when it did, and the page is drawn again. The change lives in this
    // preview's pages only: what it prints or saves carries it.
    using ClickHandler = std::function<bool(PageItem& item)>;
    void setClickHandler(ClickHandler h) { onClick_ = std::move(h); }
    // As if the user clicked the page shown at that point (mm from the
    // paper's top-left corner): the topmost named text item there goes to
    // the handler. True when the page changed.
    bool clickAt(const QPointF& mm);

protected:
    // A fitting zoom follows the page view's own size: it changes also when
    // the pane was laid out hidden (on a tab not shown) and appears later.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void redraw();
    void fail(const QString& text);

    PreparedReport report_;
    RenderOptions options_{Target::Preview, {}};
    ErrorHandler onError_;
    ClickHandler onClick_;
    double pixelsPerMm_ = 0;  // of the page drawn
    QString title_ = QStringLiteral("Previzualizare");
    QString defaultFileName_ = QStringLiteral("raport.pdf");
    int page_ = 0;
    double zoom_ = 100;
    Fit fit_ = Fit::Page;
    QImage image_;
    QHBoxLayout* bar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* canvas_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QToolButton *first_ = nullptr, *prior_ = nullptr, *next_ = nullptr, *last_ = nullptr;
    QToolButton *print_ = nullptr, *pdf_ = nullptr;
};

// The modal window: the pane and a button that closes it.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    using ErrorHandler = PreviewPane::ErrorHandler;
    using Fit = PreviewPane::Fit;

    PreviewDialog(PreparedReport report, QString blankFolder, QWidget* parent = nullptr);

    PreviewPane& pane() const { return *pane_; }
    void setErrorHandler(ErrorHandler h) { pane_->setErrorHandler(std::move(h)); }
    // The window's caption, also the title of the PDF it saves.
    void setTitle(const QString& title);

    int pageCount() const { return pane_->pageCount(); }
    int currentPage() const { return pane_->currentPage(); }
    void showPage(int index) { pane_->showPage(index); }
    void firstPage() { pane_->firstPage(); }
    void priorPage() { pane_->priorPage(); }
    void nextPage() { pane_->nextPage(); }
    void lastPage() { pane_->lastPage(); }
    void setZoom(double percent) { pane_->setZoom(percent); }
    void setFit(Fit fit) { pane_->setFit(fit); }
    double zoom() const { return pane_->zoom(); }
    QString pageText() const { return pane_->pageText(); }
    const QImage& pageImage() const { return pane_->pageImage(); }
    void setDefaultFileName(const QString& name) { pane_->setDefaultFileName(name); }
    void printWithDialog() { pane_->printWithDialog(); }
    void saveAsPdf(const QString& path = {}) { pane_->saveAsPdf(path); }

private:
    PreviewPane* pane_ = nullptr;
};

// A prepared text item given a new text: its lines broken again to its
// rectangle (as many as its height holds, the first always), its page-number
// form dropped.
void retext(PageItem& item, const QString& text);

// When set, every showPreview hands its pages here instead of opening the
// window (tests, which have nobody to close it).
inline std::function<void(const PreparedReport&)> previewHook;

// Shows the pages modally and returns when the window closes.
void showPreview(const PreparedReport& report, const QString& blankFolder, const QString& title = {},
                 QWidget* parent = nullptr, PreviewDialog::ErrorHandler onError = {},
                 const QString& defaultFileName = {});

}  // namespace vel::report
