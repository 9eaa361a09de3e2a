// Why a connection to the database server failed, told in words the one who
// set the network up can act on. The client library's own text is English
// and names the failure by phrases that have been stable for many releases;
// where it tells by a flag (a password sent, a password wanted), the flag
// decides, and the password file is looked at on this computer.

#include <QDir>
#include <QFileInfo>

#include "engine.h"
#include "engine_fault.h"

namespace vel::data {

namespace {

bool says(const QString& text, const char* phrase) { return text.contains(QLatin1String(phrase), Qt::CaseInsensitive); }

// The file the client library reports about in its text, between quotes.
QString quotedPath(const QString& text, const char* after)
{
    const qsizetype at = text.indexOf(QLatin1String(after), 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    const qsizetype open = text.indexOf(QLatin1Char('"'), at);
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('"'), open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

}  // namespace

QString effectivePassFile(const ServerSettings& s)
{
    if (!s.passFile.isEmpty()) return s.passFile;
    const QString env = qEnvironmentVariable("PGPASSFILE");
    if (!env.isEmpty()) return env;
    return QDir::home().filePath(QStringLiteral(".pgpass"));
}

ConnectFailure classifyConnectFailure(const QString& text, bool usedPassword, bool needsPassword,
                                      const QString& passFile)
{
    // The certificate is checked before any password is sent.
    if (says(text, "root certificate file") && says(text, "does not exist")) return ConnectFailure::NoRootCert;
    if (says(text, "does not match host name") || (says(text, "certificate for") && says(text, "does not match")))
        return ConnectFailure::CertWrongHost;
    if (says(text, "certificate verify failed")) return ConnectFailure::CertUntrusted;
    // The server's own refusals after the login (a database it does not
    // hold, no room for one more) are its reasons, whatever the password.
    for (const char* p : {"does not exist", "no pg_hba.conf entry", "CONNECT privilege", "permission denied for database",
                          "too many clients", "connection slots are reserved", "the database system is"})
        if (says(text, p)) return ConnectFailure::Other;
    // The server asked for a password and none was found: the password
    // file is missing, open to others, or without a line for this server.
    if (needsPassword || says(text, "no password supplied")) {
        const QFileInfo f(passFile);
        if (!f.isFile()) return ConnectFailure::NoPasswordFile;
        // The client library leaves aside a file that others may read.
        if (f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                               QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther))
            return ConnectFailure::PasswordFileOpen;
        return ConnectFailure::NoPasswordLine;
    }
    // One was sent (the library's flag says the server asked for it).
    if (usedPassword || says(text, "password authentication failed")) return ConnectFailure::Authentication;
    for (const char* p : {"connection refused", "could not translate host name", "timeout expired",
                          "no route to host", "network is unreachable", "name or service not known",
                          "could not connect to server", "host is unreachable"})
        if (says(text, p)) return ConnectFailure::NoServer;
    return ConnectFailure::Other;
}

QString connectFailureReason(ConnectFailure kind, const ServerSettings& s, const QString& text)
{
    const QString port = s.port > 0 ? QString::number(s.port) : QStringLiteral("5432");
    const QString passFile = effectivePassFile(s);
    switch (kind) {
    case ConnectFailure::NoServer:
        return QStringLiteral("nu răspunde niciun server de baze de date la adresa %1, portul %2. Verificaţi că "
                              "serverul este pornit, că ascultă pe reţea şi că numele şi portul sunt cele ale lui.")
            .arg(s.host, port);
    case ConnectFailure::Authentication:
        return QStringLiteral("serverul a refuzat autentificarea rolului „%1”: parola din fişierul de parole %2 nu "
                              "este cea a rolului, sau rolul nu are voie să se conecteze la baza „%3”.")
            .arg(s.user, passFile, s.database);
    case ConnectFailure::NoPasswordFile:
        return QStringLiteral("fişierul de parole %1 nu există, deci rolul „%2” nu are cu ce se autentifica. "
                              "Puneţi-l pe acest calculator, citibil doar de proprietarul lui (chmod 600).")
            .arg(passFile, s.user);
    case ConnectFailure::PasswordFileOpen:
        return QStringLiteral("fişierul de parole %1 poate fi citit şi de alţi utilizatori, de aceea nu este "
                              "folosit. Faceţi-l citibil doar de proprietarul lui (chmod 600).")
            .arg(passFile);
    case ConnectFailure::NoPasswordLine:
        return QStringLiteral("fişierul de parole %1 nu are un rând pentru serverul %2, portul %3, baza „%4” şi "
                              "rolul „%5” (gazdă:port:bază:rol:parolă).")
            .arg(passFile, s.host, port, s.database, s.user);
    case ConnectFailure::NoRootCert: {
        QString file = quotedPath(text, "root certificate file");
        if (file.isEmpty()) file = s.rootCert;
        return QStringLiteral("certificatul autorităţii care a semnat certificatul serverului (%1) nu există pe "
                              "acest calculator.")
            .arg(file);
    }
    case ConnectFailure::CertUntrusted:
        return QStringLiteral("certificatul serverului nu este semnat de autoritatea de certificare cunoscută pe "
                              "acest calculator: nu este de încredere.");
    case ConnectFailure::CertWrongHost:
        return QStringLiteral("certificatul serverului nu este emis pentru numele „%1”: numele serverului trebuie "
                              "să fie cel pe care îl poartă certificatul.")
            .arg(s.host);
    case ConnectFailure::Other: break;
    }
    // The server's own refusals once the connection reached it.
    if (says(text, "database \"") && says(text, "does not exist"))
        return QStringLiteral("baza de date „%1” nu există pe server: numele bazei din setări nu este al ei, sau baza "
                              "nu a fost încă creată (vezi instrucţiunile pentru reţea).")
            .arg(s.database);
    if (says(text, "role \"") && says(text, "does not exist"))
        return QStringLiteral("rolul „%1” nu există pe server: numele din setări nu este al lui, sau rolul nu a fost "
                              "încă creat.")
            .arg(s.user);
    if (says(text, "no pg_hba.conf entry"))
        return QStringLiteral("serverul nu primeşte de la acest calculator conexiuni ale rolului „%1” la baza „%2”: "
                              "administratorul serverului trebuie să adauge reţeaua calculatorului în pg_hba.conf (un "
                              "rând „hostssl”) şi să reîncarce serverul.")
            .arg(s.user, s.database);
    if (says(text, "permission denied for database") || says(text, "CONNECT privilege"))
        return QStringLiteral("rolul „%1” nu are dreptul să se conecteze la baza „%2” (dreptul CONNECT): "
                              "administratorul serverului trebuie să i-l dea.")
            .arg(s.user, s.database);
    if (says(text, "too many clients") || says(text, "connection slots are reserved")) {
        // As a statement refused for the same reason says it.
        const QString full = engineFaultMessage({EngineFault::TooManyConnections, {}, {}}, Engine::Postgres, {}, text);
        return full.left(1).toLower() + full.mid(1);
    }
    if (says(text, "the database system is starting up") || says(text, "the database system is shutting down") ||
        says(text, "the database system is in recovery mode") || says(text, "not yet accepting connections"))
        return QStringLiteral("serverul de baze de date porneşte sau se opreşte chiar acum: încercaţi din nou peste "
                              "câteva momente.");
    if (says(text, "server does not support SSL"))
        return QStringLiteral("serverul nu primeşte conexiuni criptate (TLS), iar programul nu trimite datele "
                              "necriptate: administratorul serverului trebuie să pornească TLS (ssl = on).");
    // Nothing known: the library's words are the one clue of what to mend.
    return QStringLiteral("serverul a refuzat conexiunea (%1).").arg(text.simplified());
}

}  // namespace vel::data
