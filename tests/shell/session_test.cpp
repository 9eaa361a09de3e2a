// The session start on a single station, driven as a user would: the first
// run's choice of the school year, the version check, the login of the
// administrator and of users, the status texts, and the failures that are
// reported while the session goes on or that end the run.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/ui/controls.h"
#include "session_fixture.h"
#include "shell/F_init.h"
#include "shell/F_parola.h"

namespace vel::test {

using shell::Tinit;
using shell::Tparola;
using ui::Answer;

namespace {

// A login as the user would type it.
std::function<void(Tparola&)> login(const QString& user, const QString& pwd)
{
    // The strings are captured by value, since the step is kept in the dialogue and runs only when
    // the window is shown, after the arguments of this call are gone.
    return [user, pwd](Tparola& p) {
        p.user->setText(user);
        p.pwd->setText(pwd);
        p.OKBtn->click();
    };
}

// The item is an index in the window's list of years: 0 gives 2021-22 and 2 gives 2023-24. OK asks
// for a confirmation, so a test that uses this step has to queue an answer in boxes first.
std::function<void(Tinit&)> pickYear(int item)
{
    return [item](Tinit& f) {
        f.ComboBox1->setCurrentIndex(item);
        f.OKBtn->click();
    };
}

}  // namespace

// Both windows are driven by steps queued before start(), and what they show is checked inside the
// steps, while they are still open. The state of the session, the folders and the stored settings
// are checked after start() has returned.
TEST_F(SessionTest, FirstRunChoosesTheYearThenTheAdministratorLogsInWithTheEmptyPassword)
{
    ASSERT_TRUE(folderExists("Data/2000"));
    ASSERT_EQ(setting("pwd"), "");
    // One answer for each of the two clicks on OK in the step below: No refuses the first, Yes
    // lets the second go through.
    boxes.answers({Answer::No, Answer::Yes});
    QString offered;
    dialogue
        .then<Tinit>([&](Tinit& f) {
            // Read before the index is changed, so it holds the year the window offers by itself.
            // It is compared after the run with 2025-26, while the year picked is 2023-24.
            offered = f.ComboBox1->currentText();
            f.ComboBox1->setCurrentIndex(2);
            // No keeps the window open with the choice as it was.
            f.OKBtn->click();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.ComboBox1->currentText(), "2023-24");
            EXPECT_FALSE(folderExists("Data/2023-24"));
            f.OKBtn->click();
        })
        .then<Tparola>([](Tparola& p) {
            EXPECT_EQ(p.user->text(), "admin");
            // The name is already filled in, so the cursor waits in the password.
            EXPECT_EQ(p.focusWidget(), p.pwd);
            login("admin", "")(p);
        });
    // The queued steps run inside this call.
    shell::Tmain& m = start();

    EXPECT_EQ(offered, "2025-26");
    EXPECT_EQ(dialogue.shown, (QStringList{"init", "parola"}));
    EXPECT_EQ(boxes.texts(), (QStringList{"Ati selectat anul scolar 2023-24.\n\nContinuati?",
                                          "Ati selectat anul scolar 2023-24.\n\nContinuati?"}));
    EXPECT_FALSE(m.runEnded());
    EXPECT_TRUE(sesiune_initializata);
    EXPECT_TRUE(parola_ok);
    EXPECT_FALSE(doar_citire);
    EXPECT_TRUE(shell::administratorLoggedIn());

    // The template year became the chosen year, and the session works in it.
    EXPECT_FALSE(folderExists("Data/2000"));
    EXPECT_TRUE(folderExists("Data/2023-24"));
    EXPECT_EQ(an_scolar, "2023-24");
    // Both folders go through QDir, so that two ways of writing the same path compare equal.
    EXPECT_EQ(QDir(tdm->datele2000.folder()).absolutePath(), QDir(path("Data/2023-24")).absolutePath());
    EXPECT_TRUE(tdm->datele2000.isOpen());
    EXPECT_TRUE(tdm->foimatricole.isOpen());
    EXPECT_TRUE(tdm->portofoliu.isOpen());
    EXPECT_EQ(m.StatusBar1->panelText(0), "");
    EXPECT_EQ(m.StatusBar1->panelText(1), "An şcolar curent (2023-2024)");
    EXPECT_EQ(m.StatusBar2->panelText(2), "An şcolar curent (2023-2024)");
    EXPECT_EQ(an_scolar_sesiune, "2023-24");

