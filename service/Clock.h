#pragma once

#include <chrono>
#include <cstdint>

// Time seen by the service. Behind an interface so that tests can move SMS-code expiry and
// the resend pause along without sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowSeconds() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t nowSeconds() const override
    {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};
