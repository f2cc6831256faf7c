#pragma once
// Dates as texts, the way the phone writes and reads them, with patterns such as "yyyy-MM-dd",
// "yyyy-MM-dd HH:mm:ss", "HH:mm" or "yyyy/M/d H:mm:ss": always in the device's time zone and the
// Gregorian calendar, with ASCII digits whatever language the device is set to.
//
// Pattern letters: y (year; "yy" is the year's last two digits), M (month), d (day), H (hour 0-23),
// m (minute), s (second); a doubled letter pads to two digits. Text in single quotes stands for
// itself ('' is one quote), as does every other character.
#include <QDateTime>
#include <QString>

namespace ui {

class DateFormatter {
public:
    explicit DateFormatter(QString dateFormat = {}) : m_dateFormat(std::move(dateFormat)) {}

    const QString& dateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString& dateFormat) { m_dateFormat = dateFormat; }

    // The moment written in the device's time zone; a null QString for an invalid date.
    QString stringFromDate(const QDateTime& date) const;
    // The moment a text names in the device's time zone, or an invalid QDateTime when the whole
    // text does not match the pattern or names a day or time that does not exist (2015-02-30).
    // Fields the pattern lacks take their values from 1970-01-01 00:00:00.
    QDateTime dateFromString(const QString& text) const;

private:
    QString m_dateFormat;
};

}  // namespace ui
