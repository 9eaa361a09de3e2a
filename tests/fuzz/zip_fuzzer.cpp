// libFuzzer entry for archive extraction: any input extracts into its target
// or gives an ArchiveError, and nothing appears beside the target.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/os/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir work;
    const QString zip = work.filePath(QStringLiteral("x.zip"));
    const QString target = work.filePath(QStringLiteral("Data"));
    {
        QFile f(zip);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    bool refused = false;
    try {
        vel::os::extractArchive(zip, target);
    } catch (const vel::os::ArchiveError&) {
        refused = true;
    }
    for (const QString& e : QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (e != QLatin1String("x.zip") && !(e == QLatin1String("Data") && !refused)) std::abort();
    QDir(target).removeRecursively();
    return 0;
}
