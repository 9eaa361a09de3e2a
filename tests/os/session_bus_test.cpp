// The session bus is taken as unreachable only where the D-Bus library could
// neither find one nor start one: an address, a bus socket in the runtime
// folder or a runnable dbus-launch anywhere on the path each keep it.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/os/session_bus.h"

namespace vel::test {

namespace {

// The mode is set with chmod because the permissions of a newly created file depend on the umask,
// while those given to chmod do not.
void makeFile(const QString& path, bool executable)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), executable ? 0755 : 0644), 0);
}

// bind creates the socket's entry in the file system and closing the descriptor does not remove
// it. What stays is a socket file with nobody listening, which the test still counts as a bus.
void makeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    // Strictly less keeps room for the terminating zero, which the zeroed structure already
    // supplies after the copied bytes.
    ASSERT_LT(size_t(p.size()), sizeof a.sun_path);
    std::memcpy(a.sun_path, p.constData(), size_t(p.size()));
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::close(fd);
}

}  // namespace

TEST(SessionBus, UnreachableOnlyWhereNoBusCanBeFoundOrStarted)
{
    // The cases search temporary folders only, yet the test steps aside where this program can be
    // run. The skip returns before any file is made.
    if (::access("/usr/bin/dbus-launch", X_OK) == 0) GTEST_SKIP() << "dbus-launch is installed here";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir d(tmp.path());
    // bin1 and empty get no content: one is a path folder without dbus-launch, the other a runtime
    // folder without a bus.
    for (const char* sub : {"empty", "with-socket", "with-file", "bin1", "bin2", "bin-plain"}) ASSERT_TRUE(d.mkpath(sub));
    makeSocket(d.filePath("with-socket/bus"));
    makeFile(d.filePath("with-file/bus"), false);
    makeFile(d.filePath("bin2/dbus-launch"), true);
    makeFile(d.filePath("bin-plain/dbus-launch"), false);
    const auto at = [&](const char* sub) { return d.filePath(sub).toStdString(); };

    struct Case {
        const char* what;
        std::string address, runtime, path;
        bool unreachable;
    };
    // The named address points to nowhere and still counts, so it is not tried out. With bin1:bin2
    // the search must go past the first folder, and bin-plain shows that a file of the right name
    // without the execute bit is not enough.
    const Case cases[] = {
        {"nothing at all", "", "", at("bin1"), true},
        {"an address named", "unix:path=/nowhere", "", at("bin1"), false},
        {"a bus socket in the runtime folder", "", at("with-socket"), at("bin1"), false},
        {"a plain file named bus is no bus", "", at("with-file"), at("bin1"), true},
        {"a runtime folder without a bus", "", at("empty"), at("bin1"), true},
        {"dbus-launch in a later folder of the path", "", at("empty"), at("bin1") + ":" + at("bin2"), false},
        {"a dbus-launch that cannot run", "", at("empty"), at("bin-plain"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::sessionBusUnreachable(c.address, c.runtime, c.path), c.unreachable) << c.what;
}

}  // namespace vel::test
