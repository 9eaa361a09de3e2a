/*
 * Shows how far a walk over a data set has come. walkWithProgress() opens a ProgressWindow, sets
 * its total, then for each row advances it and calls perRow. Two local holders undo all this on
 * any way out, exceptions included: one closes the window, the other returns the data set to its
 * row. Open windows are listed in a shared registry.
 */
#include "progress.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "controls.h"
#include "platform/data/dataset.h"

namespace vel::ui {

namespace {
QList<ProgressWindow*>& registry()
{
    // Made on first use; it lists the windows without owning them.
    static QList<ProgressWindow*> all;
    return all;
}
}  // namespace

ProgressWindow::ProgressWindow(const QString& caption, const QString& itemLabel, const QString& totalLabel,
                               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("progres_FM"));
    setWindowTitle(caption);
    // ProgressWindowCloser deletes the window after close(), so closing must not delete it as
    // well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* form = new QFormLayout;
    elev = new QLineEdit(this);
    elev->setObjectName(QStringLiteral("elev"));
    elev->setReadOnly(true);
    elev->setMinimumWidth(320);
    total = new QLineEdit(this);
    total->setObjectName(QStringLiteral("total"));
    total->setReadOnly(true);
    form->addRow(itemLabel, elev);
    form->addRow(totalLabel, total);
    ProgressBar1 = new ProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setStep(1);
    ProgressBar1->setMinimum(0);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(ProgressBar1);
    adjustSize();
    // After adjustSize(), as centring needs the final size.
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    registry() << this;
}

void ProgressWindow::setTotal(int n)
{
    total->setText(QString::number(n));
    ProgressBar1->setMaximum(std::max(n, 0));
    ProgressBar1->setValue(0);
}

void ProgressWindow::advance(const QString& itemText)
{
    elev->setText(itemText);
    // The first call handles events at once, later ones at least 50 ms apart: 1000 rows of 1 ms
    // each make about 20 rounds instead of 1000.
    if (!sinceUpdate_.isValid() || sinceUpdate_.elapsed() >= 50) {
        QCoreApplication::processEvents();
        sinceUpdate_.start();
    }
    // The bar would repaint itself at once at every step; it is drawn with
    // the label when the events are next seen, as often as the eye follows.
    ProgressBar1->setUpdatesEnabled(false);
    // Stays at the maximum if more rows come than were counted.
    ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum()));
    ProgressBar1->setUpdatesEnabled(true);
}

QString ProgressWindow::itemText() const { return elev->text(); }
QString ProgressWindow::totalText() const { return total->text(); }
int ProgressWindow::position() const { return ProgressBar1->value(); }
int ProgressWindow::maximum() const { return ProgressBar1->maximum(); }

// A copy, so it can be walked while windows close.
QList<ProgressWindow*> ProgressWindow::open() { return registry(); }

// Unregisters in the destructor of a small holder: QWidget's own destructor
// runs after ours would have, so the window leaves the list here.
struct ProgressWindowCloser {
    ProgressWindow* w;
    ~ProgressWindowCloser()
    {
        registry().removeAll(w);
        w->close();
        delete w;
    }
};

void walkWithProgress(data::DataSet& ds, const WalkLabels& labels, const std::function<void()>& perRow)
{
    const data::Bookmark keep = ds.bookmark();
    struct Restore {
        data::DataSet& ds;
        const data::Bookmark& keep;
        ~Restore()
        {
            try {
                // Nothing may leave this destructor: a second exception during unwinding would end
                // the program.
                if (keep.valid() && ds.active() && ds.bookmarkValid(keep)) ds.gotoBookmark(keep);
            } catch (...) {
                // Going back is a courtesy; the run's own error matters more.
            }
        }
    } restore{ds, keep};

    // Declared after restore and so destroyed before it: the window is gone when the data set
    // moves back.
    ProgressWindowCloser window{new ProgressWindow(labels.caption, labels.itemLabel, labels.totalLabel)};
    window.w->setTotal(ds.active() ? ds.recordCount() : 0);
    window.w->show();
    if (!ds.active()) return;
    // next() steps from wherever perRow leaves the data set, so perRow must leave it on the row it
    // was given.
    for (ds.first(); !ds.eof(); ds.next()) {
        // The row is counted before perRow handles it, so the window names the row being worked
        // on.
        window.w->advance(labels.itemField.isEmpty() ? QString() : ds.fieldByName(labels.itemField).asString());
        perRow();
    }
}

}  // namespace vel::ui
