/*
 * A test helper that logs in once with a fixed phone and password, then books and lists lessons
 * over HTTP with the resulting bearer header. The constructor fetches that header, `book` posts
 * one slot and returns the reply's err code, and `bookings` reads the stored starts back in the
 * "YYYY-MM-DD HH:00" shape that `slotText` and `dayFromToday` build.
 */
#include "DemoStudentClient.h"

#include "SchoolClock.h"
#include "ServiceFixture.h"
#include "ServiceOptions.h"

#include <httplib.h>

#include <cstdio>

DemoStudentClient::DemoStudentClient(int port)
    : m_port(port)
    , m_authorization(authorizationOf(port))
{
}

std::string DemoStudentClient::authorizationOf(int port)
{
    httplib::Client client("127.0.0.1", port);
    auto result = client.Post("/app/UserService/", request(3, { { "Phone", "13800000001" }, { "PSD", "xueche123" } }).dump(), "application/json");
    auto reply = result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
    // A failed request or a reply without a token leaves just "Bearer ".
    return "Bearer " + (reply.is_object() ? reply.value("token", "") : std::string());
}

std::string DemoStudentClient::slotText(const std::string& day, int hour)
{
    char start[8];
    // An hour of 9 gives "09:00", so ("2016-01-05", 9) becomes "2016-01-05 09:00".
    std::snprintf(start, sizeof start, "%02d:00", hour);
    return day + " " + start;
}

std::string DemoStudentClient::dayFromToday(int days)
{
    // The child keeps the schools' clock in its default zone, whatever zone this host is set to.
    const SystemClock clock;
    const SchoolClock schools(clock, TimeZone::named(ServiceOptions {}.timeZone));
    // Adds whole days of seconds to now, then takes the schools' wall-clock date.
    return schools.wallTime(clock.nowSeconds() + days * 86400).dayText();
}

std::string DemoStudentClient::book(const std::string& day, int hour) const
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(10, 0);
    auto result = client.Post("/App/YuYueService/", { { "Authorization", m_authorization } }, requestItems(1, { bookingSlot("1", day, hour) }).dump(),
        "application/json");
    // An empty string means no response arrived. A reply that is not a JSON object gives "?".
    if (!result)
        return "";
    auto reply = nlohmann::json::parse(result->body, nullptr, false);
    return reply.is_object() ? reply.value("err", "?") : "?";
}

std::set<std::string> DemoStudentClient::bookings() const
{
    httplib::Client client("127.0.0.1", m_port);
    auto result = client.Post("/App/YuYueService/", { { "Authorization", m_authorization } },
        request(4, { { "SysRegId", "1" }, { "type", "1" } }).dump(), "application/json");
    std::set<std::string> stored;
    if (!result)
        return stored;
    auto reply = nlohmann::json::parse(result->body, nullptr, false);
    if (!reply.is_object() || !reply.contains("yuyueInfo"))
        return stored;
    for (const auto& booking : reply["yuyueInfo"]) {
        std::string start = booking.value("SDT", "");
        // "2016/1/5 9:00:00" as the client reads it, back to "2016-01-05 09:00".
        int year = 0, month = 0, day = 0, hour = 0;
        // Entries whose SDT does not yield all four numbers are skipped. Minutes are dropped,
        // matching slotText.
        if (std::sscanf(start.c_str(), "%d/%d/%d %d", &year, &month, &day, &hour) == 4) {
            char text[32];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:00", year, month, day, hour);
            stored.insert(text);
        }
    }
    return stored;
}
