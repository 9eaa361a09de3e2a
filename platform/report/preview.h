#pragma once
// The modal preview of prepared pages: page navigation, zoom, print (with the
// printer dialog) and save as PDF. It draws the scanned blank under the data
// when the picture is in the folder of blank pictures; what it prints or saves
// never carries the blank.

#include <QDialog>
#include <functional>

#include "prepare.h"
#include "render.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace vel::report {

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // How a failed print or save is told to the user; by default a warning box.
    using ErrorHandler = std::function<void(const QString& text)>;

    PreviewDialog(PreparedReport report, QString blankFolder, QWidget* parent = nullptr);

    void setErrorHandler(ErrorHandler h) { onError_ = std::move(h); }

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

    // The name the save dialog offers ("raport.pdf" unless set).
    void setDefaultFileName(const QString& name) { defaultFileName_ = name; }

    void printWithDialog();
    void saveAsPdf(const QString& path = {});

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void redraw();
    void fail(const QString& text);

    PreparedReport report_;
    RenderOptions options_;
    ErrorHandler onError_;
    QString defaultFileName_ = QStringLiteral("raport.pdf");
    int page_ = 0;
    double zoom_ = 100;
    Fit fit_ = Fit::Page;
    QImage image_;
    QScrollArea* scroll_ = nullptr;
    QLabel* canvas_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QToolButton *first_ = nullptr, *prior_ = nullptr, *next_ = nullptr, *last_ = nullptr;
};

// When set, every showPreview hands its pages here instead of opening the
// window (tests, which have nobody to close it).
inline std::function<void(const PreparedReport&)> previewHook;

// Shows the pages modally and returns when the window closes.
void showPreview(const PreparedReport& report, const QString& blankFolder, const QString& title = {},
                 QWidget* parent = nullptr, PreviewDialog::ErrorHandler onError = {},
                 const QString& defaultFileName = {});

}  // namespace vel::report
