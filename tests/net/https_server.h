#pragma once
// A small HTTPS server on the loopback address for the tests of downloads.
// It runs on a thread of its own (the downloads block the thread that makes
// them), with a self-signed certificate for 127.0.0.1 that it generates in a
// temporary folder: a client trusts it only when given caFile().
//
// Each path serves what put() gave it; any other path answers 404.

#include <QDir>
#include <QEventLoop>
#include <QMap>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

namespace vel::test {

class TestHttpsServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray headers;     // extra header lines, each ended by "\r\n"
        bool truncated = false;  // announces more than it sends, then closes
    };

    TestHttpsServer()
    {
        QProcess openssl;
        openssl.setWorkingDirectory(dir_.path());
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", "key.pem", "-out", "cert.pem", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1"});
        openssl.waitForFinished(30000);
        QFile c(caFile()), k(dir_.filePath("key.pem"));
        if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly)) return;
        cert_ = QSslCertificate(&c, QSsl::Pem);
        key_ = QSslKey(&k, QSsl::Ec, QSsl::Pem);
        if (cert_.isNull() || key_.isNull() || !QSslSocket::supportsSsl()) return;
        thread_ = QThread::create([this] { serve(); });
        thread_->start();
        ready_.acquire();
    }

    ~TestHttpsServer()
    {
        if (!thread_) return;
        thread_->quit();
        thread_->wait();
        delete thread_;
    }

    // True once the server listens.
    bool ok() const { return port_ != 0; }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/").arg(port_); }
    quint16 port() const { return port_; }
    QString caFile() const { return dir_.filePath("cert.pem"); }

    void put(const QString& path, const Response& r)
    {
        QMutexLocker lock(&mutex_);
        responses_[path] = r;
    }
    void put(const QString& path, const QByteArray& body) { put(path, Response{200, body, {}, false}); }
    void remove(const QString& path)
    {
        QMutexLocker lock(&mutex_);
        responses_.remove(path);
    }

    // The paths asked for, in order.
    QStringList requests() const
    {
        QMutexLocker lock(&mutex_);
        return requests_;
    }

private:
    class Listener : public QTcpServer {
    public:
        explicit Listener(TestHttpsServer& owner) : owner_(owner) {}

    protected:
        void incomingConnection(qintptr fd) override
        {
            auto* s = new QSslSocket(this);
            if (!s->setSocketDescriptor(fd)) {
                delete s;
                return;
            }
            s->setLocalCertificate(owner_.cert_);
            s->setPrivateKey(owner_.key_);
            s->setPeerVerifyMode(QSslSocket::VerifyNone);
            auto* request = new QByteArray;
            QObject::connect(s, &QObject::destroyed, [request] { delete request; });
            QObject::connect(s, &QSslSocket::readyRead, s, [this, s, request] {
                request->append(s->readAll());
                if (!request->contains("\r\n\r\n")) return;
                const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
                owner_.answer(*s, line.value(1));
                request->clear();
            });
            QObject::connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
            s->startServerEncryption();
        }

    private:
        TestHttpsServer& owner_;
    };

    void serve()
    {
        Listener l(*this);
        if (l.listen(QHostAddress::LocalHost, 0)) port_ = l.serverPort();
        ready_.release();
        // QThread::quit() ends this loop too.
        QEventLoop loop;
        if (port_) loop.exec();
    }

    void answer(QSslSocket& s, const QByteArray& path)
    {
        Response r{404, "not found", {}, false};
        {
            QMutexLocker lock(&mutex_);
            requests_ << QString::fromUtf8(path);
            r = responses_.value(QString::fromUtf8(path), r);
        }
        const qsizetype announced = r.body.size() + (r.truncated ? 1000 : 0);
        QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Length: " +
                         QByteArray::number(announced) + "\r\nConnection: close\r\n" + r.headers + "\r\n" + r.body;
        s.write(out);
        s.flush();
        s.disconnectFromHost();
    }

    QTemporaryDir dir_;
    QSslCertificate cert_;
    QSslKey key_;
    QThread* thread_ = nullptr;
    QSemaphore ready_;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QMap<QString, Response> responses_;
    QStringList requests_;
};

}  // namespace vel::test
