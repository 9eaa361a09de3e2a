// Program entry: the application object, then the main window, then the
// message loop until the main window closes.

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/application.h"
#include "platform/ui/look.h"
#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/ui/msgbox.h"
#include "platform/os/paths.h"
#include "printing/blanks.h"
#include "shell/F_init.h"
#include "shell/F_main.h"
#include "shell/F_parola.h"
#include "shell/config_retea.h"
#include "shell/recuperare.h"
#include "shell/wiring.h"

namespace {

// The installation root, $XDG_DATA_HOME/Velmora: created when missing and
// made the current folder, which the session start takes as the program
// folder.
bool enterInstallationRoot()
{
    const QString root = vel::model::defaultInstallationRoot();
    try {
        // The folder "Data" makes this computer the server of a network: a
        // network client gets none.
        const bool client = vel::shell::citesteModRetea(root) && !vel::os::folderExistsCi(root, QStringLiteral("data"));
        // What a stopped restore, change of year or delete left is finished
        // or undone first.
        vel::shell::pregatesteInstalarea(root, client);
        // The report templates the program carries, where it reads them.
        vel::printing::installTemplates(root);
    } catch (const vel::data::DataError& e) {
        vel::ui::MsgBox::error(nullptr, QString(),
                               QStringLiteral("Nu pot pregăti folderul programului %1.\n%2").arg(root, e.message()));
        return false;
    }
    QDir::setCurrent(root);
    return true;
}

// VELMORA_SCREENSHOT=file: once the window is up, the whole screen is saved
// into the file and the program ends (a check of the look on a virtual
// display).
void screenshotIfAsked(QWidget* window)
{
    const QString file = qEnvironmentVariable("VELMORA_SCREENSHOT");
    if (file.isEmpty()) return;
    QTimer::singleShot(2000, window, [window, file] {
        QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        QPixmap shot = s ? s->grabWindow(0) : QPixmap();
        if (shot.isNull() || shot.toImage().allGray()) shot = window->grab();
        shot.save(file);
        window->close();
    });
}

// VELMORA_START_PROBE=1: when the login window shows, the time since the
// program began is printed and the program ends (the start figure of the
// benchmark); a first start's question is answered with what it offers.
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
    vel::ui::Application app(argc, argv);
    StartProbe probe(started);
    if (qEnvironmentVariableIsSet("VELMORA_START_PROBE")) app.installEventFilter(&probe);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    app.setHintPause(100);
    app.setHintHidePause(10000);
    vel::ui::look::install(app);
    if (!enterInstallationRoot()) return 1;

    auto* window = new vel::shell::Tmain;
    vel::shell::main = window;
    vel::shell::installAll(*window);
    QObject::connect(window, &vel::shell::Tmain::closed, &app, &QCoreApplication::quit);
    window->show();
    screenshotIfAsked(window);

    const int rc = app.run();
    delete window;
    delete vel::model::dm;
    return rc;
}
