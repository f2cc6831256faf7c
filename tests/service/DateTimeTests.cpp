// The tolerant reading of the dates clients write, the shapes the service writes, and the
// schools' wall-clock time read from the zone database.
#include "DateTime.h"
#include "ServiceApp.h"
#include "ServiceFixture.h"
#include "TimeZone.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

TEST(DateTimeTest, ReadsTheShapesClientsWrite)
{
    struct Case {
        const char* text;
        const char* stored;
    };
    const Case cases[] = {
        { "2015-06-02  00:00:01", "2015-06-02 00:00:01" },
        { "2015-06-02  23:59:59 ", "2015-06-02 23:59:59" },
        { "2015-06-02 08:00", "2015-06-02 08:00:00" },
        { "2015/6/2 8:00:00", "2015-06-02 08:00:00" },
        { "\t2015-6-2\t\t9:05 ", "2015-06-02 09:05:00" },
        { "2015-06-02", "2015-06-02 00:00:00" },
        { "2016-02-29 12:00", "2016-02-29 12:00:00" },
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->storageText(), c.stored) << c.text;
    }
}

TEST(DateTimeTest, RefusesWhatIsNoDate)
{
    for (const char* text : { "", "   ", "yesterday", "2015-13-01", "2015-02-29", "2015-06-31", "2015-06-02 24:00", "2015-06-02 8:60",
             "2015-06-02 08", "2015-06-02 08:00 extra", "15-06-02", "2015-06-02T08:00:00", "2015--06" })
        EXPECT_FALSE(DateTime::parse(text)) << text;
}

TEST(DateTimeTest, WritesTheClientsShapeWithoutLeadingZeros)
{
    EXPECT_EQ(DateTime::parse("2015-06-02 08:00")->wireText(), "2015/6/2 8:00:00");
    EXPECT_EQ(DateTime::parse("2015-12-31 17:59:05")->wireText(), "2015/12/31 17:59:05");
}

