#include "platform/DateFormatter.h"

#include "platform/Calendar.h"

#include <vector>

namespace ui {

namespace {

// One piece of a pattern: a field such as "yyyy" (letter and count) or literal text.
struct PatternPiece {
    QChar letter;
    int count = 0;
    QString literal;

    bool isField() const { return count > 0; }
};

bool isFieldLetter(QChar letter, int count) {
    switch (letter.unicode()) {
    case 'y':
        return true;
    case 'M':
    case 'd':
    case 'H':
    case 'm':
    case 's':
        return count <= 2;  // longer runs (month names and the like) are not offered
    default:
        return false;
    }
}

std::vector<PatternPiece> splitPattern(const QString& pattern) {
    std::vector<PatternPiece> pieces;
    auto addLiteral = [&pieces](const QString& text) {
        if (!pieces.empty() && !pieces.back().isField())
            pieces.back().literal += text;
        else
            pieces.push_back({QChar(), 0, text});
    };
    const qsizetype size = pattern.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            // 'text' is literal; '' is one quote, inside quotes or out.
            QString quoted;
            qsizetype end = i + 1;
            if (end < size && pattern[end] == QLatin1Char('\'')) {
                addLiteral(QStringLiteral("'"));
                i = end + 1;
                continue;
            }
            while (end < size) {
                if (pattern[end] == QLatin1Char('\'')) {
                    if (end + 1 < size && pattern[end + 1] == QLatin1Char('\'')) {
                        quoted += QLatin1Char('\'');
                        end += 2;
                        continue;
                    }
                    break;
                }
                quoted += pattern[end++];
            }
            addLiteral(quoted);
            i = end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < size && pattern[i + run] == c) ++run;
        if (isFieldLetter(c, int(run)))
            pieces.push_back({c, int(run), {}});
        else
            addLiteral(pattern.mid(i, run));
        i += run;
    }
    return pieces;
}

// A two-digit year lies within the 80 years before and the 20 years after today, as on phones.
int fullYear(int twoDigits) {
    const int windowStart = Calendar::today().year() - 80;
    int year = windowStart - windowStart % 100 + twoDigits;
    if (year < windowStart) year += 100;
    return year;
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The longest run of digits a field reads when no other field follows it directly.
constexpr int kMostDigits = 9;

}  // namespace

QString DateFormatter::stringFromDate(const QDateTime& date) const {
    if (!date.isValid()) return {};
    const QDateTime local = date.toLocalTime();
    const QDate day = local.date();
    const QTime time = local.time();
    QString text;
    for (const PatternPiece& piece : splitPattern(m_dateFormat)) {
        if (!piece.isField()) {
            text += piece.literal;
            continue;
        }
        int value = 0;
        int width = piece.count;
        switch (piece.letter.unicode()) {
        case 'y':
            value = day.year();
            if (piece.count == 2) value %= 100;
            break;
        case 'M': value = day.month(); break;
        case 'd': value = day.day(); break;
        case 'H': value = time.hour(); break;
        case 'm': value = time.minute(); break;
        case 's': value = time.second(); break;
        }
        // QString::number never uses the locale, so the digits stay ASCII.
        text += QString::number(value).rightJustified(width, QLatin1Char('0'));
    }
    return text;
}

QDateTime DateFormatter::dateFromString(const QString& text) const {
    int year = 1970, month = 1, dayOfMonth = 1, hour = 0, minute = 0, second = 0;
    const std::vector<PatternPiece> pieces = splitPattern(m_dateFormat);
    qsizetype pos = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PatternPiece& piece = pieces[i];
        if (!piece.isField()) {
            if (!QStringView(text).mid(pos).startsWith(piece.literal)) return {};
            pos += piece.literal.size();
            continue;
        }
        // A field followed directly by another ("yyyyMMdd") takes exactly its width; otherwise it
        // takes all its digits, so "yyyy/M/d" reads both 2015/6/1 and 2015/06/01.
        const bool abutting = i + 1 < pieces.size() && pieces[i + 1].isField();
        const qsizetype mostDigits = abutting ? piece.count : kMostDigits;
        const qsizetype start = pos;
        while (pos < text.size() && pos - start < mostDigits && isAsciiDigit(text[pos])) ++pos;
        const qsizetype digits = pos - start;
        if (digits == 0 || (abutting && digits != piece.count)) return {};
        const int value = QStringView(text).mid(start, digits).toInt();
        switch (piece.letter.unicode()) {
        case 'y': year = (piece.count == 2 && digits == 2) ? fullYear(value) : value; break;
        case 'M': month = value; break;
        case 'd': dayOfMonth = value; break;
        case 'H': hour = value; break;
        case 'm': minute = value; break;
        case 's': second = value; break;
        }
    }
    if (pos != text.size()) return {};
    const QDate day(year, month, dayOfMonth);
    const QTime time(hour, minute, second);
    if (!day.isValid() || !time.isValid()) return {};
    const QDateTime moment(day, time);
    return moment.isValid() ? moment : QDateTime();
}

}  // namespace ui
