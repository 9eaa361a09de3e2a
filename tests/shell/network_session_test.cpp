// The session start on a network, against the test server: the server
// computer publishes what the server lacks and then works on the server; a
// client keeps its own settings and reaches everything else there; the
// failing steps of the connection with their messages.

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include "datamodel/chitante_numar.h"
#include "documents/level5/F_spl.h"
#include "shell/wiring.h"
#include "network_fixture.h"
#include "platform/ui/controls.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "masterdata/F_clase.h"
#include "net/pg_cluster.h"
#include "net/tcp_relay.h"

namespace vel::test {

using shell::Tinit;
using ui::Answer;

namespace {

const QString kCurrent = "An şcolar curent (2021-2022)";

std::function<void(Tinit&)> pickYear(const QString& an)
{
    return [an](Tinit& f) {
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findText(an));
        f.OKBtn->click();
    };
}

// The database update's window: START, then OK once it has run.
std::function<void(ui::Form&)> runTheUpdate()
{
    return [](ui::Form& f) {
        ASSERT_EQ(f.objectName(), "act");
        f.findChild<QPushButton*>("Button2")->click();
        f.findChild<QPushButton*>("Button1")->click();
    };
}

QStringList classes(data::Table& t)
{
    QStringList out;
    if (!t.active()) t.open();
    t.refresh();
    for (t.first(); !t.eof(); t.next()) out << t.fieldByName("clasa").asString();
    out.sort();
    return out;
}

}  // namespace

TEST_F(NetworkTest, TheServerComputerPublishesItsDataOnceThenWorksOnTheServer)
{
    chooseYear("2021-22");
    setSettings({{"nume scoala", "LICEUL TEORETIC"}});
    data::Database year("an");
    year.setFolder(path("Data/2021-22"));
    year.open();
    appendRow(year, "clase", {{"clasa", "09A"}, {"nivel", "LIC"}});
    year.close();

    dialogue.then<shell::Tparola>(admin());
    shell::Tmain& m = run();
    ASSERT_FALSE(m.runEnded());
    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_TRUE(calculator_server);
    EXPECT_EQ(aliases(), (QStringList{"datele2021-22", "diverse", "matricol", "portofoliu"}));

    // Every database of the data module is on the server now.
    EXPECT_EQ(tdm->diverse.schema(), prefix + "diverse");
    EXPECT_EQ(tdm->datele2000.schema(), prefix + "datele2021-22");
    EXPECT_EQ(tdm->foimatricole.schema(), prefix + "matricol");
    EXPECT_EQ(tdm->portofoliu.schema(), prefix + "portofoliu");
    for (data::Database* db : {&tdm->diverse, &tdm->datele2000, &tdm->foimatricole, &tdm->portofoliu})
        EXPECT_TRUE(db->isOpen()) << db->name().toStdString();
    EXPECT_EQ(tdm->t_diverse.database(), &tdm->diverse);
    EXPECT_EQ(scoala_noastra, "LICEUL TEORETIC");
    EXPECT_EQ(m.StatusBar1->panelText(1), kCurrent);
    EXPECT_EQ(classes(tdm->t_clase), QStringList{"09A"});

    // What the program writes goes to the server; the local folder keeps the
    // copy it had, and a later local change never overwrites the server.
    tdm->t_clase.append();
    tdm->t_clase.fieldByName("clasa").setAsString("10B");
    tdm->t_clase.fieldByName("nivel").setAsString("LIC");
    tdm->t_clase.post();
    year.open();
    appendRow(year, "clase", {{"clasa", "11C"}, {"nivel", "LIC"}});
    year.close();

    boxes.clear();
    dialogue.then<shell::Tparola>(admin());
    rerun();
    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_EQ(classes(tdm->t_clase), (QStringList{"09A", "10B"}));
    EXPECT_EQ(localColumn(path("Data/2021-22"), "clase", "clasa"), (QStringList{"09A", "11C"}));
}

TEST_F(NetworkTest, TheFirstRunOfANewServerNamesTheTemplateYearOnTheServer)
{
    boxes.answer(Answer::Yes);
    dialogue.then<Tinit>(pickYear("2025-26")).then<shell::Tparola>(admin());
    shell::Tmain& m = run();
    ASSERT_FALSE(m.runEnded());
    EXPECT_EQ(aliases(), (QStringList{"datele2025-26", "diverse", "matricol", "portofoliu"}));
    EXPECT_EQ(tdm->datele2000.schema(), prefix + "datele2025-26");
    EXPECT_TRUE(tdm->datele2000.isOpen());
    EXPECT_EQ(serverColumn("diverse", "Diverse", "sesiune"), QStringList{"2025-26"});
    EXPECT_EQ(m.StatusBar1->panelText(1), "An şcolar curent (2025-2026)");
}

