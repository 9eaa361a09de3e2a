#pragma once
// Zip archives of the databases: archiving every file under a folder that
// matches a few masks, listing an archive, and extracting it again.
//
// An archive to extract comes from outside and is treated as hostile until
// proven sound: every entry is checked before anything is written (no
// absolute path, no "..", no drive letter, no link or device, no two entries
// for one path, no encryption), the entries are extracted into a temporary
// folder beside the target, their sizes and checksums are verified, and only
// when all of it succeeded are the files moved into the target. A damaged or
// refused archive gives an ArchiveError with a Romanian message and leaves the
// target as it was.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/data/errors.h"

namespace vel::os {

class ArchiveError : public data::DataError {
public:
    using data::DataError::DataError;
};

struct ArchiveProgress {
    QString entry;           // the file being extracted (empty while archiving: libzip writes them all at once)
    qint64 entryDone = 0;    // bytes of that file so far
    qint64 entryTotal = 0;
    qint64 done = 0;         // bytes of the whole archive so far
    qint64 total = 0;
    int filesDone = 0;
    int fileCount = 0;
};
using ArchiveProgressFn = std::function<void(const ArchiveProgress&)>;

struct ArchiveOptions {
    // File-name masks ("*.db"), matched without regard to case against the
    // file's name; a file matching any of them is taken.
    QStringList masks{QStringLiteral("*")};
    ArchiveProgressFn progress;
    // A log of what was done, appended to this file when set ("arhivare.txt").
    QString logPath;
    // Archiving: replace an archive of the same name instead of refusing.
    bool overwrite = false;
};

struct ArchiveResult {
    int files = 0;
    qint64 bytes = 0;  // uncompressed
    QStringList log;   // the lines also written to logPath
};

struct ArchiveEntry {
    QString name;  // as stored, "/" between folders
    qint64 size = 0;
    qint64 compressedSize = 0;
    QDateTime modified;
    bool isFolder = false;
};

// Archives every file under `baseFolder` (at any depth, links not followed)
// whose name matches a mask, each under its path relative to the folder.
// The archive is written to a temporary file and renamed when complete.
ArchiveResult createArchive(const QString& zipPath, const QString& baseFolder, const ArchiveOptions& options = {});

QList<ArchiveEntry> listArchive(const QString& zipPath);

// Extracts the files whose name matches a mask into `targetFolder`, creating
// the folders of their stored paths (and the target itself when missing) and
// replacing files of the same names; folders and files in the target resolve
// without regard to case. Throws ArchiveError and changes nothing in the
// target when any entry is unsafe or damaged.
ArchiveResult extractArchive(const QString& zipPath, const QString& targetFolder, const ArchiveOptions& options = {});

// The safe relative form of a stored name ("a/b.db"), or an empty text when
// the name must not be extracted (absolute, "..", drive letter, empty).
// Backslashes count as separators, as some Windows tools store them.
QString safeEntryPath(const QString& storedName);

// A Romanian reason for a libzip error code, for messages.
QString zipErrorText(int libzipError);

}  // namespace vel::os
