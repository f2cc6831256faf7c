/*
 * Holds the picked year, month and day as plain ints and serves them to a PickerView: wheel rows
 * come from them and a selection writes back. Year row r is firstYear + r; month and day rows are
 * one less than the number.
 */
#include "platform/DateWheels.h"

#include "platform/PickerView.h"

#include <algorithm>

namespace ui {

DateWheels::DateWheels(const QDate& day) {
    QDate shown = day.isValid() ? day : QDate(firstYear, 1, 1);
    // Clamped as whole dates, so 1850-06-15 becomes 1900-01-01 and 2200-03-01 becomes 2100-12-31.
    shown = std::clamp(shown, QDate(firstYear, 1, 1), QDate(lastYear, 12, 31));
    m_year = shown.year();
    m_month = shown.month();
    m_day = shown.day();
}

void DateWheels::showOn(PickerView& picker) const {
    // Reloading first gives the day wheel as many rows as the shown month has before its row is
    // selected.
    picker.reloadAllComponents();
    picker.selectRow(m_year - firstYear, Year);
    picker.selectRow(m_month - 1, Month);
    picker.selectRow(m_day - 1, Day);
}

int DateWheels::numberOfRowsInComponent(PickerView&, int component) {
    switch (component) {
    case Year: return lastYear - firstYear + 1;
    case Month: return 12;
    case Day: return daysInMonth();
    }
    return 0;
}

QString DateWheels::titleForRow(PickerView&, int row, int component) {
    switch (component) {
    case Year: return QStringLiteral("%1年").arg(firstYear + row);
    case Month: return QStringLiteral("%1月").arg(row + 1);
    case Day: return QStringLiteral("%1日").arg(row + 1);
    }
    return {};
}

void DateWheels::didSelectRow(PickerView& picker, int row, int component) {
    switch (component) {
    case Year: m_year = firstYear + row; break;
    case Month: m_month = row + 1; break;
    // A day change cannot change the month's length, so it returns before the day wheel is
    // reloaded.
    case Day: m_day = row + 1; return;
    default: return;
    }
    // Another month may have fewer days: the day wheel follows it.
    m_day = std::min(m_day, daysInMonth());
    picker.reloadComponent(Day);
    picker.selectRow(m_day - 1, Day);
}

}  // namespace ui
