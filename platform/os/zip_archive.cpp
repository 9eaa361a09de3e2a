/*
 * Packs a folder into a zip archive, lists an archive's entries and unpacks an archive into a
 * folder, with libzip doing the format work. Listing and extraction open the archive through
 * openForReading, so both refuse a missing or inconsistent one in the same way. Extraction runs in
 * stages: the entries are checked and planned, the planned files are unpacked into a temporary
 * folder, their places in the target are checked, and only then are they renamed there. Failures
 * travel as ArchiveError; createArchive and extractArchive add the message to the log before
 * passing it on.
 */
#include "zip_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include "libzip.h"
#include "paths.h"

namespace vel::os {

const LibZip& libzip() { return data::lazyTable<LibZip>(); }

namespace {

// Highest number of entries that listing and extraction accept, 200000 included. It bounds the
// lists and sets that grow with the entries.
constexpr zip_uint64_t kMaxEntries = 200000;
constexpr qsizetype kChunk = 1 << 16;

// File name masks, tested in any case and against the whole name: "*.txt" takes "A.TXT" but not
// "a.txt.bak". One matching mask is enough; an empty list matches nothing.
class Masks {
public:
    explicit Masks(const QStringList& masks)
    {
        for (const QString& m : masks)
            res_ << QRegularExpression::fromWildcard(m, Qt::CaseInsensitive);
    }
    bool matches(const QString& fileName) const
    {
        for (const QRegularExpression& re : res_)
            if (re.match(fileName).hasMatch()) return true;
        return false;
    }

private:
    QList<QRegularExpression> res_;
};

QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")); }

// Collects the lines of one operation and appends them to the log file.
class Log {
public:
    explicit Log(const QString& path, ArchiveResult& result) : path_(path), result_(result) {}
    void line(const QString& s) { result_.log << s; }
    // Appends the lines gathered so far without clearing them, so a second call would write them
    // twice; an operation calls it once, on its way out.
    void flush()
    {
        if (path_.isEmpty() || result_.log.isEmpty()) return;
        QFile f(path_);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;  // a log must not stop the work
        QTextStream out(&f);
        for (const QString& l : result_.log) out << l << '\n';
    }

private:
    QString path_;
    ArchiveResult& result_;
};

// zip_discard drops the handle without writing, so a creation abandoned by an exception leaves the
// file of that name as it was. After a successful zip_close the handle is gone and must be
// released from the pointer first.
struct ZipCloser {
    void operator()(zip_t* z) const
    {
        if (z) libzip().zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t* f) const
    {
        if (f) libzip().zip_fclose(f);
    }
};

ZipPtr openForReading(const QString& zipPath)
{
    if (!QFileInfo(zipPath).isFile()) throw ArchiveError(QStringLiteral("Arhiva „%1” nu există.").arg(zipPath));
    int err = 0;
    // ZIP_CHECKCONS has libzip make stricter consistency checks while opening and fail on a
    // mismatch, so damage in the structure shows before an entry is read.
    zip_t* z = libzip().zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (z) return ZipPtr(z);
    if (err == ZIP_ER_NOZIP) {
        // One that begins like a zip but has no directory is cut short.
        QFile f(zipPath);
        if (!f.open(QIODevice::ReadOnly) || f.read(2) != "PK")
            throw ArchiveError(QStringLiteral("Fişierul „%1” nu este o arhivă zip.").arg(zipPath));
        throw ArchiveError(QStringLiteral("Arhiva „%1” este deteriorată şi nu poate fi citită (arhiva este incompletă).").arg(zipPath));
    }
    throw ArchiveError(QStringLiteral("Arhiva „%1” este deteriorată şi nu poate fi citită (%2).").arg(zipPath, zipErrorText(err)));
}

// The error is kept in the archive handle, so this must be called while the handle is still open.
QString lastError(zip_t* z) { return zipErrorText(libzip().zip_error_code_zip(libzip().zip_get_error(z))); }

// The message says that nothing was extracted, so extractArchive may call this and damaged() only
// before the first file moves into the target.
[[noreturn]] void refuse(const QString& zipPath, const QString& entry, const QString& why)
{
    throw ArchiveError(QStringLiteral("Arhiva „%1” conţine o intrare nepermisă, „%2”: %3. Nu a fost extras nimic.")
                           .arg(zipPath, entry, why));
}

[[noreturn]] void damaged(const QString& zipPath, const QString& why)
{
    throw ArchiveError(
        QStringLiteral("Arhiva „%1” este deteriorată (%2). Nu a fost extras nimic.").arg(zipPath, why));
}

// The nearest folder that exists at or above `path`.
QString existingAncestor(const QString& path)
{
    // Climbs one folder at a time: with only "/srv" present, "/srv/a/b" gives "/srv". The root is
    // its own parent, which ends the loop in any case.
    QFileInfo fi(path);
    while (!fi.exists()) {
        const QString up = fi.absolutePath();
        if (up == fi.absoluteFilePath()) break;
        fi = QFileInfo(up);
    }
    return fi.absoluteFilePath();
}

}  // namespace

QString zipErrorText(int e)
{
    switch (e) {
    case ZIP_ER_OK: return QStringLiteral("nicio eroare");
    case ZIP_ER_MULTIDISK: return QStringLiteral("arhivele pe mai multe discuri nu sunt acceptate");
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN: return QStringLiteral("fişierul nu poate fi scris");
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_TELL: return QStringLiteral("fişierul nu poate fi citit");
    case ZIP_ER_CRC: return QStringLiteral("suma de control a datelor nu se potriveşte");
    case ZIP_ER_NOENT: return QStringLiteral("fişierul nu există");
    case ZIP_ER_EXISTS: return QStringLiteral("fişierul există deja");
    case ZIP_ER_OPEN: return QStringLiteral("fişierul nu poate fi deschis");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("datele comprimate sunt deteriorate");
    case ZIP_ER_MEMORY: return QStringLiteral("memorie insuficientă");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("metoda de compresie nu este cunoscută");
    case ZIP_ER_EOF: return QStringLiteral("fişierul se termină prea devreme");
    case ZIP_ER_NOZIP: return QStringLiteral("nu este o arhivă zip");
    case ZIP_ER_INCONS: return QStringLiteral("structura arhivei este inconsecventă");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("arhiva este protejată cu parolă");
    case ZIP_ER_CANCELLED: return QStringLiteral("operaţia a fost întreruptă");
    default: return QStringLiteral("eroare internă a bibliotecii zip (%1)").arg(e);
    }
}

// Turns a stored name into a relative path with "/", or returns an empty string to refuse it.
// "a\.\b//c.txt" becomes "a/b/c.txt": empty and "." parts drop out, while one ".." refuses the
// whole name, even in "a/../b", which would stay inside. "./" comes out empty too and so counts as
// refused.
QString safeEntryPath(const QString& storedName)
{
    QString s = storedName;
    // Done before the checks, so that "..\x" is split and caught like "../x".
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (s.isEmpty() || s.startsWith(QLatin1Char('/')) || s.size() > 4096) return QString();
    QStringList out;
    for (const QString& part : s.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) return QString();
        if (part.contains(QLatin1Char(':'))) return QString();  // drive letters and alternate data streams
        // Linux file systems commonly limit a name to 255 bytes, not characters: 128 letters "ş"
        // take 256 bytes in UTF-8 and are refused.
        if (part.toUtf8().size() > 255) return QString();
        for (QChar c : part)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) return QString();
        out << part;
    }
    return out.join(QLatin1Char('/'));
}

