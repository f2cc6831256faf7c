/*
 * Applies a fixed-window allowance per key: take() reads the clock, then, under one mutex, finds
 * or adds the key's window, restarts it once it has run its full length, and then either counts
 * the event or refuses it.
 */
#include "WindowCounter.h"

#include "BoundedTable.h"
#include "Clock.h"

WindowCounter::WindowCounter(const Clock& clock, std::int64_t windowSeconds, size_t allowance, size_t maxKeys)
    : m_clock(clock)
    , m_windowSeconds(windowSeconds)
    , m_allowance(allowance)
    , m_maxKeys(maxKeys)
{
}

bool WindowCounter::take(const std::string& key)
{
    const std::int64_t now = m_clock.nowSeconds();
    std::lock_guard lock(m_mutex);
    auto found = m_windows.find(key);
    if (found == m_windows.end()) {
        keepNewest(m_windows, m_maxKeys, [](const Window& window) { return window.start; });
        found = m_windows.emplace(key, Window { now, 0 }).first;
    }
    Window& window = found->second;
    // With a 3600-second window begun at 100, a take at 3700 opens a new window with a count of
    // zero.
    if (now - window.start >= m_windowSeconds)
        window = Window { now, 0 };
    if (window.count >= m_allowance)
        return false;
    ++window.count;
    return true;
}
