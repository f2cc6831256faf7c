#pragma once

#include "Clock.h"
#include "ServiceApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <memory>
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

private:
    std::atomic<std::int64_t> m_now;
};

struct HttpResult {
    int status = 0;
    std::string contentType;
    std::string body;
};

// The real service on a loopback ephemeral port with a fresh database in a folder of its own;
// optionally with the demo city. The clock starts at 2015-06-01 12:00 local time.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void startService();
    void stopService();
    void seedDemo();

    // POSTs a body and parses the reply; fails the test when the reply is not a JSON object.
    nlohmann::json post(const std::string& path, const nlohmann::json& body);
    HttpResult postRaw(const std::string& path, const std::string& body);
    HttpResult get(const std::string& pathAndQuery);

    // The last code the outbox holds for a phone.
    std::string lastSmsCode(const std::string& phone);
    // Registers a student through SMS code and registration; returns the account's record.
    nlohmann::json registerAndLogin(const std::string& phone, const std::string& password);

    static std::int64_t localTime(int year, int month, int day, int hour, int minute);

    // Read by startService(): tests that need other limits or the real hashing cost set these
    // and restart.
    HttpLimits m_limits;
    PasswordHasher::Cost m_passwordCost = PasswordHasher::Cost::Minimal;
    std::filesystem::path m_folder;
    ManualClock m_clock { localTime(2015, 6, 1, 12, 0) };
    std::unique_ptr<ServiceApp> m_app;
    int m_port = 0;
};

// Request bodies as the client writes them.
nlohmann::json request(int type, nlohmann::json item);
nlohmann::json requestItems(int type, nlohmann::json items);
// One hour of a booking submission as the client writes it: `hour`:00 to `hour`:59 of the day
// ("2015-06-03"), with the coach and the demo student named.
nlohmann::json bookingSlot(const std::string& student, const std::string& day, int hour, const std::string& type = "1",
    const std::string& coach = "1");
