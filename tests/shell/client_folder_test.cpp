// The client folder built into a temporary folder: the empty archive
// folder, the template databases, the client's own settings records, the
// program and its print module, its icon, "retea.ini", the connection file
// and every report template, nothing of the live data; a second build
// replaces what it copies and keeps the rest; and the command and window
// around it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTextEdit>

#include "datamodel/templates.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/os/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/msgbox.h"
#include "shell/F_folder_client.h"
#include "shell/main_state.h"
#include "ui/ui_fixture.h"

namespace vel::test {

using ui::MsgBoxScript;

namespace {

// Missing parent folders are created first, since QFile does not create them. Opening truncates,
// so a second write to the same path replaces the content. A failed ASSERT_TRUE ends only this
// helper: the calling test records the failure and goes on.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Sends the activation event directly, without waiting for a window manager. The client window
// sets its destination to shell::folder_program on this event, so that variable must be set before
// the call.
void activate(QWidget* w)
{
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &e);
}

// The last name has an upper-case extension and prefix: the build must find templates whatever the
// case of their names.
const QStringList kTemplates = {"r_adeverinta_FR.fr3", "r_europass_FR.fr3", "r_matricol_A3_FR.fr3",
                                "r_matricol_FR.fr3",   "r_fisa_apt_FR.fr3", "r_lic_FR.fr3",
                                "r_bacf_FR.fr3",       "R_Cal4_FR.FR3"};

}  // namespace

// An installation in one temporary folder, the executable and print module in a second, the client
// folder built in a third. Keeping them apart shows that the two binaries come from the paths
// given and not from the program folder.
class ClientFolder : public ::testing::Test {
protected:
    TempDir program, elsewhere, destination;
    QString executable, module;
    MsgBoxScript boxes;

    // The shell's state is global to the process, so it is reset before and after each test;
    // folder_program is set only after the reset.
    void SetUp() override
    {
        shell::resetMainUnitState();
        makeInstallation(program.path());
        shell::folder_program = program.path();
        executable = elsewhere.file("velmora");
        write(executable, "program");
        module = elsewhere.file("libvelmora_printer.so");
        write(module, "module");
        write(program.file("config.ini"), "[retea]\nserver=SERVER\n");
        write(program.file("Velmora2022.txt"), "note");
        // A decoy: a text file in the program folder that the client must not receive.
        write(program.file("notite.txt"), "not for the client");
        // Each template holds its own name, so a copy saved under another template's name fails
        // the content comparison.
        for (const QString& t : kTemplates) write(program.file(t), "<layout name=\"" + t.toUtf8() + "\"/>");
    }

    void TearDown() override
    {
        settle();
        shell::resetMainUnitState();
    }

    // Builds without the window. The destination is the same for each call within a test, so a
    // second call meets the folder left by the first.
    QString build() { return shell::createClientFolder({program.path(), executable, module}, destination.path()); }
    // Finds a path whatever the case of its parts, as the names on disk may be spelt differently
    // on a case-sensitive file system.
    QString in(const QString& client, const QString& relative) const
    {
        return os::resolveCaseInsensitive(client, relative);
    }
};

TEST_F(ClientFolder, HoldsWhatAClientNeedsAndEveryTemplate)
{
    const QString client = build();
    EXPECT_EQ(client, destination.file("Velmora_Client"));

    // QDir::isEmpty is also true for a folder that does not exist, so the folder's presence is
    // checked separately.
    EXPECT_TRUE(QFileInfo(in(client, "Arhive")).isDir());
    EXPECT_TRUE(QDir(in(client, "Arhive")).isEmpty());
    for (model::DbKind k : {model::DbKind::SchoolYear, model::DbKind::Reference, model::DbKind::Register,
                            model::DbKind::Portfolio}) {
        const QString rel = model::templateFolder(k) + "/" + data::Database::fileName();
        SCOPED_TRACE(rel.toStdString());
        EXPECT_EQ(contentOf(in(client, rel)), contentOf(in(program.path(), rel)));
    }
    // The templates come with their signature: the client does not make them again.
    EXPECT_EQ(contentOf(in(client, "rezerva/.catalog")), contentOf(in(program.path(), "rezerva/.catalog")));

    // The client's own settings: the two records, as the templates hold them.
    data::Database local("local");
    local.setFolder(client);
    local.open();
    QStringList tables = local.tableNames();
    // Sorted so that the comparison does not depend on the order in which the database lists its
    // tables.
    tables.sort(Qt::CaseInsensitive);
    EXPECT_EQ(tables, (QStringList{"Diverse", "diversebis"}));
    data::Table bis("bis", &local);
    bis.setTableName("diversebis");
    bis.open();
    EXPECT_EQ(bis.recordCount(), 1);
    EXPECT_EQ(bis.fieldByName("scara").asInteger(), 100);
    local.close();

    EXPECT_EQ(contentOf(QDir(client).filePath("velmora")), "program");
    // The print module beside the program, where the program looks for it;
    // and the network asked for: without it the folder would start as a
    // single station and make a data folder of its own.
    EXPECT_EQ(contentOf(QDir(client).filePath("libvelmora_printer.so")), "module");
    // Compared byte for byte, so the CR LF line end is part of what is expected.
    EXPECT_EQ(contentOf(QDir(client).filePath("retea.ini")), "RETEA=DA\r\n");
    // A null image means the file is absent or cannot be decoded; one check covers both.
    EXPECT_FALSE(QImage(QDir(client).filePath("Velmora.png")).isNull());
    EXPECT_EQ(contentOf(QDir(client).filePath("config.ini")), "[retea]\nserver=SERVER\n");
    EXPECT_EQ(contentOf(QDir(client).filePath("Velmora2022.txt")), "note");

    // QDir name filters ignore case by default, so "*.fr3" also lists "R_Cal4_FR.FR3". Both lists
    // are sorted, as kTemplates is not in directory order.
    QStringList copied = QDir(client).entryList({"*.fr3"}, QDir::Files);
    QStringList expected = kTemplates;
    copied.sort();
    expected.sort();
    EXPECT_EQ(copied, expected);
    for (const QString& t : kTemplates) EXPECT_EQ(contentOf(QDir(client).filePath(t)), contentOf(program.file(t)));

    // Nothing of the live data, nothing else of the program folder.
    EXPECT_FALSE(QFileInfo::exists(in(client, "Data")));
    EXPECT_FALSE(QFileInfo::exists(QDir(client).filePath("notite.txt")));
}

