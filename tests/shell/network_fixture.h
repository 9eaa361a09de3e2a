#pragma once
// A network installation on the test server: "retea.ini" asks for the
// network, "config.ini" names the server (no connection window) and
// "server.ini" says how to log in, with a prefix of its own for every schema
// of the test, so that tests running at once never meet. The schemas are
// dropped at the end.

#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include "platform/data/engine.h"
#include "platform/data/stmt.h"
#include "session_fixture.h"
#include "shell/F_init.h"
#include "shell/F_parola.h"
#include "shell/retea.h"
#include "shell/setari_server.h"

namespace vel::test {

// The server name of "config.ini" for the test server.
inline QString numeServerTest(const data::ServerSettings& s = *testServer())
{
    return s.port > 0 ? s.host + ":" + QString::number(s.port) : s.host;
}

// "server.ini" for the test server, in a program folder.
inline void scrieServerIni(const QString& folder, const QString& prefix,
                           const data::ServerSettings& s = *testServer())
{
    QFile f(QDir(folder).filePath("server.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QString text;
    if (!s.database.isEmpty()) text += "BAZA=" + s.database + "\n";
    if (!s.user.isEmpty()) text += "UTILIZATOR=" + s.user + "\n";
    if (!s.passFile.isEmpty()) text += "FISIER_PAROLE=" + s.passFile + "\n";
    text += "SSL=" + s.sslMode + "\nPREFIX=" + prefix + "\n";
    f.write(text.toUtf8());
}

// Drops every schema whose name starts with the prefix.
inline void dropSchemas(const QString& prefix, const data::ServerSettings& s = *testServer())
{
    for (const QString& schema : data::postgresSchemas(s))
        if (schema.startsWith(prefix)) data::postgresDropSchema(s, schema);
}

class NetworkTest : public SessionTest {
public:
    std::unique_ptr<TempSchema> schema;
    QString prefix;
    shell::NetworkServer server;

    data::ServerSettings pg;  // the server the installation names

    // The server of the test, or nothing with the reason the test is skipped.
    virtual std::optional<data::ServerSettings> serverOfTest(QString& whyNot)
    {
        whyNot = "VELMORA_TEST_PG not set";
        return testServer();
    }

    void SetUp() override
    {
        SessionTest::SetUp();
        QString whyNot;
        const std::optional<data::ServerSettings> s = serverOfTest(whyNot);
        if (!s) GTEST_SKIP() << whyNot.toStdString();
        pg = *s;
        schema = std::make_unique<TempSchema>();
        prefix = schema->name() + "_";
        scrieServerIni(dir.path(), prefix, pg);
        writeFile("retea.ini", "RETEA=DA");
        writeFile("config.ini", ("PROTOCOL=TCP/IP\r\nSERVERNAME=" + numeServerTest(pg) + "\r\nDISPLAY=NU\r\n").toUtf8());
        server = shell::readServerSettings(dir.path(), numeServerTest(pg));
    }

    void TearDown() override
    {
        SessionTest::TearDown();  // every connection of the program closes first
        if (schema) dropSchemas(schema->name(), pg);  // the test's own, and any it made beside them
    }

    // A run of the program with its network mode installed, as installAll
    // does; with the maintenance commands, the update runs at a new version.
    shell::Tmain& run(bool maintenance = false)
    {
        w = std::make_unique<shell::Tmain>();
        shell::installDataModule(*w);
        shell::installSession(*w);
        shell::installNetwork(*w);
        if (maintenance) shell::installMaintenance(*w);
        w->show();
        settle();
        return *w;
    }
    shell::Tmain& rerun(bool maintenance = false)
    {
        resetForRun();
        return run(maintenance);
    }

    static std::function<void(shell::Tparola&)> admin()
    {
        return [](shell::Tparola& p) {
            p.user->setText("admin");
            p.pwd->setText("");
            p.OKBtn->click();
        };
    }

    // The schemas of this test, without the prefix, sorted.
    QStringList aliases() const
    {
        QStringList out;
        for (const QString& s : data::postgresSchemas(server.server))
            if (s.startsWith(prefix)) out << s.mid(prefix.size());
        out.sort();
        return out;
    }

    // A database of the server, read and written without the program.
    template <class Fn>
    void withServer(const QString& alias, Fn fn)
    {
        data::Database db("direct");
        db.setServer(server.server, server.schema(alias));
        db.open();
        fn(db);
        db.close();
    }
    QStringList serverColumn(const QString& alias, const QString& table, const QString& field)
    {
        QStringList out;
        withServer(alias, [&](data::Database& db) {
            for (const QVariantMap& row : tableRows(db, table)) out << row.value(field).toString();
        });
        return out;
    }
    QStringList localColumn(const QString& folder, const QString& table, const QString& field)
    {
        data::Database db("local");
        db.setFolder(folder);
        db.open();
        QStringList out;
        for (const QVariantMap& row : tableRows(db, table)) out << row.value(field).toString();
        return out;
    }
};

}  // namespace vel::test
