#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class Clock;

// Counts failed attempts per key (an account, a client address) and shuts the key out once too
// many fail within a minute: first for a minute, then for twice as long at each new shutout, up
// to an hour. A success clears the key. Kept in memory, in a table of bounded size: a restart
// forgets the counts, and a flood of new keys pushes out those that mattered longest ago.
class AttemptLimiter {
public:
    static constexpr std::int64_t windowSeconds = 60;
    static constexpr std::int64_t firstPauseSeconds = 60;
    static constexpr std::int64_t longestPauseSeconds = 3600;
    static constexpr size_t defaultMaxKeys = 100000;

    AttemptLimiter(const Clock& clock, int allowedFailures, size_t maxKeys = defaultMaxKeys);

    // True while the key may try.
    bool allows(const std::string& key);
    void failed(const std::string& key);
    void succeeded(const std::string& key);
    size_t trackedKeys();

private:
    struct Entry {
        std::int64_t windowStart = 0;
        int failures = 0;
        int shutouts = 0;
        std::int64_t shutUntil = 0;
    };
    void forgetIdle(std::int64_t now);

    const Clock& m_clock;
    int m_allowedFailures;
    size_t m_maxKeys;
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
    std::int64_t m_nextSweep = 0;
};
