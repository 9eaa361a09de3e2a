#pragma once
// The one built-in look of the program: style, colours and fonts, the same on
// every window. No command changes it and nothing of it is stored.

#include <QFont>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

class QApplication;
class QMenuBar;
struct _FcConfig;

namespace vel::ui::look {

// Installs the look on the application: style, palette, the
// default font and the substitutes of the Windows fonts the forms name.
void install(QApplication& app);

// The family that stands in for a Windows font named by a form or a layout:
// Arial and the Windows interface fonts become Liberation Sans, Arial Narrow
// Liberation Sans Narrow, Times New Roman Liberation Serif, Calibri Carlito.
QString fontFamily(const QString& windowsFont);

// A font of the given family (substituted) and height in pixels.
QFont font(const QString& family, int pixelHeight, bool bold = false);

// The system's font configuration, loaded from the files fontconfig's own
// start loads (the user's included) and with its fonts, but without the parse
// of every file the system ships and has not enabled, which fontconfig's start
// does only so that its tools can list them: a third of its time. Null where
// it cannot be loaded so. The caller owns it.
_FcConfig* systemFontConfiguration();

// The fonts made ready beside the program's start: the system's font
// configuration is read from the moment this is made, and the toolkit's list
// of fonts is built as soon as applicationReady() says the application object
// exists. Both are the better part of the first window's show, and neither
// needs the main thread. Whatever asks for a font earlier gets it all the
// same (the toolkit's font list is shared and guarded); it only waits.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The application object exists: the toolkit's font list may be built.
    // Returns once the font configuration is in place, so that this thread's
    // first text does not load a second one beside it.
    void applicationReady();
    // Waits for the work to end; what was not begun is not done.
    void join();

    // Joins when it goes, before the application object it is made after.
    struct Joiner {
        explicit Joiner(FontWarmUp& w) : w_(w) {}
        ~Joiner() { w_.join(); }
        Joiner(const Joiner&) = delete;
        Joiner& operator=(const Joiner&) = delete;
        FontWarmUp& w_;
    };

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool ready_ = false;
    bool configured_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// Restyles every open window; called when a window becomes active.
void applyToAllWindows();

// Repaints the menu bar after its items changed.
void redrawMenuBar(QMenuBar* bar);

}  // namespace vel::ui::look
