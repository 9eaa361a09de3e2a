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

// An installed program, started on a fresh installation root, reaches its
// first window.
void expectStartsToItsLogin(const QString& program)
{
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const Start s = startProgram(home.path(), program);
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_TRUE(s.output.contains("login window after")) << s.output.toStdString();
}

// The build folder the program comes from: build/shell/velmora.
QString buildFolder()
{
    return QDir::cleanPath(QFileInfo(QStringLiteral(VELMORA_PROGRAM)).absoluteDir().absoluteFilePath(".."));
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
    EXPECT_TRUE(s.output.contains("box: Calculul întrerupt al mediilor unui elev din anul şcolar " + year + " nu a fost reluat: înregistrarea lui"))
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
    const QString build = buildFolder();
    const QString cmake = QStandardPaths::findExecutable("cmake");
    ASSERT_FALSE(cmake.isEmpty());
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const Start install = runToEnd(cmake, {"--install", build, "--prefix", prefix.path()});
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
    expectStartsToItsLogin(prefix.filePath("bin/velmora"));
}

// `bash scripts/run.sh` builds what the program needs to run (the program with
// its resources and its print module) and no test or benchmark.
TEST(ProgramStart, TheRunCommandBuildsTheProgramAndItsPrintModuleAndNoTest)
{
    const QString build = buildFolder();
    if (!QFileInfo::exists(build + "/build.ninja")) GTEST_SKIP() << "not a Ninja build";
    QFile run(QStringLiteral(VELMORA_SOURCE_DIR "/scripts/run.sh"));
    ASSERT_TRUE(run.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(run.readAll()).contains("bash scripts/build.sh velmora_program\n"));
    const QString ninja = QStandardPaths::findExecutable("ninja");
    ASSERT_FALSE(ninja.isEmpty());
    // Every command a fresh build of that target runs.
    const Start commands = runToEnd(ninja, {"-C", build, "-t", "commands", "velmora_program"});
    ASSERT_EQ(commands.exitCode, 0) << commands.output.toStdString();
    const QStringList lines = commands.output.split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.contains("-o shell/velmora "); }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.contains("-o shell/libvelmora_printer.so "); }));
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains("tests/") || line.contains("bench/") || line.contains("gtest")) << line.left(300).toStdString();
}

// The Debian package an IT helper builds once and installs with `apt install
// ./velmora_….deb` on every computer of the school: it holds the program, its
// print module, the menu entry and the icon under /usr, depends on every
// library and font the program needs by their Debian names, and the program
// it installs (here into a scratch root) reaches its first window.
TEST(ProgramStart, TheDebianPackageHoldsTheProgramNamesWhatItNeedsAndItsProgramStarts)
{
    const QString cpack = QStandardPaths::findExecutable("cpack");
    const QString dpkgDeb = QStandardPaths::findExecutable("dpkg-deb");
    const QString dpkgQuery = QStandardPaths::findExecutable("dpkg-query");
    ASSERT_FALSE(cpack.isEmpty() || dpkgDeb.isEmpty() || dpkgQuery.isEmpty());
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const Start made = runToEnd(cpack, {"-G", "DEB", "--config", buildFolder() + "/CPackConfig.cmake", "-B", out.path()},
                                QProcessEnvironment::systemEnvironment(), 240000);
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    const QStringList debs = QDir(out.path()).entryList({"velmora_*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << made.output.toStdString();
    const QString deb = QDir(out.path()).filePath(debs.first());

    const Start depends = runToEnd(dpkgDeb, {"-f", deb, "Depends"});
    ASSERT_EQ(depends.exitCode, 0) << depends.output.toStdString();
    QStringList named;
    for (const QString& d : depends.output.split(',', Qt::SkipEmptyParts))
        for (const QString& alternative : d.split('|')) named << alternative.trimmed().section(' ', 0, 0).section(':', 0, 0);
    for (const char* needed : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6", "libqt6dbus6", "libsqlite3-0",
                               "libpq5", "libfreexl1", "libxlsxwriter4", "libzip4", "libcurl4", "libsodium23", "fonts-liberation",
                               "fonts-liberation2", "fonts-crosextra-carlito"})
        EXPECT_TRUE(named.contains(needed)) << needed << " not in: " << depends.output.toStdString();
    // Each name is a package of this Debian release, which apt finds.
    for (const QString& name : named) {
        const Start known = runToEnd(dpkgQuery, {"-W", name});
        EXPECT_EQ(known.exitCode, 0) << name.toStdString() << ": " << known.output.toStdString();
    }

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const Start unpacked = runToEnd(dpkgDeb, {"-x", deb, root.path()});
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output.toStdString();
    for (const char* file : {"usr/bin/velmora", "usr/lib/velmora/libvelmora_printer.so", "usr/share/applications/velmora.desktop",
                             "usr/share/icons/hicolor/scalable/apps/velmora.svg"})
        EXPECT_TRUE(QFileInfo(root.filePath(file)).isFile()) << file;
    expectStartsToItsLogin(root.filePath("usr/bin/velmora"));
}

}  // namespace
}  // namespace vel::test
