#pragma once
// Forms: the windows of the program. A form is shown as a maximised,
// borderless child of the MDI frame, as a modal dialog with its own message
// loop, or as a plain window. Its handlers are virtual: a form overrides
// formActivate (it became the active window), formCloseQuery (may it close?)
// and formClose (what closing does: hide, free, nothing).

#include <QPointer>
#include <QWidget>
#include <functional>

class QEventLoop;
class QMdiSubWindow;

namespace vel::ui {

class MdiFrame;

enum class CloseAction { None, Hide, Free, Minimize };
enum class ModalResult { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No, Close };

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& c);

    // What closing does when formClose leaves it as it is.
    void setCloseAction(CloseAction a) { closeAction_ = a; }
    CloseAction closeAction() const { return closeAction_; }

    // Shows the form as a maximised child of the frame, without a border.
    void showAsMdiChild(MdiFrame* frame);
    QMdiSubWindow* mdiWindow() const { return subWindow_; }
    bool isMdiChild() const { return subWindow_ != nullptr; }

    // Shows the form modally and runs its own loop until it closes; the
    // result is the modal result set by a button, Cancel when the window was
    // simply closed.
    ModalResult showModal();
    bool isShowingModal() const { return loop_ != nullptr || inModal_; }
    // Setting a result other than None closes a modal form.
    void setModalResult(ModalResult r);
    ModalResult modalResult() const { return modalResult_; }

    // A form that freed itself on close is released at once: every FormRef
    // to it reads empty from then on, though the object goes only when the
    // event loop gets back control.
    bool isReleased() const { return released_; }
    void release();

    // Centres the window on the screen it is on (or on the primary screen).
    void centreOnScreen();
    // A window designed (or scaled) larger than the free area of its screen
    // is made as small as that area and brought inside it; its layout takes
    // what it holds to the new size.
    void fitToScreen();

    // Tests: called once a modal form is on screen, before its loop runs. The
    // hook may fill the form, press its buttons and set the modal result; a
    // form still open afterwards runs its loop, unless the run is headless,
    // in which case it is closed with Cancel.
    static std::function<void(Form&)> modalHook;
    static void setHeadless(bool on);
    static bool headless();

signals:
    void activated();
    // The form closed (hidden or freed).
    void closed();

protected:
    virtual void formShow() {}
    virtual void formActivate() {}
    virtual void formCloseQuery(bool& canClose) { (void)canClose; }
    virtual void formClose(CloseAction& action) { (void)action; }

    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class MdiFrame;
    void runActivate();

    CloseAction closeAction_ = CloseAction::Hide;
    ModalResult modalResult_ = ModalResult::None;
    QEventLoop* loop_ = nullptr;
    bool inModal_ = false;
    bool freeAfterModal_ = false;
    bool released_ = false;
    QPointer<QMdiSubWindow> subWindow_;
};

// The global reference of a form: empty once the form has closed and freed
// itself, so that callers that test it before calling into the form never
// reach a form that is going away.
template <class T>
class FormRef {
public:
    FormRef() = default;
    FormRef(T* f) : p_(f) {}
    FormRef& operator=(T* f)
    {
        p_ = f;
        return *this;
    }
    T* get() const { return (p_ && !p_->isReleased()) ? p_.data() : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    QPointer<T> p_;
};

}  // namespace vel::ui
