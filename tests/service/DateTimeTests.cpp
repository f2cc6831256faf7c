// The tolerant reading of the dates clients write, and the shapes the service writes.
#include "DateTime.h"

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

} // namespace
