/*
 * Expands "%NAME%" in texts through a lookup the caller passes in, and offers systemEnvironment as
 * such a lookup over the process environment.
 */
#include "sysinfo.h"

#include <QByteArray>
#include <sys/utsname.h>

namespace vel::os {

// With only B defined, "%A%B%" gives "%A" and then B's value: the failed name is copied without
// its closing "%", from which the search goes on.
QString expandEnvironmentStrings(const QString& text, const EnvironmentLookup& lookup)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), i);
        if (open < 0) break;
        const qsizetype close = text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0) break;
        out += text.mid(i, open - i);
        const QString name = text.mid(open + 1, close - open - 1);
        const std::optional<QString> value = name.isEmpty() || !lookup ? std::nullopt : lookup(name);
        if (value) {
            out += *value;
            i = close + 1;
        } else {
            // The closing "%" may open the next name, as on Windows.
            out += text.mid(open, close - open);
            i = close;
        }
    }
    out += text.mid(i);
    return out;
}

namespace {

std::optional<QString> variable(const char* name)
{
    // Set but empty is a value: "%NAME%" then vanishes instead of staying as written.
    if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
    return qEnvironmentVariable(name);
}

}  // namespace

std::optional<QString> systemEnvironment(const QString& name)
{
    const QByteArray n = name.toLocal8Bit();
    // The exact name goes first, so a variable that is set wins over its counterpart. The
    // comparisons below ignore case, so "temp" reaches TMPDIR as well.
    if (std::optional<QString> v = variable(n.constData())) return v;
    if (name.compare(QLatin1String("OS"), Qt::CaseInsensitive) == 0) return systemName();
    if (name.compare(QLatin1String("HOMEPATH"), Qt::CaseInsensitive) == 0) return variable("HOME");
    if (name.compare(QLatin1String("TEMP"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("TMP"), Qt::CaseInsensitive) == 0)
        return variable("TMPDIR");
    return std::nullopt;
}

std::optional<QString> systemName()
{
    struct utsname u;
    if (uname(&u) != 0) return std::nullopt;
    return QString::fromLocal8Bit(u.sysname);
}

}  // namespace vel::os
