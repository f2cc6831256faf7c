#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A calendar date with a time of day, as the service stores and sends it. Clients write dates in
// several shapes ("2015-06-02  08:00", "2015/6/2 8:00:00", day bounds with stray blanks), so
// parsing is tolerant of blanks and of missing leading zeros, but strict about the values.
struct DateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // A date, optionally followed by blanks and "H:MM" or "H:MM:SS"; "-" or "/" between date parts.
    static std::optional<DateTime> parse(std::string_view text);
    // The date and time of seconds since the epoch, without any zone: callers add the zone's
    // offset first (SchoolClock).
    static DateTime fromUnix(std::int64_t seconds);

    // Days from 1970-01-01 to the date: the distance between two dates is a subtraction.
    long dayNumber() const;

    // "2015-06-02 08:00:00": sorts as text, which the storage's range queries rely on.
    std::string storageText() const;
    // "2015-06-02"
    std::string dayText() const;
    // "2015/6/2 8:00:00": the shape the phone client reads times from.
    std::string wireText() const;
};
