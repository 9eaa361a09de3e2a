#pragma once
// The exports write into the documents folder and open what they wrote; for
// a test's length the documents folder is the test's own (the desktop's list
// of user folders names it) and the opening is kept, not done.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/workbook/grid_export.h"

namespace vel::test {

class ExportFolder {
public:
    explicit ExportFolder(const QString& dir, bool opens = true)
        : previous_(qEnvironmentVariable("XDG_CONFIG_HOME")), hadPrevious_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        QFile dirs(config_.filePath(QStringLiteral("user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + QDir(dir).absolutePath().toUtf8() + "\"\n");
        dirs.close();
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        workbook::setDesktopOpener([this, opens](const QUrl& u) {
            opened << u.toLocalFile();
            return opens;
        });
    }
    ~ExportFolder()
    {
        workbook::setDesktopOpener({});
        if (hadPrevious_) qputenv("XDG_CONFIG_HOME", previous_.toUtf8());
        else qunsetenv("XDG_CONFIG_HOME");
    }
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    QStringList opened;

private:
    QTemporaryDir config_;
    QString previous_;
    bool hadPrevious_;
};

}  // namespace vel::test
