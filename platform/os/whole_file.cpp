#include "whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "crash_point.h"
#include "platform/data/errors.h"

namespace vel::os {

namespace {

// ".velmora-XXXXXX.part"; ".velmora-XXXXXX.xlsx" is what an older version's
// workbook save left.
const QRegularExpression& temporaryPattern()
{
    static const QRegularExpression p(QStringLiteral("^\\.velmora-[A-Za-z0-9]{6}\\.(part|xlsx)$"));
    return p;
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Why a file cannot be written, in words the user can act on.
QString reason(int err)
{
    switch (err) {
    case EACCES:
    case EPERM: return QStringLiteral("nu aveţi dreptul să scrieţi în folderul lui");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("folderul lui nu există");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("discul este plin");
    case EROFS: return QStringLiteral("discul este doar pentru citire");
    case EISDIR: return QStringLiteral("este un folder");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("este folosit de alt program");
    case ENAMETOOLONG: return QStringLiteral("numele lui este prea lung");
    default: return QStringLiteral("eroare de sistem %1").arg(err);
    }
}

[[noreturn]] void cannotWrite(const QString& target, int err)
{
    throw data::DataError(
        QStringLiteral("Fişierul „%1” nu poate fi scris: %2.").arg(QDir::toNativeSeparators(target), reason(err)));
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

QString numbered(const QString& name, int n)
{
    if (n < 2) return name;
    // "excel.xlsx" -> "excel (2).xlsx"; a name without an extension, or a
    // hidden one, takes the number at its end.
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    if (dot <= 0) return QStringLiteral("%1 (%2)").arg(name).arg(n);
    return QStringLiteral("%1 (%2)%3").arg(name.left(dot)).arg(n).arg(name.mid(dot));
}

// Gives `from` the name `to` only when no entry has it: 0, or the errno.
int renameNoReplace(const QString& from, const QString& to)
{
    if (::renameat2(AT_FDCWD, encoded(from).constData(), AT_FDCWD, encoded(to).constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a new link fails as well when the name is taken.
    if (::link(encoded(from).constData(), encoded(to).constData()) == 0) {
        ::unlink(encoded(from).constData());
        return 0;
    }
    return errno;
}

}  // namespace

bool isSaveTemporary(const QString& fileName) { return temporaryPattern().match(fileName).hasMatch(); }

void removeStaleSaves(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral(".velmora-*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isSaveTemporary(name)) continue;
        const QByteArray path = encoded(QDir(folder).filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A save under way holds its lock until its rename; a stopped
        // process's lock went with it.
        struct stat held{}, named{};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev)
            ::unlink(path.constData());
        ::close(fd);
    }
}

QString freeFileName(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString candidate = numbered(name, n);
        if (!QFileInfo::exists(dir.filePath(candidate)) && !QFileInfo(dir.filePath(candidate)).isSymLink()) return candidate;
    }
}

WholeFile::WholeFile(const QString& target) : target_(QFileInfo(target).absoluteFilePath())
{
    // A folder of the target's name is refused by commit()'s rename
    // (EISDIR); commitAsNew() goes beside it.
    const QFileInfo info(target_);
    const QString folder = info.absolutePath();
    removeStaleSaves(folder);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i) suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
        const QString temp = folder + QStringLiteral("/.velmora-") + suffix + QStringLiteral(".part");
        // Owner-only from its creation: the mode is the file's before any byte is in it.
        fd_ = ::open(encoded(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0) {
            temp_ = temp;
        } else if (errno != EEXIST) {
            cannotWrite(target_, errno);
        }
    }
    if (fd_ < 0) cannotWrite(target_, EEXIST);
    // Held until the rename: no other save takes it for a stopped one's.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    if (!file_.open(fd_, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        const int err = errno;
        ::unlink(encoded(temp_).constData());
        ::close(fd_);
        fd_ = -1;
        cannotWrite(target_, err ? err : EIO);
    }
}

WholeFile::~WholeFile()
{
    if (file_.isOpen()) file_.close();
    if (!done_ && !temp_.isEmpty()) ::unlink(encoded(temp_).constData());
    if (fd_ >= 0) ::close(fd_);
}

void WholeFile::sync()
{
    if (done_) throw data::DataError(QStringLiteral("Fişierul „%1” a fost deja scris.").arg(target_));
    // A writer may have closed the device (its own handle stays open here).
    errno = 0;
    const bool flushed = file_.error() == QFileDevice::NoError && (!file_.isOpen() || file_.flush());
    const int err = errno;
    if (!flushed) cannotWrite(target_, err ? err : EIO);
    if (file_.isOpen()) file_.close();
    if (::fsync(fd_) != 0) cannotWrite(target_, errno);
    os::crashPoint("salvare.inainte-de-redenumire");
}

void WholeFile::commit()
{
    sync();
    if (std::rename(encoded(temp_).constData(), encoded(target_).constData()) != 0) cannotWrite(target_, errno);
    done_ = true;
    syncFolder(QFileInfo(target_).absolutePath());
}

QString WholeFile::commitAsNew()
{
    sync();
    const QFileInfo info(target_);
    const QDir dir = info.absoluteDir();
    for (int n = 1;; ++n) {
        const QString candidate = dir.filePath(numbered(info.fileName(), n));
        const int err = renameNoReplace(temp_, candidate);
        if (err == EEXIST) continue;
        if (err != 0) cannotWrite(candidate, err);
        done_ = true;
        syncFolder(dir.absolutePath());
        return candidate;
    }
}

void writeWhole(const QString& target, const std::function<void(QIODevice&)>& write)
{
    WholeFile f(target);
    write(f.device());
    f.commit();
}

}  // namespace vel::os
