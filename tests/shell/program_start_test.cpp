// The program itself, started as a secretary starts it: on a fresh
// installation (the first run's question answered with what it offers) and
// again on the one it made, each time up to its login window; and installed
// as a school's computer has it, with its entry in the desktop's menu.

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/data/database.h"
#include "shell/recuperare.h"

namespace vel::test {
namespace {

struct Start {
    int exitCode = -1;
    QString output;
};

// A program run to its end: its exit code and what it wrote (-1 when it did
// not end in time).
Start runToEnd(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int timeoutMs = 120000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

Start startProgram(const QString& dataHome, const QString& program = QStringLiteral(VELMORA_PROGRAM))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome);
    env.insert("VELMORA_START_PROBE", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return runToEnd(program, {}, env, 60000);
}

TEST(ProgramStart, AFreshInstallationAndTheOneItMadeBothReachTheLogin)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString root = home.filePath("Velmora");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const Start s = startProgram(home.path());
        EXPECT_EQ(s.exitCode, 0);
        EXPECT_TRUE(s.output.contains("login window after")) << s.output.toStdString();
    }
    // What the start prepares beside the toolkit's own start is all there.
    EXPECT_TRUE(QFileInfo(root + "/Data/diverse").isDir());
    EXPECT_TRUE(QFileInfo(root + "/Arhive").isDir());
    EXPECT_FALSE(QDir(root).entryList({"*.fr3"}, QDir::Files).isEmpty());
    // The second start looked through the school years the first one made.
    EXPECT_TRUE(QFileInfo::exists(root + "/Data/" + shell::kStergeriVerificate));
}

// A record of work under way the start cannot carry out (other columns than
// the program writes: every earlier start ended on "no such column") and a
// record it cannot finish because the register's file is damaged: the start
// tells both in Romanian, sets the first aside, keeps the second for a start
// after a restore, and reaches the login.
TEST(ProgramStart, WorkUnderWayThatCannotBeDoneIsToldAndTheProgramStillReachesTheLogin)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString root = home.filePath("Velmora");
    ASSERT_EQ(startProgram(home.path()).exitCode, 0);
    QString year;
    for (const QString& e : QDir(root + "/Data").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(root + "/Data/" + e + "/velmora.db") && e.contains('-')) year = e;
    ASSERT_FALSE(year.isEmpty());
    const QString folder = root + "/Data/" + year;
    auto underWay = [&](const QStringList& sql) {
        data::Database db("an");
        db.setFolder(folder);
        db.open();
        for (const QString& q : sql) db.exec(q);
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        db.close();
        QFile marker(folder + "/.stergeri-in-curs");
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    };

    underWay({"CREATE TABLE \"__medii_in_curs\"(x TEXT)", "INSERT INTO \"__medii_in_curs\" VALUES('1850230123456')"});
    Start s = startProgram(home.path());
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_TRUE(s.output.contains("box: Calculul întrerupt al mediilor unui elev din anul şcolar " + year + " nu a fost reluat"))
        << s.output.toStdString();
    EXPECT_TRUE(s.output.contains("Trimiteţi acest fişier producătorului.")) << s.output.toStdString();
    EXPECT_FALSE(s.output.contains("no such column")) << s.output.toStdString();
    EXPECT_TRUE(s.output.contains("login window after")) << s.output.toStdString();
    EXPECT_EQ(QDir(folder).entryList({"medii_in_curs-pus-deoparte-*.json"}, QDir::Files).size(), 1);

    // The register's file damaged under a delete the start must finish.
    underWay({"CREATE TABLE \"__stergeri_in_curs\"(cnp TEXT NOT NULL)", "INSERT INTO \"__stergeri_in_curs\" VALUES('1850230123456')"});
    {
        QFile f(root + "/Data/Matricol/velmora.db");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'x'));
    }
    QFile::remove(root + "/Data/Matricol/velmora.db-wal");
    QFile::remove(root + "/Data/Matricol/velmora.db-shm");
    s = startProgram(home.path());
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_TRUE(s.output.contains("box: Operaţiile întrerupte din anul şcolar " + year +
                                  " nu au putut fi reluate: fişierul registrului matricol este deteriorat; restauraţi o arhivă."))
        << s.output.toStdString();
    EXPECT_FALSE(s.output.contains("box: Nu pot pregăti")) << s.output.toStdString();
    EXPECT_TRUE(s.output.contains("login window after")) << s.output.toStdString();
}

TEST(ProgramStart, TheInstallPutsTheProgramItsMenuEntryAndIconInPlaceAndTheProgramStarts)
{
    // The build the program comes from: build/shell/velmora.
    const QString build = QFileInfo(QStringLiteral(VELMORA_PROGRAM)).absoluteDir().absoluteFilePath("..");
    const QString cmake = QStandardPaths::findExecutable("cmake");
    ASSERT_FALSE(cmake.isEmpty());
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const Start install = runToEnd(cmake, {"--install", QDir::cleanPath(build), "--prefix", prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();

    const QString entry = prefix.filePath("share/applications/velmora.desktop");
    ASSERT_TRUE(QFileInfo(entry).isFile());
    EXPECT_TRUE(QFileInfo(prefix.filePath("share/icons/hicolor/scalable/apps/velmora.svg")).isFile());
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty()) {
        ADD_FAILURE() << "desktop-file-validate is missing (scripts/setup.sh installs desktop-file-utils)";
    } else {
        const Start valid = runToEnd(validator, {entry});
        EXPECT_EQ(valid.exitCode, 0) << valid.output.toStdString();
        EXPECT_FALSE(valid.output.contains("error:")) << valid.output.toStdString();
    }
    // What the menu shows and starts: the program by its name, with its icon.
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const char* line : {"Type=Application", "Name=Velmora", "Exec=velmora", "Icon=velmora", "Categories=Office;Education;"})
        EXPECT_TRUE(lines.contains(line)) << line;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("GenericName=Evidenţa"); }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("Comment=Ţine evidenţa"); }));

    // The installed program reaches its first window on a fresh installation root.
    const QString program = prefix.filePath("bin/velmora");
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const Start s = startProgram(home.path(), program);
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_TRUE(s.output.contains("login window after")) << s.output.toStdString();
}

}  // namespace
}  // namespace vel::test
