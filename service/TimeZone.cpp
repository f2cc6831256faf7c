#include "TimeZone.h"

#include "DateTime.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

// The compiled zone files (TZif, RFC 8536): a list of instants at which the offset changes, and,
// for instants after the last of them, a rule in the POSIX TZ form ("CST-8", or
// "EST5EDT,M3.2.0,M11.1.0" for a zone that keeps summer time).
struct TimeZone::Rules {
    std::vector<std::int64_t> transitions;
    std::vector<std::int32_t> offsetAfter; // one per transition
    std::int32_t offsetBefore = 0;

    // The rule after the last transition; without summer time when dstOffset is absent.
    struct ChangeDate {
        int month = 0;
        int week = 0; // 1 to 5, 5 meaning the last
        int weekday = 0; // 0 Sunday
        std::int64_t time = 7200; // wall-clock seconds after midnight, in the offset before the change
    };
    bool hasFooter = false;
    std::int32_t standardOffset = 0;
    std::optional<std::int32_t> dstOffset;
    ChangeDate dstStart;
    ChangeDate dstEnd;

    std::int64_t footerOffsetAt(std::int64_t utc) const;
};

namespace {

// A name as a refusal echoes it: printable characters only, and not beyond a sane length.
std::string shownName(const std::string& name)
{
    constexpr size_t shownLength = 64;
    std::string shown;
    for (char c : name.substr(0, shownLength))
        shown += c >= 0x20 && c < 0x7f ? c : '?';
    if (name.size() > shownLength)
        shown += "…";
    return "\"" + shown + "\"";
}

[[noreturn]] void unknownZone(const std::string& name, const std::string& why)
{
    throw std::invalid_argument("unknown time zone " + shownName(name) + ": " + why);
}

[[noreturn]] void unreadable(const std::string& name, const std::string& why)
{
    throw std::invalid_argument("time zone " + shownName(name) + ": " + why);
}

// Whether the database lists the name as a zone or as a link to one, in tzdata.zi (the source
// that comes with the compiled files: "Z Asia/Shanghai …", "L Asia/Shanghai PRC"). The folder
// also holds files and folders that are no zone name of their own: "localtime" (the host's
// zone, which the option exists to avoid), "posixrules", "Asia", the copies under "posix/" and
// "right/", the tables.
bool listedZone(const std::string& name, const std::string& folder)
{
    const std::string listPath = folder + "/tzdata.zi";
    std::ifstream list(listPath);
    if (!list)
        unknownZone(name, "the zone database's list of names " + listPath + " cannot be read");
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string keyword, first, second;
        words >> keyword >> first >> second;
        if (((keyword == "Z" || keyword == "Zone") && first == name) || ((keyword == "L" || keyword == "Link") && second == name))
            return true;
    }
    return false;
}

class Reader {
public:
    Reader(const std::string& bytes, const std::string& zone)
        : m_bytes(bytes)
        , m_zone(zone)
    {
    }
    std::int64_t number(size_t size)
    {
        need(size);
        std::uint64_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value = value << 8 | static_cast<unsigned char>(m_bytes[m_at + i]);
        m_at += size;
        // Sign-extended: the file's numbers are two's complement.
        if (size < 8 && (value >> (size * 8 - 1)))
            value |= ~std::uint64_t(0) << (size * 8);
        return static_cast<std::int64_t>(value);
    }
    void skip(size_t size)
    {
        need(size);
        m_at += size;
    }
    std::string_view rest() const { return std::string_view(m_bytes).substr(m_at); }

private:
    void need(size_t size)
    {
        if (m_bytes.size() - m_at < size)
            unreadable(m_zone, "the file ends early");
    }
    const std::string& m_bytes;
    const std::string& m_zone;
    size_t m_at = 0;
};

struct Counts {
    std::int64_t isUt, isStd, leap, times, types, chars;
};

Counts header(Reader& reader, const std::string& zone, char& version)
{
    std::int64_t magic = reader.number(4);
    if (magic != 0x545a6966) // "TZif"
        unreadable(zone, "not a compiled zone file");
    version = static_cast<char>(reader.number(1));
    reader.skip(15);
    Counts c {};
    c.isUt = reader.number(4);
    c.isStd = reader.number(4);
    c.leap = reader.number(4);
    c.times = reader.number(4);
    c.types = reader.number(4);
    c.chars = reader.number(4);
    if (c.types < 1 || c.times < 0 || c.chars < 0 || c.leap < 0 || c.isUt < 0 || c.isStd < 0)
        unreadable(zone, "bad counts");
    return c;
}

