// The program itself, started as a secretary starts it: on a fresh
// installation (the first run's question answered with what it offers) and
// again on the one it made, each time up to its login window.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "shell/recuperare.h"

namespace vel::test {
namespace {

struct Start {
    int exitCode = -1;
    QString output;
};

Start startProgram(const QString& dataHome)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome);
    env.insert("VELMORA_START_PROBE", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(VELMORA_PROGRAM, {});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput())};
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

}  // namespace
}  // namespace vel::test
