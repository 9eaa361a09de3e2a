// A network set up as a school's administrator sets it up, against the test
// server: the client folder the server computer makes starts as a client of
// its server (the server's years offered, nothing published, its print module
// beside the program) and admits the administrator only with the server
// computer's password; every refused connection says why and ends the run
// with a failing status; TLS that checks the certificate connects with the
// authority named in "server.ini".

#include <QComboBox>
#include <QFileInfo>
#include <QProcess>

#include "network_fixture.h"
#include "platform/report/print_module.h"
#include "shell/F_folder_client.h"
#include "shell/F_schimbparola.h"

namespace vel::test {

using shell::Tinit;
using shell::Tparola;
using ui::Answer;

namespace {

std::function<void(Tparola&)> login(const QString& password)
{
    return [password](Tparola& p) {
        p.user->setText("admin");
        p.pwd->setText(password);
        p.OKBtn->click();
    };
}

void writeAt(const QString& path, const QByteArray& bytes, QFileDevice::Permissions p = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    if (p) f.setPermissions(p);
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kClient1 = "Nu se poate activa ffClient1. Luaţi legătura cu producătorul.";

}  // namespace

TEST_F(NetworkTest, TheClientFolderStartsAsAClientAndTheAdministratorNeedsTheServersPassword)
{
    // The server computer: a school year, an administrator's password, and
    // its first network start, which moves its data onto the server.
    chooseYear("2021-22");
    setSettings({{"pwd", shell::storedForm("tainic")}});
    dialogue.then<Tparola>(login("tainic"));
    ASSERT_FALSE(run().runEnded());
    ASSERT_TRUE(calculator_server);
    shell::createYearOnServer(server, "2021-22", "2022-23", {});
    const QStringList onServer = aliases();

    // Its command builds the client folder; it goes to a client as its
    // installation root.
    TempDir elsewhere;
    const QString program = elsewhere.file("velmora");
    writeAt(program, "program");
    const QString module = report::printModuleFile();
    ASSERT_TRUE(QFileInfo(module).isFile()) << module.toStdString();
    const QString client =
        shell::createClientFolder({dir.path(), program, module}, elsewhere.path());
    EXPECT_EQ(contentOf(QDir(client).filePath("retea.ini")).trimmed(), "RETEA=DA");
    // The print module where the program looks first: beside itself.
    EXPECT_EQ(QFileInfo(QDir(client).filePath(report::printModuleName())).size(), QFileInfo(module).size());
    EXPECT_TRUE(QFileInfo::exists(QDir(client).filePath("velmora")));
    EXPECT_FALSE(os::folderExistsCi(client, "data"));
    for (const char* f : {"config.ini", "server.ini"})
        EXPECT_EQ(contentOf(QDir(client).filePath(f)), contentOf(dir.file(f))) << f;

    // Its first start: a client, offered the server's years; the
    // administrator is refused with an empty password, then admitted with
    // the server computer's.
    resetForRun();
    QDir::setCurrent(client);
    QStringList offered;
    boxes.answer(Answer::Yes);
    dialogue
        .then<Tinit>([&](Tinit& f) {
            for (int i = 0; i < f.ComboBox1->count(); ++i) offered << f.ComboBox1->itemText(i);
            EXPECT_EQ(f.ComboBox1->currentText(), "2022-23");
            f.ComboBox1->setCurrentIndex(f.ComboBox1->findText("2021-22"));
            f.OKBtn->click();
        })
        .then<Tparola>([](Tparola& p) {
            login("")(p);
            ASSERT_TRUE(p.isVisible());
            login("tainic")(p);
        });
    shell::Tmain& m = run();
    ASSERT_FALSE(m.runEnded());
    EXPECT_EQ(dialogue.pending(), 0);
    EXPECT_FALSE(calculator_server);
    EXPECT_TRUE(mod_retea);
    EXPECT_EQ(offered, (QStringList{"2021-22", "2022-23"}));
    EXPECT_EQ(boxes.texts(),
              (QStringList{"Ati selectat anul scolar 2021-22.\n\nContinuati?", Tparola::textParolaIncorecta}));
    EXPECT_TRUE(shell::administratorLoggedIn());
    // Nothing published, no data folder made: the client works on the server's.
    EXPECT_EQ(aliases(), onServer);
    EXPECT_FALSE(os::folderExistsCi(client, "data"));
    EXPECT_EQ(tdm->datele2000.schema(), prefix + "datele2021-22");
    EXPECT_TRUE(tdm->datele2000.isOpen());
    EXPECT_EQ(localColumn(client, "Diverse", "sesiune"), QStringList{"2021-22"});
    // The client's own settings record still holds no password: the login
    // read the server computer's.
    EXPECT_EQ(localColumn(client, "Diverse", "pwd"), QStringList{""});

    // Changed on the client, it is changed for the whole network.
    {
        shell::Tschimbparola f;
        f.Edit1->setText("tainic");
        f.Edit1Exit();
        f.Edit2->setText("nou");
        f.Edit3->setText("nou");
        f.OKBtnClick();
    }
    const QStringList stored = serverColumn("diverse", "Diverse", "pwd");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(shell::checkPassword("nou", stored.first()));
    EXPECT_EQ(localColumn(client, "Diverse", "pwd"), QStringList{""});

    // A password changed on the server computer holds on the client at its
    // next login.
    withServer("diverse", [](data::Database& db) {
        db.exec("UPDATE \"Diverse\" SET \"pwd\" = ?", {shell::storedForm("alta")});
    });
    boxes.clear();
    dialogue.then<Tparola>([](Tparola& p) {
        login("tainic")(p);
        login("alta")(p);
    });
    resetForRun();
    QDir::setCurrent(client);
    run();
    EXPECT_EQ(boxes.texts(), QStringList{Tparola::textParolaIncorecta});
    EXPECT_EQ(dialogue.pending(), 0);
}

// The program itself, started from a fresh client folder as its
// installation root: its first start is answered with the year it offers,
// which is the server's newest, and it reaches its login as a client.
TEST_F(NetworkTest, TheProgramStartedFromAClientFolderReachesItsLoginAsAClient)
{
    chooseYear("2021-22");
    shell::publishLocalData(server, dir.path());
    shell::createYearOnServer(server, "2021-22", "2022-23", {});
    const QStringList onServer = aliases();

    TempDir home;
    const QString client = shell::createClientFolder({dir.path(), VELMORA_PROGRAM, report::printModuleFile()},
                                                      home.path());
    const QString root = home.file("Velmora");
    ASSERT_TRUE(QDir().rename(client, root));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("VELMORA_START_PROBE", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QDir(root).filePath(QFileInfo(VELMORA_PROGRAM).fileName()), {});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        FAIL() << "no login window: " << p.readAllStandardError().toStdString();
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().contains("login window after"));
    EXPECT_EQ(aliases(), onServer);
    EXPECT_FALSE(os::folderExistsCi(root, "data"));
    EXPECT_EQ(localColumn(root, "Diverse", "sesiune"), QStringList{"2022-23"});
}

// A server whose server computer has not chosen a school year yet holds only
// the template year: a client's first start offers nothing and says what to
// do first.
TEST_F(NetworkTest, AClientsFirstStartOffersNoYearBeforeTheServerComputerChoseOne)
{
    shell::publishLocalData(server, dir.path());
    ASSERT_TRUE(aliases().contains("datel2000"));
    ASSERT_TRUE(QDir(path("Data")).removeRecursively());
    dialogue.then<Tinit>([](Tinit& f) {
        EXPECT_EQ(f.ComboBox1->count(), 0);
        f.OKBtn->click();
        EXPECT_TRUE(f.isVisible());
        f.CancelBtn->click();
    });
    shell::Tmain& m = run();
    EXPECT_TRUE(m.runEnded());
    EXPECT_EQ(boxes.texts(), QStringList{Tinit::noYearsOnServerText()});
    EXPECT_EQ(shell::sessionExitCode(), 0);
}

TEST_F(NetworkTest, EachRefusedConnectionSaysWhyAndTheRunEndsWithAFailingStatus)
{
    const data::ServerSettings test = *testServer();
    const QString real = QString::fromUtf8(contentOf(test.passFile));
    const QString port = QString::number(test.port);
    writeAt(dir.file("gresita"), "*:*:*:*:nu-este-parola\n", QFile::ReadOwner | QFile::WriteOwner);
    writeAt(dir.file("deschisa"), real.toUtf8(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    struct Case {
        const char* what;
        const char* serverIni;  // lines after the test's own, which they override
        QString name;           // the server's name in "config.ini"
        const char* reason;
    };
    const QString local = "localhost:" + port;
    const QString loopback = "127.0.0.1:" + port;
    const Case cases[] = {
        {"wrong password", "FISIER_PAROLE=gresita\n", loopback, "a refuzat autentificarea rolului"},
        {"no password file", "FISIER_PAROLE=nu-exista\n", loopback, "nu există, deci rolul"},
        {"a password file others may read", "FISIER_PAROLE=deschisa\n", loopback, "chmod 600"},
        {"no server there", "", "127.0.0.1:9", "nu răspunde niciun server de baze de date la adresa 127.0.0.1, portul 9"},
        {"no certificate authority", "SSL=verify-full\nCERTIFICAT_CA=nu-exista.crt\n", local, "nu există pe acest calculator"},
        {"a certificate for another name", "SSL=verify-full\nCERTIFICAT_CA=ca.crt\n", loopback,
         "nu este emis pentru numele „127.0.0.1”"},
    };
    if (test.rootCert.isEmpty()) GTEST_SKIP() << "the test server names no certificate authority";
    ASSERT_TRUE(QFile::copy(test.rootCert, dir.file("ca.crt")));
    const QByteArray base = contentOf(dir.file("server.ini"));
    for (const bool client : {false, true}) {
        if (client) {
            ASSERT_TRUE(QDir(path("Data")).removeRecursively());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (client ? " client" : " server computer"));
            writeAt(dir.file("server.ini"), base + c.serverIni);
            writeFile("config.ini", ("PROTOCOL=TCP/IP\r\nSERVERNAME=" + c.name + "\r\nDISPLAY=NU\r\n").toUtf8());
            boxes.clear();
            shell::Tmain& m = rerun();
            EXPECT_TRUE(m.runEnded());
            EXPECT_EQ(calculator_server, !client);
            const QStringList shown = boxes.texts();
            ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
            EXPECT_TRUE(shown.first().startsWith(kClient1 + "\n")) << shown.first().toStdString();
            EXPECT_TRUE(shown.first().contains(QString::fromUtf8(c.reason))) << shown.first().toStdString();
            EXPECT_FALSE(shown.first().contains("nu-este-parola"));
            EXPECT_EQ(shell::sessionExitCode(), 1);
            EXPECT_EQ(aliases(), QStringList{});
        }
    }
}

TEST_F(NetworkTest, TlsThatChecksTheCertificateConnectsWithTheAuthorityNamedInServerIni)
{
    const data::ServerSettings test = *testServer();
    if (test.rootCert.isEmpty()) GTEST_SKIP() << "the test server names no certificate authority";
    ASSERT_TRUE(QFile::copy(test.rootCert, dir.file("ca-scoala.crt")));
    writeAt(dir.file("server.ini"),
            contentOf(dir.file("server.ini")) + "SSL=verify-full   # the certificate checked\nCERTIFICAT_CA=ca-scoala.crt\n");
    writeFile("config.ini",
              ("PROTOCOL=TCP/IP\r\nSERVERNAME=localhost:" + QString::number(test.port) + "\r\nDISPLAY=NU\r\n").toUtf8());
    chooseYear("2021-22");
    dialogue.then<Tparola>(NetworkTest::admin());
    shell::Tmain& m = run();
    ASSERT_FALSE(m.runEnded());
    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_EQ(shell::networkServer().server.sslMode, "verify-full");
    EXPECT_EQ(shell::networkServer().server.rootCert, dir.file("ca-scoala.crt"));
    data::Stmt s(tdm->diverse.handle(), "SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()");
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.value(0).toLongLong(), 1);
}

}  // namespace vel::test
