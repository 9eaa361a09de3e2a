// The settings of the database server: the host and port from the server
// name of "config.ini", the rest from "server.ini", with its defaults and
// every value it refuses; the sample of the README read as it stands.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/data/errors.h"
#include "shell/setari_server.h"
#include "testutil.h"

namespace vel::test {

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

}  // namespace

TEST(ServerSettings, HostAndPortComeFromTheServerNameAndTheRestHasDefaults)
{
    TempDir dir;
    struct Case {
        const char* name;
        const char* host;
        int port;
    };
    const Case cases[] = {{"SRV1", "SRV1", 0}, {"srv.scoala", "srv.scoala", 0}, {"SRV1:5433", "SRV1", 5433},
                          {"10.0.0.2:65535", "10.0.0.2", 65535}, {" srv:1 ", "srv", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const shell::NetworkServer r = shell::readServerSettings(dir.path(), c.name);
        EXPECT_EQ(r.server.host, c.host);
        EXPECT_EQ(r.server.port, c.port);
        // No "server.ini": every default, the password file the client library's own.
        EXPECT_EQ(r.server.database, "velmora");
        EXPECT_EQ(r.server.user, "velmora");
        EXPECT_EQ(r.server.passFile, "");
        EXPECT_EQ(r.server.sslMode, "require");  // no SSL key: TLS or no connection
        EXPECT_EQ(r.prefix, "");
        EXPECT_EQ(r.schema("diverse"), "diverse");
    }
    for (const char* bad : {"", ":5432", "srv:", "srv:0", "srv:65536", "srv:54x", "srv:-1", "srv/x", "-srv"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(shell::readServerSettings(dir.path(), bad), data::DataError);
    }
}

TEST(ServerSettings, ServerIniGivesDatabaseUserPasswordFileTlsAndPrefix)
{
    TempDir dir;
    write(dir.file("server.ini"), "# the school's server\r\n"
                                  "[server]\r\n"
                                  "baza = scoala\r\n"
                                  "Utilizator=secretariat\r\n"
                                  "\r\n"
                                  "FISIER_PAROLE=chei/pgpass\r\n"
                                  "; TLS required\r\n"
                                  "SSL=Verify-Full\r\n"
                                  "PREFIX=liceu1_\r\n");
    const shell::NetworkServer r = shell::readServerSettings(dir.path(), "srv:5433");
    EXPECT_EQ(r.server.host, "srv");
    EXPECT_EQ(r.server.port, 5433);
    EXPECT_EQ(r.server.database, "scoala");
    EXPECT_EQ(r.server.user, "secretariat");
    // A relative password file is the installation root's.
    EXPECT_EQ(r.server.passFile, QDir(dir.path()).filePath("chei/pgpass"));
    EXPECT_EQ(r.server.sslMode, "verify-full");
    EXPECT_EQ(r.schema("datele2021-22"), "liceu1_datele2021-22");

    write(dir.file("server.ini"), "FISIER_PAROLE=/etc/velmora/pgpass\nPREFIX=\nCERTIFICAT_CA=/etc/velmora/ca.crt\n");
    const shell::NetworkServer abs = shell::readServerSettings(dir.path(), "srv");
    EXPECT_EQ(abs.server.passFile, "/etc/velmora/pgpass");
    EXPECT_EQ(abs.server.database, "velmora");
    EXPECT_EQ(abs.prefix, "");
    EXPECT_EQ(abs.server.rootCert, "/etc/velmora/ca.crt");
}

TEST(ServerSettings, ACommentMayFollowAValueAfterABlank)
{
    TempDir dir;
    struct Case {
        const char* line;
        const char* passFile;  // relative to the installation root
        const char* prefix;
    };
    const Case cases[] = {
        {"FISIER_PAROLE=chei/pgpass   # the password file\nPREFIX=l1 # one school\n", "chei/pgpass", "l1"},
        {"FISIER_PAROLE=chei/pgpass\t# tab before it\nPREFIX=      # nothing\n", "chei/pgpass", ""},
        // A "#" that no blank precedes is part of the value.
        {"FISIER_PAROLE=chei#2/pgpass\nPREFIX=l1\n", "chei#2/pgpass", "l1"},
        {"   # an indented comment line\nFISIER_PAROLE=p\n", "p", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        write(dir.file("server.ini"), c.line);
        const shell::NetworkServer r = shell::readServerSettings(dir.path(), "srv");
        EXPECT_EQ(r.server.passFile, QDir(dir.path()).filePath(c.passFile));
        EXPECT_EQ(r.prefix, c.prefix);
    }
    // A commented password is still a password line.
    write(dir.file("server.ini"), "PAROLA=secret   # never here\n");
    EXPECT_THROW(shell::readServerSettings(dir.path(), "srv"), data::DataError);
}

// The administrator copies the README's sample as it stands: every line of
// it is read, comments and all, and its relative paths are the installation
// root's.
TEST(ServerSettings, TheReadmesSampleIsReadAsWritten)
{
    QFile readme(QStringLiteral(VELMORA_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split('\n');
    QByteArray sample;
    bool in = false;
    for (const QString& line : lines) {
        if (line.startsWith("- `server.ini`")) in = true;
        else if (in && line.startsWith("      ")) sample += line.toUtf8() + "\n";
        else if (in && !sample.isEmpty() && !line.trimmed().isEmpty()) break;
    }
    ASSERT_TRUE(sample.contains("BAZA=")) << sample.toStdString();
    ASSERT_TRUE(sample.contains("#")) << "the sample carries its comments";

    TempDir dir;
    write(dir.file("server.ini"), sample);
    const shell::NetworkServer r = shell::readServerSettings(dir.path(), "srv-scoala:5432");
    EXPECT_EQ(r.server.database, "velmora");
    EXPECT_EQ(r.server.user, "velmora");
    EXPECT_EQ(r.server.passFile, QDir(dir.path()).filePath(".pgpass"));
    EXPECT_EQ(r.server.sslMode, "verify-full");
    EXPECT_EQ(r.server.rootCert, QDir(dir.path()).filePath("ca-scoala.crt"));
    EXPECT_EQ(r.prefix, "");
}

TEST(ServerSettings, ServerIniRefusesWhatItDoesNotKnowAndAnyPassword)
{
    TempDir dir;
    struct Case {
        const char* content;
        const char* inMessage;
    };
    const Case cases[] = {
        {"PAROLA=secret\n", "parola nu se scrie"},
        {"PASSWORD=secret\n", "parola nu se scrie"},
        {"UTILIZATOR=velmora\nparola_server=x\n", "parola nu se scrie"},
        {"BAZE=velmora\n", "cheia „BAZE”"},
        {"SSL=uneori\n", "SSL=uneori"},
        {"BAZA=velmora; DROP\n", "numele bazei de date"},
        {"UTILIZATOR=ion popescu\n", "numele utilizatorului"},
        {"PREFIX=liceu-1\n", "prefixul"},
        {"BAZA\n", "CHEIE=valoare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        write(dir.file("server.ini"), c.content);
        try {
            shell::readServerSettings(dir.path(), "srv");
            ADD_FAILURE() << "accepted";
        } catch (const data::DataError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.inMessage))) << e.message().toStdString();
            // The value of a password key is never repeated back.
            EXPECT_FALSE(e.message().contains("secret"));
        }
    }
}

}  // namespace vel::test
