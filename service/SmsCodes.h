#pragma once

#include <cstdint>
#include <string>

class Clock;
class SmsSender;
class StorageSession;

// Issues and checks the registration codes sent by SMS. A code lives ten minutes; a phone
// cannot ask for another within a minute of the last. Only a hash of the code is stored.
class SmsCodes {
public:
    static constexpr std::int64_t lifetimeSeconds = 10 * 60;
    static constexpr std::int64_t resendPauseSeconds = 60;

    SmsCodes(SmsSender& sender, const Clock& clock);

    enum class IssueResult { Sent, TooSoon };
    IssueResult issue(StorageSession& session, const std::string& phone);

    // True when the code is the phone's live code; a matching code is used up.
    bool redeem(StorageSession& session, const std::string& phone, const std::string& code);

private:
    static std::string hashOf(const std::string& phone, const std::string& code);

    SmsSender& m_sender;
    const Clock& m_clock;
};
