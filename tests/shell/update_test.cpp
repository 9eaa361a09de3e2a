// The update check driven through the main window against a loopback HTTPS
// server: no offer for the same version, an offer with its list of changes
// and the installer's name for a newer one, a version line without the form
// of a version refused, an installer that does not match its published
// checksum refused and never started, a failed download told; and the option
// that switches the check.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

#include "datamodel/M_dm.h"
#include "net/https_server.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/msgbox.h"
#include "shell/F_main.h"
#include "shell/F_mesaj.h"
#include "shell/actualizare.h"
#include "shell/wiring.h"
#include "ui/ui_fixture.h"

namespace vel::test {

using shell::Tmain;
using ui::MsgBoxScript;

namespace {

// toHex gives 64 lower-case digits, the same form in which publishedChecksum returns its result.
QByteArray sha256(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(); }

// A file that cannot be opened reads as empty, so a missing file fails a comparison with any
// expected content that is not empty.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The two refusals differ: the first message answers a version file whose first line is no
// version, the second a version file that the server does not have or an address that is not
// https.
const QString kNuSePoateVerifica = QStringLiteral("Nu se poate verifica noua versiune.");
const QString kResursaInvalida = QStringLiteral(
    "Resursa specificată este invalidă. Nu se poate verifica dacă exista o actualizare a programului Velmora.");

}  // namespace

// --- The version file, the installer's name, the checksum list ---------------------

TEST(UpdateVersionLine, OnlyAVersionIsAcceptedAndNamesItsInstaller)
{
    struct Case {
        const char* line;
        const char* version;  // nullptr: refused
        const char* installer;
    };
    // An accepted line is digits, a dot, digits and at most one letter, once the line is cut to 9
    // characters and its outer white space dropped. "20.07     anything" is cut to "20.07" and
    // four spaces, which passes; "20.07abcdef" is cut to "20.07abcd", which has too many letters;
    // "20.07 x" keeps its inner space and fails. The carriage return of a Windows line end is
    // dropped too.
    const Case cases[] = {
        {"20.07", "20.07", "act_20_07.exe"},
        {"20.06n", "20.06n", "act_20_06n.exe"},
        {"21.0", "21.0", "act_21_0.exe"},
        {"20.07\r", "20.07", "act_20_07.exe"},
        // Only the first 9 characters count.
        {"20.07     anything", "20.07", "act_20_07.exe"},
        {"20.07abcdef", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"20", nullptr, nullptr},
        {"20.", nullptr, nullptr},
        {".07", nullptr, nullptr},
        {"20,07", nullptr, nullptr},
        {"20.07.1", nullptr, nullptr},
        {"20.07mm", nullptr, nullptr},
        {"v20.07", nullptr, nullptr},
        {"2O.07", nullptr, nullptr},
        {"../../x", nullptr, nullptr},
        {"20.07/..", nullptr, nullptr},
        {"20.07 x", nullptr, nullptr},
        {"20.0ş", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto v = shell::readVersion(QString::fromUtf8(c.line));
        // This has to be an ASSERT: the lines below dereference the version, or compare with a
        // null expected text, if the two sides disagree.
        ASSERT_EQ(v.has_value(), c.version != nullptr);
        if (!v) continue;
        EXPECT_EQ(v->text, c.version);
        // The dot becomes an underscore, so 20.06n gives act_20_06n.exe. A name built this way
        // must also pass isKitName, the check that startKit's refusals further down rely on.
        EXPECT_EQ(shell::kitName(*v), c.installer);
        EXPECT_TRUE(shell::isKitName(shell::kitName(*v)));
    }
    // Each of these differs from a built name in one respect: the extension, a path before or
    // after it, a dot left inside, a missing first number, or the whole pattern.
    for (const char* name : {"act_20_07.sh", "../act_20_07.exe", "act_20_07.exe/x", "act_20.07.exe", "act__07.exe",
                             "setup.exe"})
        EXPECT_FALSE(shell::isKitName(QString::fromLatin1(name))) << name;
}

TEST(UpdateVersionLine, NewerIsACharacterByCharacterComparison)
{
    struct Case {
        const char* server;
        bool newer;
    };
    // The program is 20.06m.
    const Case cases[] = {{"20.06", false}, {"20.06m", false}, {"20.06n", true}, {"20.07", true},
                          {"20.05z", false}, {"21.0", true},    {"20.06M", false}, {"19.99", false}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::versionNewer(QStringLiteral("20.06m"), QString::fromLatin1(c.server)), c.newer) << c.server;
}

TEST(UpdateVersionLine, TheChecksumIsTheOnePublishedForThatName)
{
    const QByteArray a(64, 'a'), b(64, 'B');
    // The list mixes the forms that must be read with those that must not: two spaces or a space
    // and an asterisk before the name, either line end, and capital digits, which come back in
    // small letters. "zz" and a sum of 63 digits are not checksums, so their names count as
    // unpublished. An empty result means that there is no usable entry; act_20_06.exe gets one
    // because the whole name must match.
    const QByteArray list = a + "  act_20_06n.exe\r\n" + b + " *act_20_07.exe\n" + "zz  act_21_0.exe\n" +
                            QByteArray(63, 'c') + "  act_21_1.exe\n";
    EXPECT_EQ(shell::publishedChecksum(list, "act_20_06n.exe"), a);
    EXPECT_EQ(shell::publishedChecksum(list, "act_20_07.exe"), QByteArray(64, 'b'));
    EXPECT_TRUE(shell::publishedChecksum(list, "act_20_06.exe").isEmpty());
    EXPECT_TRUE(shell::publishedChecksum(list, "act_21_0.exe").isEmpty());
    EXPECT_TRUE(shell::publishedChecksum(list, "act_21_1.exe").isEmpty());
    EXPECT_TRUE(shell::publishedChecksum({}, "act_20_07.exe").isEmpty());
}

TEST(UpdateSetting, TheServerIsASettingWithItsDefault)
{
    TempDir dir;
    EXPECT_EQ(shell::updatesAddress(dir.path()), shell::defaultUpdatesAddress());
    EXPECT_TRUE(shell::defaultUpdatesAddress().startsWith("https://"));
    shell::writeUpdatesAddress(dir.path(), "https://127.0.0.1:4443/velmora/");
    EXPECT_EQ(shell::updatesAddress(dir.path()), "https://127.0.0.1:4443/velmora/");
    // A blank address counts as none, so the default comes back instead of a check against an
    // empty address.
    shell::writeUpdatesAddress(dir.path(), "  ");
    EXPECT_EQ(shell::updatesAddress(dir.path()), shell::defaultUpdatesAddress());
}

// --- The check through the main window ------------------------------------------

class UpdateCheck : public ::testing::Test {
protected:
    TempDir root;
    TestHttpsServer server;
    MsgBoxScript boxes;
    QString startFolder = QDir::currentPath();
    std::unique_ptr<Tmain> w;
    bool option = true;
    // Filled by the porneste hook in place of running anything, so an empty list proves that no
    // start was attempted through it.
    QList<QPair<QString, QString>> started;  // program, working folder
    int notices = 0;
    QString changes;                   // the list the notice showed
    ui::Answer answer = ui::Answer::Cancel;  // OK or Cancel in the notice

    // A shell script under an .exe name. It writes to a relative path, so where instalat.txt
    // appears shows which working folder it was run from.
    const QByteArray installer = "#!/bin/sh\necho instalat > instalat.txt\n";

    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no check runs without
        // its server.
        ASSERT_TRUE(server.ok()) << "the loopback HTTPS server did not start";
        shell::resetMainUnitState();
        shell::folder_program = root.path();
        shell::resetUpdateEnvironment();
        shell::UpdateEnvironment& env = shell::updateEnvironment();
        env.folder = [this] { return root.path(); };
        env.descarcare.caFile = server.caFile();
        // Returning true reports a successful start to the caller, which then goes on as if the
        // installer were running.
        env.porneste = [this](const QString& program, const QString& folder) {
            started.append({program, folder});
            return true;
        };
        shell::writeUpdatesAddress(root.path(), server.url());
        // The notice is modal, so it is answered from here while the check is still in progress.
        // The list is copied before the click because the click closes the form. Other modal forms
        // pass through untouched.
        ui::Form::modalHook = [this](ui::Form& f) {
            auto* notice = qobject_cast<shell::Tmesaj*>(&f);
            if (!notice) return;
            ++notices;
            changes = notice->Memo1->toPlainText();
            (answer == ui::Answer::Ok ? notice->OKBtn : notice->CancelBtn)->click();
        };
    }

    void TearDown() override
    {
        // The hook captures this fixture and goes first. The window is destroyed and pending
        // events are handled before the shared state it uses is reset.
        ui::Form::modalHook = nullptr;
        w.reset();
        settle();
        ui::Application::instance()->setWheelToKeys(false);
        // The current folder belongs to the whole process; startFolder was taken when the fixture
        // was built.
        QDir::setCurrent(startFolder);
        shell::resetUpdateEnvironment();
        shell::resetMainUnitState();
    }

    // Puts up a complete release: version file, installer and checksum list. With no sum given,
    // the list carries the installer's true one. The wanted name stands second in the list, so a
    // lookup that reads only the first line does not find it. Tests that need a flaw call this
    // first and then replace or remove one piece.
    void publish(const QByteArray& versionFile, const QString& name = "act_20_07.exe", const QByteArray* sum = nullptr)
    {
        server.put("/versiuneNOUA.txt", versionFile);
        server.put("/" + name, installer);
        const QByteArray s = sum ? *sum : sha256(installer);
        server.put("/versiuneNOUA.sha256", s + "  act_19_99.exe\n" + s + "  " + name.toUtf8() + "\n");
    }

    // The main window with the update commands installed, shown: its first activation
    // runs the check while the option is on.
    Tmain& open()
    {
        w = std::make_unique<Tmain>();
        // The hook is set before installUpdate, which otherwise takes the option from the settings
        // record, and this fixture has no such record. The returned reference is good only until w
        // is reset or open() is called again.
        w->hooks.updateCheckEnabled = [this] { return option; };
        shell::installUpdate(*w);
        w->show();
        settle();
        return *w;
    }

    // Folders are not listed, so a Data folder does not show up here and its contents need a check
    // of their own.
    QStringList filesInRoot() const { return QDir(root.path()).entryList(QDir::Files); }
};

TEST_F(UpdateCheck, TheSameOrAnOlderVersionIsNotOffered)
{
    for (const char* v : {"20.06", "20.06m", "20.05z"}) {
        SCOPED_TRACE(v);
        QDir(root.path()).mkpath("Data");
        // An empty copy left in Data beforehand lets the test see that the check removes it as
        // well as the copy it downloads.
        QFile stale(root.file("Data/versiuneSite.txt"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
        publish(QByteArray(v) + "\r\nO modificare\r\n");
        Tmain& m = open();
        EXPECT_EQ(notices, 0);
        // The server's version is remembered even when it is not offered; only a line that is no
        // version leaves this empty.
        EXPECT_EQ(shell::versiune_noua, v);
        EXPECT_FALSE(shell::instaleaza_la_inchidere);
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
        // Both local copies of the version file are gone.
        EXPECT_EQ(filesInRoot(), QStringList{"actualizari.ini"});
        EXPECT_FALSE(QFile::exists(root.file("Data/versiuneSite.txt")));
        w.reset();
    }
    // One request for each round, and only for the version file: without an offer, neither the
    // checksum list nor the installer is asked for.
    EXPECT_EQ(server.requests(), (QStringList{"/versiuneNOUA.txt", "/versiuneNOUA.txt", "/versiuneNOUA.txt"}));
}

TEST_F(UpdateCheck, ANewerVersionIsOfferedWithItsChangesAndDecliningItOffersItAgain)
{
    publish("20.07\r\nCertificatele de calificare nivel 4\r\n\r\nListele de predare pe sesiuni\r\n");
    Tmain& m = open();
    ASSERT_EQ(notices, 1);
    // The list is everything after the version line. The blank line in the middle is kept, the
    // final line end is not, and Windows line ends become plain ones.
    EXPECT_EQ(changes, "Certificatele de calificare nivel 4\n\nListele de predare pe sesiuni");
    EXPECT_EQ(shell::versiune_noua, "20.07");
    EXPECT_FALSE(shell::instaleaza_la_inchidere);
    EXPECT_TRUE(m.isVisible());
    // The fixture's default answer is Cancel, so only the version file has been fetched; the
    // installer and its checksum wait for OK.
    EXPECT_EQ(server.requests(), QStringList{"/versiuneNOUA.txt"});

    // The next activation asks the server again and offers the same version.
    m.activate();
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(server.requests(), (QStringList{"/versiuneNOUA.txt", "/versiuneNOUA.txt"}));

    // A version file with only its version line: an empty list.
    publish("20.07\n");
    m.activate();
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(changes, "");

    // A line longer than 999 characters goes on in the next line; a file
    // written in the Windows code page of Romanian reads as such.
    publish("20.07\r\n" + QByteArray(1500, 'a') + "\r\nCorec\xfeii\r\n");
    m.activate();
    EXPECT_EQ(notices, 4);
    // The 1500 letters split into 999 and 501. The byte 0xFE is not valid UTF-8, and it reads as ţ
    // in the Windows code page.
    EXPECT_EQ(changes, QString(999, 'a') + "\n" + QString(501, 'a') + "\nCorecţii");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(UpdateCheck, AnAcceptedInstallerIsDownloadedCheckedAndStartedAtClose)
{
    struct Case {
        const char* version;
        const char* installer;
    };
    for (const Case& c : {Case{"20.07", "act_20_07.exe"}, Case{"20.06n", "act_20_06n.exe"}}) {
        SCOPED_TRACE(c.version);
        started.clear();
        answer = ui::Answer::Ok;
        publish(QByteArray(c.version) + "\nSchimbări\n", c.installer);
        Tmain& m = open();
        // notices is not reset between the rounds, so its exact value would depend on the round;
        // that there was an offer is all that matters here.
        EXPECT_EQ(notices > 0, true);
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
        EXPECT_EQ(shell::fisier_la_inchidere, c.installer);
        EXPECT_TRUE(shell::instaleaza_la_inchidere);
        // The main window closed itself and started the checked file.
        EXPECT_FALSE(m.isVisible());
        const QString path = root.file(c.installer);
        ASSERT_EQ(started.size(), 1);
        EXPECT_EQ(started[0].first, path);
        // The installer is started with the program folder as its working folder, next to where it
        // was downloaded.
        EXPECT_EQ(started[0].second, root.path());
        EXPECT_EQ(contentOf(path), installer);
        EXPECT_TRUE(QFileInfo(path).isExecutable());
        // Only the installer stays: the version file and the checksum list are gone.
        EXPECT_EQ(filesInRoot(), (QStringList{QString::fromLatin1(c.installer), "actualizari.ini"}));
        // The downloaded file is removed so that the next round's folder listing holds only its
        // own installer.
        QFile::remove(path);
        w.reset();
        // The accepted file name and the flag to install at close are shared state and would carry
        // over into the next round. The reset is followed by setting folder_program again, as in
        // SetUp.
        shell::resetMainUnitState();
        shell::folder_program = root.path();
    }
}

TEST_F(UpdateCheck, AnInstallerThatDoesNotMatchItsPublishedChecksumIsNeverStarted)
{
    // A well-formed checksum of other content, so the refusal comes from the comparison and not
    // from the format of the list.
    const QByteArray wrong = sha256("alt continut");
    struct Case {
        const char* what;
        std::function<void()> serve;
        QString message;
    };
    const QString neinstalat = QStringLiteral("\nActualizarea nu va fi instalată.");
    const Case cases[] = {
        {"another checksum", [&] { publish("20.07\n", "act_20_07.exe", &wrong); },
         "Fişierul descărcat act_20_07.exe nu corespunde sumei de control publicate pe server şi a fost şters." +
             neinstalat},
        {"no checksum for its name",
         [&] {
             publish("20.07\n");
             // Replaces the list just published. The sum is right for the content but stands under
             // another name, so a matching sum alone must not be enough.
             server.put("/versiuneNOUA.sha256", sha256(installer) + "  act_20_08.exe\n");
         },
         "Serverul de actualizări nu publică suma de control a fişierului act_20_07.exe." + neinstalat},
        {"no checksum list",
         [&] {
             publish("20.07\n");
             server.remove("/versiuneNOUA.sha256");
         },
         "Nu se poate descărca suma de control a fişierului act_20_07.exe: serverul a răspuns cu codul 404." +
             neinstalat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer = ui::Answer::Ok;
        boxes.clear();
        c.serve();
        Tmain& m = open();
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
        EXPECT_TRUE(started.isEmpty());
        // Unlike after a successful download, the window stays open, because there is nothing to
        // install at close.
        EXPECT_TRUE(m.isVisible());
        EXPECT_FALSE(shell::instaleaza_la_inchidere);
        EXPECT_TRUE(shell::fisier_la_inchidere.isEmpty());
        // Neither the refused installer nor the checksum list stays behind, so the file cannot be
        // started later by hand either.
        EXPECT_EQ(filesInRoot(), QStringList{"actualizari.ini"});
        // Closing the program starts nothing either.
        m.close();
        EXPECT_TRUE(started.isEmpty());
        w.reset();
    }
}

TEST_F(UpdateCheck, AFailedInstallerDownloadIsToldAndNothingStarts)
{
    struct Case {
        const char* what;
        TestHttpsServer::Response response;
        QString reason;
    };
    // The last flag is what breaks the transfer. The second response has status 200 and part of a
    // script as its body, so success must not be judged by the status alone; its message names no
    // code.
    const Case cases[] = {
        {"no such file", {404, "absent", {}, false}, "serverul a răspuns cu codul 404"},
        {"a broken transfer", {200, "#!/bin/sh\n", {}, true}, "serverul nu poate fi accesat sau transferul s-a întrerupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer = ui::Answer::Ok;
        boxes.clear();
        publish("20.07\n");
        // Replaces only the installer that publish has put up. The version file and checksum list
        // stay valid, so the failure can come only from this download.
        server.put("/act_20_07.exe", c.response);
        Tmain& m = open();
        EXPECT_EQ(boxes.texts(), QStringList{"Descărcarea fişierului act_20_07.exe nu a reuşit: " + c.reason +
                                             ".\nActualizarea nu va fi instalată."});
        EXPECT_TRUE(m.isVisible());
        EXPECT_FALSE(shell::instaleaza_la_inchidere);
        EXPECT_EQ(filesInRoot(), QStringList{"actualizari.ini"});
        m.close();
        EXPECT_TRUE(started.isEmpty());
        w.reset();
    }
}

TEST_F(UpdateCheck, AVersionLineThatIsNoVersionIsRefused)
{
    // After the cut to 9 characters, "versiunea 20.07" is only the word, "../../act" is whole, and
    // "20.07 && rm" still has the signs after its number. An empty first line is refused as well,
    // although more text follows it.
    for (const char* line : {"", "versiunea 20.07", "20.07.1", "../../act", "20.07mm", "20.07 && rm"}) {
        SCOPED_TRACE(line);
        boxes.clear();
        publish(QByteArray(line) + "\nSchimbări\n");
        Tmain& m = open();
        EXPECT_EQ(boxes.texts(), QStringList{kNuSePoateVerifica});
        EXPECT_EQ(notices, 0);
        // The refused text is not kept, so nothing later can build a file name from it.
        EXPECT_TRUE(shell::versiune_noua.isEmpty());
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(filesInRoot(), QStringList{"actualizari.ini"});
        w.reset();
    }
}

TEST_F(UpdateCheck, FailuresToGetTheVersionFile)
{
    quint16 closedPort = 0;
    {
        // Listening on port 0 lets the system pick a free port. The socket closes at the end of
        // the block, which leaves a port number where nothing listens.
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        closedPort = s.serverPort();
    }
    struct Case {
        const char* what;
        QString base;
        bool trusted;
        QStringList messages;
    };
    // Only the first two cases tell the user something. A server that cannot be reached or whose
    // certificate is not accepted passes in silence, so starting the program without a network
    // brings up no box.
    const Case cases[] = {
        {"no version file on the server", server.url(), true, {kResursaInvalida}},
        {"a server address that is not https", "http://127.0.0.1:" + QString::number(server.port()) + "/", true,
         {kResursaInvalida}},
        {"a server that cannot be reached", QStringLiteral("https://127.0.0.1:%1/").arg(closedPort), true, {}},
        {"a certificate not trusted", server.url(), false, {}},
    };
    server.put("/act_20_07.exe", installer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        shell::writeUpdatesAddress(root.path(), c.base);
        shell::updateEnvironment().descarcare.caFile = c.trusted ? server.caFile() : QString();
        // For the certificate case the version file does exist, so the lack of an offer comes from
        // the refused connection and not from a missing file.
        if (QString(c.what) != "a certificate not trusted") server.remove("/versiuneNOUA.txt");
        else server.put("/versiuneNOUA.txt", "20.07\n");
        Tmain& m = open();
        EXPECT_EQ(boxes.texts(), c.messages);
        EXPECT_EQ(notices, 0);
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(filesInRoot(), QStringList{"actualizari.ini"});
        w.reset();
    }
    // The http address was never asked for.
    for (const QString& r : server.requests()) EXPECT_EQ(r, "/versiuneNOUA.txt");
    // Of the four rounds only the first reaches the server with a request. The http address is
    // refused before any connection, the closed port is not this server, and the certificate fails
    // during the handshake, before a request is sent.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(UpdateCheck, WithTheOptionOffNothingIsDownloaded)
{
    option = false;
    publish("20.07\n");
    Tmain& m = open();
    // The first activation happened in open(); a second one shows that the option is respected
    // each time and not just at the start.
    m.activate();
    EXPECT_FALSE(m.VerificaVersiunea->isChecked());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(notices, 0);
}

TEST_F(UpdateCheck, AnInstallerIsStartedOnlyWhileItHoldsWhatWasChecked)
{
    publish("20.07\n");
    // Nothing accepted in this run: nothing starts, whatever the file.
    QFile planted(root.file("act_20_07.exe"));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write(installer);
    planted.close();
    // The planted file has exactly the right content. It is refused because startKit compares with
    // the checksum accepted in this run, and there is none yet; the user gets one box.
    shell::startKit("act_20_07.exe");
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(boxes.count(), 1);

    // The download replaces the planted file and records its checksum as accepted. From here on a
    // refusal can no longer be due to a missing checksum, so the names tried next fail on their
    // form alone.
    ASSERT_TRUE(shell::descarca_fisier("act_20_07.exe"));
    EXPECT_EQ(shell::acceptedKitChecksum(), sha256(installer));
    // A name the check cannot build is never started, wherever it points.
    for (const char* name : {"../act_20_07.exe", "act_20_07.sh", "/bin/sh"}) shell::startKit(name);
    EXPECT_TRUE(started.isEmpty());

    // Changed after its check.
    QFile f(root.file("act_20_07.exe"));
    // Appending keeps the name and the accepted checksum but changes the content, so startKit has
    // to hash the file again at the moment of starting and not rely on the earlier check.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("rm -rf ~\n");
    f.close();
    boxes.clear();
    shell::startKit("act_20_07.exe");
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{"Fişierul act_20_07.exe nu mai corespunde sumei de control verificate la "
                                         "descărcare şi nu va fi pornit."});
}

TEST_F(UpdateCheck, TheCheckedInstallerReallyRuns)
{
    // The program's own way of starting it: the file itself, run from the
    // program folder.
    shell::resetUpdateEnvironment();
    // The reset has dropped the recording porneste, and it is left that way on purpose of this
    // test: only the folder and the certificate file are set again.
    shell::updateEnvironment().folder = [this] { return root.path(); };
    shell::updateEnvironment().descarcare.caFile = server.caFile();
    publish("20.07\n");
    ASSERT_TRUE(shell::descarca_fisier("act_20_07.exe"));
    shell::startKit("act_20_07.exe");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(" | ").toStdString();
    // startKit does not wait for the installer to end, so its output is polled for up to ten
    // seconds.
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(root.file("instalat.txt")) && t.elapsed() < 10000) QThread::msleep(20);
    EXPECT_EQ(contentOf(root.file("instalat.txt")), "instalat\n");
}

// --- The option ------------------------------------------------------------------

class UpdateOption : public UpdateCheck {
protected:
    model::Tdm d;

    void SetUp() override
    {
        UpdateCheck::SetUp();
        makeInstallation(root.path());
        // Written again after makeInstallation, so that the loopback address is the last thing
        // stored in the folder before the window reads it.
        shell::writeUpdatesAddress(root.path(), server.url());
        d.bindToInstallation(root.path(), "2000");
        d.diverse.open();
        model::dm = &d;
    }

    void TearDown() override
    {
        // The base class destroys the window first. Only then is model::dm cleared and the tables
        // closed, because the window's commands work through them.
        UpdateCheck::TearDown();
        model::dm = nullptr;
        d.closeAll();
    }

    // Reads the flag through a table opened just for this, so the answer comes from the stored
    // record and not from the mark on the menu item.
    bool stored()
    {
        data::Table t("citire", &d.diverse);
        t.setTableName("diversebis");
        t.open();
        return t.fieldByName("verifica_vers").asBoolean();
    }
};

TEST_F(UpdateOption, TheMenuItemSwitchesTheStoredOptionWhichTheNextActivationReads)
{
    publish("20.06\n");
    // open() is not used here because it would set updateCheckEnabled and bypass the settings
    // record, which is what this test is about. The published 20.06 is older than the program, so
    // no notice gets in the way.
    w = std::make_unique<Tmain>();
    shell::installUpdate(*w);  // the option read from the settings record
    w->show();
    settle();
    Tmain& m = *w;
    EXPECT_FALSE(m.VerificaVersiunea->isChecked());
    EXPECT_TRUE(server.requests().isEmpty());

    m.VerificaVersiunea->trigger();
    EXPECT_TRUE(m.VerificaVersiunea->isChecked());
    EXPECT_TRUE(stored());
    EXPECT_EQ(boxes.texts(), QStringList{"Opţiunea a fost activată.\nDe acum înainte, veţi primi notificări cu privire "
                                         "la actualizările care vor apărea!"});
    // Switching the option on does not run a check by itself; the request comes with the next
    // activation.
    EXPECT_TRUE(server.requests().isEmpty());
    m.activate();
    EXPECT_EQ(server.requests(), QStringList{"/versiuneNOUA.txt"});

    boxes.clear();
    m.VerificaVersiunea->trigger();
    EXPECT_FALSE(m.VerificaVersiunea->isChecked());
    EXPECT_FALSE(stored());
    EXPECT_EQ(boxes.texts(), QStringList{"Aţi dezactivat opţiunea.\nLa pornirea aplicaţiei NU se va mai verifica dacă "
                                         "există actualizări!"});
    m.activate();
    // Still the one request from before: the activation after switching off has read the new value
    // and asked nothing.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(UpdateOption, AnOptionThatCannotBeStoredIsToldAndTheMarkStaysAsSet)
{
    w = std::make_unique<Tmain>();
    shell::installUpdate(*w);
    w->show();
    settle();
    // With the tables closed the option cannot be written, but the command still runs: the mark
    // changes and a second box reports the failure.
    d.closeAll();
    w->VerificaVersiunea->trigger();
    EXPECT_TRUE(w->VerificaVersiunea->isChecked());
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.texts()[1], "Nu pot înregistra opţiunea în baza de date!");
}

}  // namespace vel::test
