#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A named zone of the time-zone database ("Asia/Shanghai"), read from its compiled file under
// /usr/share/zoneinfo. The service reads the schools' wall-clock time through it rather than
// through the C library, whose local time follows the process's TZ: a server set to UTC would
// otherwise take 02:30 UTC for the schools' 02:30, not their 10:30.
class TimeZone {
public:
    // Throws std::invalid_argument, saying "unknown time zone" with the name cut to a sane
    // length, when the database does not list the name as a zone (or as a link to one); and
    // when its file cannot be read.
    static TimeZone named(const std::string& name, const std::string& folder = "/usr/share/zoneinfo");

    const std::string& name() const { return m_name; }
    // Seconds east of UTC at the instant (seconds since the epoch, UTC).
    std::int64_t offsetAt(std::int64_t utcSeconds) const;
    // The instant a wall-clock time of the zone (as seconds since the epoch, read as if UTC)
    // stands for; a time read twice (when clocks go back) is taken in the earlier offset, and one that
    // was skipped (when clocks go forward) is read with the offset before the change.
    std::int64_t utcFromWall(std::int64_t wallSeconds) const;

    struct Rules;

private:
    TimeZone(std::string name, std::shared_ptr<const Rules> rules);

    std::string m_name;
    std::shared_ptr<const Rules> m_rules;
};
