/*
 * Hosts forms as maximised frameless sub-windows of a QMdiArea, each inside its own scroll area,
 * and decides when the frame counts as activated. addMdiChild() wraps a form and formOf() unwraps
 * it again, so that the list of children, the active child and the close query all work on forms.
 * A focus change, the showing of the frame and the closing of a child can each lead to activate(),
 * which counts the runs and refuses to nest. Closing asks the listed children first, then the
 * frame, and only then lets formClose() choose what happens.
 */
#include "mdiframe.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "application.h"

namespace vel::ui {

namespace {

// A work window stands in the main window's work area through a scroll area:
// a window whose controls need more room than the area has scrolls, and
// nothing of it is cut. The work window is closed, captioned and found
// through it as if it stood in the sub-window itself.
class WorkWindowScroll : public QScrollArea {
public:
    explicit WorkWindowScroll(Form* f) : form_(f)
    {
        setObjectName(QStringLiteral("vel_work_window_scroll"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(f);
        setWindowTitle(f->windowTitle());
        setWindowIcon(f->windowIcon());
        // The title and icon copied above are only a snapshot; the filter carries later changes
        // over.
        f->installEventFilter(this);
    }
    Form* form() const { return form_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == form_ && e->type() == QEvent::WindowTitleChange) setWindowTitle(form_->windowTitle());
        if (watched == form_ && e->type() == QEvent::WindowIconChange) setWindowIcon(form_->windowIcon());
        return QScrollArea::eventFilter(watched, e);
    }
    // A form that is gone, released or already hidden is not asked, so a form that has closed
    // itself does not hold its sub-window back.
    void closeEvent(QCloseEvent* e) override
    {
        // The work window decides (its save question, its close action).
        if (form_ && !form_->isReleased() && form_->isVisible() && !form_->close()) {
            e->ignore();
            return;
        }
        e->accept();
    }

private:
    // Becomes null when the form is destroyed, which closeEvent() and the callers of formOf() test
    // for.
    QPointer<Form> form_;
};

// The dynamic_cast is needed because WorkWindowScroll has no Q_OBJECT. The result is null for no
// sub-window, for a foreign widget and for a form already destroyed.
Form* formOf(QMdiSubWindow* sw)
{
    if (!sw) return nullptr;
    if (auto* scroll = dynamic_cast<WorkWindowScroll*>(sw->widget())) return scroll->form();
    return qobject_cast<Form*>(sw->widget());
}

}  // namespace

MdiFrame::MdiFrame(QWidget* parent) : QMainWindow(parent)
{
    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    area_ = new QMdiArea(central);
    area_->setObjectName(QStringLiteral("ClientArea"));
    area_->setViewMode(QMdiArea::SubWindowView);
    v->addWidget(area_, 1);
    bottom_ = new QVBoxLayout;
    bottom_->setContentsMargins(0, 0, 0, 0);
    bottom_->setSpacing(0);
    v->addLayout(bottom_);
    setCentralWidget(central);

    connect(area_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sw) {
        // Qt sends null here when no sub-window is active any more.
        if (!sw) return;
        if (Form* f = formOf(sw)) f->runActivate();
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MdiFrame::focusWindowChanged);
}

MdiFrame::~MdiFrame() = default;

void MdiFrame::addMdiChild(Form* f)
{
    QMdiSubWindow* sw = area_->addSubWindow(new WorkWindowScroll(f), Qt::SubWindow | Qt::FramelessWindowHint);
    // Set before the showing, which can already activate the sub-window and so run the form's
    // runActivate().
    f->subWindow_ = sw;
    connect(f, &Form::closed, this, &MdiFrame::childClosed);
    sw->showMaximized();
    area_->setActiveSubWindow(sw);
    f->setFocus();
}

// Lists in order of creation, the default of subWindowList(), which activeMdiChild() relies on for
// its fallback.
QList<Form*> MdiFrame::mdiChildren() const
{
    QList<Form*> out;
    for (QMdiSubWindow* sw : area_->subWindowList()) {
        Form* f = formOf(sw);
        if (f && !f->isReleased() && sw->isVisible()) out << f;
    }
    return out;
}

// Falls back to the newest open child when the area's active one is not listed: with A, B and C
// added and B just hidden but still active, the list is A, C and the answer is C.
Form* MdiFrame::activeMdiChild() const
{
    const QList<Form*> list = mdiChildren();
    if (list.isEmpty()) return nullptr;
    if (QMdiSubWindow* sw = area_->activeSubWindow())
        if (Form* f = formOf(sw); f && list.contains(f)) return f;
    return list.last();
}

void MdiFrame::childClosed()
{
    // The focus comes back to the frame once the child has gone.
    QTimer::singleShot(0, this, [this] {
        // Tested when the timer fires, so a child opened in the meantime keeps the frame from
        // activating.
        if (!activeMdiChild() && isVisible()) activate();
    });
}

void MdiFrame::activate()
{
    if (inActivate_) return;
    inActivate_ = true;
    // Counted before the handler runs, so that focusWindowChanged() and showEvent() no longer see
    // a first activation as due.
    ++activations_;
    guarded([&] { formActivate(); });
    inActivate_ = false;
}

// A null window means that the focus left the program. It returns before the history is touched,
// as popups and tooltips do, so frame, other program, frame still reads as coming from the frame
// and activates nothing.
void MdiFrame::focusWindowChanged(QWindow* w)
{
    if (!w || w->type() == Qt::Popup || w->type() == Qt::ToolTip) return;
    // The old values are read before being overwritten. After a modal dialog both are true and the
    // frame stays quiet; after a non-modal window only the first is, and it activates.
    const bool cameFromOther = lastFocusOther_;
    const bool cameFromModal = lastFocusModal_;
    lastFocusOther_ = w != windowHandle();
    lastFocusModal_ = w->modality() != Qt::NonModal;
    if (w != windowHandle()) return;
    if (activations_ == 0 || (cameFromOther && !cameFromModal)) activate();
}

void MdiFrame::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Platforms that give no focus to a new window (offscreen) still activate it.
    if (activations_ == 0)
        QTimer::singleShot(0, this, [this] {
            // Tested again because a focus change may have activated the frame before the timer
            // fired.
            if (activations_ == 0 && isVisible()) activate();
        });
}

void MdiFrame::centreOnScreen()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect avail = s->availableGeometry();
    // On a free area of 1920 by 1040 at 0,0 a window of 1280 by 800 goes to 320,120.
    move(avail.x() + (avail.width() - width()) / 2, avail.y() + (avail.height() - height()) / 2);
}

// The first refusal ends the questions, and an exception counts as a refusal. The children are
// only asked here, not closed.
void MdiFrame::closeEvent(QCloseEvent* e)
{
    bool canClose = true;
    try {
        for (Form* f : mdiChildren()) {
            f->formCloseQuery(canClose);
            if (!canClose) break;
        }
        if (canClose) formCloseQuery(canClose);
    } catch (...) {
        Application::showException(std::current_exception());
        canClose = false;
    }
    if (!canClose) {
        e->ignore();
        return;
    }
    // A formClose() that leaves the action alone closes the window; only None and Minimize keep
    // it, and then closed() is not emitted.
    CloseAction action = CloseAction::Free;
    try {
        formClose(action);
    } catch (...) {
        Application::showException(std::current_exception());
        action = CloseAction::None;
    }
    if (action == CloseAction::None) {
        e->ignore();
        return;
    }
    if (action == CloseAction::Minimize) {
        e->ignore();
        showMinimized();
        return;
    }
    e->accept();
    emit closed();
}

}  // namespace vel::ui
