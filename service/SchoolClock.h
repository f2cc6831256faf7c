#pragma once

#include "Clock.h"
#include "DateTime.h"
#include "TimeZone.h"

#include <string>

// The schools' clock: the service's time read as wall-clock time in the schools' zone. Slot
// dates, "today", the window ahead and every time the service stores are in this time, whatever
// zone the host runs in.
class SchoolClock final : public Clock {
public:
    SchoolClock(const Clock& clock, TimeZone zone)
        : m_clock(clock)
        , m_zone(std::move(zone))
    {
    }

    std::int64_t nowSeconds() const override { return m_clock.nowSeconds(); }
    DateTime wallTime(std::int64_t utcSeconds) const { return DateTime::fromUnix(utcSeconds + m_zone.offsetAt(utcSeconds)); }
    DateTime now() const { return wallTime(nowSeconds()); }
    // The current time in storage shape.
    std::string nowText() const { return now().storageText(); }

private:
    const Clock& m_clock;
    const TimeZone m_zone;
};
