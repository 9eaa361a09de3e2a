/*
 * Closing is the centre of this code: closeEvent commits the focused control, asks formCloseQuery,
 * lets formClose choose the action and then carries it out. showModal waits in a nested event loop
 * that closeEvent ends, and setModalResult gets there through close(). release() marks the form as
 * gone at once, but the deletion waits for the event loop, or for showModal while that is still
 * running.
 */
#include "form.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>

#include "application.h"
#include "fieldlink.h"
#include "mdiframe.h"

namespace vel::ui {

std::function<void(Form&)> Form::modalHook;

namespace {
bool headlessRun = false;
}

void Form::setHeadless(bool on) { headlessRun = on; }
bool Form::headless() { return headlessRun; }

// A widget with a parent would be embedded in it; Qt::Window keeps the form a window of its own.
Form::Form(QWidget* parent) : QWidget(parent, parent ? Qt::Window : Qt::WindowFlags()) {}

Form::~Form() = default;

void Form::setCaption(const QString& c) { setWindowTitle(c); }

void Form::showAsMdiChild(MdiFrame* frame) { frame->addMdiChild(this); }

void Form::centreOnScreen()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect avail = s->availableGeometry();
    move(avail.x() + (avail.width() - width()) / 2, avail.y() + (avail.height() - height()) / 2);
}

void Form::fitToScreen()
{
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect avail = s->availableGeometry();
    // The frame the window manager adds is not known before the window shows;
    // what it has now is counted, the title bar at least.
    const QSize frame = frameGeometry().size() - size();
    // Before the first show the frame measures 0, so 30 pixels are kept for a title bar: a free
    // area of 1920 x 1040 leaves room for 1920 x 1010.
    const QSize room(avail.width() - std::max(frame.width(), 0), avail.height() - std::max(frame.height(), 30));
    const QSize fitted = size().boundedTo(room);
    if (fitted != size()) resize(fitted);
    QPoint at = pos();
    // QRect::right() is the last pixel inside, hence the + 1: in an area from 0 to 1919 a frame
    // 800 wide may start at 1120 at most. The inner max keeps the upper bound from falling below
    // the lower one, which std::clamp does not allow; a frame that is too wide starts at the left
    // edge.
    at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - frameGeometry().width())));
    at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - frameGeometry().height())));
    if (at != pos()) move(at);
}

void Form::release()
{
    if (released_) return;
    released_ = true;
    // showModal still uses the members after its loop, so it deletes the form itself on its way
    // out.
    if (inModal_) {
        freeAfterModal_ = true;
        return;
    }
    if (subWindow_) {
        subWindow_->hide();
        subWindow_->deleteLater();
    } else {
        hide();
        deleteLater();
    }
}

ModalResult Form::showModal()
{
    modalResult_ = ModalResult::None;
    freeAfterModal_ = false;
    inModal_ = true;
    // setWindowFlags hides the widget, so it has to come before show().
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    centreOnScreen();
    show();
    if (modalHook) guarded([&] { modalHook(*this); });
    // If the hook has already closed the form, loop_ was still null then and nothing would end a
    // loop started now.
    if (modalResult_ == ModalResult::None && isVisible()) {
        if (headlessRun) {
            setModalResult(ModalResult::Cancel);
        } else {
            QEventLoop loop;
            loop_ = &loop;
            loop.exec(QEventLoop::DialogExec);
            loop_ = nullptr;
        }
    }
    // The form is still visible here if a headless close was refused; the result is None in that
    // case.
    if (isVisible()) hide();
    inModal_ = false;
    const ModalResult r = modalResult_;
    if (freeAfterModal_) deleteLater();
    return r;
}

void Form::setModalResult(ModalResult r)
{
    modalResult_ = r;
    // The result is stored before close(), so that closeEvent finds it and does not put Cancel in
    // its place. A refused close sets it back to None.
    if (r != ModalResult::None && inModal_ && isVisible()) close();
}

void Form::closeEvent(QCloseEvent* e)
{
    bool canClose = true;
    try {
        // What is still being typed belongs to the row the form posts or
        // asks about.
        FieldLink::commitFocused();
        formCloseQuery(canClose);
    } catch (...) {
        // An exception must not travel through Qt's event dispatch. One from the commit or the
        // query counts as a refusal, so the form stays open.
        Application::showException(std::current_exception());
        canClose = false;
    }
    CloseAction action = closeAction_;
    if (canClose) {
        try {
            formClose(action);
        } catch (...) {
            Application::showException(std::current_exception());
            action = CloseAction::None;
        }
    } else {
        action = CloseAction::None;
    }
    switch (action) {
    case CloseAction::None:
        e->ignore();
        if (inModal_) modalResult_ = ModalResult::None;
        return;
    case CloseAction::Minimize:
        e->ignore();
        if (subWindow_) subWindow_->showMinimized();
        else showMinimized();
        return;
    case CloseAction::Hide:
        e->accept();
        if (subWindow_) subWindow_->hide();
        break;
    case CloseAction::Free:
        e->accept();
        release();
        break;
    }
    if (inModal_ && modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
    if (loop_) loop_->exit();
    // Only Hide and Free get here. The form still exists for the receivers even after release(),
    // which only schedules the deletion.
    emit closed();
}

void Form::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    guarded([&] { formShow(); });
}

bool Form::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isWindow()) runActivate();
    return QWidget::event(e);
}

void Form::runActivate()
{
    if (released_) return;
    guarded([&] { formActivate(); });
    emit activated();
}

}  // namespace vel::ui
