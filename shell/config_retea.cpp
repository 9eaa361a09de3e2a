/*
 * Reads and writes the small text files behind the network settings and decides which server names
 * are acceptable. Both readers take their text from one helper, which limits the amount read and
 * reports a failed open apart from an empty file. The name pattern is built in one function, so
 * every check made from it applies the same rule. The configuration reader tests its words in
 * order and gives up at the first unrecognised one, returning the defaults.
 */
#include "config_retea.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include "datamodel/rules.h"
#include "platform/os/paths.h"

namespace vel::shell {

namespace {

// Small files only: a few lines of text.
constexpr qint64 kLungimeMaximaFisier = 64 * 1024;

QString readText(const QString& path, bool* ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok) return {};
    // Text past the limit is ignored, not reported as an error.
    return QString::fromUtf8(f.read(kLungimeMaximaFisier));
}

}  // namespace

bool readNetworkMode(const QString& programFolder)
{
    bool ok = false;
    const QString text = readText(os::resolveCaseInsensitive(programFolder, QStringLiteral("retea.ini")), &ok);
    // The whole trimmed text must be this one setting: "retea=da" with a line end passes, but a
    // second line of text makes the answer false.
    return ok && text.trimmed().compare(QLatin1String("RETEA=DA"), Qt::CaseInsensitive) == 0;
}

QString serverNamePattern()
{
    // One first character plus at most 63 - 1 = 62 further ones gives the 63 allowed. The outer
    // group is optional, which lets the empty name match.
    return QStringLiteral("([A-Za-z0-9_][A-Za-z0-9._-]{0,%1}(:[0-9]{1,5})?)?").arg(kLungimeNumeServer - 1);
}

bool validServerName(const QString& nume)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(serverNamePattern()));
    return re.match(nume).hasMatch();
}

bool localServerName(const QString& nume)
{
    // The port is dropped before the comparisons: "LocalHost:5433" is tested as "localhost".
    const QString gazda = nume.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
    if (gazda == QLatin1String("localhost") || gazda.endsWith(QLatin1String(".localhost")) ||
        gazda.startsWith(QLatin1String("localhost.")) || gazda == QLatin1String("ip6-localhost") ||
        gazda == QLatin1String("ip6-loopback"))
        return true;
    static const QRegularExpression adresa(
        QRegularExpression::anchoredPattern(QStringLiteral("(127\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}|0+\\.0+\\.0+\\.0+)")));
    return adresa.match(gazda).hasMatch();
}

ConnectionConfig defaultConfig() { return {false, QStringLiteral("TCP/IP"), QString(), QStringLiteral("DA")}; }

ConnectionConfig readConfig(const QString& path)
{
    ConnectionConfig c = defaultConfig();
    bool ok = false;
    const QString text = readText(path, &ok);
    if (!ok) return c;
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    const QStringList words = text.split(blank, Qt::SkipEmptyParts);
    // Words after the third are ignored; fewer than three leave the defaults.
    if (words.size() < 3) return c;
    // The second word may have 11 characters for "SERVERNAME=", 63 for the name and 6 for the
    // port, 80 in all. A longer word is refused, not shortened.
    for (int i = 0; i < 3; ++i)
        if (words[i].size() > (i == 1 ? 11 + kLungimeNumeServer + kLungimePort : kLungimeCuvantConfig)) return c;

    const QString protocol = words[0].toUpper();
    if (protocol == QLatin1String("PROTOCOL=IPX/SPX")) c.protocol = QStringLiteral("IPX/SPX");
    else if (protocol == QLatin1String("PROTOCOL=TCP/IP")) c.protocol = QStringLiteral("TCP/IP");
    else return defaultConfig();

    if (words[1].left(11).toUpper() != QLatin1String("SERVERNAME=")) return defaultConfig();
    c.server = model::MainHelpers::EliminareSpatii(words[1].mid(11));
    // The check runs on the name as it will be stored, after the spaces are removed. Returning
    // fresh defaults also discards the protocol already placed in c.
    if (!validServerName(c.server)) return defaultConfig();

    const QString display = words[2].toUpper();
    if (display == QLatin1String("DISPLAY=DA")) c.afiseaza = QStringLiteral("DA");
    else if (display == QLatin1String("DISPLAY=NU")) c.afiseaza = QStringLiteral("NU");
    else return defaultConfig();

    // Set last, so a valid result has passed all three words.
    c.valid = true;
    return c;
}

QString ipxUnavailableText()
{
    return QStringLiteral("Protocolul IPX/SPX nu mai este disponibil: conectarea la server se face numai prin TCP/IP.");
}

bool writeConfig(const QString& path, const QString& protocol, const QString& server, const QString& afiseaza)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QString text = QStringLiteral("PROTOCOL=") + protocol + QStringLiteral("\r\nSERVERNAME=") + server +
                         QStringLiteral("\r\nDISPLAY=") + afiseaza + QStringLiteral("\r\n");
    f.write(text.toUtf8());
    // QSaveFile replaces the old file only here; after a failed write, commit returns false and
    // the old file stays.
    return f.commit();
}

}  // namespace vel::shell
