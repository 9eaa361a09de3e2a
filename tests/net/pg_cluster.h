#pragma once
// A PostgreSQL server of a test's own, made by the same script as the
// suite's (scripts/pg_server.sh: a throw-away cluster on loopback, password
// logins, TLS), so that a test can stop it, start it again or restart it
// under a station as an administrator does, which the shared server of the
// suite must never be.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <optional>

#include "platform/data/engine.h"

namespace vel::test {

class PgCluster {
public:
    // The server programs are installed (Debian's postgresql package).
    static bool available()
    {
        const QStringList bins = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& v : bins)
            if (QFileInfo(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(v)).isExecutable()) return true;
        return false;
    }

    PgCluster() : dir_(QDir::tempPath() + QStringLiteral("/velmora-pg-XXXXXX")) {}
    ~PgCluster()
    {
        if (started_) script(QStringLiteral("stop"));
    }
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    // Makes and starts the cluster on a free port of loopback; false with the
    // script's own words in error().
    bool start()
    {
        QTcpServer probe;
        if (!dir_.isValid() || !probe.listen(QHostAddress::LocalHost)) {
            error_ = QStringLiteral("no folder or port for the cluster");
            return false;
        }
        port_ = probe.serverPort();
        probe.close();
        started_ = true;
        const std::optional<QString> out = script(QStringLiteral("start"), {QString::number(port_)});
        const qsizetype at = out ? out->indexOf(QLatin1String("VELMORA_TEST_PG=")) : -1;
        if (at < 0) {
            if (out) error_ = QStringLiteral("pg_server.sh printed no settings: ") + *out;
            return false;
        }
        settings_ = data::parseServerSettings(out->mid(at + 16).section(QLatin1Char('\n'), 0, 0));
        up_ = true;
        return true;
    }
    // Stops the server at once (pg_ctl stop -m fast): the server ends every
    // connection of its clients.
    bool stop()
    {
        if (!script(QStringLiteral("stop"))) return false;
        up_ = false;
        return true;
    }
    // Starts the stopped server again.
    bool resume()
    {
        if (!script(QStringLiteral("resume"))) return false;
        up_ = true;
        return true;
    }
    // Stops and starts it (pg_ctl restart).
    bool restart() { return script(QStringLiteral("restart")).has_value(); }

    bool up() const { return up_; }
    const data::ServerSettings& settings() const { return settings_; }
    const QString& error() const { return error_; }

private:
    // The script's output, or nothing when it failed.
    std::optional<QString> script(const QString& command, const QStringList& more = {})
    {
        QProcess p;
        p.start(QStringLiteral("bash"), QStringList{QStringLiteral(VELMORA_SOURCE_DIR "/scripts/pg_server.sh"), command,
                                                    dir_.path()} +
                                            more);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            error_ = QStringLiteral("pg_server.sh %1: %2").arg(command, QString::fromLocal8Bit(p.readAllStandardError()));
            return std::nullopt;
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    QTemporaryDir dir_;
    int port_ = 0;
    bool started_ = false;
    bool up_ = false;
    data::ServerSettings settings_;
    QString error_;
};

}  // namespace vel::test
