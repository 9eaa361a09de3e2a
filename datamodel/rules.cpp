/*
 * Turns stored values into sort keys and display names, and offers helpers for tidying text,
 * stepping serial numbers and copying or emptying folders. The functions share no state and do not
 * call one another, so no order of calls matters. Values outside the known lists are handled
 * differently: the ordering codes come back empty, an unknown level adds nothing to the class key,
 * and a class without a readable number throws.
 */
#include "rules.h"

#include <QDir>
#include <QFile>

#include "platform/data/errors.h"

namespace vel::model {

// For example, "LIC" with "10B" gives 500 + 10 = 510, and "GIM" with "XX" gives 214. A level
// missing from the list leaves the bare class number as the key.
int classSortKey(const QString& nivel, const QString& clasa)
{
    static const std::pair<const char*, int> offsets[] = {
        {"PRE", 0},    {"PRI", 100},  {"GIM", 200},  {"SAM", 300},  {"AC", 400},
        {"LIC", 500},  {"SPL", 600},  {"SM", 700},   {"SP", 800},   {"SU", 900},
        {"CCD", 1000}, {"DEF", 1100}, {"REV", 1200}, {"CPPP", 1300}, {"REZERVA", 1400},
    };
    int key = 0;
    for (const auto& [level, offset] : offsets)
        if (nivel == QLatin1String(level)) key += offset;
    // Two characters are read and then trimmed, so a one-digit class needs a blank or the end
    // after it: "7 A" reads as 7, while "7A" throws.
    const QString number = clasa.left(2);
    if (number == QLatin1String("XX")) return key + 14;
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (!ok) throw data::DataError(QStringLiteral("'%1' nu este un număr întreg valid.").arg(number));
    return key + n;
}

QString fullStudentName(const QString& nume, const QString& it, const QString& pren)
{
    return (nume + QLatin1Char(' ') + it + QLatin1Char(' ') + pren).left(110);
}

QString studiesOrder(const QString& studii)
{
    if (studii == QLatin1String("S")) return QStringLiteral("A");
    if (studii == QLatin1String("SSD")) return QStringLiteral("B");
    if (studii == QLatin1String("M")) return QStringLiteral("C");
    return {};
}

QString degreeOrder(const QString& grad)
{
    static const std::pair<const char*, const char*> codes[] = {
        {"I", "A"}, {"II", "B"}, {"def", "C"}, {"deb", "D"}, {"---", "E"}};
    for (const auto& [g, code] : codes)
        if (grad == QLatin1String(g)) return QString::fromLatin1(code);
    return {};
}

QString MainHelpers::EliminareSpatii(const QString& text)
{
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    bool lastBlank = false;
    for (; i < text.size(); ++i) {
        const bool blank = text[i] == QLatin1Char(' ');
        if (blank && lastBlank) continue;
        out += text[i];
        lastBlank = blank;
    }
    return out;
}

void MainHelpers::nr_creste(QString& text, int steps)
{
    if (text.isEmpty() || text.size() > 18 || steps <= 0) return;
    // isDigit also accepts the digits of other scripts; the second test keeps to ASCII ones.
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > '9') return;
    // Past 18 digits a number grows no more: the increment that reaches 19
    // digits is the last.
    constexpr qint64 kPast18 = 1000000000000000000LL;
    const qint64 v = text.toLongLong();
    // "999999999999999999" with 5 steps stops at the 19-digit limit, and the size test above
    // leaves that text unchanged in later calls.
    const QString next = QString::number(v >= kPast18 - steps ? kPast18 : v + steps);
    text = next.size() < text.size() ? QString(text.size() - next.size(), QLatin1Char('0')) + next : next;
}

void MainHelpers::CopyDir(const QString& from, const QString& to, const QString& mask)
{
    const QDir src(from);
    if (!src.exists() || !QDir(to).exists()) return;
    // As a Qt wildcard "*.*" asks for a dot in the name; "*" also takes files without an
    // extension.
    const QString pattern = mask == QLatin1String("*.*") ? QStringLiteral("*") : mask;
    for (const QString& name : src.entryList({pattern}, QDir::Files | QDir::Hidden)) {
        const QString target = QDir(to).filePath(name);
        const QString tmp = target + QStringLiteral(".copiere");
        // QFile::copy refuses an existing destination, so a leftover temporary file would block
        // the copy.
        QFile::remove(tmp);
        // Copy beside the target first, so that a failed copy leaves the old file whole.
        if (!QFile::copy(src.filePath(name), tmp)) continue;
        // QFile::rename does not overwrite either, so the old target has to go first.
        QFile::remove(target);
        if (!QFile::rename(tmp, target)) QFile::remove(tmp);
    }
}

void MainHelpers::GolDir(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists()) return;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) dir.remove(name);
}

}  // namespace vel::model