TEST_F(NetworkTest, AClientKeepsItsOwnSettingsAndFindsEverythingElseOnTheServer)
{
    chooseYear("2021-22");
    setSettings({{"nume scoala", "LICEUL DE PE SERVER"}, {"seria_cur", "B"}, {"nr_cur", "0041"}});
    addUser("ion", "", "nu");
    shell::publishLocalData(server, dir.path());
    // A client: no data folder, no settings of its own yet.
    ASSERT_TRUE(QDir(path("Data")).removeRecursively());
    ASSERT_FALSE(QFile::exists(dir.file(data::Database::fileName())));

    boxes.answer(Answer::Yes);
    dialogue.then<Tinit>(pickYear("2021-22")).then<shell::Tparola>(admin());
    shell::Tmain& m = run();
    ASSERT_FALSE(m.runEnded());
    EXPECT_FALSE(calculator_server);
    EXPECT_EQ(boxes.texts(), QStringList{"Ati selectat anul scolar 2021-22.\n\nContinuati?"});

    // The settings records are this machine's, made from the template.
    EXPECT_TRUE(QFile::exists(dir.file(data::Database::fileName())));
    for (data::Table* t : {&tdm->t_diverse, &tdm->t_diversebis, &tdm->t_diverse1})
        EXPECT_EQ(t->database(), &tdm->diverse_local) << t->name().toStdString();
    EXPECT_EQ(tdm->diverse_local.folder(), dir.path());
    EXPECT_EQ(scoala_noastra, "");
    EXPECT_EQ(localColumn(dir.path(), "Diverse", "sesiune"), QStringList{"2021-22"});
    // Users, reference lists and the year are the server's.
    EXPECT_EQ(tdm->t_user.database(), &tdm->diverse);
    EXPECT_EQ(tdm->diverse.schema(), prefix + "diverse");
    EXPECT_EQ(tdm->datele2000.schema(), prefix + "datele2021-22");
    tdm->t_user.open();
    EXPECT_TRUE(tdm->t_user.locate("user", "ion"));
    EXPECT_EQ(m.StatusBar1->panelText(1), kCurrent);

    // A change of this machine's settings stays here.
    tdm->t_diverse.edit();
    tdm->t_diverse.fieldByName("nume scoala").setAsString("LICEUL DE PE CLIENT");
    tdm->t_diverse.post();
    EXPECT_EQ(serverColumn("diverse", "Diverse", "nume scoala"), QStringList{"LICEUL DE PE SERVER"});
    EXPECT_EQ(localColumn(dir.path(), "Diverse", "nume scoala"), QStringList{"LICEUL DE PE CLIENT"});

    // The receipt counters are the server's, read through the second cursor.
    const model::DrawnReceiptNumber n = model::drawReceiptNumber(tdm->diverse);
    EXPECT_EQ(n.serie + " " + n.nr(), "B 0041");
    tdm->t_diverse2.open();
    tdm->t_diverse2.refresh();
    EXPECT_EQ(tdm->t_diverse2.fieldByName("nr_cur").asString(), "0042");
    EXPECT_EQ(localColumn(dir.path(), "Diverse", "nr_cur"), QStringList{"0001"});
    // The level-5 form's group of the next receipt shows that shared pair,
    // not this machine's copy.
    shell::installDocuments(m);
    m.openDocument("c5");
    settle();
    auto* spl = qobject_cast<level5::Tspl*>(m.activeMdiChild());
    ASSERT_TRUE(spl);
    EXPECT_EQ(spl->control<QLineEdit>("DBEdit_seria_cur")->text(), "B");
    EXPECT_EQ(spl->control<QLineEdit>("DBEdit_nr_cur")->text(), "0042");
    spl->close();
    settle();

    // The next start asks for nothing more than the login.
    boxes.clear();
    dialogue.shown.clear();
    dialogue.then<shell::Tparola>(admin());
    rerun();
    EXPECT_EQ(dialogue.shown, QStringList{"parola"});
    EXPECT_EQ(scoala_noastra, "LICEUL DE PE CLIENT");
    EXPECT_TRUE(tdm->datele2000.isOpen());
}

