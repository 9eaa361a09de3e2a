#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/report/preview.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"

int main(int argc, char** argv)
{
    // Whatever a test leaves in the installation root stays out of the home
    // folder of whoever runs the tests.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    // So does the documents folder a save dialog proposes (made when missing).
    QTemporaryDir configHome;
    {
        QFile dirs(configHome.filePath(QStringLiteral("user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + dataHome.filePath(QStringLiteral("Documente")).toUtf8() + "\"\n");
    }
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vel::ui::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    vel::ui::look::install(app);
    // No box and no modal window may wait for a user: an unscripted one is
    // recorded by this outermost script and answered No / Cancel.
    vel::ui::MsgBoxScript unattended;
    vel::ui::Form::setHeadless(true);
    // Nor may a print preview: its pages are dropped unless a test looks at them.
    vel::report::previewHook = [](const vel::report::PreparedReport&) {};
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
