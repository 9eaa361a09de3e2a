#include "blanks.h"

#include "datamodel/templates.h"
#include "platform/os/paths.h"
#include "platform/report/xmltemplate.h"

namespace vel::printing {

QString blankPicturesFolderName() { return QStringLiteral("Formulare"); }

QString blankPicturesFolder() { return blankPicturesFolder(model::defaultInstallationRoot()); }

QString blankPicturesFolder(const QString& installationRoot)
{
    return os::resolveCaseInsensitive(installationRoot, blankPicturesFolderName());
}

report::Layout loadInstalledTemplate(const QString& fileName)
{
    return loadInstalledTemplate(model::defaultInstallationRoot(), fileName);
}

report::Layout loadInstalledTemplate(const QString& installationRoot, const QString& fileName)
{
    return report::loadTemplate(installationRoot, fileName);
}

}  // namespace vel::printing