// ---------------------------------------------------------------- create

ArchiveResult createArchive(const QString& zipPath, const QString& baseFolder, const ArchiveOptions& options)
{
    ArchiveResult result;
    Log log(options.logPath, result);
    log.line(QStringLiteral("%1 Arhivare: folderul „%2” în arhiva „%3”.").arg(stamp(), baseFolder, zipPath));
    try {
        const QFileInfo base(baseFolder);
        if (!base.isDir()) throw ArchiveError(QStringLiteral("Folderul „%1” nu există.").arg(baseFolder));
        const QString zipAbs = QFileInfo(zipPath).absoluteFilePath();
        // Tested before the folder is walked, so that the refusal comes at once; ZIP_EXCL repeats
        // the test when the archive is opened.
        if (QFileInfo::exists(zipAbs) && !options.overwrite)
            throw ArchiveError(QStringLiteral("Arhiva „%1” există deja.").arg(zipPath));

        const Masks masks(options.masks);
        const QDir root(base.absoluteFilePath());
        struct Item {
            QString path, rel;
            qint64 size;
        };
        std::vector<Item> items;
        // Links are neither archived nor followed: an archive holds what is
        // in the folder, not what a link points to.
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo fi(path);
            if (fi.isSymLink() || !fi.isFile() || !masks.matches(fi.fileName())) continue;
            // An archive placed inside the folder must not pack its own earlier copy.
            if (fi.absoluteFilePath() == zipAbs) continue;
            items.push_back({fi.absoluteFilePath(), root.relativeFilePath(fi.absoluteFilePath()), fi.size()});
        }
        // The walk gives files in no defined order; sorted, the same files come in the same order
        // in the archive and the log.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.rel < b.rel; });
        if (items.empty())
            throw ArchiveError(QStringLiteral("În folderul „%1” nu există niciun fişier de arhivat.").arg(baseFolder));

        int err = 0;
        // Nothing is written yet: ZIP_TRUNCATE only makes libzip start from an empty archive, and
        // the older file stays until zip_close.
        ZipPtr z(libzip().zip_open(QFile::encodeName(zipAbs).constData(), ZIP_CREATE | (options.overwrite ? ZIP_TRUNCATE : ZIP_EXCL), &err));
        if (!z) throw ArchiveError(QStringLiteral("Arhiva „%1” nu poate fi creată: %2.").arg(zipPath, zipErrorText(err)));
        qint64 total = 0;
        for (const Item& i : items) total += i.size;
        for (const Item& i : items) {
            // Start 0 and length 0 mean the whole file. Its data are read and compressed only in
            // zip_close, so the file must still be there then.
            zip_source_t* src = libzip().zip_source_file(z.get(), QFile::encodeName(i.path).constData(), 0, 0);
            if (!src) throw ArchiveError(QStringLiteral("Fişierul „%1” nu poate fi citit: %2.").arg(i.path, lastError(z.get())));
            if (libzip().zip_file_add(z.get(), i.rel.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
                // A source belongs to the archive once it is added; after a failed add it is still
                // the caller's to free.
                libzip().zip_source_free(src);
                throw ArchiveError(QStringLiteral("Fişierul „%1” nu poate fi adăugat în arhivă: %2.").arg(i.path, lastError(z.get())));
            }
            log.line(QStringLiteral("Adăugat: %1 (%2 octeţi)").arg(i.rel).arg(i.size));
        }

        // The callback is a plain C function without captures and gets its data from here. The
        // state must live until zip_close, which makes the calls.
        struct ProgressState {
            const ArchiveOptions* options;
            qint64 total;
            int files;
        } state{&options, total, int(items.size())};
        if (options.progress) {
            libzip().zip_register_progress_callback_with_state(
                z.get(), 0.01,
                [](zip_t*, double fraction, void* ud) {
                    auto* s = static_cast<ProgressState*>(ud);
                    ArchiveProgress p;
                    p.total = s->total;
                    // libzip reports a fraction, not bytes, so the counts are estimates: with 1000
                    // bytes in 8 files, 0.25 gives 250 bytes and 2 files.
                    p.done = qint64(fraction * double(s->total));
                    p.fileCount = s->files;
                    p.filesDone = int(fraction * s->files);
                    s->options->progress(p);
                },
                nullptr, &state);
        }
        // zip_close writes everything, into a temporary file that it renames
        // over the archive's name only when complete.
        if (libzip().zip_close(z.get()) != 0)
            throw ArchiveError(QStringLiteral("Arhiva „%1” nu a putut fi scrisă: %2.").arg(zipPath, lastError(z.get())));
        // A successful zip_close has freed the handle, and the deleter would discard it a second
        // time. After a failure the handle is still valid and is left to the deleter.
        z.release();
        result.files = int(items.size());
        result.bytes = total;
        if (options.progress) options.progress({QString(), 0, 0, total, total, result.files, result.files});
        log.line(QStringLiteral("%1 Arhivare încheiată: %2 fişiere, %3 octeţi.").arg(stamp()).arg(result.files).arg(total));
    } catch (const ArchiveError& e) {
        log.line(QStringLiteral("%1 Arhivare eşuată: %2").arg(stamp(), e.message()));
        log.flush();
        throw;
    }
    log.flush();
    return result;
}

