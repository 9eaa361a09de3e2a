#pragma once
// A relay on loopback between the program and a server, that can be cut as a
// network cable is: both sockets close at once, with nothing said.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace vel::test {

// A copy of a libpq password file whose lines name any port: a relay's port
// is not the server's. False when either file cannot be opened.
inline bool writeAnyPortPassFile(const QString& from, const QString& to)
{
    QFile in(from), out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
    for (const QByteArray& line : in.readAll().split('\n')) {
        QList<QByteArray> parts = line.split(':');
        if (parts.size() == 5) parts[1] = "*";
        out.write(parts.join(':') + '\n');
    }
    out.close();
    return out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

class TcpRelay {
public:
    explicit TcpRelay(int targetPort) : target_(targetPort)
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 8);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { loop(); });
    }
    ~TcpRelay()
    {
        cut();
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(listen_);
    }
    int port() const { return port_; }

    // Every connection through the relay ends at once.
    void cut()
    {
        std::lock_guard<std::mutex> lock(m_);
        for (int fd : fds_) {
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        }
        fds_.clear();
        cut_ = true;
    }

    // What the server sends from now on is dropped: a request reaches it, its
    // answer never comes back.
    void dropReplies() { dropReplies_ = true; }

private:
    void loop()
    {
        std::vector<std::pair<int, int>> pairs;
        while (!stop_) {
            std::vector<pollfd> p{{listen_, POLLIN, 0}};
            {
                std::lock_guard<std::mutex> lock(m_);
                if (cut_) pairs.clear();
                for (auto [a, b] : pairs) p.push_back({a, POLLIN, 0}), p.push_back({b, POLLIN, 0});
            }
            if (::poll(p.data(), p.size(), 20) <= 0) continue;
            if (p[0].revents & POLLIN) {
                const int client = ::accept(listen_, nullptr, nullptr);
                const int server = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in a{};
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                a.sin_port = htons(uint16_t(target_));
                if (client >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
                    std::lock_guard<std::mutex> lock(m_);
                    if (!cut_) {
                        pairs.push_back({client, server});
                        fds_.push_back(client);
                        fds_.push_back(server);
                        continue;
                    }
                }
                if (client >= 0) ::close(client);
                ::close(server);
                continue;
            }
            char buf[16384];
            for (size_t i = 1; i < p.size(); ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const auto& pr = pairs[(i - 1) / 2];
                const int from = p[i].fd, to = from == pr.first ? pr.second : pr.first;
                const ssize_t n = ::read(from, buf, sizeof buf);
                if (n > 0 && !(dropReplies_ && from == pr.second)) {
                    ssize_t done = 0;
                    while (done < n) {
                        // A peer already gone is told by EPIPE, not by a signal that would end
                        // the test process.
                        const ssize_t w = ::send(to, buf + done, size_t(n - done), MSG_NOSIGNAL);
                        if (w <= 0) break;
                        done += w;
                    }
                }
            }
        }
    }

    int target_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> dropReplies_{false};
    std::mutex m_;
    std::vector<int> fds_;
    bool cut_ = false;
};

}  // namespace vel::test