TEST_F(ClientFolder, BuildingAgainReplacesTheCopiesAndKeepsOtherFiles)
{
    const QString client = build();
    write(QDir(client).filePath("config.ini"), "changed on the client");
    write(QDir(client).filePath("r_lic_FR.fr3"), "changed on the client");
    write(QDir(client).filePath("propriu.txt"), "the client's own");
    // The source changes between the two builds, so the expected text can come neither from the
    // first copy nor from the client's edit.
    write(program.file("config.ini"), "[retea]\nserver=NOU\n");
    build();
    EXPECT_EQ(contentOf(QDir(client).filePath("config.ini")), "[retea]\nserver=NOU\n");
    EXPECT_EQ(contentOf(QDir(client).filePath("r_lic_FR.fr3")), contentOf(program.file("r_lic_FR.fr3")));
    EXPECT_EQ(contentOf(QDir(client).filePath("propriu.txt")), "the client's own");
    data::Database local("local");
    local.setFolder(client);
    local.open();
    // The settings database is already there on the second build; it must still open and hold just
    // its two tables.
    EXPECT_EQ(local.tableNames().size(), 2);
}

TEST_F(ClientFolder, TheWindowBuildsWhereTheUserChoseAndSaysSo)
{
    shell::Tfolder_client f;
    f.executabil = executable;
    activate(&f);
    EXPECT_EQ(f.destinatie(), program.path());
    EXPECT_EQ(f.folder->toPlainText(), program.path());

    {
        // The scripted folder choice lives only for this click. The window must not be activated
        // between the choice and Button2, as activation puts the program folder back.
        ui::DialogScript dialogs;
        dialogs.choose(destination.path());
        f.Button1->click();
    }
    EXPECT_EQ(f.destinatie(), destination.path());
    EXPECT_EQ(f.folder->toPlainText(), destination.path());
    f.Button2->click();
    EXPECT_EQ(boxes.texts(), QStringList{"A fost creat folderul \"Velmora_Client\", în locaţia " + destination.path() +
                                         ".\nContinuaţi cu punctul 4)."});
    EXPECT_TRUE(QFileInfo::exists(destination.file("Velmora_Client/config.ini")));

    // Coming back to the window shows the program folder again.
    activate(&f);
    EXPECT_EQ(f.destinatie(), program.path());
}