TEST_F(NetworkTest, AfterANewVersionTheServerComputerUpdatesTheServersSchemas)
{
    chooseYear("2021-22");
    dialogue.then<shell::Tparola>(admin());
    ASSERT_FALSE(run().runEnded());
    // Written by an older program: an older version, a table it did not have.
    withServer("diverse", [](data::Database& db) {
        db.dropTable("ses");
        db.exec("UPDATE \"Diverse\" SET \"versiune\" = '20.05'");
    });

    // The update waits for the login: only then is it known who may run it.
    dialogue.then<shell::Tparola>(admin());
    dialogue.then<ui::Form>(runTheUpdate());
    ASSERT_FALSE(rerun(true).runEnded());
    EXPECT_EQ(dialogue.pending(), 0);
    EXPECT_EQ(serverColumn("diverse", "Diverse", "versiune"), QStringList{versiune_program});
    withServer("diverse", [](data::Database& db) { EXPECT_TRUE(db.tableExists("ses")); });
    EXPECT_TRUE(tdm->datele2000.isOpen());
}

// A client whose own settings were written by an older program updates them
// after the login and goes on with its databases on the server open again.
TEST_F(NetworkTest, AClientOfAnOlderVersionUpdatesItsOwnSettingsAndWorksOnTheServerAfterwards)
{
    chooseYear("2021-22");
    shell::publishLocalData(server, dir.path());
    ASSERT_TRUE(QDir(path("Data")).removeRecursively());  // a client
    boxes.answer(Answer::Yes);
    dialogue.then<Tinit>(pickYear("2021-22")).then<shell::Tparola>(admin());
    ASSERT_FALSE(run().runEnded());
    {
        data::Database local("local");
        local.setFolder(dir.path());
        local.open();
        local.exec("UPDATE \"Diverse\" SET \"versiune\" = '20.05'");
    }

    boxes.clear();
    dialogue.then<shell::Tparola>(admin());
    dialogue.then<ui::Form>(runTheUpdate());
    shell::Tmain& m = rerun(true);
    ASSERT_FALSE(m.runEnded());
    EXPECT_EQ(dialogue.pending(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_FALSE(calculator_server);
    EXPECT_EQ(localColumn(dir.path(), "Diverse", "versiune"), QStringList{versiune_program});
    for (data::Database* db : {&tdm->diverse, &tdm->datele2000, &tdm->diverse_local})
        EXPECT_TRUE(db->isOpen()) << db->name().toStdString();
    EXPECT_EQ(tdm->datele2000.schema(), prefix + "datele2021-22");
    EXPECT_EQ(m.StatusBar1->panelText(1), kCurrent);
    tdm->t_clase.open();
    tdm->t_clase.append();
    tdm->t_clase.fieldByName("clasa").setAsString("09A");
    tdm->t_clase.fieldByName("nivel").setAsString("LIC");
    tdm->t_clase.post();
    EXPECT_EQ(serverColumn("datele2021-22", "clase", "clasa"), QStringList{"09A"});
}

TEST_F(SessionTest, AFailingConnectionStepShowsItsMessageAndEndsTheRun)
{
    const QString transport = "Nu se poate activa ffLegacyTransport1. Luaţi legătura cu producătorul.";
    const QString client1 = "Nu se poate activa ffClient1. Luaţi legătura cu producătorul.";
    struct Case {
        bool server;            // the computer holds the data folder
        const char* serverIni;  // nullptr: no file
        const char* name;
        QString start;          // the one box begins so, and says why below
    };
    // Nothing listens on port 1 of this computer.
    const Case cases[] = {
        {true, nullptr, "127.0.0.1:1", client1 + "\n"},
        {false, nullptr, "127.0.0.1:1", client1 + "\n"},
        {true, "PAROLA=secret\n", "srv", "Setările serverului nu sunt bune: "},
        {false, "SSL=uneori\n", "srv", "Setările serverului nu sunt bune: "},
    };
    shell::installNetworkSeams();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.server ? " server" : " client"));
        makeInstallation(dir.path());
        writeFile("retea.ini", "RETEA=DA");
        if (c.serverIni) writeFile("server.ini", c.serverIni);
        writeFile("config.ini", QByteArray("PROTOCOL=TCP/IP SERVERNAME=") + c.name + " DISPLAY=NU");
        if (!c.server) {
            ASSERT_TRUE(QDir(path("Data")).removeRecursively());
        }
        boxes.clear();
        dialogue.shown.clear();
        shell::Tmain& m = restart();
        EXPECT_TRUE(m.runEnded());
        EXPECT_EQ(calculator_server, c.server);
        EXPECT_EQ(dialogue.shown, QStringList{});
        // One box: a settings file that cannot serve says why, and no
        // transport's message follows it.
        const QStringList shown = boxes.texts();
        ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown.first().startsWith(c.start)) << shown.first().toStdString();
        EXPECT_FALSE(shown.first().contains(transport));
        EXPECT_FALSE(shown.first().contains("secret"));
        if (c.start == client1 + "\n") {
            EXPECT_TRUE(shown.first().contains("la adresa 127.0.0.1, portul 1"));
        }
        EXPECT_EQ(shell::sessionExitCode(), 1);
    }
}