// POSIX TZ footer parsing ----------------------------------------------------------------------

class FooterParser {
public:
    FooterParser(std::string_view text, const std::string& zone)
        : m_text(text)
        , m_zone(zone)
    {
    }

    void parse(TimeZone::Rules& rules)
    {
        abbreviation();
        rules.standardOffset = -offset();
        if (done())
            return;
        abbreviation();
        rules.dstOffset = rules.standardOffset + 3600;
        if (!done() && peek() != ',')
            rules.dstOffset = -offset();
        if (done())
            unreadable(m_zone, "summer time without its dates");
        rules.dstStart = changeDate();
        rules.dstEnd = changeDate();
        if (!done())
            unreadable(m_zone, "unexpected text in its rule");
    }

private:
    bool done() const { return m_at >= m_text.size(); }
    char peek() const { return done() ? '\0' : m_text[m_at]; }
    void abbreviation()
    {
        if (peek() == '<') {
            size_t end = m_text.find('>', m_at);
            if (end == std::string_view::npos)
                unreadable(m_zone, "bad abbreviation in its rule");
            m_at = end + 1;
            return;
        }
        size_t start = m_at;
        while (!done() && ((peek() >= 'A' && peek() <= 'Z') || (peek() >= 'a' && peek() <= 'z')))
            ++m_at;
        if (m_at - start < 3)
            unreadable(m_zone, "bad abbreviation in its rule");
    }
    int digits()
    {
        size_t start = m_at;
        int value = 0;
        while (!done() && peek() >= '0' && peek() <= '9' && m_at - start < 3)
            value = value * 10 + (m_text[m_at++] - '0');
        if (m_at == start)
            unreadable(m_zone, "a number missing in its rule");
        return value;
    }
    // [+-]hh[:mm[:ss]], in seconds.
    std::int64_t offset()
    {
        int sign = 1;
        if (peek() == '+' || peek() == '-')
            sign = m_text[m_at++] == '-' ? -1 : 1;
        std::int64_t seconds = digits() * 3600LL;
        if (peek() == ':') {
            ++m_at;
            seconds += digits() * 60LL;
            if (peek() == ':') {
                ++m_at;
                seconds += digits();
            }
        }
        return sign * seconds;
    }
    TimeZone::Rules::ChangeDate changeDate()
    {
        if (peek() != ',')
            unreadable(m_zone, "bad summer-time dates in its rule");
        ++m_at;
        // Only the month-week-day form: the one the database's zones use.
        if (peek() != 'M')
            unreadable(m_zone, "summer-time dates in a form the service does not read");
        ++m_at;
        TimeZone::Rules::ChangeDate date;
        date.month = digits();
        if (peek() != '.')
            unreadable(m_zone, "bad summer-time dates in its rule");
        ++m_at;
        date.week = digits();
        if (peek() != '.')
            unreadable(m_zone, "bad summer-time dates in its rule");
        ++m_at;
        date.weekday = digits();
        if (date.month < 1 || date.month > 12 || date.week < 1 || date.week > 5 || date.weekday > 6)
            unreadable(m_zone, "bad summer-time dates in its rule");
        if (peek() == '/') {
            ++m_at;
            date.time = offset();
        }
        return date;
    }

    std::string_view m_text;
    const std::string& m_zone;
    size_t m_at = 0;
};

