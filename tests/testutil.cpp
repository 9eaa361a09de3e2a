#include "testutil.h"

#include <QDir>

#include "datamodel/templates.h"
#include "platform/os/paths.h"

namespace vel::test {

void makeInstallation(const QString& root)
{
    static QTemporaryDir cache;
    static const bool generated = [] {
        model::ensureInstallationRoot(cache.filePath("root"));
        return true;
    }();
    (void)generated;
    QDir(root).removeRecursively();
    os::copyFolder(cache.filePath("root"), root);
}

}  // namespace vel::test
