#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class Clock;

// Counts events per key (a client address) in a window that opens with the key's first event;
// a key that had its allowance waits for its window to end. Kept in memory, in a table of
// bounded size: a restart forgets the counts.
class WindowCounter {
public:
    static constexpr size_t defaultMaxKeys = 100000;
    static constexpr std::int64_t hourSeconds = 3600;

    WindowCounter(const Clock& clock, std::int64_t windowSeconds, size_t allowance, size_t maxKeys = defaultMaxKeys);

    // Counts one event of the key; false, and nothing counted, once the key had its allowance.
    bool take(const std::string& key);

private:
    struct Window {
        std::int64_t start = 0;
        size_t count = 0;
    };

    const Clock& m_clock;
    std::int64_t m_windowSeconds;
    size_t m_allowance;
    size_t m_maxKeys;
    std::mutex m_mutex;
    std::unordered_map<std::string, Window> m_windows;
};
