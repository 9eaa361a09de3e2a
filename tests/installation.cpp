// The installation every test of the system starts from, generated from the
// catalogue once per build of the tests, not once per test process: ctest
// runs every case in a process of its own.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "datamodel/templates.h"
#include "platform/os/paths.h"
#include "testutil.h"

namespace vel::test {

namespace {

// Beside the test program, named by the catalogue's fingerprint and the
// program's own build time: a new build or a changed catalogue makes a new
// one, and older ones are removed.
QString sharedInstallation()
{
    const QFileInfo self(QCoreApplication::applicationFilePath());
    const QString stamp = QString::number(self.lastModified().toMSecsSinceEpoch(), 16);
    const QDir cacheDir(self.absolutePath() + QStringLiteral("/installation-cache"));
    const QString name = model::catalogSignature().left(16) + QLatin1Char('-') + stamp;
    const QString ready = cacheDir.filePath(name);
    if (QFileInfo::exists(ready + QStringLiteral("/root"))) return ready + QStringLiteral("/root");

    // Made aside and put in place by one rename: of several processes that
    // make it at the same moment, one wins and the others use its copy.
    QDir().mkpath(cacheDir.path());
    QTemporaryDir fresh(cacheDir.filePath(QStringLiteral(".making-XXXXXX")));
    fresh.setAutoRemove(true);
    model::ensureInstallationRoot(fresh.filePath(QStringLiteral("root")));
    if (QDir().rename(fresh.path(), ready)) {
        fresh.setAutoRemove(false);
        for (const QString& old : cacheDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (old != name && !old.startsWith(QLatin1Char('.'))) QDir(cacheDir.filePath(old)).removeRecursively();
    }
    if (QFileInfo::exists(ready + QStringLiteral("/root"))) return ready + QStringLiteral("/root");
    // No place beside the program: a copy of this process's own.
    static QTemporaryDir own;
    static const bool made = [] {
        model::ensureInstallationRoot(own.filePath(QStringLiteral("root")));
        return true;
    }();
    (void)made;
    return own.filePath(QStringLiteral("root"));
}

}  // namespace

void makeInstallation(const QString& root)
{
    static const QString shared = sharedInstallation();
    QDir(root).removeRecursively();
    os::copyFolder(shared, root);
}

}  // namespace vel::test
