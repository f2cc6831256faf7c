#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

// Counts the open connections, in total and per client address, against their limits.
class ConnectionLimiter {
public:
    enum class Admission { Admitted, TooMany, TooManyFromAddress };

    ConnectionLimiter(size_t maxConnections, size_t maxPerAddress);

    // Counts the connection when it is admitted; each admitted one is released exactly once.
    Admission admit(const std::string& address);
    void release(const std::string& address);
    size_t open() const;

private:
    size_t m_maxConnections;
    size_t m_maxPerAddress;
    mutable std::mutex m_mutex;
    size_t m_open = 0;
    std::unordered_map<std::string, size_t> m_perAddress;
};
