// The date picker sheet, used as the screens use it: opened on a start date in a screen's view,
// its wheels turned by a finger, done pressed; the delegate gets the picked day as text and the
// sheet slides away.
#include "platform/Button.h"
#include "platform/Calendar.h"
#include "platform/DatePickerSheet.h"
#include "platform/DatePickerSheetDelegate.h"
#include "platform/DateWheels.h"
#include "platform/PickerView.h"
#include "platform/RunLoop.h"
#include "platform/TouchSimulator.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// Keeps each confirmed result in call order, and notes whether the sheet still had a superview
// when told, so a test can check that the delegate hears before the sheet leaves.
struct ConfirmRecorder : DatePickerSheetDelegate {
    QStringList results;
    bool sheetStillShownWhenTold = false;
    void datePickerDidConfirm(DatePickerSheet& picker, const QString& result) override {
        results << result;
        sheetStillShownWhenTold = picker.superview() != nullptr;
    }
};

// A start date as the screens make one from "yyyy-MM-dd": the day's midnight in UTC.
QDateTime utcMidnight(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(0, 0), QTimeZone::utc()); }

// Each test gets a fresh screen view, recorder and finger; the sheets are made per test by open().
class SheetsDatePicker : public ::testing::Test {
protected:
    // With the manual clock, a sheet's slide only finishes when a test advances the main run loop
    // by slideDuration.
    void SetUp() override { RunLoop::main().useManualClock(); }
    // Resetting the fixed now to a null QDateTime keeps a date fixed by one test from reaching the
    // next.
    void TearDown() override { Calendar::setFixedNow(QDateTime()); }

    // The delegate is set before the sheet is shown, so a confirm from any later tap or done()
    // reaches the recorder.
    std::shared_ptr<DatePickerSheet> open(const QDateTime& start) {
        auto sheet = DatePickerSheet::create(start);
        sheet->setDelegate(delegate);
        sheet->showInView(screen);
        return sheet;
    }
    // A finger taps the row `rows` below (above, when negative) the middle of a wheel.
    void turn(DatePickerSheet& sheet, int component, int rows) {
        // A zero turn taps nothing, so that wheel keeps the row the start date chose.
        if (rows == 0) return;
        PickerView& picker = *sheet.pickerView();
        double x = 0;
        // x is the sum of the widths of the wheels left of this one, plus half its own; with
        // widths 100, 80 and 60, the third wheel is tapped at x = 100 + 80 + 30 = 210.
        for (int c = 0; c < component; ++c) x += picker.widthForComponent(c);
        x += picker.widthForComponent(component) / 2;
        // The row is found by row heights from the middle: with rows of 40, rows = -1 taps 40
        // above the middle. The point is then converted out of the picker with a null target, the
        // space finger.tap is given here.
        Point onRow{x, picker.bounds().midY() + rows * picker.rowHeightForComponent(component)};
        finger.tap(picker.convertPointTo(onRow, nullptr));
    }

    std::shared_ptr<View> screen = View::create(Rect(0, 0, 320, 568));
    std::shared_ptr<ConfirmRecorder> delegate = std::make_shared<ConfirmRecorder>();
    TouchSimulator finger{screen};
};

// Start 29 July 2014; year +1 gives 2015, month -1 gives June, day +1 gives 30, so the result is
// 2015-06-30 at UTC midnight.
TEST_F(SheetsDatePicker, PickedDayIsHandedOverThenTheSheetGoes) {
    auto sheet = open(utcMidnight(2014, 7, 29));
    EXPECT_EQ(sheet->frame(), Rect(0, 568 - 260, 320, 260));

    turn(*sheet, DateWheels::Year, +1);
    turn(*sheet, DateWheels::Month, -1);
    turn(*sheet, DateWheels::Day, +1);
    EXPECT_EQ(sheet->pickerView()->titleForRow(sheet->pickerView()->selectedRowInComponent(DateWheels::Day),
                                                DateWheels::Day),
              QStringLiteral("30日"));
    finger.tap(*sheet->doneButton());

    ASSERT_EQ(delegate->results.size(), 1);
    // The prefix check prints the whole text on failure before the exact comparison pins the time
    // and offset.
    EXPECT_TRUE(delegate->results.front().startsWith(QStringLiteral("2015-06-30"))) << delegate->results.front().toStdString();
    EXPECT_EQ(delegate->results.front(), QStringLiteral("2015-06-30 00:00:00 +0000"));
    EXPECT_TRUE(delegate->sheetStillShownWhenTold);

    // It slides away, then leaves the screen.
    EXPECT_FALSE(sheet->isShowing());
    RunLoop::main().advance(DatePickerSheet::slideDuration);
    EXPECT_EQ(sheet->superview(), nullptr);
    // The sheet was the screen's only subview, so an empty list shows that it was removed.
    EXPECT_TRUE(screen->subviews().empty());
}

