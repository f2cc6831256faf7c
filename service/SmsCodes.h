#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

class Clock;
class SmsSender;
class StorageSession;

// Issues and checks the registration codes sent by SMS. A code lives ten minutes and takes a
// few wrong tries, after which it is spent; a phone cannot ask for another within a minute of
// the last, and one client address asks for a bounded number of phones an hour. Only a keyed
// hash of the code is stored (keyed with the server's secret).
class SmsCodes {
public:
    static constexpr std::int64_t lifetimeSeconds = 10 * 60;
    static constexpr std::int64_t resendPauseSeconds = 60;
    static constexpr int allowedWrongTries = 5;
    static constexpr std::int64_t addressWindowSeconds = 3600;

    SmsCodes(SmsSender& sender, const Clock& clock, std::string secretKey, size_t phonesPerAddress);

    enum class IssueResult { Sent, TooSoon, TooManyPhones };
    IssueResult issue(StorageSession& session, const std::string& phone, const std::string& clientAddress);

    // True when the code is the phone's live code; a matching code is used up.
    bool redeem(StorageSession& session, const std::string& phone, const std::string& code);

private:
    std::string hashOf(const std::string& phone, const std::string& code) const;

    SmsSender& m_sender;
    const Clock& m_clock;
    std::string m_key;
    size_t m_phonesPerAddress;
    // Kept in memory: a refused registration rolls its transaction back, and the count of wrong
    // tries must outlive that.
    struct AddressWindow {
        std::int64_t start = 0;
        std::set<std::string> phones;
    };
    std::mutex m_mutex;
    std::map<std::string, int> m_wrongTries;
    std::map<std::string, AddressWindow> m_phonesByAddress;
};
