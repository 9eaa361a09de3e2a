#pragma once
// Where the printing finds its files in the installation root: the report
// templates (XML files under the names the documents open them by, such as
// "r_lic_FR.fr3") and the scanned pictures of the blanks, which the preview
// draws under the data. None of the pictures ships; a school may put its own
// scans there, named as each layout names its blank.

#include <QString>

#include "platform/report/layout.h"

namespace vel::printing {

// "Formulare", under the installation root.
QString blankPicturesFolderName();
QString blankPicturesFolder();
QString blankPicturesFolder(const QString& installationRoot);

// A template of the installation root, by file name (without regard to case).
report::Layout loadInstalledTemplate(const QString& fileName);
report::Layout loadInstalledTemplate(const QString& installationRoot, const QString& fileName);

}  // namespace vel::printing