// A view-only user on a client changes none of his station's own records
// (the school's details, the printer calibration): they refuse every edit
// there as the server's do on the server computer.
TEST_F(NetworkTest, AViewOnlyUserOnAClientWritesNoRecordOfHisStation)
{
    chooseYear("2021-22");
    shell::publishLocalData(server, dir.path());
    ASSERT_TRUE(QDir(path("Data")).removeRecursively());  // a client
    boxes.answer(Answer::Yes);
    dialogue.then<Tinit>(pickYear("2021-22")).then<shell::Tparola>(admin());
    shell::Tmain& m = run();
    ASSERT_FALSE(m.runEnded());
    auto local = [&] {
        data::Database db("local");
        db.setFolder(dir.path());
        db.open();
        QList<QVariantMap> rows = tableRows(db, "Diverse");
        rows += tableRows(db, "diversebis");
        return rows;
    };
    const QList<QVariantMap> before = local();
    doar_citire = true;
    shell::readOnlyMode(*tdm);
    EXPECT_TRUE(tdm->diverse_local.readOnly());
    for (data::Table* t : {&tdm->t_diverse, &tdm->t_diversebis, &tdm->t_diverse1}) {
        SCOPED_TRACE(t->name().toStdString());
        EXPECT_EQ(t->database(), &tdm->diverse_local);
        if (!t->active()) t->open();
        EXPECT_THROW(t->edit(), data::DataError);
        EXPECT_THROW(t->append(), data::DataError);
    }
    EXPECT_EQ(local(), before);
    doar_citire = false;
}

TEST_F(NetworkTest, AClientOfAServerWithoutTheSchoolsDataCannotStartAndMakesNothingThere)
{
    ASSERT_TRUE(QDir(path("Data")).removeRecursively());
    shell::Tmain& m = run();
    EXPECT_TRUE(m.runEnded());
    EXPECT_EQ(boxes.texts(), QStringList{"Nu se poate activa ffClient1. Luaţi legătura cu producătorul.\nBaza de date " +
                                         prefix + "diverse nu există pe serverul " + server.server.host + "."});
    EXPECT_EQ(shell::sessionExitCode(), 1);
    EXPECT_EQ(aliases(), QStringList{});
}

// The ways a server goes away under a station, and what the station was
// doing then.
enum class Gone {
    Cut,        // the cable pulled: the connection closes with nothing said
    Ended,      // every connection of the station ended by the server
    Stopped,    // the server stopped (pg_ctl stop -m fast)
    Restarted,  // the server restarted (pg_ctl restart): it is back at once
};
enum class Doing {
    Idle,
    Browsing,
    Editing,
    Updated,  // idle, after "Reface actualizarea" ran earlier
};
struct GoneCase {
    const char* name;
    Gone gone;
    Doing doing;
    const char* saved;  // the class the station saved before
};

