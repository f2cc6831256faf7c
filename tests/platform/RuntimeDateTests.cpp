/*
 * Checks DateFormatter and Calendar against the device time zone. The fixture sets the zone
 * through TZ and tzset, starts each test in Asia/Shanghai (UTC+8), and afterwards restores the old
 * TZ, the C locale and an unpinned clock. Patterns must format with ASCII digits whatever the
 * default locale, and must parse back to the same text. Parsing fails unless the whole text
 * matches and names a real day and time. Other tests show that formatting follows a zone change
 * made after the formatter was built, that adding days keeps the local time of day, and that a
 * pinned now decides today and the century of two-digit years.
 */
#include "platform/Calendar.h"
#include "platform/DateFormatter.h"

#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using ui::Calendar;
using ui::DateFormatter;

namespace {

// Sets the device's time zone (and language) for one test, as a phone's settings would.
class RuntimeDates : public ::testing::Test {
protected:
    void SetUp() override {
        // A flag is kept along with the value so that an unset TZ is restored as unset, not as an
        // empty string.
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (tz) m_oldTz = tz;
        useTimeZone("Asia/Shanghai");
    }
    void TearDown() override {
        if (m_hadTz)
            ::setenv("TZ", m_oldTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        // QLocale's default is process-wide, so without this a Chinese or Arabic default would
        // reach later tests.
        QLocale::setDefault(QLocale::c());
        // An empty QDateTime unpins now, as the last check in
        // TodayCanBePinnedAndTwoDigitYearsLieNearIt also relies on.
        Calendar::setFixedNow({});
    }

    // tzset makes the C library reread TZ, so later local-time conversions use the new zone at
    // once.
    static void useTimeZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

    // Converts to UTC so that the expected values do not depend on the zone the test has set.
    static QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC(); }

private:
    bool m_hadTz = false;
    std::string m_oldTz;
};

struct PatternCase {
    const char* pattern;
    const char* text;
};

// 2015-06-01 08:05:09 in Shanghai.
const PatternCase kPatterns[] = {
    {"yyyy-MM-dd", "2015-06-01"},
    {"yyyy-MM-dd HH:mm:ss", "2015-06-01 08:05:09"},
    {"HH:mm", "08:05"},
    {"yyyy/M/d H:mm:ss", "2015/6/1 8:05:09"},
    {"yyyyMMddHHmmss", "20150601080509"},
    {"yy-M-d", "15-6-1"},
    {"yyyy'年'M'月'd'日'", "2015年6月1日"},
    {"'at' HH 'o''clock'", "at 08 o'clock"},
    {"''yyyy''", "'2015'"},
};

TEST_F(RuntimeDates, FormatsThePhonesPatternsWithAsciiDigitsInAnyLanguage) {
    // 00:05:09 UTC is 08:05:09 in Shanghai, the moment every row of kPatterns shows.
    const QDateTime moment = utc("2015-06-01T00:05:09Z");
    // The Arabic (Egypt) locale has its own digits; because the expected texts use ASCII digits,
    // the formatter must not take digits from the default locale.
    for (const QLocale& language : {QLocale(QLocale::Chinese, QLocale::China), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        QLocale::setDefault(language);
        for (const PatternCase& c : kPatterns) {
            SCOPED_TRACE(std::string(c.pattern) + " in " + language.name().toStdString());
            EXPECT_EQ(DateFormatter(QString::fromUtf8(c.pattern)).stringFromDate(moment), QString::fromUtf8(c.text));
        }
    }
}

TEST_F(RuntimeDates, ParsesWhatItFormats) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    for (const PatternCase& c : kPatterns) {
        SCOPED_TRACE(c.pattern);
        const DateFormatter formatter(QString::fromUtf8(c.pattern));
        // Each row must parse and format back to the same text, so quoted literals and doubled
        // quotes have to be consumed when parsing as well as written when formatting.
        const QDateTime parsed = formatter.dateFromString(QString::fromUtf8(c.text));
        ASSERT_TRUE(parsed.isValid());
        EXPECT_EQ(formatter.stringFromDate(parsed), QString::fromUtf8(c.text));
    }
}

TEST_F(RuntimeDates, ParsingNeedsTheWholeTextAndARealDayAndTime) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* utcOrNull;  // the moment read, in UTC, for a device in Shanghai
    };
    // Accepted rows read local Shanghai time as UTC+8: midnight on 2015-06-30 is 16:00 on the 29th
    // in UTC. MM and dd also accept one digit, and a pattern with no date reads as 1970-01-01.
    // Rejected rows cover 29 February in a non-leap year, an out-of-range month, day, hour or
    // minute, extra text at either end, a wrong separator, cut-off text, non-ASCII digits, and
    // fixed-width fields that come up short.
    const Case cases[] = {
        {"yyyy-MM-dd", "2015-06-30", "2015-06-29T16:00:00Z"},
        {"yyyy-MM-dd", "2015-6-3", "2015-06-02T16:00:00Z"},
        {"yyyy/M/d H:mm:ss", "2015/6/1 8:05:00", "2015-06-01T00:05:00Z"},
        {"yyyy/M/d H:mm:ss", "2015/06/01 17:00:00", "2015-06-01T09:00:00Z"},
        {"HH:mm", "08:05", "1970-01-01T00:05:00Z"},
        {"yyyy-MM-dd", "2016-02-29", "2016-02-28T16:00:00Z"},
        {"yyyy-MM-dd", "2015-02-29", nullptr},
        {"yyyy-MM-dd", "2015-13-01", nullptr},
        {"yyyy-MM-dd", "2015-06-00", nullptr},
        {"HH:mm", "24:00", nullptr},
        {"HH:mm", "08:60", nullptr},
        {"yyyy-MM-dd", "2015-06-01 ", nullptr},
        {"yyyy-MM-dd", " 2015-06-01", nullptr},
        {"yyyy-MM-dd", "2015-06-01x", nullptr},
        {"yyyy-MM-dd", "2015/06/01", nullptr},
        {"yyyy-MM-dd", "2015-06-", nullptr},
        {"yyyy-MM-dd", "", nullptr},
        {"yyyy-MM-dd", "٢٠١٥-٠٦-٠١", nullptr},
        {"yyyyMMdd", "201506", nullptr},
        {"yyyyMMdd", "2015601", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " <- \"" + c.text + "\"");
        const QDateTime parsed = DateFormatter(QString::fromLatin1(c.pattern)).dateFromString(QString::fromUtf8(c.text));
        // On a rejected row the parsed value is printed, so an accidental success shows what was
        // read.
        if (c.utcOrNull)
            EXPECT_EQ(parsed.toUTC(), utc(c.utcOrNull));
        else
            EXPECT_FALSE(parsed.isValid()) << parsed.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(RuntimeDates, DaysFollowTheDevicesTimeZone) {
    // 16:30 UTC is already the next day east of UTC, and still the same day west of it.
    const QDateTime moment = utc("2015-06-30T16:30:00Z");
    const DateFormatter day(QStringLiteral("yyyy-MM-dd HH:mm"));
    EXPECT_EQ(day.stringFromDate(moment), "2015-07-01 00:30");
    // The same formatter gives New York time once the zone changes, so the zone is read on each
    // call, not when the formatter is built.
    useTimeZone("America/New_York");
    EXPECT_EQ(day.stringFromDate(moment), "2015-06-30 12:30");
    // 12:30 in New York in summer is UTC-4, which parses back to the same instant.
    EXPECT_EQ(day.dateFromString("2015-06-30 12:30").toUTC(), moment);
}

TEST_F(RuntimeDates, AddingDaysKeepsTheTimeOfDayAcrossMonthsYearsLeapDaysAndClockChanges) {
    struct Case {
        const char* zone;
        const char* from;
        int days;
        const char* to;
    };
    // Each row switches the zone first. The rows cover month and year rollover, a leap day, zero
    // and negative counts, and two New York days around its clock changes. Results are compared as
    // local text, so the time of day must be kept even when a day is not 24 hours long.
    const Case cases[] = {
        {"Asia/Shanghai", "2015-06-30 00:00", 1, "2015-07-01 00:00"},
        {"Asia/Shanghai", "2015-06-30 00:00", 0, "2015-06-30 00:00"},
        {"Asia/Shanghai", "2015-07-01 00:00", -1, "2015-06-30 00:00"},
        {"Asia/Shanghai", "2015-12-31 23:59", 1, "2016-01-01 23:59"},
        {"Asia/Shanghai", "2016-02-28 08:00", 1, "2016-02-29 08:00"},
        {"Asia/Shanghai", "2015-02-28 08:00", 1, "2015-03-01 08:00"},
        {"Asia/Shanghai", "2015-09-29 00:00", 3, "2015-10-02 00:00"},
        {"America/New_York", "2015-03-07 00:00", 1, "2015-03-08 00:00"},  // a 23-hour day
        {"America/New_York", "2015-10-31 12:00", 1, "2015-11-01 12:00"},  // a 25-hour day
    };
    const DateFormatter format(QStringLiteral("yyyy-MM-dd HH:mm"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.from + " + " + std::to_string(c.days));
        useTimeZone(c.zone);
        const QDateTime from = format.dateFromString(QString::fromLatin1(c.from));
        ASSERT_TRUE(from.isValid());
        EXPECT_EQ(format.stringFromDate(Calendar::addingDays(from, c.days)), QString::fromLatin1(c.to));
    }
}

TEST_F(RuntimeDates, TodayCanBePinnedAndTwoDigitYearsLieNearIt) {
    // 16:30 UTC is 00:30 on 1 June in Shanghai, so today is 1 June while now() still returns the
    // pinned instant.
    Calendar::setFixedNow(utc("2015-05-31T16:30:00Z"));
    EXPECT_EQ(Calendar::today(), QDate(2015, 6, 1));  // already June in Shanghai
    EXPECT_EQ(Calendar::now().toUTC(), utc("2015-05-31T16:30:00Z"));

    // Two-digit years are resolved around the pinned 2015: 15 and 34 land in the 2000s and 94 in
    // the 1900s, so neither a fixed 19 nor a fixed 20 prefix passes.
    const DateFormatter shortYear(QStringLiteral("yy-MM-dd"));
    EXPECT_EQ(shortYear.dateFromString("15-06-01").date().year(), 2015);
    EXPECT_EQ(shortYear.dateFromString("34-06-01").date().year(), 2034);
    EXPECT_EQ(shortYear.dateFromString("94-06-01").date().year(), 1994);

    // Unpinned, today comes from the real clock, so it no longer equals the pinned day.
    Calendar::setFixedNow({});
    EXPECT_NE(Calendar::today(), QDate(2015, 6, 1));
}

}  // namespace