    // The settings: the year, the program's version, the stored form of the
    // empty password (never the plain value).
    EXPECT_EQ(setting("sesiune"), "2023-24");
    EXPECT_EQ(setting("versiune"), "20.06");
    const QString pwd = setting("pwd");
    EXPECT_TRUE(pwd.startsWith("$argon2id$")) << pwd.toStdString();
    // The pair shows that the stored form stands for the empty password itself: it accepts "" and
    // still refuses "x".
    EXPECT_TRUE(shell::checkPassword("", pwd));
    EXPECT_FALSE(shell::checkPassword("x", pwd));

    EXPECT_TRUE(m.action("Parolaadministrator1")->isEnabled());
    EXPECT_TRUE(m.action("Parolaclienti1")->isEnabled());
    EXPECT_EQ(folder_program, QDir::currentPath());
    EXPECT_EQ(folder_date, folder_program);
    EXPECT_FALSE(mod_retea);
    EXPECT_TRUE(calculator_server);

    // The next start asks for no year: the login comes at once, with the
    // password now in its stored form.
    dialogue.shown.clear();
    // The texts of the first run are dropped, so that the empty list expected below speaks for the
    // second run alone.
    boxes.clear();
    dialogue.then<Tparola>(login("admin", ""));
    restart();
    EXPECT_EQ(dialogue.shown, QStringList{"parola"});
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(sesiune_initializata);
    // A login against a password already in its stored form must leave the field as it was,
    // character for character.
    EXPECT_EQ(setting("pwd"), pwd);
}

// Two runs on one installation. The first is cancelled at the choice of the year and must leave
// the folder and the settings untouched; the second picks a year and is cancelled at the login,
// which must not undo that choice.
TEST_F(SessionTest, CancelledFirstRunEndsTheRunAndTheNextStartAsksAgain)
{
    dialogue.then<Tinit>([](Tinit& f) { f.CancelBtn->click(); });
    shell::Tmain& m = start();
    EXPECT_TRUE(m.runEnded());
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(dialogue.shown, QStringList{"init"});  // no login
    EXPECT_FALSE(sesiune_initializata);
    EXPECT_TRUE(folderExists("Data/2000"));
    EXPECT_EQ(setting("sesiune"), "");

    dialogue.shown.clear();
    boxes.answer(Answer::Yes);
    dialogue.then<Tinit>(pickYear(0)).then<Tparola>([](Tparola& p) { p.CancelBtn->click(); });
    // restart() destroys the window that m refers to, so the second run is looked at through a
    // reference of its own and m must not be used from here on.
    shell::Tmain& again = restart();
    EXPECT_EQ(dialogue.shown, (QStringList{"init", "parola"}));
    // A cancelled login ends the run too, after the year was kept.
    EXPECT_TRUE(again.runEnded());
    EXPECT_FALSE(sesiune_initializata);
    // Item 0 of the list, the year picked by pickYear(0).
    EXPECT_EQ(setting("sesiune"), "2021-22");
    EXPECT_TRUE(folderExists("Data/2021-22"));
}

