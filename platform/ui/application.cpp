#include "application.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QHelpEvent>
#include <cstdio>
#include <cstdlib>
#include <QKeyEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QWidget>

#include "msgbox.h"
#include "platform/data/engine.h"
#include "platform/data/errors.h"

namespace vel::ui {

namespace {
int exceptionCount = 0;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::~Application() = default;

Application* Application::instance() { return qobject_cast<Application*>(QCoreApplication::instance()); }

namespace {

// The combo box or spin box a focused widget is, or is the edit of.
QWidget* valueBox(QWidget* w)
{
    for (int up = 0; w && up < 2; ++up, w = w->parentWidget())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) return w;
    return nullptr;
}

}  // namespace

Qt::Key wheelKey(int delta) { return delta > 0 ? Qt::Key_Up : Qt::Key_Down; }

int Application::run()
{
    try {
        return exec();
    } catch (...) {
        showException(std::current_exception());
        return 1;
    }
}

void Application::showException(std::exception_ptr e)
{
    QString text;
    try {
        std::rethrow_exception(e);
    } catch (const data::Abort&) {
        return;
    } catch (const data::ConnectionLost&) {
        // The data module tells of a lost server connection once, itself,
        // and ends the run: the operation it cut short says nothing more.
        return;
    } catch (const data::DatabaseDamaged& ex) {
        // The box says what to do; the engine's words and the file go to the log.
        qWarning().noquote() << "Velmora:" << ex.message() << ex.engineText();
        text = ex.message();
    } catch (const data::DataError& ex) {
        text = ex.message();
    } catch (const std::exception& ex) {
        text = QString::fromUtf8(ex.what());
    } catch (...) {
        text = QStringLiteral("Eroare necunoscută.");
    }
    // The program is ending without its server: what an operation cut short
    // says after it is not told.
    if (MsgBox::silenced()) return;
    ++exceptionCount;
    MsgBox::error(nullptr, MsgBox::applicationTitle(), text);
}

int Application::exceptionsShown() { return exceptionCount; }

namespace {
std::function<void(int)>& endSeam()
{
    static std::function<void(int)> seam;
    return seam;
}
}  // namespace

void Application::setEndSeam(std::function<void(int status)> seam) { endSeam() = std::move(seam); }

void Application::endNow(int status)
{
    if (endSeam()) return endSeam()(status);
    std::fflush(stdout);
    std::fflush(stderr);
    // The files of this station hold only what was committed; a server's
    // connections close with the process, and the server drops its locks.
    std::_Exit(status);
}

void Application::endForLostConnection(const QString& text)
{
    MsgBox::silenceForEnd();
    MsgBox::showLast(text);
    endNow(kConnectionLostStatus);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        if (event->type() == QEvent::Wheel && wheelToKeys_ && wheel(receiver, event)) return true;
        if (event->type() == QEvent::ToolTip && toolTip(receiver, event)) return true;
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
    }
    return false;
}

bool Application::wheel(QObject* receiver, QEvent* event)
{
    auto* we = static_cast<QWheelEvent*>(event);
    // Touchpads mark the start and end of a gesture with events that carry no
    // turn; they are not wheel messages and send no key.
    if (we->phase() == Qt::ScrollBegin || we->phase() == Qt::ScrollEnd) return true;
    int delta = we->angleDelta().y();
    if (delta == 0) delta = we->pixelDelta().y();
    QWidget* focus = QApplication::focusWidget();
    // A focused box whose value the arrows change takes the wheel only while
    // the pointer is over it: turned over the page, the wheel scrolls the
    // page and leaves the box's value as it was.
    if (QWidget* box = valueBox(focus)) {
        auto* under = qobject_cast<QWidget*>(receiver);
        if (!under || (under != box && !box->isAncestorOf(under))) return false;
    }
    // A list or grid the pointer is over and the focus is not in scrolls its
    // rows, as a page does: the key would go to another control.
    for (QWidget* w = qobject_cast<QWidget*>(receiver); w; w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            if (!focus || (focus != view && !view->isAncestorOf(focus))) return false;
            break;
        }
    QObject* target = focus;
    if (!target) target = receiver;
    const Qt::Key key = wheelKey(delta);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    notify(target, &press);
    notify(target, &release);
    return true;
}

bool Application::toolTip(QObject* receiver, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w || w->toolTip().isEmpty()) return false;
    auto* he = static_cast<QHelpEvent*>(event);
    QToolTip::showText(he->globalPos(), w->toolTip(), w, QRect(), hintHidePause_);
    return true;
}

void guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        Application::showException(std::current_exception());
    }
}

}  // namespace vel::ui
