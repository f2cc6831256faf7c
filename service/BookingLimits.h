#pragma once

#include <cstddef>

// How far the booking rule reaches. The defaults are far beyond any school's planning: they only
// keep one caller from booking or reading without end.
struct BookingLimits {
    // A slot may start at most this many days after today.
    int daysAhead = 365;
    // Hours, not yet begun and not rejected, that one student may hold at once.
    size_t upcomingHoursPerStudent = 100;
    // Days one booking query may span, its first and last day included (the screens ask one).
    int queryDays = 31;
};