// The keys go to the field that a user would be in, not to the buttons, so the test covers the way
// from the combo box and from the password to OK and Cancel.
TEST_F(SessionTest, EnterIsOkAndEscIsCancelAsInADialogBox)
{
    boxes.answer(Answer::Yes);
    dialogue
        .then<Tinit>([](Tinit& f) {
            // The window is made active and the pending events are handled before the key is sent,
            // so that the key meets the window in the state a user would find it in.
            f.activateWindow();
            settle();
            QTest::keyClick(f.ComboBox1, Qt::Key_Return);
        })
        .then<Tparola>([](Tparola& p) {
            p.activateWindow();
            settle();
            // Only the password is typed; the name is the "admin" already in the window. The
            // password of a new installation is empty, so any text is a wrong one.
            QTest::keyClicks(p.pwd, "gresit");
            // Key_Enter is the key of the numeric pad, Key_Return above is the main one; both have
            // to act as OK.
            QTest::keyClick(p.pwd, Qt::Key_Enter);
            EXPECT_EQ(p.pwd->text(), "");  // refused, and the window stays
            EXPECT_TRUE(p.isVisible());
            QTest::keyClick(p.pwd, Qt::Key_Escape);
        });
    shell::Tmain& m = start();
    // Nothing pending means that both windows were really shown and that the checks inside their
    // steps ran.
    EXPECT_EQ(dialogue.pending(), 0);
    EXPECT_EQ(boxes.texts(), (QStringList{"Ati selectat anul scolar 2025-26.\n\nContinuati?",
                                          Tparola::textParolaIncorecta}));
    EXPECT_TRUE(folderExists("Data/2025-26"));
    EXPECT_TRUE(m.runEnded());
}

// The school's settings are read once the login window is up, while the
// password is typed; a login passed before that reads them after it.
TEST_F(SessionTest, TheSchoolsSettingsAreReadWhileTheLoginWaitsOrAfterIt)
{
    // With the year chosen beforehand no first-run window comes up, so the login is the only step
    // to queue.
    chooseYear("2021-22");
    setSettings({{"nume scoala", "LICEUL TEORETIC"}, {"loc scoala", "BRASOV"}});
    for (const bool waits : {true, false}) {
        SCOPED_TRACE(waits ? "the login waits" : "the login is passed at once");
        // These are globals that outlive a run. Left filled by the first pass, they would hide in
        // the second whether the settings had been read before the login or not.
        scoala_noastra.clear();
        localitate_scoala.clear();
        QString whileShown;
        dialogue.then<Tparola>([&](Tparola& p) {
            // Lets the pending events run while the login is open, which is when the settings get
            // read. Without it the step goes straight to OK and whileShown stays empty.
            if (waits) QCoreApplication::processEvents();
            whileShown = scoala_noastra;
            login("admin", "")(p);
        });
        restart();
        EXPECT_EQ(whileShown, waits ? "LICEUL TEORETIC" : "");
        EXPECT_EQ(scoala_noastra, "LICEUL TEORETIC");
        EXPECT_EQ(localitate_scoala, "BRASOV");
        EXPECT_TRUE(sesiune_initializata);
    }
}

// Each pass sets up an installation with a given stored version and replaces the update by a stub.
// The stub and the login step write to the same list, which gives the order in which they ran.
TEST_F(SessionTest, VersionCheckRunsTheUpdateOnlyForAnotherVersion)
{
    struct Case {
        const char* stored;
        bool firstRun;
        bool update;
    };
    const Case cases[] = {
        {"20.05", false, true},
        {"20.06", false, false},
        {"20.05", true, false},    // a new installation counts as up to date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.firstRun ? " first run" : ""));
        // Set up anew for each pass, because the pass before has changed the year's folder and the
        // stored version.
        makeInstallation(dir.path());
        if (!c.firstRun) chooseYear("2022-23");
        setSettings({{"versiune", QString::fromLatin1(c.stored)}});
        QStringList order;
        bool closedDuringUpdate = false;
        // The stub refers to locals of this pass, so each pass has to install its own. It stays in
        // place through restart(), which does not reset the seams. With false returned, the run
        // goes on to store the new version and to finish the session start.
        shell::sessionSeams().actualizareBaza = [&] {
            order << "update";
            // The update must find the databases closed. This can be seen only from inside the
            // call, as the session has them open again later, so it is noted here and checked
            // after the run.
            closedDuringUpdate = !tdm->diverse.isOpen() && !tdm->datele2000.isOpen();
            EXPECT_EQ(marcaj_actualizare, "ff2ff2");
            return false;
        };
        dialogue.shown.clear();
        boxes.clear();
        if (c.firstRun) {
            boxes.answer(Answer::Yes);
            dialogue.then<Tinit>(pickYear(1));
        }
        dialogue.then<Tparola>([&](Tparola& p) {
            order << "login";
            login("admin", "")(p);
        });
        restart();
        // The update waits for the login: only a known user may start it.
        EXPECT_EQ(order, c.update ? (QStringList{"login", "update"}) : QStringList{"login"});
        if (c.update) {
            EXPECT_TRUE(closedDuringUpdate);
        }
        // The global keeps the version found at the start, the setting gets the new one. With
        // "20.05" stored and an update run, versiune_baza is still "20.05" while the field reads
        // "20.06"; on a first run both are "20.06", whatever was stored.
        EXPECT_EQ(versiune_baza, c.firstRun ? "20.06" : QString::fromLatin1(c.stored));
        EXPECT_EQ(setting("versiune"), c.update || c.firstRun ? "20.06" : QString::fromLatin1(c.stored));
        EXPECT_TRUE(sesiune_initializata);
    }
}