// ---------------------------------------------------------------- list

QList<ArchiveEntry> listArchive(const QString& zipPath)
{
    ZipPtr z = openForReading(zipPath);
    const zip_int64_t n = libzip().zip_get_num_entries(z.get(), 0);
    if (n < 0 || zip_uint64_t(n) > kMaxEntries) damaged(zipPath, QStringLiteral("prea multe intrări"));
    QList<ArchiveEntry> out;
    for (zip_uint64_t i = 0; i < zip_uint64_t(n); ++i) {
        zip_stat_t st;
        // `valid` tells which fields libzip has filled, so a field is read only after its bit. An
        // entry without a name makes the whole archive count as damaged.
        if (libzip().zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !st.name)
            damaged(zipPath, lastError(z.get()));
        ArchiveEntry e;
        e.name = QString::fromUtf8(st.name);
        e.isFolder = e.name.endsWith(QLatin1Char('/'));
        if (st.valid & ZIP_STAT_SIZE) e.size = qint64(st.size);
        if (st.valid & ZIP_STAT_COMP_SIZE) e.compressedSize = qint64(st.comp_size);
        if (st.valid & ZIP_STAT_MTIME) e.modified = QDateTime::fromSecsSinceEpoch(st.mtime);
        out << e;
    }
    return out;
}

