/*
 * Builds the NetworkServer that the network connection uses from two sources: the server name,
 * which gives the host and port, and the settings file of the program folder, which gives the
 * rest. The server name is checked first, so a bad one throws even when there is no file. The file
 * is then taken line by line over the defaults, and each value is checked before it is stored. The
 * first bad line throws, so a caller gets either a complete result or none.
 */
#include "setari_server.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/data/errors.h"
#include "platform/os/paths.h"

namespace vel::shell {

namespace {

// Bounds the read: whatever lies past the first 65536 bytes of the file has no effect.
constexpr qint64 kLungimeMaximaSetari = 64 * 1024;

// It throws and never returns, so the checks below need no else or return before they store the
// value.
[[noreturn]] void eroare(const QString& text)
{
    throw data::DataError(QStringLiteral("Setările serverului nu sunt bune: ") + text);
}

// The whole value must match: without the anchoring, "my base!" would pass on the part "my".
bool matchesPattern(const QString& tipar, const QString& valoare)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(tipar)).match(valoare).hasMatch();
}

// "srv:5433" gives the host "srv" and the port 5433; plain "srv" leaves the port already in s. The
// first colon splits, so "srv:" fails on its empty port and an IPv6 address such as "::1" is
// refused.
void hostAndPort(const QString& numeServer, data::ServerSettings& s)
{
    const QString nume = numeServer.trimmed();
    const qsizetype colon = nume.indexOf(QLatin1Char(':'));
    const QString gazda = colon < 0 ? nume : nume.left(colon);
    if (gazda.isEmpty()) eroare(QStringLiteral("lipseşte numele serverului."));
    if (!matchesPattern(QStringLiteral("[A-Za-z0-9_][A-Za-z0-9._-]*"), gazda))
        eroare(QStringLiteral("numele serverului „%1” nu este numele unui calculator.").arg(gazda));
    s.host = gazda;
    if (colon < 0) return;
    const QString port = nume.mid(colon + 1);
    bool ok = false;
    const int n = port.toInt(&ok);
    // The digit pattern is needed beside toInt, which also accepts a sign or blanks around the
    // number, as in "+80".
    if (!matchesPattern(QStringLiteral("[0-9]{1,5}"), port) || !ok || n < 1 || n > 65535)
        eroare(QStringLiteral("portul „%1” al serverului nu este un număr între 1 şi 65535.").arg(port));
    s.port = n;
}

// A relative path is taken from the installation root (the program folder),
// wherever the program file itself lies.
QString pathInInstallation(const QString& programFolder, const QString& valoare)
{
    // An empty value stays empty, as it would otherwise turn into the program folder itself. With
    // the folder "/opt/app", "conf/pgpass" becomes "/opt/app/conf/pgpass"; an absolute path keeps
    // its place.
    return valoare.isEmpty() ? QString() : QDir::cleanPath(QDir(programFolder).absoluteFilePath(valoare));
}

}  // namespace

NetworkServer readServerSettings(const QString& programFolder, const QString& numeServer)
{
    NetworkServer r;
    r.server.database = QStringLiteral("velmora");
    r.server.user = QStringLiteral("velmora");
    hostAndPort(numeServer, r.server);

    QFile f(os::resolveCaseInsensitive(programFolder, fisierSetariServer));
    if (!f.open(QIODevice::ReadOnly)) return r;  // every default
    const QString text = QString::fromUtf8(f.read(kLungimeMaximaSetari));
    static const QRegularExpression linii(QStringLiteral("\r\n|\n|\r"));
    // A comment may follow a value after a blank: "SSL=verify-full   # TLS".
    // A "#" inside a value ("parole#2") is part of it.
    static const QRegularExpression comentariu(QStringLiteral("\\s#.*$"));
    for (const QString& raw : text.split(linii)) {
        // The comment goes before the trim, so "PREFIX=   # none" leaves an empty value.
        const QString linie = QString(raw).remove(comentariu).trimmed();
        if (linie.isEmpty() || linie.startsWith(QLatin1Char('#')) || linie.startsWith(QLatin1Char(';')) ||
            linie.startsWith(QLatin1Char('[')))
            continue;
        // Only the first "=" splits, so a path may contain others. Keys match in any case, and a
        // repeated key takes its last value.
        const qsizetype eq = linie.indexOf(QLatin1Char('='));
        if (eq < 0) eroare(QStringLiteral("rândul „%1” din %2 nu are forma CHEIE=valoare.").arg(linie, fisierSetariServer));
        const QString cheie = linie.left(eq).trimmed().toUpper();
        const QString valoare = linie.mid(eq + 1).trimmed();
        if (cheie == QLatin1String("BAZA")) {
            if (!matchesPattern(QStringLiteral("[A-Za-z0-9_.-]{1,63}"), valoare))
                eroare(QStringLiteral("numele bazei de date „%1” nu este permis.").arg(valoare));
            r.server.database = valoare;
        } else if (cheie == QLatin1String("UTILIZATOR")) {
            if (!matchesPattern(QStringLiteral("[A-Za-z0-9_.@-]{1,63}"), valoare))
                eroare(QStringLiteral("numele utilizatorului „%1” nu este permis.").arg(valoare));
            r.server.user = valoare;
        } else if (cheie == QLatin1String("FISIER_PAROLE")) {
            r.server.passFile = pathInInstallation(programFolder, valoare);
        } else if (cheie == QLatin1String("CERTIFICAT_CA")) {
            r.server.rootCert = pathInInstallation(programFolder, valoare);
        } else if (cheie == QLatin1String("SSL")) {
            static const QStringList moduri{QStringLiteral("disable"), QStringLiteral("allow"),
                                            QStringLiteral("prefer"),  QStringLiteral("require"),
                                            QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
            const QString mod = valoare.toLower();
            if (!moduri.contains(mod))
                eroare(QStringLiteral("SSL=%1 nu este unul dintre %2.").arg(valoare, moduri.join(QStringLiteral(", "))));
            r.server.sslMode = mod;
        } else if (cheie == QLatin1String("PREFIX")) {
            // Unlike the database and user names, the prefix may be empty: the schemas then bear
            // the bare aliases.
            if (!matchesPattern(QStringLiteral("[A-Za-z0-9_]{0,30}"), valoare))
                eroare(QStringLiteral("prefixul „%1” poate avea doar litere, cifre şi „_”, cel mult 30.").arg(valoare));
            r.prefix = valoare;
        } else if (cheie.contains(QLatin1String("PAROLA")) || cheie.contains(QLatin1String("PASS")) ||
                   cheie == QLatin1String("PWD")) {
            // Not even read: the file lies open in the program folder.
            eroare(QStringLiteral("parola nu se scrie în %1; ea se păstrează doar în fişierul de parole "
                                  "(FISIER_PAROLE). Ştergeţi rândul %2 din %1.")
                       .arg(fisierSetariServer, cheie));
        } else {
            // An unknown key stops the reading, so that a misspelt "SLL=require" cannot silently
            // leave the default mode in force.
            eroare(QStringLiteral("cheia „%1” din %2 nu este cunoscută.").arg(cheie, fisierSetariServer));
        }
    }
    return r;
}

}  // namespace vel::shell
