#pragma once

#include <cstddef>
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
// the last, and is sent a bounded number of codes and takes a bounded number of wrong tries a
// day, whatever codes they went to; one client address asks for a bounded number of phones an
// hour. Only a keyed hash of the code is stored (keyed with the server's secret).
class SmsCodes {
public:
    static constexpr std::int64_t lifetimeSeconds = 10 * 60;
    static constexpr std::int64_t resendPauseSeconds = 60;
    static constexpr int allowedWrongTries = 5;
    static constexpr std::int64_t addressWindowSeconds = 3600;
    static constexpr std::int64_t phoneWindowSeconds = 24 * 3600;
    static constexpr size_t maxTrackedKeys = 100000;

    struct Limits {
        // Distinct phones one client address may ask codes for in an hour.
        size_t phonesPerAddress = 5;
        // Codes sent to one phone in a day.
        size_t codesPerPhone = 5;
        // Wrong codes tried for one phone in a day, over all its codes.
        size_t wrongTriesPerPhone = 10;
    };

    SmsCodes(SmsSender& sender, const Clock& clock, std::string secretKey, Limits limits);

    enum class IssueResult { Issued, TooSoon, TooManyPhones, TooManyCodesToday };
    struct Issue {
        IssueResult result;
        // The new code, stored in the session; sent with send() once the session is on disk.
        std::string code;
        std::int64_t issuedAt = 0;
        // The phone was not yet among the address's phones of the hour.
        bool newPhoneOfAddress = false;
    };
    Issue issue(StorageSession& session, const std::string& phone, const std::string& clientAddress);
    // Hands an issued code to the SMS sender; throws when it could not be handed over. A code
    // that was not sent counts against nothing: not the phone's codes of the day, not the
    // address's phones, not the minute's pause.
    void send(const std::string& phone, const std::string& clientAddress, const Issue& issued);

    enum class CheckResult { Right, Wrong, TooManyWrongToday };
    // Whether the code is the phone's live code; a wrong one counts against the phone. Changes
    // nothing stored, so that it can run before the slow part of a registration.
    CheckResult check(StorageSession& session, const std::string& phone, const std::string& code);
    // check(), and a right code is used up.
    CheckResult redeem(StorageSession& session, const std::string& phone, const std::string& code);

private:
    std::string hashOf(const std::string& phone, const std::string& code) const;
    struct PhoneDay {
        std::int64_t start = 0;
        size_t codes = 0;
        size_t wrongTries = 0;
        // Wrong tries of the phone's newest code.
        int wrongTriesOfCode = 0;
        // When the phone's newest stored code was issued, if it could not be sent: it holds
        // up no new one.
        std::int64_t unsentIssuedAt = -1;
    };
    // The phone's counts of the day; the caller holds the mutex.
    PhoneDay& dayOf(const std::string& phone, std::int64_t now);

    SmsSender& m_sender;
    const Clock& m_clock;
    std::string m_key;
    Limits m_limits;
    // Kept in memory: a refused registration rolls its transaction back, and the count of wrong
    // tries must outlive that. A restart forgets the counts.
    struct AddressWindow {
        std::int64_t start = 0;
        std::set<std::string> phones;
    };
    std::mutex m_mutex;
    std::map<std::string, PhoneDay> m_phones;
    std::map<std::string, AddressWindow> m_phonesByAddress;
};
