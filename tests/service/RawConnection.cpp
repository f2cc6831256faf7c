/*
 * Drives the service over a bare loopback TCP socket, without an HTTP client library. `send`
 * writes blocking, while `receive` only takes what is already buffered into `m_received`;
 * `haveWholeResponse` checks whether that buffer holds a full head plus the body its
 * Content-Length announces. `readResponse` and `closedWithin` wait in `poll` loops with a
 * deadline, and `flood` interleaves non-blocking writes with reads so the service can answer or
 * hang up mid-upload. `readResponse` drops each complete answer from the buffer, so several
 * answers on one connection are read in order. `residentBytes` reads the process's resident memory
 * from procfs.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

RawConnection::RawConnection(int port, const char* from)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        throw std::runtime_error("no socket");
    // Binding to a chosen loopback address before connecting gives the client that source address;
    // the port stays 0, so the kernel picks one.
    if (from) {
        sockaddr_in source {};
        source.sin_family = AF_INET;
        if (::inet_pton(AF_INET, from, &source.sin_addr) != 1
            || ::bind(m_fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
            ::close(m_fd);
            m_fd = -1;
            throw std::runtime_error(std::string("cannot send from ") + from);
        }
    }
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(m_fd);
        m_fd = -1;
        throw std::runtime_error("cannot connect to the service");
    }
    // With Nagle's algorithm off, a head sent a byte at a time leaves as separate segments instead
    // of being coalesced.
    int on = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

RawConnection::~RawConnection()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RawConnection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE
        // that would end the test process.
        ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        // A zero-byte send is treated like an error, so the loop cannot spin without making
        // progress.
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

bool RawConnection::receive()
{
    char buffer[16384];
    // MSG_DONTWAIT makes this return at once; "nothing yet" (EAGAIN, EWOULDBLOCK, EINTR) still
    // counts as open, while 0 (orderly close) or any other error counts as ended.
    ssize_t got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) {
        m_received.append(buffer, static_cast<size_t>(got));
        return true;
    }
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

bool RawConnection::haveWholeResponse(RawResponse& response) const
{
    size_t headEnd = m_received.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return false;
    response.head = m_received.substr(0, headEnd + 4);
    size_t length = 0;
    // Only these two spellings are recognised; with neither, the length stays 0 and the answer is
    // taken as head only.
    for (const char* name : { "Content-Length: ", "content-length: " }) {
        size_t at = response.head.find(name);
        if (at != std::string::npos)
            length = std::stoul(response.head.substr(at + std::char_traits<char>::length(name)));
    }
    // Example: a 100-byte head ending in the blank line and Content-Length 20 needs at least 120
    // buffered bytes.
    if (m_received.size() < headEnd + 4 + length)
        return false;
    response.body = m_received.substr(headEnd + 4, length);
    // "HTTP/1.1 404 …" puts the three status digits at offsets 9 to 11; without a status line,
    // `status` stays 0.
    if (response.head.rfind("HTTP/1.", 0) == 0 && response.head.size() > 12)
        response.status = std::stoi(response.head.substr(9, 3));
    return true;
}

RawResponse RawConnection::readResponse(std::chrono::milliseconds limit)
{
    RawResponse response;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!haveWholeResponse(response)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watch { m_fd, POLLIN, 0 };
        // A timeout or poll failure yields an empty response with status 0.
        if (left.count() <= 0 || ::poll(&watch, 1, static_cast<int>(left.count())) <= 0)
            return {};
        // Once the service has closed, whatever arrived is parsed as far as it goes, so a partial
        // answer keeps whatever was filled in and the buffer is not trimmed.
        if (!receive()) {
            haveWholeResponse(response);
            return response;
        }
    }
    // Only the consumed answer is dropped; bytes of a following answer stay buffered.
    m_received.erase(0, response.head.size() + response.body.size());
    return response;
}

RawResponse RawConnection::flood(std::string_view head, std::string_view chunk, size_t total)
{
    RawResponse response;
    if (!send(head))
        return response;
    size_t sent = 0, offset = 0;
    // Each round waits for the socket at most a few seconds; a stalled service fails the test.
    for (int rounds = 0; rounds < 1 << 20; ++rounds) {
        // POLLOUT is asked for only while bytes remain to send, so after the upload the loop just
        // waits for the answer.
        pollfd watch { m_fd, static_cast<short>(POLLIN | (sent < total ? POLLOUT : 0)), 0 };
        if (::poll(&watch, 1, 5000) <= 0)
            return response;
        if (watch.revents & (POLLIN | POLLHUP | POLLERR)) {
            bool open = receive();
            if (haveWholeResponse(response) || !open)
                return response;
        }
        if (sent < total && (watch.revents & POLLOUT)) {
            std::string_view rest = chunk.substr(offset);
            ssize_t wrote = ::send(m_fd, rest.data(), rest.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                // The service ended the connection; its answer may still be readable.
                receive();
                haveWholeResponse(response);
                return response;
            }
            if (wrote > 0) {
                sent += static_cast<size_t>(wrote);
                // `offset` wraps within the chunk, so the data sent is the chunk repeated; `sent`
                // counts the total against `total`.
                offset = (offset + static_cast<size_t>(wrote)) % chunk.size();
            }
        }
    }
    return response;
}

bool RawConnection::closedWithin(std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watch { m_fd, POLLIN, 0 };
        if (left.count() <= 0 || ::poll(&watch, 1, static_cast<int>(left.count())) <= 0)
            return false;
        // Readable data is consumed and the wait goes on; only an end of the connection reports
        // true.
        if (!receive())
            return true;
    }
}

size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    // The first field of statm is the total program size and the second the resident set, both in
    // pages.
    statm >> pages >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}
