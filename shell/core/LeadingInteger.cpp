/*
 * Reads a text's leading integer in one pass. It skips leading whitespace, takes at most one sign,
 * then adds decimal digits until the first character that is not a digit.
 */
#include "shell/core/LeadingInteger.h"

#include <algorithm>
#include <limits>

qint32 leadingInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // Gathered in 64 bits and clamped, so that a long run of digits cannot overflow.
    const qint64 limit = negative ? -qint64(std::numeric_limits<qint32>::min()) : std::numeric_limits<qint32>::max();
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        // Clamping at every step keeps value at or below the limit, so "99999999999" gives
        // 2147483647 and "-99999999999" gives -2147483648. The limit after a minus sign is
        // 2147483648, and negating it gives qint32's minimum.
        value = std::min(limit, value * 10 + (text.at(i).unicode() - u'0'));
    }
    // A sign with no digits after it, such as "-", gives 0.
    return static_cast<qint32>(negative ? -value : value);
}
