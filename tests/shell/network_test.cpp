// How this computer learns its role and connection: "retea.ini", the three
// words of "config.ini" with the connection window's initial values, the
// window's OK and Cancel, the protocol IPX/SPX that is offered but refused,
// and the network roles' end of the run while no connection is installed.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "session_fixture.h"
#include "shell/F_display.h"
#include "shell/config_retea.h"

namespace vel::test {

using shell::Tdisplay;

TEST_F(SessionTest, NetworkModeIsReadFromReteaIni)
{
    struct Case {
        const char* content;  // nullptr: no file
        bool network;
    };
    const Case cases[] = {
        {nullptr, false}, {"RETEA=DA", true}, {"retea=da\r\n", true}, {"RETEA=NU", false},
        {"RETEA=DA NU", false}, {"", false}, {"RETEA=DAA", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(none)");
        QFile::remove(dir.file("retea.ini"));
        if (c.content) writeFile("retea.ini", c.content);
        EXPECT_EQ(shell::readNetworkMode(dir.path()), c.network);
    }
}

TEST_F(SessionTest, ConfigIniFormsAndTheConnectionWindowsInitialValues)
{
    struct Case {
        const char* content;  // nullptr: no file
        bool valid;
        const char* protocol;
        const char* server;
        const char* display;
        bool window;     // the connection window opens at start
        int comboIndex;  // and starts with these
        bool checked;
        bool ipx = false;  // told first that IPX/SPX is no longer available
    };
    const Case cases[] = {
        {"PROTOCOL=TCP/IP\r\nSERVERNAME=SRV1\r\nDISPLAY=DA\r\n", true, "TCP/IP", "SRV1", "DA", true, 0, true},
        // IPX/SPX is read, told unavailable, and the window opens on TCP/IP.
        {"PROTOCOL=IPX/SPX\r\nSERVERNAME=Srv1\r\nDISPLAY=DA\r\n", true, "IPX/SPX", "Srv1", "DA", true, 0, true, true},
        // Words, not lines; any case; the name as typed.
        {"protocol=tcp/ip servername=SRV1 display=nu", true, "TCP/IP", "SRV1", "NU", false, 0, false},
        // A file that asks for IPX/SPX opens the window even when it says NU.
        {"protocol=ipx/spx servername=SRV1 display=nu", true, "IPX/SPX", "SRV1", "NU", true, 0, false, true},
        {"  PROTOCOL=TCP/IP\tSERVERNAME=x\n\nDisplay=Da", true, "TCP/IP", "x", "DA", true, 0, true},
        // A name of a computer, or an address, and a port after it; 63 characters at most.
        {"PROTOCOL=TCP/IP SERVERNAME=SRV-SCOALA01 DISPLAY=DA", true, "TCP/IP", "SRV-SCOALA01", "DA", true, 0, true},
        {"PROTOCOL=TCP/IP SERVERNAME=SRV-SCOALA01:54329 DISPLAY=DA", true, "TCP/IP", "SRV-SCOALA01:54329", "DA", true,
         0, true},
        {"PROTOCOL=TCP/IP SERVERNAME=srv:54x DISPLAY=DA", false, "TCP/IP", "", "DA", true, 0, true},
        {"PROTOCOL=TCP/IP SERVERNAME=srv:543210 DISPLAY=DA", false, "TCP/IP", "", "DA", true, 0, true},
        {"PROTOCOL=TCP/IP SERVERNAME=192.168.100.10:5432 DISPLAY=NU", true, "TCP/IP", "192.168.100.10:5432", "NU", false,
         0, false},
        {"PROTOCOL=TCP/IP SERVERNAME=s123456789012345678901234567890123456789012345678901234567890123 DISPLAY=DA", false,
         "TCP/IP", "", "DA", true, 0, true},
        // Everything else opens the window with TCP/IP, no name and the box checked.
        {nullptr, false, "TCP/IP", "", "DA", true, 0, true},
        {"PROTOCOL=TCP/IP SERVERNAME=SRV1", false, "TCP/IP", "", "DA", true, 0, true},
        {"PROTOCOL=TCP/IP SERVERNAME=SRV1 DISPLAY=POATE", false, "TCP/IP", "", "DA", true, 0, true},
        {"PROTOCOL=NETBEUI SERVERNAME=SRV1 DISPLAY=NU", false, "TCP/IP", "", "DA", true, 0, true},
        {"PROTOCOL=IPX/SPX SERVER=SRV1 DISPLAY=NU", false, "TCP/IP", "", "DA", true, 0, true},
        {"", false, "TCP/IP", "", "DA", true, 0, true},
        // The name becomes part of a path: only a computer's name passes.
        {"PROTOCOL=TCP/IP SERVERNAME=../../etc DISPLAY=NU", false, "TCP/IP", "", "DA", true, 0, true},
        {"PROTOCOL=TCP/IP SERVERNAME=srv/x DISPLAY=NU", false, "TCP/IP", "", "DA", true, 0, true},
        {"PROTOCOL=TCP/IP SERVERNAME=srv.scoala DISPLAY=DA", true, "TCP/IP", "srv.scoala", "DA", true, 0, true},
    };
    writeFile("retea.ini", "RETEA=DA");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(none)");
        QFile::remove(dir.file("config.ini"));
        if (c.content) writeFile("config.ini", c.content);

        const shell::ConnectionConfig read = shell::readConfig(dir.file("config.ini"));
        EXPECT_EQ(read.valid, c.valid);
        EXPECT_EQ(read.protocol, QString::fromLatin1(c.protocol));
        EXPECT_EQ(read.server, QString::fromLatin1(c.server));
        EXPECT_EQ(read.afiseaza, QString::fromLatin1(c.display));

        // What the session start shows; Cancel in the window ends the run.
        boxes.clear();
        dialogue.shown.clear();
        int index = -1;
        QString name;
        bool checked = false;
        if (c.window)
            dialogue.then<Tdisplay>([&](Tdisplay& d) {
                index = d.ComboBox1->currentIndex();
                name = d.Edit1->text();
                checked = d.CheckBox1->isChecked();
                d.Button1->click();
            });
        shell::Tmain& m = restart();
        EXPECT_TRUE(m.runEnded());
        EXPECT_TRUE(mod_retea);
        if (c.window) {
            EXPECT_EQ(dialogue.shown, QStringList{"display"});
            EXPECT_EQ(index, c.comboIndex);
            EXPECT_EQ(name, QString::fromLatin1(c.server));
            EXPECT_EQ(checked, c.checked);
            EXPECT_EQ(boxes.texts(), c.ipx ? QStringList{shell::ipxUnavailableText()} : QStringList{});
        } else {
            // Straight to the connection, which this version cannot make.
            EXPECT_TRUE(dialogue.shown.isEmpty());
            EXPECT_EQ(boxes.texts(), QStringList{shell::networkUnavailableText()});
            EXPECT_EQ(folder_date, "//" + QString::fromLatin1(c.server).section(':', 0, 0) + "/Velmora");
        }
        EXPECT_EQ(readFile("config.ini"), c.content ? QByteArray(c.content) : QByteArray());
    }
}

TEST_F(SessionTest, ConnectionWindowOkWritesConfigIniAndTheRoleDecidesTheConnection)
{
    writeFile("retea.ini", "RETEA=DA");
    QStringList connections;
    shell::sessionSeams().conectareServer = [&](model::Tdm&) {
        connections << "server " + folder_date + " " + protocol_retea;
        return false;
    };
    shell::sessionSeams().conectareClient = [&](model::Tdm&) {
        connections << "client " + folder_date + " " + protocol_retea;
        return false;
    };
    for (bool server : {true, false}) {
        SCOPED_TRACE(server ? "server computer" : "client");
        if (!server) {
            ASSERT_TRUE(QDir(path("Data")).removeRecursively());
        }
        QFile::remove(dir.file("config.ini"));
        boxes.clear();
        dialogue.then<Tdisplay>([&](Tdisplay& d) {
            d.Button2->click();
            EXPECT_EQ(boxes.texts(), QStringList{"Nu ati introdus numele serverului"});
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), d.Edit1);
            // IPX/SPX is offered but refused: the window stays for TCP/IP.
            d.ComboBox1->setCurrentIndex(1);
            d.Edit1->setText("SRV1");
            d.CheckBox1->setChecked(false);
            d.Button2->click();
            EXPECT_EQ(boxes.texts(), (QStringList{"Nu ati introdus numele serverului", shell::ipxUnavailableText()}));
            EXPECT_TRUE(d.isVisible());
            EXPECT_FALSE(QFile::exists(dir.file("config.ini")));
            d.ComboBox1->setCurrentIndex(0);
            d.Button2->click();
        });
        shell::Tmain& m = restart();
        EXPECT_EQ(calculator_server, server);
        EXPECT_EQ(readFile("config.ini"), "PROTOCOL=TCP/IP\r\nSERVERNAME=SRV1\r\nDISPLAY=NU\r\n");
        EXPECT_EQ(nume_server, "SRV1");
        EXPECT_EQ(afiseaza_conexiune, "NU");
        EXPECT_TRUE(m.runEnded());  // the connection step failed
        EXPECT_FALSE(sesiune_initializata);
    }
    EXPECT_EQ(connections, (QStringList{"server //SRV1/Velmora TCP/IP", "client //SRV1/Velmora TCP/IP"}));

    // The file now asks for no window: the next start goes straight on.
    dialogue.shown.clear();
    restart();
    EXPECT_TRUE(dialogue.shown.isEmpty());
    EXPECT_EQ(connections.size(), 3);
}

TEST_F(SessionTest, ConnectionWindowTakesNoNameItCouldNotReadBack)
{
    Tdisplay d(dir.file("config.ini"));
    d.Edit1->clear();
    typeText(d.Edit1, "SRV SCOALA " + QString(70, '9'));
    EXPECT_EQ(d.Edit1->text(), "SRVSCOALA" + QString(63 - 9, '9'));
    d.Edit1->clear();
    typeText(d.Edit1, "../srv\\x");
    EXPECT_EQ(d.Edit1->text(), "srvx");
    d.Edit1->clear();
    typeText(d.Edit1, "srv:54329:1x");
    EXPECT_EQ(d.Edit1->text(), "srv:54329");
}

}  // namespace vel::test
