#pragma once
// Told when the user confirms the date picker sheet.
#include <QString>

namespace ui {

class DatePickerSheet;

class DatePickerSheetDelegate {
public:
    virtual ~DatePickerSheetDelegate() = default;
    // `result` is the picked day as the phone writes a date, "yyyy-MM-dd HH:mm:ss +0000" (that day
    // at midnight, in UTC), so its first ten characters are the day "yyyy-MM-dd".
    virtual void datePickerDidConfirm(DatePickerSheet& picker, const QString& result) = 0;
};

}  // namespace ui
