#pragma once
// A scripted HTTP server on a loopback port, for what a library server will not do: it reads each
// request whole and then either answers it on a kept-alive connection or closes the connection
// without a reply, as a server that gave up a kept-alive connection, or crashed, does. It counts
// every request it read, so a test sees whether a client sent one again.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ClosingTestServer {
public:
    // Whether to answer the request that is the `index`-th read on its connection (from 0).
    using Script = std::function<bool(int index)>;

    explicit ClosingTestServer(Script answers) : m_answers(std::move(answers)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~ClosingTestServer() {
        m_stopping = true;
        m_thread.join();
        ::close(m_listener);
    }

    int port() const { return m_port; }
    // Each request read, in order over all connections: "<connection> <request line> <body>",
    // connections counted from 0.
    std::vector<std::string> requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    // Waits for the socket to be readable while the server runs.
    bool readable(int socket) {
        pollfd watched{socket, POLLIN, 0};
        while (!m_stopping)
            if (::poll(&watched, 1, 20) > 0) return true;
        return false;
    }

    void serve() {
        for (int accepted = 0; readable(m_listener);) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0) continue;
            m_pending.clear();
            const std::string number = std::to_string(accepted++);
            for (int index = 0;; ++index) {
                std::string request;
                if (!readRequest(connection, request)) break;
                {
                    std::lock_guard lock(m_mutex);
                    m_requests.push_back(number + " " + request);
                }
                if (!m_answers(index)) break;
                const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 13\r\n"
                                          "Connection: keep-alive\r\n\r\n{\"err\":\"100\"}";
                ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
            ::close(connection);
        }
    }

    // The request line, a blank and the body; false when the connection ends first.
    bool readRequest(int connection, std::string& request) {
        std::string bytes = m_pending;
        size_t headEnd;
        while ((headEnd = bytes.find("\r\n\r\n")) == std::string::npos)
            if (!receive(connection, bytes)) return false;
        const std::string head = bytes.substr(0, headEnd);
        size_t length = 0;
        for (const char* name : {"content-length:", "Content-Length:"}) {
            const size_t at = head.find(name);
            if (at != std::string::npos) length = std::stoul(head.substr(at + std::strlen(name)));
        }
        while (bytes.size() < headEnd + 4 + length)
            if (!receive(connection, bytes)) return false;
        request = head.substr(0, head.find("\r\n")) + " " + bytes.substr(headEnd + 4, length);
        m_pending = bytes.substr(headEnd + 4 + length);
        return true;
    }

    bool receive(int connection, std::string& bytes) {
        if (!readable(connection)) return false;
        char buffer[4096];
        const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0) return false;
        bytes.append(buffer, size_t(count));
        return true;
    }

    Script m_answers;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::string m_pending;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};
