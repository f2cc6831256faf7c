#pragma once
// A loopback HTTP server that answers every POST with the next reply of a script, in the order the
// requests arrive (the last reply answers all later ones). A reply may be held until the test lets
// it go: so a screen can be caught with a reply still out, or get an earlier request's reply after
// a later one's.
#include <httplib.h>

#include <QByteArray>
#include <QList>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TurnTakingServer {
public:
    struct Reply {
        std::string body;
        bool held = false;
    };

    explicit TurnTakingServer(std::vector<Reply> script) : m_script(std::move(script)) {
        m_server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            const Reply& reply = m_script[std::min(m_received, m_script.size() - 1)];
            ++m_received;
            m_bodies.push_back(QByteArray::fromStdString(request.body));
            if (reply.held) m_released.wait(lock, [this] { return m_isReleased; });
            response.set_content(reply.body, "application/json");
        });
        // One request per connection: a client's idle connection would otherwise hold the end.
        m_server.set_keep_alive_max_count(1);
        // A connection the client opened and left unused would hold the end for the default
        // five seconds.
        m_server.set_keep_alive_timeout(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }

    ~TurnTakingServer() {
        release();
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
    }

    TurnTakingServer(const TurnTakingServer&) = delete;
    TurnTakingServer& operator=(const TurnTakingServer&) = delete;

    QString baseAddress() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // Lets every held reply go, and those that come later.
    void release() {
        {
            std::lock_guard lock(m_mutex);
            m_isReleased = true;
        }
        m_released.notify_all();
    }

    int requestCount() {
        std::lock_guard lock(m_mutex);
        return int(m_received);
    }

    // The bodies of the requests, in the order they arrived.
    QList<QByteArray> bodies() {
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }

private:
    std::vector<Reply> m_script;
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_isReleased = false;
    size_t m_received = 0;
    QList<QByteArray> m_bodies;
};
