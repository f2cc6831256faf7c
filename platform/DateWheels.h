#pragma once
// The year, month and day wheels of the date picker: their rows, and the day they stand on. A
// change of year or month keeps the day where the new month has it, else moves it to the month's
// last day (31 May, then June: 30 June).
#include "platform/PickerViewDataSource.h"
#include "platform/PickerViewDelegate.h"

#include <QDate>

namespace ui {

class DateWheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    enum Component { Year = 0, Month = 1, Day = 2 };
    static constexpr int firstYear = 1900;
    static constexpr int lastYear = 2100;

    // A day outside the wheels' years is moved to the nearest one they have.
    explicit DateWheels(const QDate& day);

    QDate date() const { return QDate(m_year, m_month, m_day); }
    // Turns the picker's wheels to the day this stands on.
    void showOn(PickerView& picker) const;

    int numberOfComponentsInPickerView(PickerView&) override { return 3; }
    int numberOfRowsInComponent(PickerView&, int component) override;
    QString titleForRow(PickerView&, int row, int component) override;
    void didSelectRow(PickerView& picker, int row, int component) override;

private:
    int daysInMonth() const { return QDate(m_year, m_month, 1).daysInMonth(); }

    int m_year;
    int m_month;
    int m_day;
};

}  // namespace ui
