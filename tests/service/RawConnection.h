#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

// An answer as read off the wire: no status when the connection closed before one came.
struct RawResponse {
    int status = 0;
    std::string head;
    std::string body;
};

// A plain TCP connection to the service on loopback, for what an HTTP client library would not
// send: heads a byte at a time, oversized heads and bodies, odd request lines. Every wait has an
// upper bound, so a service that never answers fails the test instead of hanging it.
class RawConnection {
public:
    // `from`: the loopback address to connect from ("127.0.0.7"), for a client address of its own.
    explicit RawConnection(int port, const char* from = nullptr);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // False once the service closed its side or reset the connection.
    bool send(std::string_view bytes);
    // One answer: the head and a body of the length it announces.
    RawResponse readResponse(std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Sends the head, then the chunk again and again up to `total` bytes, reading whatever the
    // service answers meanwhile; stops at the answer or when the service ends the connection.
    RawResponse flood(std::string_view head, std::string_view chunk, size_t total);
    // Whether the service closed the connection before the limit, reading and dropping any data.
    bool closedWithin(std::chrono::milliseconds limit);

private:
    // Reads what is there into m_received; false when the connection ended.
    bool receive();
    bool haveWholeResponse(RawResponse& response) const;

    int m_fd = -1;
    std::string m_received;
};

// What the whole test process holds in memory right now (the service runs inside it).
size_t residentBytes();
