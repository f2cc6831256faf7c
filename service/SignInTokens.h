#pragma once

#include "SignIn.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

class Clock;

// The sign-in tokens the logins hand out. A token is 256 bits from libsodium's random source,
// given to the client once; the service keeps only its BLAKE2b hash, in memory, so that a login
// never waits for the writer and a copy of the database holds no live token. A token lapses
// after a week without use or a month after the login, whichever comes first, and a new login
// of the same account replaces it. Restarting the service signs everyone out.
class SignInTokens {
public:
    static constexpr std::int64_t idleSeconds = 7 * 24 * 3600;
    static constexpr std::int64_t lifetimeSeconds = 30 * 24 * 3600;

    explicit SignInTokens(const Clock& clock);

    // A new token for the person; the person's earlier token stops working.
    std::string issue(const SignedInPerson& person);
    // Who an "Authorization" header value ("Bearer <token>") stands for; using a valid token
    // keeps it alive.
    SignIn resolve(const std::optional<std::string>& authorization);

private:
    struct Entry {
        SignedInPerson person;
        std::int64_t issuedAt = 0;
        std::int64_t lastUsed = 0;
    };
    static std::string hashOf(const std::string& token);
    static std::string accountKey(const SignedInPerson& person);
    void removeLapsed(std::int64_t now);

    const Clock& m_clock;
    std::mutex m_mutex;
    std::map<std::string, Entry> m_byHash;
    std::map<std::string, std::string> m_hashByAccount;
    std::int64_t m_nextSweep = 0;
};
