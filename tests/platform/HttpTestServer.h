#pragma once
// A real HTTP server on a loopback port chosen by the system, for the tests of the HTTP client and
// of the image cache: canned routes, a count of the requests each path received, and a route
// that holds its reply until the test releases it (to run into a client's timeout).
#include <httplib.h>

#include <QString>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class HttpTestServer {
public:
    // Register routes on server() before calling start().
    httplib::Server& server() { return m_server; }

    void start() {
        m_server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(m_mutex);
            ++m_counts[request.path];
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // One request per connection: a client's idle keep-alive connection would otherwise hold
        // the server's shutdown for the keep-alive timeout.
        m_server.set_keep_alive_max_count(1);
        // The socket listens from here on, so requests queue up even before the thread accepts.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() only ends a server whose accept loop has begun; one that begins after it would
        // run for ever and hold the test's end.
        while (!m_server.is_running()) std::this_thread::yield();
    }

    // A route whose handler waits until release() (or the server's end) before it answers.
    void addHeldRoute(const std::string& path, std::string content = "late", std::string contentType = "text/plain") {
        m_server.Get(path, [this, content = std::move(content), contentType = std::move(contentType)](
                               const httplib::Request&, httplib::Response& response) {
            {
                std::unique_lock lock(m_mutex);
                m_released.wait(lock, [this] { return m_isReleased; });
            }
            response.set_content(content, contentType);
        });
    }

    void release() {
        {
            std::lock_guard lock(m_mutex);
            m_isReleased = true;
        }
        m_released.notify_all();
    }

    ~HttpTestServer() {
        release();
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
    }

    int port() const { return m_port; }
    QString url(const std::string& path) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + QString::fromStdString(path);
    }
    int requestCount(const std::string& path) {
        std::lock_guard lock(m_mutex);
        return m_counts[path];
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_isReleased = false;
    std::map<std::string, int> m_counts;
};
