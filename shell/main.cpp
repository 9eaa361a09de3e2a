// Program entry: the application object, then the main window, then the
// message loop until the main window closes.

#include <QDBusConnection>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <future>

#include "platform/ui/application.h"
#include "platform/ui/look.h"
#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/data/open_ahead.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/translation.h"
#include "platform/os/paths.h"
#include "platform/os/session_bus.h"
#include "printing/blanks.h"
#include "shell/F_init.h"
#include "shell/F_main.h"
#include "shell/F_parola.h"
#include "shell/config_retea.h"
#include "shell/recuperare.h"
#include "shell/sesiune.h"
#include "shell/wiring.h"

namespace {

// The installation root, $XDG_DATA_HOME/Velmora, created when missing, with
// what a stopped restore, change of year or delete left finished or undone.
// Only files are read and written here: it runs beside the application
// object's start (the display's connection), and what it could not do is
// told once the application object exists.
struct InstallationRoot {
    QString root;
    QString error;  // empty when the root is ready
    QString keptTemplates;  // the message naming the school's templates kept aside
    QStringList recovery;  // what the recovery tells the user: work set aside, a damaged file
};

InstallationRoot prepareInstallationRoot()
{
    InstallationRoot r{vel::model::defaultInstallationRoot(), {}, {}};
    try {
        vel::data::loadEngineAhead();
        // The folder "Data" makes this computer the server of a network: a
        // network client gets none.
        const bool network = vel::shell::readNetworkMode(r.root);
        const bool client = network && !vel::os::folderExistsCi(r.root, QStringLiteral("data"));
        r.recovery = vel::shell::prepareInstallation(r.root, client).avertismente;
        // The settings database is the first the session reads, before the
        // login: on this computer's own files it is opened here.
        if (!network)
            vel::data::openAhead(vel::os::resolveCaseInsensitive(r.root, QStringLiteral("data/diverse")),
                                 {QStringLiteral("diverse")});
        // The report templates the program carries, where it reads them.
        r.keptTemplates = vel::printing::installTemplatesKeeping(r.root).message();
    } catch (const vel::data::DatabaseDamaged& e) {
        // The engine's words for the log; the box says what to do.
        qWarning().noquote() << "Velmora:" << e.message() << e.engineText();
        r.error = QStringLiteral("Nu pot pregăti folderul programului %1.\n%2").arg(r.root, e.message());
    } catch (const vel::data::DataError& e) {
        r.error = QStringLiteral("Nu pot pregăti folderul programului %1.\n%2").arg(r.root, e.message());
    }
    return r;
}

// The root made the current folder, which the session start takes as the
// program folder; false (and told) when it could not be prepared.
bool enterInstallationRoot(const InstallationRoot& r)
{
    if (!r.error.isEmpty()) {
        vel::ui::MsgBox::error(nullptr, QString(), r.error);
        return false;
    }
    QDir::setCurrent(r.root);
    for (const QString& text : r.recovery) vel::ui::MsgBox::warning(nullptr, QString(), text);
    if (!r.keptTemplates.isEmpty()) vel::ui::MsgBox::information(nullptr, QString(), r.keptTemplates);
    return true;
}

// VELMORA_SCREENSHOT=file: two seconds into the run the whole screen is saved
// into the file and every window closes, which ends the program (a check of
// the look on a virtual display); the session's first windows are up before
// the main window shows.
void screenshotIfAsked(QWidget* window)
{
    const QString file = qEnvironmentVariable("VELMORA_SCREENSHOT");
    if (file.isEmpty()) return;
    QTimer::singleShot(2000, window, [window, file] {
        QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        QPixmap shot = s ? s->grabWindow(0) : QPixmap();
        if (shot.isNull() || shot.toImage().allGray()) shot = window->grab();
        shot.save(file);
        QApplication::closeAllWindows();
    });
}

// VELMORA_START_PROBE=1: when the login window shows, the time since the
// program began is printed and the program ends (the start figure of the
// benchmark); a first start's question is answered with what it offers, and
// a box shown on the way is printed ("box: …") and closed.
class StartProbe : public QObject {
public:
    explicit StartProbe(const QElapsedTimer& since) : since_(since) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A first start asks for the current school year: the one offered.
        if (e->type() == QEvent::Show && qobject_cast<vel::shell::Tinit*>(o)) {
            auto* init = static_cast<vel::shell::Tinit*>(o);
            QTimer::singleShot(0, init, [init] {
                vel::ui::MsgBoxScript yes;
                yes.answer(vel::ui::Answer::Yes);
                init->OKBtnClick();
            });
        }
        // A box the start shows (work set aside, say) is printed and closed.
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("MsgBox") && qobject_cast<QDialog*>(o)) {
            auto* box = static_cast<QDialog*>(o);
            const auto* text = box->findChild<QLabel*>(QStringLiteral("MsgBoxText"));
            std::printf("box: %s\n", text ? qUtf8Printable(text->text()) : "");
            std::fflush(stdout);
            QTimer::singleShot(0, box, [box] { box->done(0); });
        }
        if (e->type() == QEvent::Show && qobject_cast<vel::shell::Tparola*>(o)) {
            std::printf("login window after %.2f ms\n", double(since_.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }

private:
    const QElapsedTimer& since_;
};

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer started;
    started.start();
    // This thread is the toolkit's main thread before any other thread
    // touches it; the locale and the environment are set before others run.
    QThread::currentThread();
    std::setlocale(LC_ALL, "");
    vel::os::markUnreachableSessionBus();
    auto root = std::async(std::launch::async, prepareInstallationRoot);
    vel::ui::look::FontWarmUp fonts;

    vel::ui::Application app(argc, argv);
    // The accessibility of the first window with text asks for the session
    // bus and waits while it is connected: connected here, on a thread of its
    // own, while the windows are built.
    auto bus = std::async(std::launch::async, [] { static_cast<void>(QDBusConnection::sessionBus()); });
    const vel::ui::look::FontWarmUp::Joiner fontsJoined(fonts);
    StartProbe probe(started);
    if (qEnvironmentVariableIsSet("VELMORA_START_PROBE")) app.installEventFilter(&probe);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    // Before the first window, even a box telling that the start failed.
    vel::ui::installToolkitTranslation();
    app.setHintPause(100);
    app.setHintHidePause(10000);
    vel::ui::look::install(app);
    fonts.applicationReady();
    if (!enterInstallationRoot(root.get())) return 1;

    // The login comes up first; the main window builds its bars behind it.
    auto* window = new vel::shell::Tmain(nullptr, vel::shell::Tmain::Build::BarsAfterFirstDialog);
    vel::shell::main = window;
    vel::shell::installAll(*window);
    QObject::connect(window, &vel::shell::Tmain::closed, &app, &QCoreApplication::quit);
    screenshotIfAsked(window);
    const int rc = window->showAfterSession() ? app.run() : vel::shell::sessionExitCode();
    delete window;
    delete vel::model::dm;
    return rc;
}
