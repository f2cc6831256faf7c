#include "AttemptLimiter.h"

#include "Clock.h"

#include <algorithm>

AttemptLimiter::AttemptLimiter(const Clock& clock, int allowedFailures)
    : m_clock(clock)
    , m_allowedFailures(allowedFailures)
{
}

bool AttemptLimiter::allows(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(key);
    return found == m_entries.end() || m_clock.nowSeconds() >= found->second.shutUntil;
}

void AttemptLimiter::failed(const std::string& key)
{
    std::int64_t now = m_clock.nowSeconds();
    std::lock_guard lock(m_mutex);
    forgetIdle(now);
    Entry& entry = m_entries[key];
    if (now - entry.windowStart >= windowSeconds) {
        entry.windowStart = now;
        entry.failures = 0;
    }
    if (++entry.failures < m_allowedFailures)
        return;
    // Each shutout in a row lasts twice the one before.
    std::int64_t pause = firstPauseSeconds;
    for (int i = 0; i < entry.shutouts && pause < longestPauseSeconds; ++i)
        pause *= 2;
    entry.shutUntil = now + std::min(pause, longestPauseSeconds);
    ++entry.shutouts;
    entry.failures = 0;
    entry.windowStart = entry.shutUntil;
}

void AttemptLimiter::succeeded(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    m_entries.erase(key);
}

// Keys quiet for a day are dropped, so that the map does not grow without end.
void AttemptLimiter::forgetIdle(std::int64_t now)
{
    if (now < m_nextSweep)
        return;
    m_nextSweep = now + 600;
    constexpr std::int64_t quietSeconds = 24 * 3600;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const Entry& entry = it->second;
        if (now - std::max(entry.windowStart, entry.shutUntil) >= quietSeconds)
            it = m_entries.erase(it);
        else
            ++it;
    }
}