TEST_F(SessionTest, AVersionChangeIsNotUpdatedByAViewOnlyUserAndTheRunEnds)
{
    chooseYear("2022-23");
    setSettings({{"versiune", "20.05"}});
    // "NU" in the field "readonly" makes a user who may only look, "DA" one who may change the
    // data.
    addUser("vizitator", shell::storedForm("v"), "NU");
    bool updated = false;
    shell::sessionSeams().actualizareBaza = [&] {
        updated = true;
        return false;
    };
    dialogue.then<Tparola>(login("vizitator", "v"));
    shell::Tmain& m = start();
    EXPECT_EQ(dialogue.pending(), 0);
    EXPECT_FALSE(updated);
    // The order counts: first the notice given to every view-only user at login, then the refusal
    // of the update, after which the run ends.
    EXPECT_EQ(boxes.texts(), (QStringList{"Aveţi dreptul doar să vizualizaţi baza de date.", shell::updateRefusedText()}));
    EXPECT_TRUE(m.runEnded());
    EXPECT_FALSE(sesiune_initializata);
    EXPECT_EQ(setting("versiune"), "20.05");  // left for a user who may change the data

    // The next start by the administrator runs it.
    dialogue.then<Tparola>(login("admin", ""));
    // The stub is still installed, so updated can turn true only in this second run.
    restart();
    EXPECT_TRUE(updated);
    EXPECT_EQ(setting("versiune"), "20.06");
    EXPECT_TRUE(sesiune_initializata);
}

TEST_F(SessionTest, WrongPasswordAndUnknownUserKeepTheLoginOpen)
{
    chooseYear("2021-22");
    setSettings({{"pwd", shell::storedForm("secret")}});
    addUser("ana", shell::storedForm("ana1"), "DA");
    struct Case {
        const char* user;
        const char* pwd;
        const char* text;   // the message, nullptr when the login is accepted
        bool userCleared;   // else the password is cleared
    };
    const Case cases[] = {
        {"admin", "Secret", "Parolă incorectă!\nVerificaţi dacă nu cumva este apăsată tasta CAPS LOCK.", false},
        {"ana", "ANA1", "Parolă incorectă!\nVerificaţi dacă nu cumva este apăsată tasta CAPS LOCK.", false},
        // "Admin" is not the administrator: the name is looked up in "User".
        {"Admin", "secret", "Acest nume de utilizator nu este recunoscut.", true},
        {"Ana", "ana1", "Acest nume de utilizator nu este recunoscut.", true},
        {"admin", "secret", nullptr, false},
    };
    // One step makes all five attempts, since a refused login leaves the same window open. Only
    // the last row is accepted and closes it, so it has to stay last.
    dialogue.then<Tparola>([&](Tparola& p) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.user) + "/" + c.pwd);
            boxes.clear();
            login(QString::fromUtf8(c.user), QString::fromUtf8(c.pwd))(p);
            if (!c.text) {
                EXPECT_TRUE(boxes.texts().isEmpty());
                EXPECT_FALSE(p.isVisible());
                continue;
            }
            // The texts hold Romanian letters, so they are read as UTF-8; as Latin-1 they would
            // never match.
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.text)});
            EXPECT_TRUE(p.isVisible());
            EXPECT_FALSE(parola_ok);
            // The field at fault is emptied and gets the focus, the other keeps what was typed.
            // For "Ana"/"ana1" the name is cleared and "ana1" stays; for "ana"/"ANA1" the password
            // is cleared and "ana" stays.
            QLineEdit* cleared = c.userCleared ? p.user : p.pwd;
            EXPECT_EQ(cleared->text(), "");
            EXPECT_EQ(p.focusWidget(), cleared);
            EXPECT_EQ((c.userCleared ? p.pwd : p.user)->text(), QString::fromUtf8(c.userCleared ? c.pwd : c.user));
        }
    });
    start();
    EXPECT_EQ(dialogue.pending(), 0);
    EXPECT_TRUE(parola_ok);
    EXPECT_TRUE(shell::administratorLoggedIn());
}