// Each case starts the station (a client), saves a class, brings the classes
// window to its state and lets the server go; the station's next action
// shows the one box, naming the edit that was not saved, and ends the
// program with the status that says so, asking nothing first; what it saved
// stays. `startStation` readies the way to the server before each start;
// `serverGoes` takes it away.
void serverGoneUnderEachState(NetworkTest& t, const std::vector<GoneCase>& cases,
                              const std::function<void()>& startStation,
                              const std::function<void(Gone)>& serverGoes)
{
    t.chooseYear("2021-22");
    shell::publishLocalData(t.server, t.dir.path());
    ASSERT_TRUE(QDir(t.path("Data")).removeRecursively());  // a client
    QList<int> ends;
    ui::Application::setEndSeam([&](int status) { ends << status; });
    QStringList saved;
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        startStation();
        ui::MsgBox::resumeBoxes();
        t.boxes.clear();
        t.boxes.answer(Answer::Yes);
        // The first start asks for the school year; a start after it
        // remembers the year and asks only for the password.
        if (!t.w) t.dialogue.then<Tinit>(pickYear("2021-22"));
        t.dialogue.then<shell::Tparola>(NetworkTest::admin());
        QPointer<shell::Tmain> m = t.w ? &t.rerun() : &t.run();
        ASSERT_FALSE(m->runEnded());
        t.boxes.clear();
        ends.clear();
        model::Tdm& dm = *t.tdm;

        dm.t_clase.open();
        dm.t_clase.append();
        dm.t_clase.fieldByName("clasa").setAsString(c.saved);
        dm.t_clase.fieldByName("nivel").setAsString("LIC");
        dm.t_clase.post();
        saved << c.saved;

        shell::installMasterData(*m);
        shell::installStudents(*m);
        shell::installMaintenance(*m);
        if (c.doing == Doing::Updated) {
            t.dialogue.then<ui::Form>(runTheUpdate());
            m->Button19Click();
            settle();
            ASSERT_EQ(t.dialogue.pending(), 0);
            ASSERT_EQ(t.boxes.texts(), QStringList{});
        }
        m->b_claseClick();
        settle();
        auto* classes = qobject_cast<masterdata::Tclase*>(m->activeMdiChild());
        ASSERT_NE(classes, nullptr);
        if (c.doing == Doing::Editing) {
            ASSERT_TRUE(dm.t_clase.locate("clasa", c.saved));
            classes->DBNavigator1->click(ui::NavButton::Edit);
            ASSERT_TRUE(dm.t_clase.editing());
            classes->DBEdit1->setFocus();
            classes->DBEdit1->setText("SECŢIA DE ŞTIINŢE ALE NATURII");
        }

        serverGoes(c.gone);

        // The next action.
        const int errors = ui::Application::exceptionsShown();
        switch (c.doing) {
        case Doing::Idle:
        case Doing::Updated: m->b_eleviClick(); break;
        case Doing::Browsing: classes->DBNavigator1->click(ui::NavButton::Refresh); break;
        case Doing::Editing: classes->DBNavigator1->click(ui::NavButton::Post); break;
        }
        settle();
        QString told = "Conexiunea cu serverul s-a întrerupt. Aplicaţia va fi închisă!";
        if (c.doing == Doing::Editing)
            told += "\n\nModificările din fereastra „" + classes->caption() + "”, la înregistrarea „" +
                    QString(c.saved) + "”, nu au fost salvate." +
                    // The edit's own save was the statement under way when
                    // the server went: whether it arrived, the station
                    // cannot know.
                    "\n\nUltima salvare a ajuns poate pe server, dar răspunsul lui nu a mai sosit: la pornirea "
                    "următoare verificaţi dacă ea a fost păstrată.";
        EXPECT_EQ(t.boxes.texts(), QStringList{told});
        EXPECT_EQ(ends, QList<int>{ui::Application::kConnectionLostStatus});
        EXPECT_EQ(ui::Application::exceptionsShown(), errors);
        // Whatever the windows do as they go, nothing more is shown.
        t.boxes.clear();
        m->close();
        settle();
        EXPECT_EQ(t.boxes.texts(), QStringList{});
    }
    ui::Application::setEndSeam({});
    ui::MsgBox::resumeBoxes();
    startStation();  // the server up again
    // What was saved before is on the server for the next run; the edit is not.
    QStringList onServer = t.serverColumn("datele2021-22", "clase", "clasa");
    onServer.sort();
    EXPECT_EQ(onServer, saved);
    t.withServer("datele2021-22", [&](data::Database& db) {
        for (const QVariantMap& row : tableRows(db, "clase")) EXPECT_EQ(row.value("sectia").toString(), "");
    });
}

