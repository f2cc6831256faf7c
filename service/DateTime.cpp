/*
 * Parses, converts and prints DateTime values. parse splits the text into a date word and an
 * optional time word, then checks every value against the calendar. fromUnix and dayNumber map
 * between seconds or days since 1970-01-01 and calendar dates, counting in 400-year eras that
 * start in March. The three text methods print the fields through one snprintf helper.
 */
#include "DateTime.h"

#include <cstdio>
#include <vector>

namespace {

// Keeps empty pieces: "2015--2" gives "2015", "" and "2", and a trailing separator gives an empty
// last piece, which number() then refuses.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Accepts only ASCII digits, leading zeros included ("06" is 6); the length bound, at most 4 in
// every call here, keeps value far from int overflow.
std::optional<int> number(std::string_view digits, size_t maxLength)
{
    if (digits.empty() || digits.size() > maxLength)
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Needs month 1 to 12: parse tests the month range earlier in the same condition, so days[month -
// 1] stays inside the table.
int daysInMonth(int year, int month)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string format(const char* pattern, int a, int b, int c, int d = 0, int e = 0, int f = 0)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d, e, f);
    return buffer;
}

} // namespace

std::optional<DateTime> DateTime::parse(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    // Any count of blanks separates words, so "2015-06-02  08:00" with two spaces passes, but a
    // third word fails.
    if (words.empty() || words.size() > 2)
        return std::nullopt;

    // A single '/' anywhere picks '/' for every part: "2015/06-02" splits into two parts and is
    // refused.
    char dateSeparator = words[0].find('/') != std::string_view::npos ? '/' : '-';
    auto dateParts = split(words[0], dateSeparator);
    if (dateParts.size() != 3)
        return std::nullopt;
    auto year = number(dateParts[0], 4);
    auto month = number(dateParts[1], 2);
    auto day = number(dateParts[2], 2);
    // With the year limited to 1000 to 9999 and the day checked against its month, 2016-02-29
    // passes and 2015-02-29 fails.
    if (!year || !month || !day || *year < 1000 || *month < 1 || *month > 12 || *day < 1
        || *day > daysInMonth(*year, *month))
        return std::nullopt;

    DateTime result { *year, *month, *day };
    if (words.size() == 2) {
        auto timeParts = split(words[1], ':');
        if (timeParts.size() < 2 || timeParts.size() > 3)
            return std::nullopt;
        auto hour = number(timeParts[0], 2);
        auto minute = number(timeParts[1], 2);
        // A time without seconds, "8:00", gets second 0; hour 24 is refused.
        auto second = timeParts.size() == 3 ? number(timeParts[2], 2) : std::optional<int>(0);
        if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
            return std::nullopt;
        result.hour = *hour;
        result.minute = *minute;
        result.second = *second;
    }
    return result;
}

DateTime DateTime::fromUnix(std::int64_t seconds)
{
    // The inverse of dayNumber(), in eras of 400 years from 0000-03-01.
    std::int64_t days = seconds / 86400, rest = seconds % 86400;
    // Division truncates toward zero, so a negative remainder is moved into 0..86399 with one day
    // less: -1 gives the day before the epoch at 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    // Traced for seconds 0: days 719468 gives era 4, dayOfEra 135080, yearOfEra 369, dayOfYear
    // 306, monthIndex 10, and so 1970-01-01.
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t dayOfEra = days - era * 146097;
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return { year, month, day, static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60), static_cast<int>(rest % 60) };
}

long DateTime::dayNumber() const
{
    // Counted in eras of 400 years from 0000-03-01, so that the leap day ends each year.
    long y = month <= 2 ? year - 1 : year;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yearOfEra = y - era * 400;
    long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::string DateTime::storageText() const
{
    return format("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
}

std::string DateTime::dayText() const { return format("%04d-%02d-%02d", year, month, day); }

std::string DateTime::wireText() const { return format("%d/%d/%d %d:%02d:%02d", year, month, day, hour, minute, second); }
