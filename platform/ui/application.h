#pragma once
// The application object: hint timing, the exception box that catches what
// escapes an event handler, and the mouse-wheel rule.

#include <QApplication>
#include <exception>
#include <functional>

namespace vel::ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application* instance();

    // Delay before a hint appears and how long it stays, in milliseconds.
    void setHintPause(int ms) { hintPause_ = ms; }
    int hintPause() const { return hintPause_; }
    void setHintHidePause(int ms) { hintHidePause_ = ms; }
    int hintHidePause() const { return hintHidePause_; }

    // While on, every wheel turn reaches the focused control as one Up or Down
    // key press instead of scrolling.
    void setWheelToKeys(bool on) { wheelToKeys_ = on; }
    bool wheelToKeys() const { return wheelToKeys_; }

    // Runs the message loop; an exception that escapes it is shown and ends it.
    int run();

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the exception box for the exception being handled. A silent abort
    // shows nothing.
    static void showException(std::exception_ptr e);
    // How many exception boxes were shown (tests).
    static int exceptionsShown();

    // Ends the program at once with a status that is not zero: nothing is
    // asked, saved or closed first (the server it would save to is gone).
    // Tests put a seam in its place, which is told the status.
    // With a seam the end returns to its caller: the operation under way
    // then unwinds as an error it says nothing of.
    static constexpr int kConnectionLostStatus = 3;
    static void endNow(int status);
    static void setEndSeam(std::function<void(int status)> seam);
    // The last box of a run whose server connection is gone, then the end.
    static void endForLostConnection(const QString& text);

private:
    bool wheel(QObject* receiver, QEvent* event);
    bool toolTip(QObject* receiver, QEvent* event);

    int hintPause_ = 100;
    int hintHidePause_ = 10000;
    bool wheelToKeys_ = false;
};

// The key a wheel turn becomes: Up when turned away from the user (a positive
// delta), Down otherwise, a zero delta included.
Qt::Key wheelKey(int delta);

// Runs an event handler; what it throws is shown in the exception box (a
// silent abort shows nothing) instead of unwinding through Qt.
void guarded(const std::function<void()>& handler);

}  // namespace vel::ui
