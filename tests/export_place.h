#pragma once
// The exports write into the current folder and open what they wrote; for a
// test's length both point somewhere harmless, and what was opened is kept.

#include <QDir>
#include <QStringList>
#include <QUrl>

#include "platform/workbook/grid_export.h"

namespace vel::test {

class ExportFolder {
public:
    explicit ExportFolder(const QString& dir) : previous_(QDir::currentPath())
    {
        QDir::setCurrent(dir);
        workbook::setDesktopOpener([this](const QUrl& u) {
            opened << u.toLocalFile();
            return true;
        });
    }
    ~ExportFolder()
    {
        workbook::setDesktopOpener({});
        QDir::setCurrent(previous_);
    }
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    QStringList opened;

private:
    QString previous_;
};

}  // namespace vel::test