TEST(DateTimeTest, CountsDaysAcrossMonthsLeapYearsAndCenturies)
{
    struct Case {
        const char* date;
        long dayNumber;
    };
    const Case cases[] = {
        { "1970-01-01", 0 },
        { "1969-12-31", -1 },
        { "1900-03-01", -25508 },
        { "2000-02-29", 11016 },
        { "2000-03-01", 11017 },
        { "2015-06-01", 16587 },
        { "2016-03-01", 16861 },
        { "9999-12-31", 2932896 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTime::parse(c.date)->dayNumber(), c.dayNumber) << c.date;
}

std::int64_t utc(int year, int month, int day, int hour, int minute) { return ServiceFixture::utcTime(year, month, day, hour, minute); }

TEST(DateTimeTest, SecondsSinceTheEpochBecomeTheirDateAndTime)
{
    struct Case {
        std::int64_t seconds;
        const char* stored;
    };
    const Case cases[] = {
        { 0, "1970-01-01 00:00:00" },
        { -1, "1969-12-31 23:59:59" },
        { utc(2000, 2, 29, 23, 59) + 59, "2000-02-29 23:59:59" },
        { utc(2015, 6, 3, 2, 30), "2015-06-03 02:30:00" },
        { utc(2100, 3, 1, 0, 0), "2100-03-01 00:00:00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTime::fromUnix(c.seconds).storageText(), c.stored) << c.seconds;
}

// Offsets from the zone files, before and after their last listed change (past that, the rule
// the file ends with: summer time in New York and Berlin, none in 合肥).
TEST(TimeZoneTest, TellsTheOffsetOfTheZoneAtAnyInstant)
{
    struct Case {
        const char* zone;
        std::int64_t instant;
        std::int64_t offset;
    };
    const Case cases[] = {
        { "Asia/Shanghai", utc(2015, 6, 3, 2, 30), 8 * 3600 },
        { "Asia/Shanghai", utc(1988, 6, 1, 0, 0), 9 * 3600 },
        { "Asia/Shanghai", utc(2200, 1, 1, 0, 0), 8 * 3600 },
        { "UTC", utc(2015, 6, 3, 2, 30), 0 },
        { "America/New_York", utc(2015, 1, 15, 12, 0), -5 * 3600 },
        { "America/New_York", utc(2015, 7, 15, 12, 0), -4 * 3600 },
        { "America/New_York", utc(2100, 7, 15, 12, 0), -4 * 3600 },
        { "America/New_York", utc(2100, 12, 15, 12, 0), -5 * 3600 },
        // Summer time in 2100 begins on the second Sunday of March at 02:00 local (07:00 UTC).
        { "America/New_York", utc(2100, 3, 14, 6, 59), -5 * 3600 },
        { "America/New_York", utc(2100, 3, 14, 7, 0), -4 * 3600 },
        { "Europe/Berlin", utc(2100, 10, 31, 0, 59), 2 * 3600 },
        { "Europe/Berlin", utc(2100, 10, 31, 1, 0), 1 * 3600 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeZone::named(c.zone).offsetAt(c.instant), c.offset) << c.zone << " " << DateTime::fromUnix(c.instant).storageText();
    const TimeZone hefei = TimeZone::named("Asia/Shanghai");
    EXPECT_EQ(hefei.utcFromWall(utc(2015, 6, 3, 10, 30)), utc(2015, 6, 3, 2, 30));
}

// Names that are files or folders of the zone folder but no zone of the database are refused as
// an unknown time zone, each saying so in a short line that echoes the name cut to a sane length;
// a name the database lists, as a zone or as a link to one, is read.
TEST(TimeZoneTest, ANameTheDatabaseDoesNotListIsAnUnknownTimeZone)
{
    struct Case {
        std::string name;
        const char* what;
    };
    const Case cases[] = {
        { "localtime", "the host's own zone, which the option exists to avoid" },
        { "posixrules", "a file of rules, no zone of its own" },
        { "Asia", "a folder" },
        { "Asia/", "a folder, with its slash" },
        { "posix/Asia/Shanghai", "a copy of a zone in another folder" },
        { "right/Asia/Shanghai", "a copy with leap seconds" },
        { "tzdata.zi", "the database's list itself" },
        { "/usr/share/zoneinfo/Asia/Shanghai", "a path" },
        { "Asia/Hefei", "a name of no zone" },
        { std::string(5000, 'A'), "a name too long to echo whole" },
    };
    for (const Case& c : cases) {
        try {
            TimeZone::named(c.name);
            ADD_FAILURE() << c.what << ": taken";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("unknown time zone \"", 0), 0u) << c.what << ": " << message;
            EXPECT_LT(message.size(), 200u) << c.what;
            if (c.name.size() <= 64)
                EXPECT_NE(message.find("\"" + c.name + "\""), std::string::npos) << c.what << ": " << message;
            else
                EXPECT_NE(message.find("\"" + c.name.substr(0, 64) + "…\""), std::string::npos) << c.what << ": " << message;
        }
    }
    for (const char* name : { "Asia/Shanghai", "PRC", "UTC", "Etc/GMT-8", "America/New_York" })
        EXPECT_NO_THROW(TimeZone::named(name)) << name;
    EXPECT_EQ(TimeZone::named("PRC").offsetAt(utc(2015, 6, 3, 2, 30)), 8 * 3600);
}

TEST(TimeZoneTest, OnlyANamedZoneOfTheDatabaseIsRead)
{
    for (const char* name : { "", "Nowhere/City", "../../etc/passwd", "/etc/localtime", "Asia/Shanghai\n" })
        EXPECT_THROW(TimeZone::named(name), std::invalid_argument) << name;
    // A file of the folder that is no zone file.
    EXPECT_THROW(TimeZone::named("zone.tab"), std::invalid_argument);
    // The service stops before it opens its database.
    ServiceOptions options;
    options.timeZone = "Asia/Hefei";
    options.databasePath = (std::filesystem::temp_directory_path() / "jiaxiao-no-zone.db").string();
    std::filesystem::remove(options.databasePath);
    EXPECT_THROW(ServiceApp app(options), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(options.databasePath));
    EXPECT_EQ(ServiceOptions::parse(3, std::vector<const char*> { "jiaxiao-service", "--time-zone", "Europe/Berlin" }.data()).timeZone,
        "Europe/Berlin");
}

} // namespace