// Through a relay: the cable pulled, or every connection of the station
// ended by the server while it keeps running.
TEST_F(NetworkTest, AServerGoneEndsTheStationWithTheOneBoxAndWhatWasSavedStays)
{
    // The station reaches the server through a relay; the password file's
    // line names any port.
    ASSERT_TRUE(writeAnyPortPassFile(server.server.passFile, dir.file("pgpass-relay")));
    writeFile("server.ini", ("BAZA=" + server.server.database + "\nUTILIZATOR=" + server.server.user +
                             "\nFISIER_PAROLE=" + dir.file("pgpass-relay") + "\nPREFIX=" + prefix + "\n")
                                .toUtf8());
    std::unique_ptr<TcpRelay> relay;
    serverGoneUnderEachState(
        *this,
        {{"cut, idle", Gone::Cut, Doing::Idle, "09A"},
         {"cut, browsing", Gone::Cut, Doing::Browsing, "09B"},
         {"cut, in an edit", Gone::Cut, Doing::Editing, "10A"},
         {"ended, idle", Gone::Ended, Doing::Idle, "10B"},
         {"ended, browsing", Gone::Ended, Doing::Browsing, "11A"},
         {"ended, in an edit", Gone::Ended, Doing::Editing, "11B"}},
        [&] {
            relay = std::make_unique<TcpRelay>(server.server.port);
            writeFile("config.ini", ("PROTOCOL=TCP/IP\r\nSERVERNAME=127.0.0.1:" + QString::number(relay->port()) +
                                     "\r\nDISPLAY=NU\r\n")
                                        .toUtf8());
        },
        [&](Gone gone) {
            if (gone == Gone::Cut) return relay->cut();
            QList<qint64> pids;
            for (data::Database* db : {&tdm->datele2000, &tdm->diverse, &tdm->foimatricole, &tdm->portofoliu})
                if (db->isOpen() && db->onServer()) pids << data::scalarInt(db->handle(), "SELECT pg_backend_pid()");
            withServer("diverse", [&](data::Database& other) {
                for (qint64 pid : pids) {
                    data::scalarInt(other.handle(),
                                    "SELECT count(*) FROM (SELECT pg_terminate_backend(CAST(? AS INTEGER))) t", {pid});
                    for (int i = 0; i < 500 && data::scalarInt(other.handle(),
                                                               "SELECT count(*) FROM pg_stat_activity WHERE pid = ?",
                                                               {pid}) > 0;
                         ++i)
                        QThread::msleep(10);
                }
            });
        });
}

// A server of the test's own, which the test stops and restarts as an
// administrator does; one for the whole suite.
class OwnServerTest : public NetworkTest {
public:
    static inline std::unique_ptr<PgCluster> cluster;
    static inline QString clusterFailure;

    static void SetUpTestSuite()
    {
        if (!PgCluster::available()) {
            clusterFailure = "the PostgreSQL server programs (initdb, pg_ctl) are not installed";
            return;
        }
        cluster = std::make_unique<PgCluster>();
        if (!cluster->start()) {
            clusterFailure = "the test's own PostgreSQL server did not start: " + cluster->error();
            cluster.reset();
        }
    }
    static void TearDownTestSuite() { cluster.reset(); }

    void TearDown() override
    {
        // A case that failed with the server stopped leaves it up for the
        // schemas to be dropped and for the next test.
        if (cluster && !cluster->up()) cluster->resume();
        NetworkTest::TearDown();
    }

    std::optional<data::ServerSettings> serverOfTest(QString& whyNot) override
    {
        whyNot = clusterFailure;
        if (!cluster) return std::nullopt;
        if (!cluster->up()) {
            EXPECT_TRUE(cluster->resume()) << cluster->error().toStdString();
        }
        return cluster->settings();
    }
};

// The server itself stopped or restarted, under a station idle, browsing, in
// an edit, and idle after "Reface actualizarea", which reopens the station's
// databases.
TEST_F(OwnServerTest, AServerStoppedOrRestartedEndsTheStationWithTheOneBoxAndWhatWasSavedStays)
{
    serverGoneUnderEachState(
        *this,
        {{"stopped, idle", Gone::Stopped, Doing::Idle, "09A"},
         {"stopped, browsing", Gone::Stopped, Doing::Browsing, "09B"},
         {"stopped, in an edit", Gone::Stopped, Doing::Editing, "10A"},
         {"stopped after Reface actualizarea", Gone::Stopped, Doing::Updated, "10B"},
         {"restarted, idle", Gone::Restarted, Doing::Idle, "11A"},
         {"restarted, browsing", Gone::Restarted, Doing::Browsing, "11B"},
         {"restarted, in an edit", Gone::Restarted, Doing::Editing, "12A"},
         {"restarted after Reface actualizarea", Gone::Restarted, Doing::Updated, "12B"}},
        [&] {
            if (!cluster->up()) {
                ASSERT_TRUE(cluster->resume()) << cluster->error().toStdString();
            }
        },
        [&](Gone gone) {
            if (gone == Gone::Stopped) EXPECT_TRUE(cluster->stop()) << cluster->error().toStdString();
            else EXPECT_TRUE(cluster->restart()) << cluster->error().toStdString();
        });
}

}  // namespace vel::test
