#pragma once
// The MDI frame: the main window that holds the work windows as maximised
// borderless children, with its menus, toolbars and status bars around them.
//
// Its activation handler runs at the first showing and every time the focus
// comes back to it from one of its children or from another window of the
// program that is not modal; the return from a modal dialog, or from another
// program, is not an activation.

#include <QMainWindow>
#include <QPointer>

#include "form.h"

class QMdiArea;
class QVBoxLayout;
class QWindow;

namespace vel::ui {

class MdiFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiFrame(QWidget* parent = nullptr);
    ~MdiFrame() override;

    QMdiArea* mdiArea() const { return area_; }
    // Holds whatever stands below the work area (the status bars).
    QVBoxLayout* bottomLayout() const { return bottom_; }

    void addMdiChild(Form* f);
    QList<Form*> mdiChildren() const;
    // The open child, if any.
    Form* activeMdiChild() const;

    // Runs the activation handler now.
    void activate();
    int activationCount() const { return activations_; }

    // Centres the window on the screen it is on.
    void centreOnScreen();

signals:
    // The window closed; the program ends with it.
    void closed();

protected:
    virtual void formActivate() {}
    virtual void formCloseQuery(bool& canClose) { (void)canClose; }
    virtual void formClose(CloseAction& action) { (void)action; }

    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void focusWindowChanged(QWindow* w);
    void childClosed();

    QMdiArea* area_;
    QVBoxLayout* bottom_;
    int activations_ = 0;
    bool inActivate_ = false;
    bool lastFocusOther_ = false;
    bool lastFocusModal_ = false;
};

}  // namespace vel::ui