// ---------------------------------------------------------------- extract

ArchiveResult extractArchive(const QString& zipPath, const QString& targetFolder, const ArchiveOptions& options)
{
    ArchiveResult result;
    Log log(options.logPath, result);
    log.line(QStringLiteral("%1 Dezarhivare: arhiva „%2” în folderul „%3”.").arg(stamp(), zipPath, targetFolder));
    try {
        ZipPtr z = openForReading(zipPath);
        const zip_int64_t n = libzip().zip_get_num_entries(z.get(), 0);
        if (n < 0) damaged(zipPath, lastError(z.get()));
        if (zip_uint64_t(n) > kMaxEntries) damaged(zipPath, QStringLiteral("prea multe intrări"));
        // libzip takes an empty file for an empty archive; restoring nothing
        // over the data is never what was meant.
        if (n == 0) throw ArchiveError(QStringLiteral("Arhiva „%1” este goală. Nu a fost extras nimic.").arg(zipPath));

        // Every entry is checked, taken or not: an archive with one hostile
        // name is not trusted with the others.
        struct Plan {
            zip_uint64_t index;
            QString rel;
            qint64 size;
            QDateTime modified;
        };
        std::vector<Plan> plan;
        // Lowercased paths: `files` holds the file entries, `parents` the folders, whether they
        // have an entry of their own or are only implied, as "a" and "a/b" are by "a/b/c.txt".
        QSet<QString> files, parents;
        const Masks masks(options.masks);
        qint64 total = 0;
        for (zip_uint64_t i = 0; i < zip_uint64_t(n); ++i) {
            zip_stat_t st;
            if (libzip().zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !st.name)
                damaged(zipPath, lastError(z.get()));
            const QString raw = QString::fromUtf8(st.name);
            const QString rel = safeEntryPath(raw);
            if (rel.isEmpty()) refuse(zipPath, raw, QStringLiteral("calea este absolută sau iese din folder"));
            // Read from the raw name, since safeEntryPath drops the trailing separator.
            bool isDir = raw.endsWith(QLatin1Char('/')) || raw.endsWith(QLatin1Char('\\'));
            zip_uint8_t opsys = 0;
            zip_uint32_t attr = 0;
            if (libzip().zip_file_get_external_attributes(z.get(), i, 0, &opsys, &attr) == 0 && opsys == ZIP_OPSYS_UNIX) {
                // Unix archivers keep the file mode in the upper 16 bits: 0x81A40000 gives octal
                // 100644, a regular file, and 0xA1FF0000 gives 120777, a symbolic link, which is
                // refused. A type of 0 says nothing, so the trailing separator decides.
                const mode_t type = mode_t(attr >> 16) & S_IFMT;
                if (type == S_IFDIR) isDir = true;
                else if (type != 0 && type != S_IFREG)
                    refuse(zipPath, raw, QStringLiteral("este o legătură simbolică sau un fişier special"));
            }
            if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
                throw ArchiveError(QStringLiteral("Arhiva „%1” este protejată cu parolă. Nu a fost extras nimic.").arg(zipPath));
            if (!isDir && (st.valid & ZIP_STAT_COMP_METHOD) && !libzip().zip_compression_method_supported(st.comp_method, 0))
                damaged(zipPath, zipErrorText(ZIP_ER_COMPNOTSUPP));
            if (!isDir && !(st.valid & ZIP_STAT_SIZE)) damaged(zipPath, QStringLiteral("lipseşte dimensiunea unui fişier"));

            // Names that differ only in case count as one, because resolveCaseInsensitive could
            // give both the same place in the target.
            const QString key = rel.toLower();  // Windows made these archives: names differ by more than case
            const QStringList parts = key.split(QLatin1Char('/'));
            for (int k = 1; k < parts.size(); ++k) parents.insert(parts.mid(0, k).join(QLatin1Char('/')));
            // Folder entries are not planned: folders are made as files need them, so an empty
            // folder in the archive is not created.
            if (isDir) {
                parents.insert(key);
                continue;
            }
            if (files.contains(key)) refuse(zipPath, raw, QStringLiteral("apare de două ori"));
            files.insert(key);
            // Masks look at the last part only: "data/x.txt" is tested as "x.txt". A file left out
            // stays in `files` and still takes part in the clash check below.
            if (!masks.matches(rel.section(QLatin1Char('/'), -1))) continue;
            plan.push_back({i, rel, qint64(st.size), (st.valid & ZIP_STAT_MTIME) ? QDateTime::fromSecsSinceEpoch(st.mtime) : QDateTime()});
            total += qint64(st.size);
        }
        // Waits until all entries are read, because "a" as a file and "a/b.txt" may come in either
        // order.
        for (const QString& f : std::as_const(files))
            if (parents.contains(f)) refuse(zipPath, f, QStringLiteral("este şi fişier, şi folder"));

        const QString target = QFileInfo(targetFolder).absoluteFilePath();
        if (QFileInfo::exists(target) && !QFileInfo(target).isDir())
            throw ArchiveError(QStringLiteral("„%1” nu este un folder. Nu a fost extras nimic.").arg(targetFolder));
        // An existing target is its own ancestor, and the temporary folder is then made inside it;
        // otherwise it goes into the nearest folder above.
        const QString ancestor = existingAncestor(target);
        const QStorageInfo storage(ancestor);
        // Files about to be replaced do not count as free space, since they stay until the new
        // ones move over them. When the free space cannot be told, the work goes on.
        if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < total)
            throw ArchiveError(QStringLiteral("Nu este destul spaţiu pe disc pentru a extrage arhiva „%1” (%2 octeţi).")
                                   .arg(zipPath)
                                   .arg(total));

        // Everything goes to a folder beside the target first, on the same
        // disk, so that moving it into the target cannot fail half way for
        // lack of space, and a damaged entry leaves the target untouched.
        QTemporaryDir stage(ancestor + QStringLiteral("/.velmora-dezarhivare-XXXXXX"));
        // QTemporaryDir deletes its folder, with whatever is left in it, when it goes out of
        // scope, on success and on an exception alike.
        if (!stage.isValid())
            throw ArchiveError(QStringLiteral("Nu pot crea un folder temporar în „%1”.").arg(ancestor));
        ArchiveProgress progress;
        progress.total = total;
        progress.fileCount = int(plan.size());
        QByteArray buf(kChunk, Qt::Uninitialized);
        for (const Plan& p : plan) {
            const QString dest = stage.path() + QLatin1Char('/') + p.rel;
            if (!QDir().mkpath(QFileInfo(dest).absolutePath()))
                throw ArchiveError(QStringLiteral("Nu pot crea folderul pentru „%1”.").arg(p.rel));
            std::unique_ptr<zip_file_t, ZipFileCloser> zf(libzip().zip_fopen_index(z.get(), p.index, 0));
            if (!zf) damaged(zipPath, QStringLiteral("„%1”: %2").arg(p.rel, lastError(z.get())));
            QFile out(dest);
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw ArchiveError(QStringLiteral("Nu pot scrie fişierul „%1”.").arg(dest));
            progress.entry = p.rel;
            progress.entryDone = 0;
            progress.entryTotal = p.size;
            if (options.progress) options.progress(progress);
            for (;;) {
                const zip_int64_t got = libzip().zip_fread(zf.get(), buf.data(), zip_uint64_t(buf.size()));
                if (got < 0)
                    damaged(zipPath, QStringLiteral("„%1”: %2").arg(p.rel, zipErrorText(libzip().zip_error_code_zip(libzip().zip_file_get_error(zf.get())))));
                // Reading on until 0 matters: libzip compares the checksum at the end of the data
                // and reports a mismatch as a negative result.
                if (got == 0) break;
                // The stored size is a promise: data beyond it is refused
                // rather than written (a crafted entry could fill the disk).
                if (progress.entryDone + got > p.size) damaged(zipPath, QStringLiteral("„%1” are mai multe date decât declară").arg(p.rel));
                if (out.write(buf.constData(), got) != got)
                    throw ArchiveError(QStringLiteral("Nu pot scrie fişierul „%1”.").arg(dest));
                progress.entryDone += got;
                progress.done += got;
                if (options.progress) options.progress(progress);
            }
            // An entry of size 0 gets 0 on its first read, passes here and leaves an empty file.
            if (progress.entryDone != p.size) damaged(zipPath, QStringLiteral("„%1” are mai puţine date decât declară").arg(p.rel));
            if (p.modified.isValid()) out.setFileTime(p.modified, QFileDevice::FileModificationTime);
            // Small writes may still sit in the buffer, so a full disk may show only here.
            if (!out.flush()) throw ArchiveError(QStringLiteral("Nu pot scrie fişierul „%1”.").arg(dest));
            out.close();
            ++progress.filesDone;
        }
        z.reset();

        // Where each file goes in the target, and that nothing on the way
        // there is a link or a file where a folder is needed: checked for all
        // files before the first one moves.
        std::vector<std::pair<QString, QString>> moves;
        for (const Plan& p : plan) {
            // An entry "data/x.txt" goes into an existing "Data" instead of making a second folder
            // beside it.
            const QString dest = resolveCaseInsensitive(target, p.rel);
            QString cur = target;
            const QString relResolved = dest.mid(target.size() + 1);
            const QStringList parts = relResolved.split(QLatin1Char('/'));
            // Stops before the last part, which is the file: for "a/b/c.txt" it checks "a" and
            // "a/b".
            for (int k = 0; k + 1 < parts.size(); ++k) {
                cur += QLatin1Char('/') + parts[k];
                const QFileInfo fi(cur);
                // The link test is needed because exists() and isDir() follow links, and a link to
                // a folder would pass for one.
                if (fi.isSymLink() || (fi.exists() && !fi.isDir()))
                    throw ArchiveError(QStringLiteral("În folderul „%1”, „%2” nu este un folder. Nu a fost extras nimic.")
                                           .arg(targetFolder, cur.mid(target.size() + 1)));
            }
            const QFileInfo fi(dest);
            // rename cannot put a file over a folder. A file or a link in that place is accepted:
            // rename replaces the link itself, not what it points to.
            if (fi.isDir() && !fi.isSymLink())
                throw ArchiveError(QStringLiteral("În folderul „%1”, „%2” este un folder. Nu a fost extras nimic.")
                                       .arg(targetFolder, relResolved));
            moves.emplace_back(stage.path() + QLatin1Char('/') + p.rel, dest);
        }
        // Each rename replaces one file in one step, but the set is not undone: a failure at the
        // third file leaves the first two in place, as the message says.
        for (const auto& [from, to] : moves) {
            if (!QDir().mkpath(QFileInfo(to).absolutePath()) ||
                std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
                throw ArchiveError(QStringLiteral("Fişierul „%1” nu a putut fi mutat în „%2”; o parte din fişiere au fost deja "
                                                  "înlocuite.")
                                       .arg(QFileInfo(to).fileName(), targetFolder));
            log.line(QStringLiteral("Extras: %1").arg(to.mid(target.size() + 1)));
        }
        // With no file to move, the loop above made no folder; the target is still created, so it
        // exists after a success.
        if (plan.empty() && !QDir().mkpath(target))
            throw ArchiveError(QStringLiteral("Nu pot crea folderul „%1”.").arg(targetFolder));
        result.files = int(plan.size());
        result.bytes = total;
        log.line(QStringLiteral("%1 Dezarhivare încheiată: %2 fişiere, %3 octeţi.").arg(stamp()).arg(result.files).arg(total));
    } catch (const ArchiveError& e) {
        log.line(QStringLiteral("%1 Dezarhivare eşuată: %2").arg(stamp(), e.message()));
        log.flush();
        throw;
    }
    log.flush();
    return result;
}

}  // namespace vel::os
