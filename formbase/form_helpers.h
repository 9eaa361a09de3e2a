#pragma once
// What the work windows share (master data and the document entry forms): handlers run when a control is
// left, the greyed look of a control, the window's answers to the data
// module, and the status panel of the main window.

#include <QHash>
#include <QSet>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

#include "datamodel/dm_host.h"

class QWidget;

namespace vel::forms {

// Handlers run when the focus leaves a control. A handler also runs when a
// navigator acts or the window closes while its control still has the focus:
// a click on a navigator button does not take the focus, and the check of a
// field must not be skipped because the user pressed Accept straight from it.
class ExitHooks : public QObject {
public:
    explicit ExitHooks(QObject* parent = nullptr) : QObject(parent) {}
    // The control's exit rule (ui::addExitRule): it runs when the control is
    // left, and when a navigator acts from it.
    void add(QWidget* control, std::function<void()> handler);
    // Leaves the control that has the focus: its pending value and its exit
    // rules (those added here or by anyone else).
    void runFocused();
    // Runs the exit of this control (as if it was left).
    void run(QWidget* control);

private:
    QSet<QObject*> controls_;
};

// Greyed: the background of an edit or grid in the window's face colour;
// otherwise the normal one.
void setGreyed(QWidget* w, bool greyed);
bool isGreyed(const QWidget* w);
// Enabled in the normal colour, or disabled and greyed.
void setEnabledGreyed(QWidget* w, bool enabled);

// The child of `root` with that object name, or nullptr.
QWidget* namedControl(QWidget* root, const QString& name);

// The answers a window gives the data module, by the object names of its
// controls; a window adds its published methods in call().
class NamedControls : public model::DmWindow {
public:
    explicit NamedControls(QWidget* root) : root_(root) {}
    void call(const QString&) override {}
    void setTabEnabled(const QString& caption, bool enabled) override;
    void setControlEnabled(const QString& control, bool enabled) override;
    void setControlVisible(const QString& control, bool visible) override;
    QString controlText(const QString& control) const override;
    void setControlText(const QString& control, const QString& text) override;
    bool controlChecked(const QString& control) const override;
    bool flag(const QString&) const override { return false; }

private:
    // The data module asks at every move of a cursor: the controls it names
    // and the window's page controls are looked for once, then kept.
    QWidget* lookup(const QString& name) const;
    QPointer<QWidget> root_;
    mutable QHash<QString, QPointer<QWidget>> found_;
    mutable QList<QPointer<QWidget>> pageControls_;  // the ui::PageControl children
    mutable bool pageControlsSought_ = false;
};

// The first panel of the main window's data status bar.
void setStatus(const QString& text);

// Scales a window by the user-interface scale once, when it is not 100.
void scaleOnce(QWidget* w, bool& done);

}  // namespace vel::forms

// The master-data windows were the first users of these helpers.
namespace vel::masterdata {
using forms::ExitHooks;
using forms::isGreyed;
using forms::namedControl;
using forms::NamedControls;
using forms::scaleOnce;
using forms::setGreyed;
using forms::setStatus;
}  // namespace vel::masterdata
