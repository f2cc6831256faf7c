#pragma once

#include "Clock.h"
#include "ServiceApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>
#include <string>

// A clock the tests move by hand: SMS-code expiry and the resend pause without sleeping.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t start)
        : m_now(start)
    {
    }
    std::int64_t nowSeconds() const override { return m_now; }
    void advance(std::int64_t seconds) { m_now += seconds; }
    void set(std::int64_t now) { m_now = now; }

private:
    std::atomic<std::int64_t> m_now;
};

struct HttpResult {
    int status = 0;
    std::string contentType;
    std::string body;
};

// The real service on a loopback ephemeral port with a fresh database in a folder of its own;
// optionally with the demo city. The clock starts at 2015-06-01 12:00 in the schools' zone.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void startService();
    void stopService();
    void seedDemo();

    // POSTs a body and parses the reply; fails the test when the reply is not a JSON object.
    // The request carries m_token as its sign-in token, when one is set.
    nlohmann::json post(const std::string& path, const nlohmann::json& body);
    HttpResult postRaw(const std::string& path, const std::string& body);
    HttpResult postWith(const std::string& path, const std::string& body, const std::string& authorization);
    // The same with the "Authorization" header given ("" for none).
    nlohmann::json postAuthorized(const std::string& path, const nlohmann::json& body, const std::string& authorization);

    // The demo city's people, signed in through the real logins (each call signs in anew).
    enum class Demo { Student, OtherStudent, Coach, Manager };
    std::string tokenOf(Demo who);
    // Later requests carry the person's token.
    void actAs(Demo who) { m_token = tokenOf(who); }
    // A login's answer, with its "token".
    nlohmann::json studentLogin(const std::string& phone, const std::string& password);
    nlohmann::json staffLogin(const std::string& userName, const std::string& password);
    HttpResult get(const std::string& pathAndQuery);

    // The last code the outbox holds for a phone.
    std::string lastSmsCode(const std::string& phone);
    // Registers a student through SMS code and registration; returns the account's record.
    nlohmann::json registerAndLogin(const std::string& phone, const std::string& password);

public:
    // The instant of a wall-clock time of the schools' zone (the service's default zone), and of
    // a time of UTC.
    static std::int64_t localTime(int year, int month, int day, int hour, int minute);
    static std::int64_t utcTime(int year, int month, int day, int hour, int minute);

protected:

    // Read by startService(): tests that need other limits or the real hashing cost set these
    // and restart. m_options gives every other option; its files, port, limits and SMS phones
    // per address are the fixture's own.
    ServiceOptions m_options;
    HttpLimits m_limits;
    // Tests that register many phones from loopback raise this.
    size_t m_smsPhonesPerAddress = 5;
    PasswordHasher::Cost m_passwordCost = PasswordHasher::Cost::Minimal;
    std::filesystem::path m_folder;
    ManualClock m_clock { localTime(2015, 6, 1, 12, 0) };
    std::unique_ptr<ServiceApp> m_app;
    std::string m_token;
    // Every line the service logged, in order.
    std::vector<std::string> loggedLines() const;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
    int m_port = 0;
};

// Request bodies as the client writes them.
nlohmann::json request(int type, nlohmann::json item);
nlohmann::json requestItems(int type, nlohmann::json items);
// One hour of a booking submission as the client writes it: `hour`:00 to `hour`:59 of the day
// ("2015-06-03"), with the coach and the demo student named.
nlohmann::json bookingSlot(const std::string& student, const std::string& day, int hour, const std::string& type = "1",
    const std::string& coach = "1");
// An online enrolment application as the form writes it, from a visitor unless a sign-in is sent.
nlohmann::json enrolmentItem(const std::string& school, const std::string& name, const std::string& card, const std::string& phone,
    const std::string& status = "0");
// The text `times` times over: texts at and past a length bound.
std::string repeated(const std::string& text, size_t times);
