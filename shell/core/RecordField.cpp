/*
 * Turns one reply value into the text a record keeps, or a null text when the value has none.
 */
#include "shell/core/RecordField.h"

#include <cmath>

QString recordText(const QJsonValue& value) {
    if (value.isString()) {
        QString text = value.toString();
        // An empty string can come back as a null QString. Making it an empty, non-null text keeps
        // it apart from a missing key, which fillRecord skips.
        return text.isNull() ? QString(QLatin1String("")) : text;
    }
    if (value.isDouble()) {
        double number = value.toDouble();
        // A whole number below 9e15 in magnitude prints with no fraction, so 12.0 gives "12". Any
        // other number uses the shortest form that reads back the same, so 2.5 gives "2.5".
        if (std::trunc(number) == number && std::abs(number) < 9.0e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    return {};
}