// The name "admin" is checked against the administrator's password in the settings, even when
// "User" has a row of that name. "Admin" differs in case, so it is looked up in "User" and logs in
// as an ordinary user, without the administrator's rights.
TEST_F(SessionTest, AUserNamedAdminInUserNeverLogsIn)
{
    chooseYear("2021-22");
    setSettings({{"pwd", shell::storedForm("secret")}});
    addUser("admin", "parola", "DA");
    addUser("Admin", "parola", "DA");
    dialogue.then<Tparola>([&](Tparola& p) {
        // Refused, although the row "admin" in "User" has this very password.
        login("admin", "parola")(p);
        EXPECT_EQ(boxes.lastText(), "Parolă incorectă!\nVerificaţi dacă nu cumva este apăsată tasta CAPS LOCK.");
        login("Admin", "parola")(p);
    });
    shell::Tmain& m = start();
    EXPECT_TRUE(parola_ok);
    EXPECT_FALSE(shell::administratorLoggedIn());
    EXPECT_FALSE(doar_citire);
    // A user gets neither password command.
    EXPECT_FALSE(m.action("Parolaadministrator1")->isEnabled());
    EXPECT_FALSE(m.action("Parolaclienti1")->isEnabled());
}

TEST_F(SessionTest, PlainPasswordsOfAnOlderInstallationLogInAndAreReplacedByTheirStoredForm)
{
    chooseYear("2021-22");
    setSettings({{"pwd", "vechi"}});
    addUser("ana", "parola1", "DA");
    for (const char* user : {"ana", "admin"}) {
        const QString name = QString::fromLatin1(user);
        const QString typed = name == "ana" ? "parola1" : "vechi";
        // Reads the field again at each call, from "User" for ana and from the settings for the
        // administrator, so the checks see what the run has just written.
        auto stored = [&] { return name == "ana" ? userPwd("ana") : setting("pwd"); };
        // Run 1 meets the plain text and replaces it; run 2 must accept the same typed password
        // against the stored form. The installation is not set up again in between.
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(name.toStdString() + " run " + std::to_string(run));
            boxes.clear();
            dialogue.then<Tparola>(login(name, typed));
            restart();
            EXPECT_TRUE(boxes.texts().isEmpty());
            EXPECT_TRUE(parola_ok);
            EXPECT_TRUE(shell::isStoredForm(stored()));
            EXPECT_TRUE(shell::checkPassword(typed, stored()));
        }
    }
}

