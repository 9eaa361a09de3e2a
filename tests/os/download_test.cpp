// Downloads against a loopback HTTPS server: a verified transfer lands whole
// under its name; every failure (no file, a broken transfer, a certificate
// not trusted, a redirect away from https, a file too large) leaves the
// target as it was; only https addresses are fetched at all.

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>

#include "net/https_server.h"
#include "platform/os/download.h"
#include "testutil.h"

namespace vel::test {

using os::DownloadStatus;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// ASSERT_TRUE only leaves this helper, not the calling test, so a caller goes on after a failed
// write. The bytes are flushed when f is destroyed, which is before the download starts.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class Download : public ::testing::Test {
protected:
    TempDir dir;
    TestHttpsServer server;

    void SetUp() override { ASSERT_TRUE(server.ok()) << "the loopback HTTPS server did not start"; }

    // The caFile is what makes the loopback server's certificate acceptable. The untrusted case
    // uses plain DownloadOptions instead and must fail on the same address.
    os::DownloadOptions trusted() const
    {
        os::DownloadOptions o;
        o.caFile = server.caFile();
        return o;
    }
};

TEST_F(Download, AVerifiedTransferLandsWholeAndAFailedOneChangesNothing)
{
    server.put("/a.txt", "abc");
    server.put("/rupt.bin", TestHttpsServer::Response{200, "jumatate", {}, true});
    server.put("/mare.bin", QByteArray(5000, 'x'));
    server.put("/spre-http",
               TestHttpsServer::Response{302, {}, "Location: http://127.0.0.1:" + QByteArray::number(server.port()) +
                                                       "/a.txt\r\n", false});
    server.put("/spre-https", TestHttpsServer::Response{302, {}, "Location: /a.txt\r\n", false});

    struct Case {
        const char* what;
        const char* path;
        bool trust;
        // 0 leaves the default limit of DownloadOptions in force; only the 1000 of the last case
        // replaces it, against a body of 5000 bytes.
        qint64 maxBytes;
        DownloadStatus status;
        // The last code received, even when the transfer fails afterwards: 200 for the body that
        // breaks off, 302 for the redirect not followed, and 0 when the certificate is refused
        // before any answer.
        long http;
        QByteArray after;  // the target's content afterwards
    };
    const QByteArray old = "versiunea veche";
    const Case cases[] = {
        {"a file", "/a.txt", true, 0, DownloadStatus::Ok, 200, "abc"},
        {"a redirect within https", "/spre-https", true, 0, DownloadStatus::Ok, 200, "abc"},
        {"no such file", "/lipsa.txt", true, 0, DownloadStatus::InvalidResource, 404, old},
        {"a broken transfer", "/rupt.bin", true, 0, DownloadStatus::Failed, 200, old},
        {"a certificate not trusted", "/a.txt", false, 0, DownloadStatus::Failed, 0, old},
        {"a redirect to http", "/spre-http", true, 0, DownloadStatus::InvalidResource, 302, old},
        {"a file too large", "/mare.bin", true, 1000, DownloadStatus::Failed, 200, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = dir.file("tinta.txt");
        // The target is reset in each round, since a successful case leaves "abc" there and a
        // later failure could not be told from it.
        write(target, old);
        os::DownloadOptions o = c.trust ? trusted() : os::DownloadOptions{};
        if (c.maxBytes) o.maxBytes = c.maxBytes;
        // mid(1) drops the leading slash of the path, so "/a.txt" is appended as "a.txt" and the
        // slash has to come from server.url().
        const os::DownloadResult r = os::downloadToFile(server.url() + QString::fromLatin1(c.path).mid(1), target, o);
        EXPECT_EQ(r.status, c.status) << r.detail.toStdString();
        EXPECT_EQ(r.httpCode, c.http);
        EXPECT_EQ(contentOf(target), c.after);
        // Nothing of a partial transfer stays beside the target either.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"tinta.txt"});
    }
    write(dir.file("abc.txt"), "abc");
    // The expected digest is the well-known SHA-256 test value for the three bytes "abc", so it
    // does not depend on the code under test.
    EXPECT_EQ(os::sha256OfFile(dir.file("abc.txt")).toStdString(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(os::sha256OfFile(dir.file("lipsa")).isEmpty());
}

TEST_F(Download, OnlyHttpsAddressesAreFetched)
{
    server.put("/a.txt", "abc");
    const QString port = QString::number(server.port());
    // The http and ftp addresses name the port of the running server, so a refusal cannot be
    // mistaken for a port where nobody listens. The last two lack a host and a scheme.
    for (const QString& url : {"http://127.0.0.1:" + port + "/a.txt", QStringLiteral("file:///etc/hostname"),
                               "ftp://127.0.0.1:" + port + "/a.txt", QStringLiteral("https:///a.txt"),
                               QStringLiteral("127.0.0.1/a.txt")}) {
        SCOPED_TRACE(url.toStdString());
        const os::DownloadResult r = os::downloadToFile(url, dir.file("x"), trusted());
        EXPECT_EQ(r.status, DownloadStatus::InvalidResource);
        EXPECT_FALSE(QFile::exists(dir.file("x")));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(Download, AServerThatCannotBeReachedIsAFailure)
{
    // Listening on port 0 lets the system pick a free port; the inner scope closes the listener
    // again, so the address is well formed but nobody answers there.
    quint16 port = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        port = s.serverPort();
    }
    const os::DownloadResult r =
        os::downloadToFile(QStringLiteral("https://127.0.0.1:%1/a.txt").arg(port), dir.file("x"), trusted());
    // Failed, not InvalidResource: the address itself is acceptable and only the connection fails,
    // so no HTTP code exists either.
    EXPECT_EQ(r.status, DownloadStatus::Failed);
    EXPECT_EQ(r.httpCode, 0);
    EXPECT_FALSE(QFile::exists(dir.file("x")));
}

}  // namespace vel::test
