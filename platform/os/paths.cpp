/*
 * Turns paths and names of mixed origin into ones usable on a case-sensitive file system, and
 * copies, lists and picks folders. Separators are unified by normalizePath before
 * resolveCaseInsensitive walks the path one component at a time, and folderExistsCi builds on that
 * walk. The wildcard matching and the file-name cleaning work on text alone and touch no disk.
 */
#include "paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vel::os {

// "C:\data\" becomes "C:/data"; a lone "/" is kept, since chopping it would lose the root.
QString normalizePath(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}

// An exact match wins over one that differs in case. Once a component is missing, the rest is
// appended as spelt: with only /srv/data present, "Data\New\A.txt" under /srv gives
// /srv/data/New/A.txt. The result may therefore name something that does not exist yet.
QString resolveCaseInsensitive(const QString& base, const QString& relative)
{
    QString current = normalizePath(base);
    const QStringList parts = normalizePath(relative).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool exists = QFileInfo(current).isDir();
    for (const QString& part : parts) {
        QString next = part;
        if (exists) {
            const QDir dir(current);
            if (!dir.exists(part)) {
                const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
                for (const QString& e : entries)
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        next = e;
                        break;
                    }
            }
        }
        current = current.isEmpty() ? next : current + QLatin1Char('/') + next;
        exists = exists && QFileInfo::exists(current);
    }
    return current;
}

bool folderExistsCi(const QString& base, const QString& relative)
{
    return QFileInfo(resolveCaseInsensitive(base, relative)).isDir();
}

bool copyFolder(const QString& from, const QString& to)
{
    const QDir src(from);
    // The target must not exist beforehand: a failed copy removes the whole target folder, which
    // then holds only what this call put there.
    if (!src.exists() || QFileInfo::exists(to)) return false;
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + src.relativeFilePath(path);
        if (it.fileInfo().isDir()) ok = QDir().mkpath(target);
        else ok = QFile::copy(path, target);
    }
    if (!ok) QDir(to).removeRecursively();
    return ok;
}

// Only "*" is special; "?" stands for itself. For "*ab" against "aab", the star first takes
// nothing, "a" matches and "b" fails on the second "a"; the star then takes one character and "ab"
// matches the rest.
bool matchesWildcard(QStringView name, QStringView pattern)
{
    // Greedy match with a return to the last star: linear in practice, and
    // no backtracking beyond it.
    qsizetype n = 0, p = 0, star = -1, resume = 0;
    auto same = [](QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); };
    while (n < name.size()) {
        // The star is tested before the plain comparison, or a "*" in the name would use it up as
        // an ordinary character.
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && same(pattern[p], name[n])) {
            ++p;
            ++n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
    // Trailing stars may match nothing, so "ab*" accepts "ab"; anything else left in the pattern
    // means no match.
    return p == pattern.size();
}

// Entries come in name order; a folder that does not exist gives an empty list.
QStringList entriesMatching(const QString& folder, QStringView pattern, QDir::Filters filters)
{
    QStringList out = QDir(folder).entryList(filters, QDir::Name);
    out.removeIf([pattern](const QString& name) { return !matchesWildcard(name, pattern); });
    return out;
}

QString documentsFolder()
{
    const QString home = QDir::homePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The desktop's list of user folders may name the home folder itself, or
    // a folder nobody has made yet (a fresh account has no "Documents").
    if (documents.isEmpty() || QDir(documents) == QDir(home)) return home;
    if (QFileInfo(documents).isDir() || QDir().mkpath(documents)) return documents;
    return home;
}

// "../a:b?.txt" becomes "..-a-b-.txt" and, without its leading dots and dash, "a-b-.txt". A name
// with nothing left, such as "...", gives the fallback exactly as passed.
QString safeFileName(const QString& name, const QString& fallback)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const QChar::Category cat = c.category();
        if (refused.contains(c)) out += QLatin1Char('-');
        else if (cat == QChar::Other_Control || cat == QChar::Other_Format || c.isSpace()) out += QLatin1Char(' ');
        else out += c;
    }
    out = out.simplified();
    qsizetype start = 0;
    // A leading dot would hide the file, and a leading dash could be read as an option by
    // command-line tools.
    while (start < out.size() && (out[start] == QLatin1Char('.') || out[start] == QLatin1Char('-') || out[start] == QLatin1Char(' ')))
        ++start;
    out = out.mid(start);
    // At most 200 bytes of UTF-8, never half a character.
    constexpr int kMostBytes = 200;
    int bytes = 0;
    qsizetype keep = 0;
    while (keep < out.size()) {
        const qsizetype n = out[keep].isHighSurrogate() && keep + 1 < out.size() ? 2 : 1;
        const int size = int(out.mid(keep, n).toUtf8().size());
        // With 199 bytes kept, a two-byte letter would make 201, so the name ends before it. The
        // cut can leave a space or dot at the end, which is why those are trimmed afterwards.
        if (bytes + size > kMostBytes) break;
        bytes += size;
        keep += n;
    }
    out.truncate(keep);
    while (!out.isEmpty() && (out.back() == QLatin1Char(' ') || out.back() == QLatin1Char('.'))) out.chop(1);
    return out.isEmpty() ? fallback : out;
}

}  // namespace vel::os
