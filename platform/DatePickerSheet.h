#pragma once
// A sheet for picking a day: a toolbar with a done button over year, month and day wheels. It
// opens on a start date; done hands the picked day to the delegate and the sheet slides away.
//
// Days travel as the screens make them: a start date is the day's midnight in UTC, so the sheet
// reads the day of the start date in UTC, and the result is written the same way.
#include "platform/PickerSheet.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

namespace ui {

class DatePickerSheetDelegate;
class DateWheels;

class DatePickerSheet : public PickerSheet {
public:
    // An invalid start date opens on today.
    static std::shared_ptr<DatePickerSheet> create(const QDateTime& startDate);
    explicit DatePickerSheet(const QDateTime& startDate);
    ~DatePickerSheet() override;
    const char* className() const override { return "DatePickerSheet"; }

    // Held weakly: the screen that opens the sheet is its delegate.
    std::shared_ptr<DatePickerSheetDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<DatePickerSheetDelegate>& delegate) { m_delegate = delegate; }

    // The day the wheels stand on.
    QDate date() const;
    // What done hands over: "yyyy-MM-dd 00:00:00 +0000".
    QString resultText() const;

    const std::shared_ptr<Button>& doneButton() const { return m_doneButton; }
    // The done button's action: tells the delegate, then slides the sheet away.
    void done();

protected:
    void layoutBar(double width) override;

private:
    std::weak_ptr<DatePickerSheetDelegate> m_delegate;
    std::shared_ptr<DateWheels> m_wheels;
    std::shared_ptr<Button> m_doneButton;
};

}  // namespace ui
