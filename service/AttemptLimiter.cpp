/*
 * Limits failed attempts per key in a mutex-guarded map. failed() counts failures within a window
 * and sets a shutout once the allowed count is reached. allows() only compares the clock with
 * shutUntil, and succeeded() drops the key entirely.
 */
#include "AttemptLimiter.h"

#include "BoundedTable.h"
#include "Clock.h"

#include <algorithm>

namespace {

// When a key last mattered: its last window, or the end of its shutout.
std::int64_t lastMattered(std::int64_t windowStart, std::int64_t shutUntil) { return std::max(windowStart, shutUntil); }

} // namespace

AttemptLimiter::AttemptLimiter(const Clock& clock, int allowedFailures, size_t maxKeys)
    : m_clock(clock)
    , m_allowedFailures(allowedFailures)
    , m_maxKeys(maxKeys)
{
}

bool AttemptLimiter::allows(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(key);
    // An untracked key, or one whose shutUntil is still 0, is always allowed.
    return found == m_entries.end() || m_clock.nowSeconds() >= found->second.shutUntil;
}

void AttemptLimiter::failed(const std::string& key)
{
    std::int64_t now = m_clock.nowSeconds();
    std::lock_guard lock(m_mutex);
    // The sweep and the trim run before the insert, so a new key never pushes itself out.
    forgetIdle(now);
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        keepNewest(m_entries, m_maxKeys, [](const Entry& entry) { return lastMattered(entry.windowStart, entry.shutUntil); });
        found = m_entries.emplace(key, Entry {}).first;
    }
    Entry& entry = found->second;
    // A failure after a 60-second window has closed starts a fresh count.
    if (now - entry.windowStart >= windowSeconds) {
        entry.windowStart = now;
        entry.failures = 0;
    }
    if (++entry.failures < m_allowedFailures)
        return;
    // Each shutout in a row lasts twice the one before.
    std::int64_t pause = firstPauseSeconds;
    // With 60 and 3600, shutouts 0, 1, 2 give 60, 120 and 240 seconds. Doubling stops once the
    // pause reaches the cap, so it cannot overflow.
    for (int i = 0; i < entry.shutouts && pause < longestPauseSeconds; ++i)
        pause *= 2;
    entry.shutUntil = now + std::min(pause, longestPauseSeconds);
    ++entry.shutouts;
    entry.failures = 0;
    // During a shutout, now minus windowStart is negative, so failures then add to the window that
    // opens when the shutout ends.
    entry.windowStart = entry.shutUntil;
}

void AttemptLimiter::succeeded(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    m_entries.erase(key);
}

size_t AttemptLimiter::trackedKeys()
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

// Keys quiet for a day are dropped, so that the map does not grow without end.
void AttemptLimiter::forgetIdle(std::int64_t now)
{
    // Sweeps at most once every 600 seconds; m_nextSweep starts at 0, so the first failure sweeps.
    if (now < m_nextSweep)
        return;
    m_nextSweep = now + 600;
    constexpr std::int64_t quietSeconds = 24 * 3600;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const Entry& entry = it->second;
        if (now - lastMattered(entry.windowStart, entry.shutUntil) >= quietSeconds)
            it = m_entries.erase(it);
        else
            ++it;
    }
}