// The clients take the server computer's "config.ini": one that names the
// computer itself would send every client to itself, so no folder is made.
TEST_F(ClientFolder, AServerNamedAsThisComputerMakesNoClientFolder)
{
    struct Case {
        const char* server;
        bool refused;
    } cases[] = {{"localhost", true},      {"LocalHost:5432", true},   {"127.0.0.1", true},
                 {"127.1.2.3:5433", true}, {"0.0.0.0", true},          {"localhost.localdomain", true},
                 {"srv-scoala", false},    {"192.168.1.10:5432", false}, {"localhostul-scolii", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        // A fresh target for each case, so a folder made for an accepted server cannot be mistaken
        // for one made for a refused server.
        TempDir target;
        write(program.file("config.ini"),
              QByteArray("PROTOCOL=TCP/IP\r\nSERVERNAME=") + c.server + "\r\nDISPLAY=NU\r\n");
        shell::Tfolder_client f;
        f.executabil = executable;
        activate(&f);
        {
            ui::DialogScript dialogs;
            dialogs.choose(target.path());
            f.Button1->click();
        }
        // Drops the earlier messages, so the count of one below belongs to this click alone.
        boxes.clear();
        f.Button2->click();
        ASSERT_EQ(boxes.count(), 1);
        // The refusal quotes the server as the file spells it: "LocalHost:5432" keeps its capitals
        // and port. An accepted server also gives one box, but with another text.
        EXPECT_EQ(boxes.texts().value(0).startsWith(QString("Fişierul config.ini al acestui calculator numeşte "
                                                            "serverul „") + c.server + "”"),
                  c.refused);
        EXPECT_EQ(QFileInfo::exists(target.file("Velmora_Client")), !c.refused);
    }
}

// "server.ini" is copied unchanged, even the line naming the password file, while the file it
// names stays behind.
TEST_F(ClientFolder, TakesTheServerSettingsButNeverThePasswordFile)
{
    write(program.file("server.ini"), "BAZA=scoala\nFISIER_PAROLE=pgpass\n");
    write(program.file("pgpass"), "srv:5432:scoala:velmora:parola");
    const QString client = build();
    EXPECT_EQ(contentOf(QDir(client).filePath("server.ini")), "BAZA=scoala\nFISIER_PAROLE=pgpass\n");
    EXPECT_FALSE(QFileInfo::exists(QDir(client).filePath("pgpass")));
}

TEST_F(ClientFolder, WhatIsMissingIsLeftOutAndTheSameMessageFollows)
{
    // A bare program folder: no templates, no connection file.
    TempDir bare;
    // Replaces the folder set in SetUp. No other destination is chosen, so activation makes this
    // the destination too and the client folder is built inside it.
    shell::folder_program = bare.path();
    shell::Tfolder_client f;
    f.executabil = executable;
    activate(&f);
    f.Button2->click();
    const QString client = bare.file("Velmora_Client");
    EXPECT_EQ(boxes.texts(), QStringList{"A fost creat folderul \"Velmora_Client\", în locaţia " + bare.path() +
                                         ".\nContinuaţi cu punctul 4)."});
    EXPECT_TRUE(QFileInfo(in(client, "Arhive")).isDir());
    // With no templates to copy there is nothing to list here; the check holds for an empty folder
    // and for an absent one.
    for (const char* sub : {"rezerva/2000", "rezerva/diverse", "rezerva/matricol", "rezerva/portofoliu"})
        EXPECT_TRUE(QDir(in(client, sub)).isEmpty()) << sub;
    EXPECT_FALSE(QFileInfo::exists(QDir(client).filePath("config.ini")));
    EXPECT_FALSE(QFileInfo::exists(QDir(client).filePath("server.ini")));
    EXPECT_FALSE(QFileInfo::exists(QDir(client).filePath(data::Database::fileName())));
    EXPECT_TRUE(QDir(client).entryList({"*.fr3"}, QDir::Files).isEmpty());
}

TEST_F(ClientFolder, TheCommandIsForTheServerComputerAndAsksFirst)
{
    struct Case {
        bool server;
        // Empty where no question is expected: on a computer that is not the server, the command
        // only shows its refusal.
        std::optional<ui::Answer> answer;
        QString text;
        bool opens;
    };
    const QString question = "Se va crea un folder care conţine toate fişierele de care este nevoie pentru aplicaţia "
                             "Client.\n (Dacă aveţi versiunea de reţea a aplicaţiei Velmora.)\n\n Continuaţi?";
    const Case cases[] = {
        {false, std::nullopt, "Această operaţie este permisă doar pe calculatorul Server.", false},
        {true, ui::Answer::No, question, false},
        {true, ui::Answer::Yes, question, true},
    };
    for (const Case& c : cases) {
        MsgBoxScript script;
        if (c.answer) script.answer(*c.answer);
        shell::calculator_server = c.server;
        // Cleared so that a window found after the command was opened by this case.
        shell::folder_client = nullptr;
        shell::Creeazfoldercompletpentruclient1Click(nullptr);
        EXPECT_EQ(script.texts(), QStringList{c.text});
        EXPECT_EQ(script.unanswered(), 0);
        EXPECT_EQ(bool(shell::folder_client), c.opens);
        if (shell::folder_client) {
            EXPECT_EQ(shell::folder_client->caption(), "Creare folder client");
            EXPECT_TRUE(shell::folder_client->isVisible());
            EXPECT_FALSE(shell::folder_client->isShowingModal());
            shell::folder_client->close();
            // Closing the window must also clear the global pointer, or it would still seem open
            // to the code that tests it.
            EXPECT_FALSE(bool(shell::folder_client));
        }
    }
}

}  // namespace vel::test
