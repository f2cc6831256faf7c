/*
 * Reads the clock through one function-local moment. When that moment is valid it replaces the
 * system clock, converted to local time, so today() follows it too.
 */
#include "platform/Calendar.h"

namespace ui {

namespace {

QDateTime& fixedNow() {
    static QDateTime moment;
    return moment;
}

}  // namespace

QDateTime Calendar::now() {
    const QDateTime& fixed = fixedNow();
    return fixed.isValid() ? fixed.toLocalTime() : QDateTime::currentDateTime();
}

QDate Calendar::today() { return now().date(); }

void Calendar::setFixedNow(const QDateTime& moment) { fixedNow() = moment; }

QDateTime Calendar::addingDays(const QDateTime& moment, int days) { return moment.toLocalTime().addDays(days); }

}  // namespace ui
