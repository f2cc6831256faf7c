/*
 * Builds the date sheet: one DateWheels serves the picker view as both data source and delegate
 * and turns it to the start day before the first layout. The done button reports resultText to the
 * delegate and slides the sheet out.
 */
#include "platform/DatePickerSheet.h"

#include "platform/Button.h"
#include "platform/Calendar.h"
#include "platform/DatePickerSheetDelegate.h"
#include "platform/DateWheels.h"
#include "platform/PickerView.h"

namespace ui {

namespace {

constexpr double doneButtonWidth = 60;
constexpr double barMargin = 8;

QDate startDay(const QDateTime& startDate) {
    // Read in UTC because a start date is that day's midnight in UTC; in local time west of
    // Greenwich it would fall on the day before.
    return startDate.isValid() ? startDate.toUTC().date() : Calendar::today();
}

}  // namespace

std::shared_ptr<DatePickerSheet> DatePickerSheet::create(const QDateTime& startDate) {
    return std::make_shared<DatePickerSheet>(startDate);
}

DatePickerSheet::DatePickerSheet(const QDateTime& startDate)
    : m_wheels(std::make_shared<DateWheels>(startDay(startDate))),
      m_doneButton(addBarButton(QStringLiteral("完成"), [this] { done(); })) {
    pickerView()->setDataSource(m_wheels);
    pickerView()->setDelegate(m_wheels);
    m_wheels->showOn(*pickerView());
    layoutSubviews();
}

DatePickerSheet::~DatePickerSheet() = default;

QDate DatePickerSheet::date() const { return m_wheels->date(); }

QString DatePickerSheet::resultText() const {
    QDate day = date();
    return QString::asprintf("%04d-%02d-%02d 00:00:00 +0000", day.year(), day.month(), day.day());
}

void DatePickerSheet::done() {
    // The delegate may let go of the sheet; it stays until it has slid away.
    auto self = shared_from_this();
    if (auto d = delegate()) d->datePickerDidConfirm(*this, resultText());
    slideOut();
}

void DatePickerSheet::layoutBar(double width) {
    // The button hugs the bar's right end: at a width of 375 its frame starts at 375 - 60 - 8 =
    // 307.
    m_doneButton->setFrame(Rect(width - doneButtonWidth - barMargin, 0, doneButtonWidth, barHeight));
}

}  // namespace ui
