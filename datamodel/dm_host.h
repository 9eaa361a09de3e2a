#pragma once
// What the data module needs of the windows around it. The main window
// implements DmHost; each window the data module calls back (entry forms, the
// students form, the classes editor, the staffing editor, the register)
// registers itself under its class name while it exists, so that no call ever
// reaches a window that has closed.

#include <QString>

namespace vel::model {

enum class AskKind { Confirmation, Warning };

class DmHost {
public:
    virtual ~DmHost() = default;
    // Status bars of the main window: bar 1 or 2, panel from 0.
    virtual void setStatusText(int bar, int panel, const QString& text) = 0;
    virtual QString statusText(int bar, int panel) const = 0;
    virtual void enableToolBar(int number) = 0;  // 2 diplomas, 3 certificates
    virtual void enableMenus() = 0;              // "&Utilitare", "Vizualizare", "Imprimare"
    // The server connection is gone: from now on no box is shown but the
    // last one. Called at once, on whichever thread found the loss.
    virtual void connectionLostNoticed() = 0;
    // The edit under way in a window, in words naming the window and the row
    // ("" when none).
    virtual QString editUnderWay() const = 0;
    // Shows the last box and ends the program with a status that says it
    // did not end well; nothing can reach the server any more, so nothing is
    // asked or saved first.
    virtual void endForLostConnection(const QString& text) = 0;
    // Message boxes: a question with Yes and No, a message with OK.
    virtual bool ask(const QString& text, AskKind kind) = 0;
    virtual void inform(const QString& text) = 0;
    virtual void warn(const QString& text) = 0;
};

// A window the data module talks to. Method names are those the window
// publishes ("ActBac", "ComboScoliBac", "ActClase", "matrice" …).
class DmWindow {
public:
    virtual ~DmWindow() = default;
    virtual void call(const QString& method) = 0;
    virtual void setTabEnabled(const QString& caption, bool enabled) = 0;
    virtual void setControlEnabled(const QString& control, bool enabled) = 0;
    virtual void setControlVisible(const QString& control, bool visible) = 0;
    virtual QString controlText(const QString& control) const = 0;  // the class label is "clasa"
    virtual void setControlText(const QString& control, const QString& text) = 0;
    virtual bool controlChecked(const QString& control) const = 0;
    virtual bool flag(const QString& name) const = 0;  // e.g. the register's bulk-operation flag
};

// The host and the open windows.
DmHost* dmHost();
void setDmHost(DmHost* host);
DmWindow* openWindow(const QString& className);  // nullptr when that window does not exist
void registerWindow(const QString& className, DmWindow* w);
void unregisterWindow(const QString& className, DmWindow* w);

// A window's registration for as long as the object lives.
class WindowRegistration {
public:
    WindowRegistration(QString className, DmWindow* w) : name_(std::move(className)), w_(w) { registerWindow(name_, w_); }
    ~WindowRegistration() { unregisterWindow(name_, w_); }
    WindowRegistration(const WindowRegistration&) = delete;
    WindowRegistration& operator=(const WindowRegistration&) = delete;

private:
    QString name_;
    DmWindow* w_;
};

}  // namespace vel::model