TEST_F(SheetsDatePicker, DayWheelFollowsTheMonthsLength) {
    struct Case {
        const char* name;
        QDateTime start;
        int yearRows, monthRows, dayRows;
        const char* result;
    };
    // Each case ends on a real day. 31 January turned to February becomes 28 in 2015 but 29 in the
    // leap year 2016, and 29 April with day +3 stops at 30 because April's wheel has 30 rows. The
    // last case is 19:00 at UTC-5, the same instant as midnight UTC on 30 June, so the day shown
    // is the UTC day.
    const Case cases[] = {
        {"31 January, then February", utcMidnight(2015, 1, 31), 0, +1, 0, "2015-02-28"},
        {"a leap year's February", utcMidnight(2016, 1, 31), 0, +1, 0, "2016-02-29"},
        {"29 February, then a common year", utcMidnight(2016, 2, 29), +1, 0, 0, "2017-02-28"},
        {"the day wheel ends at the month's last day", utcMidnight(2015, 4, 29), 0, 0, +3, "2015-04-30"},
        {"nothing turned", utcMidnight(2015, 6, 2), 0, 0, 0, "2015-06-02"},
        // The same instant written west of UTC still names that day.
        {"midnight UTC written in another zone", QDateTime(QDate(2015, 6, 29), QTime(19, 0), QTimeZone(-5 * 3600)),
         0, 0, 0, "2015-06-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by every case, so it is emptied before each one, which lets
        // size() == 1 count just this sheet's confirm.
        delegate->results.clear();
        auto sheet = open(c.start);
        turn(*sheet, DateWheels::Year, c.yearRows);
        turn(*sheet, DateWheels::Month, c.monthRows);
        turn(*sheet, DateWheels::Day, c.dayRows);
        sheet->done();
        ASSERT_EQ(delegate->results.size(), 1);
        // Only the first ten characters, yyyy-MM-dd, are compared.
        EXPECT_EQ(delegate->results.front().left(10), QString::fromLatin1(c.result));
        // Each sheet finishes sliding away before the next case opens its own sheet.
        RunLoop::main().advance(DatePickerSheet::slideDuration);
    }
}

TEST_F(SheetsDatePicker, WithoutAStartDateItOpensOnToday) {
    Calendar::setFixedNow(QDateTime(QDate(2015, 6, 1), QTime(9, 30)));
    // A null QDateTime as the start date makes the sheet open on the day of the fixed now.
    auto sheet = open(QDateTime());
    EXPECT_EQ(sheet->date(), QDate(2015, 6, 1));
}

// The test's shared_ptr ends with the inner block, yet the weak pointer still locks. After done()
// and the delegate's release, advancing past the slide empties the screen's subviews and the weak
// pointer expires.
TEST_F(SheetsDatePicker, ASheetWhoseScreenLetGoStillSlidesAway) {
    std::weak_ptr<DatePickerSheet> weak;
    {
        auto sheet = open(utcMidnight(2015, 6, 2));
        weak = sheet;
    }
    // The screen's view holds it while shown.
    ASSERT_TRUE(weak.lock());
    weak.lock()->done();
    delegate.reset();
    RunLoop::main().advance(DatePickerSheet::slideDuration);
    EXPECT_TRUE(screen->subviews().empty());
    EXPECT_FALSE(weak.lock());
}

}  // namespace