TEST_F(SessionTest, AViewOnlyUserMayLookButTheDataSetLayerRefusesEveryChange)
{
    chooseYear("2021-22");
    addUser("vizitator", shell::storedForm("v"), "NU");
    dialogue.then<Tparola>(login("vizitator", "v"));
    shell::Tmain& m = start();
    EXPECT_EQ(boxes.texts(), QStringList{"Aveţi dreptul doar să vizualizaţi baza de date."});
    ASSERT_TRUE(parola_ok);
    EXPECT_TRUE(doar_citire);
    EXPECT_FALSE(shell::administratorLoggedIn());
    EXPECT_EQ(m.StatusBar1->panelText(1), "An şcolar curent (2021-2022)");

    model::Tdm& d = *tdm;
    EXPECT_TRUE(d.datele2000.readOnly());
    EXPECT_TRUE(d.diverse.readOnly());
    EXPECT_TRUE(d.foimatricole.readOnly());
    EXPECT_TRUE(d.portofoliu.readOnly());

    // Every table can be read…
    d.t_clase.open();
    d.t_user.open();
    d.t_matricol.open();
    // The one row is the user added above: the administrator has no row in "User".
    EXPECT_EQ(d.t_user.recordCount(), 1);
    // Not opened here: the session already has this table open.
    EXPECT_TRUE(d.t_diverse.active());
    EXPECT_EQ(d.t_diverse.fieldByName("sesiune").asString(), "2021-22");

    // …and none of the three databases takes a change, whichever way it comes.
    EXPECT_THROW(d.t_clase.append(), data::DataError);
    EXPECT_THROW(d.t_user.deleteRecord(), data::DataError);
    EXPECT_THROW(d.t_diverse.edit(), data::DataError);
    EXPECT_THROW(d.t_matricol.append(), data::DataError);
    // A table made by the test itself shows that the refusal comes from the database and not from
    // settings on the data module's own tables.
    data::Table other(QStringLiteral("alt"), &d.datele2000);
    other.setTableName(QStringLiteral("elevi"));
    other.open();
    EXPECT_THROW(other.append(), data::DataError);
    EXPECT_THROW(d.datele2000.exec(QStringLiteral("DELETE FROM \"x\"")), data::DataError);
    EXPECT_THROW(d.foimatricole.dropTable(QStringLiteral("0")), data::DataError);
    // userPwd() gives an empty text for a name it does not find, so a password that is still there
    // proves that the refused deleteRecord() left the row alone. It reads through a connection of
    // its own.
    EXPECT_EQ(userPwd("vizitator").isEmpty(), false);

    // The portfolio too: neither a row nor a whole chapter goes.
    d.t_cap2.open();
    EXPECT_THROW(d.t_cap2.append(), data::DataError);
    EXPECT_THROW(d.portofoliu.dropTable(QStringLiteral("1850230123456cap2")), data::DataError);
    EXPECT_THROW(d.portofoliu.exec(QStringLiteral("DELETE FROM \"x\"")), data::DataError);

    // The commands that test the flag refuse at once, and the password
    // commands are not the user's.
    boxes.clear();
    m.PrinterClick();
    // The login has left this action disabled, and trigger() does nothing on a disabled action.
    // Enabling it by hand brings the command's own check into play.
    m.action("Parolaclienti1")->setEnabled(true);  // even when reached anyway
    m.action("Parolaclienti1")->trigger();
    EXPECT_EQ(boxes.texts(), (QStringList{"Nu aveti dreptul sa utilizati aceasta optiune",
                                          "Nu aveţi dreptul să utilizaţi această opţiune!"}));
    // The login is still the only window shown, so the refused command opened none.
    EXPECT_EQ(dialogue.shown, QStringList{"parola"});
}

