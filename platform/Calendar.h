#pragma once
// The device's clock and calendar arithmetic: the device's time zone, the Gregorian calendar.
#include <QDateTime>

namespace ui {

class Calendar {
public:
    // Now, in the device's time zone.
    static QDateTime now();
    // Today, in the device's time zone.
    static QDate today();
    // Pins now() to a fixed moment, so that tests and the simulator can show a chosen day; an
    // invalid QDateTime lets now() follow the system clock again.
    static void setFixedNow(const QDateTime& moment);

    // The same time of day `days` days later (earlier when negative), in the device's time zone.
    static QDateTime addingDays(const QDateTime& moment, int days);
};

}  // namespace ui