int daysInMonth(int year, int month)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The day number (days since 1970-01-01) of the rule's day in the year.
long changeDay(int year, const TimeZone::Rules::ChangeDate& date)
{
    long first = DateTime { year, date.month, 1 }.dayNumber();
    int firstWeekday = static_cast<int>(((first % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
    int day = 1 + (date.weekday - firstWeekday + 7) % 7 + (date.week - 1) * 7;
    while (day > daysInMonth(year, date.month))
        day -= 7;
    return first + day - 1;
}

} // namespace

std::int64_t TimeZone::Rules::footerOffsetAt(std::int64_t utc) const
{
    if (!dstOffset)
        return standardOffset;
    // The year of the wall-clock time in standard time; the change instants are given in the
    // wall-clock time in force before each change.
    int year = DateTime::fromUnix(utc + standardOffset).year;
    std::int64_t start = changeDay(year, dstStart) * 86400LL + dstStart.time - standardOffset;
    std::int64_t end = changeDay(year, dstEnd) * 86400LL + dstEnd.time - *dstOffset;
    bool summer = start < end ? (utc >= start && utc < end) : !(utc >= end && utc < start);
    return summer ? *dstOffset : standardOffset;
}

TimeZone::TimeZone(std::string name, std::shared_ptr<const Rules> rules)
    : m_name(std::move(name))
    , m_rules(std::move(rules))
{
}

TimeZone TimeZone::named(const std::string& name, const std::string& folder)
{
    // A name of the database, never a path out of its folder.
    bool plain = !name.empty() && name.front() != '/' && name.find("..") == std::string::npos
        && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '_' || c == '-' || c == '+';
           });
    if (!plain || !listedZone(name, folder))
        unknownZone(name, "not a zone of the time-zone database; give a name such as Asia/Shanghai");
    const std::string path = folder + "/" + name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > (1 << 20))
        unreadable(name, "its file in " + folder + " is missing or is no zone file");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        unreadable(name, "its file in " + folder + " cannot be read");
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    Reader reader(bytes, name);
    char version = 0;
    Counts counts = header(reader, name, version);
    size_t timeSize = 4;
    if (version >= '2') {
        // The first block, with 32-bit times, is only for old readers: skip to the 64-bit one.
        reader.skip(counts.times * 5 + counts.types * 6 + counts.chars + counts.leap * 8 + counts.isStd + counts.isUt);
        counts = header(reader, name, version);
        timeSize = 8;
    }
    auto rules = std::make_shared<Rules>();
    std::vector<std::int64_t> times;
    for (std::int64_t i = 0; i < counts.times; ++i)
        times.push_back(reader.number(timeSize));
    std::vector<int> typeOf;
    for (std::int64_t i = 0; i < counts.times; ++i)
        typeOf.push_back(static_cast<int>(reader.number(1)));
    std::vector<std::int32_t> offsets;
    for (std::int64_t i = 0; i < counts.types; ++i) {
        offsets.push_back(static_cast<std::int32_t>(reader.number(4)));
        reader.skip(2);
    }
    reader.skip(counts.chars + counts.leap * (timeSize + 4) + counts.isStd + counts.isUt);
    for (std::int64_t i = 0; i < counts.times; ++i) {
        if (typeOf[i] < 0 || typeOf[i] >= counts.types || (i > 0 && times[i] <= times[i - 1]))
            unreadable(name, "bad transitions");
        rules->transitions.push_back(times[i]);
        rules->offsetAfter.push_back(offsets[typeOf[i]]);
    }
    rules->offsetBefore = offsets[0];
    if (timeSize == 8) {
        std::string_view rest = reader.rest();
        if (rest.size() >= 2 && rest.front() == '\n') {
            std::string_view footer = rest.substr(1, rest.find('\n', 1) - 1);
            if (!footer.empty()) {
                FooterParser(footer, name).parse(*rules);
                rules->hasFooter = true;
            }
        }
    }
    return TimeZone(name, std::move(rules));
}

std::int64_t TimeZone::offsetAt(std::int64_t utcSeconds) const
{
    const Rules& rules = *m_rules;
    const auto& t = rules.transitions;
    if (t.empty() || utcSeconds < t.front())
        return t.empty() && rules.hasFooter ? rules.footerOffsetAt(utcSeconds) : rules.offsetBefore;
    if (utcSeconds >= t.back() && rules.hasFooter)
        return rules.footerOffsetAt(utcSeconds);
    size_t index = static_cast<size_t>(std::upper_bound(t.begin(), t.end(), utcSeconds) - t.begin()) - 1;
    return rules.offsetAfter[index];
}

std::int64_t TimeZone::utcFromWall(std::int64_t wallSeconds) const
{
    // No zone changes its offset twice within two days: the offsets a day before and a day
    // after are the only readings the wall time can have.
    const std::int64_t before = offsetAt(wallSeconds - 86400), after = offsetAt(wallSeconds + 86400);
    for (std::int64_t offset : { before, after })
        if (offsetAt(wallSeconds - offset) == offset)
            return wallSeconds - offset;
    // A wall time the change skipped: read with the offset before it.
    return wallSeconds - before;
}