// Each case damages a newly made installation in one way and lists the warnings expected, in
// order. None of them may stop the login or end the run.
TEST_F(SessionTest, FailuresAfterTheConnectionAreReportedAndTheSessionGoesOn)
{
    const QString settings = "Nu pot deschide fişierul \"diverse\".\nLuaţi legătura cu producătorul.";
    const QString year = "Nu se poate seta anul şcolar curent.\nLuaţi legătura cu producătorul.";
    const QString activate = "Nu se poate activa baza de date.\nLuaţi legătura cu producătorul.";
    struct Case {
        const char* name;
        std::function<void(SessionTest&)> damage;
        QStringList texts;
    };
    const Case cases[] = {
        {"no document settings", [](SessionTest& t) {
             // The year and its folder are in order here, so the missing table accounts for the
             // only warning.
             t.chooseYear("2021-22");
             t.withReference([](data::Database& db) { db.dropTable("diversebis"); });
         }, {settings}},
        {"no folder for the year", [](SessionTest& t) { t.setSettings({{"sesiune", "2024-25"}}); }, {activate}},
        // A year that is no year never reaches a path.
        {"a year naming another folder", [](SessionTest& t) {
             // This value has the seven characters of a real year such as "2024-25", so a check of
             // the length alone would let it through. Two warnings follow: the year is refused,
             // and then there is no database to activate.
             t.setSettings({{"sesiune", "../dive"}});
         }, {year, activate}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeInstallation(dir.path());
        c.damage(*this);
        boxes.clear();
        dialogue.shown.clear();
        dialogue.then<Tparola>(login("admin", ""));
        shell::Tmain& m = restart();
        EXPECT_EQ(dialogue.shown, QStringList{"parola"});  // the login still opens
        EXPECT_EQ(boxes.texts(), c.texts);
        // Warnings only; a failure that ends the run is shown as an error, as in the next test.
        for (const ui::MsgRecord& r : boxes.shown()) EXPECT_EQ(r.kind, ui::MsgKind::Warning);
        EXPECT_FALSE(m.runEnded());
        EXPECT_TRUE(sesiune_initializata);
        EXPECT_FALSE(tdm->datele2000.folder().contains(".."));
    }
}

// The settings hold the administrator's password as well as the year, so without their database
// there is nothing to log in against. No step is queued, and the list of windows shown must stay
// empty.
TEST_F(SessionTest, ASettingsDatabaseThatCannotBeOpenedEndsTheRunBeforeAnyLogin)
{
    ASSERT_TRUE(QDir(path("Data/diverse")).removeRecursively());
    shell::Tmain& m = start();
    EXPECT_TRUE(dialogue.shown.isEmpty());
    // An ASSERT, because the next line reads the first record and needs it to exist.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].kind, ui::MsgKind::Error);
    EXPECT_TRUE(m.runEnded());
    EXPECT_FALSE(parola_ok);
    EXPECT_FALSE(sesiune_initializata);
}

// The values are written to the files before the run and looked for in the globals after it. The
// quotation marks and the letter Ă in the names must come through unchanged.
TEST_F(SessionTest, SettingsOfTheRecordsReachTheMainWindow)
{
    chooseYear("2021-22");
    setSettings({{"nume scoala", "LICEUL TEORETIC \"ION CREANGĂ\""},
                 {"nume scoala art", "LICEULUI TEORETIC \"ION CREANGĂ\""},
                 {"loc scoala", "Tulcea"}});
    // The scale is in "diversebis", a second table of the same database, which setSettings() does
    // not reach as it writes to "Diverse".
    withReference([](data::Database& db) {
        data::Table t("bis", &db);
        t.setTableName("diversebis");
        t.open();
        t.edit();
        t.fieldByName("scara").setAsInteger(125);
        t.post();
    });
    dialogue.then<Tparola>(login("admin", ""));
    shell::Tmain& m = start();
    EXPECT_EQ(scoala_noastra, "LICEUL TEORETIC \"ION CREANGĂ\"");
    EXPECT_EQ(scoala_noastra_genitiv, "LICEULUI TEORETIC \"ION CREANGĂ\"");
    EXPECT_EQ(localitate_scoala, "Tulcea");
    // The UI scale of the document settings, read once the session is up.
    EXPECT_EQ(procent_scalare, 125);
    EXPECT_EQ(m.width(), 1280);
    EXPECT_EQ(m.windowTitle(), "Velmora 2022 (20.06m)");
    // The second year is written out in full: "2029-30" becomes 2029-2030.
    EXPECT_EQ(shell::currentSchoolYearText("2029-30"), "An şcolar curent (2029-2030)");
}

}  // namespace vel::test
