/*
 * Stores a keyed hash of each phone's current code in the storage session and keeps the rate
 * counts in memory. For each phone it keeps a day window of codes sent, wrong tries in total and
 * wrong tries of the newest code. For each client address it keeps an hour window of the phones
 * asked for. issue() tests and takes the counts under the mutex, then draws the code and stores
 * its hash with an expiry. The caller sends the code with send() once the session is stored, and
 * send() gives the counts back if sending fails. check() compares hashes in constant time and
 * counts wrong tries, while redeem() also removes a right code.
 */
#include "SmsCodes.h"

#include "BoundedTable.h"
#include "Clock.h"
#include "SmsSender.h"
#include "Storage.h"

#include <sodium.h>

#include <cstdio>

SmsCodes::SmsCodes(SmsSender& sender, const Clock& clock, std::string secretKey, Limits limits)
    : m_sender(sender)
    , m_clock(clock)
    , m_key(std::move(secretKey))
    , m_limits(limits)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

std::string SmsCodes::hashOf(const std::string& phone, const std::string& code) const
{
    // The phone is hashed together with the code, keyed with the server secret, so the same code
    // stored for another phone hashes differently.
    std::string input = phone + ":" + code;
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(input.data()), input.size(),
        reinterpret_cast<const unsigned char*>(m_key.data()), m_key.size());
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

SmsCodes::PhoneDay& SmsCodes::dayOf(const std::string& phone, std::int64_t now)
{
    auto found = m_phones.find(phone);
    if (found == m_phones.end()) {
        keepNewest(m_phones, maxTrackedKeys, [](const PhoneDay& day) { return day.start; });
        // An unsentIssuedAt of -1 means the newest code was not a failed send.
        found = m_phones.emplace(phone, PhoneDay { now, 0, 0, 0, -1 }).first;
    }
    PhoneDay& day = found->second;
    // The day's code and wrong-try counts restart; the newest code's wrong tries and its unsent
    // mark carry over, because they belong to the code, not to the day.
    if (now - day.start >= phoneWindowSeconds)
        day = PhoneDay { now, 0, 0, day.wrongTriesOfCode, day.unsentIssuedAt };
    return day;
}

SmsCodes::Issue SmsCodes::issue(StorageSession& session, const std::string& phone, const std::string& clientAddress)
{
    std::int64_t now = m_clock.nowSeconds();
    auto previous = session.smsCode(phone);
    bool newPhoneOfAddress = false;
    {
        std::lock_guard lock(m_mutex);
        PhoneDay& day = dayOf(phone, now);
        // A previous code issued at 1000 blocks a request at 1030, unless that code was the one
        // that could not be sent (unsentIssuedAt 1000).
        if (previous && now - previous->issuedAt < resendPauseSeconds && previous->issuedAt != day.unsentIssuedAt)
            return { IssueResult::TooSoon, {} };
        if (day.codes >= m_limits.codesPerPhone)
            return { IssueResult::TooManyCodesToday, {} };
        auto window = m_phonesByAddress.find(clientAddress);
        if (window == m_phonesByAddress.end()) {
            keepNewest(m_phonesByAddress, maxTrackedKeys, [](const AddressWindow& w) { return w.start; });
            window = m_phonesByAddress.emplace(clientAddress, AddressWindow { now, {} }).first;
        }
        if (now - window->second.start >= addressWindowSeconds)
            window->second = AddressWindow { now, {} };
        std::set<std::string>& phones = window->second.phones;
        // Asking again for a phone already in this hour's set does not use up another place for
        // the address.
        newPhoneOfAddress = !phones.count(phone);
        if (newPhoneOfAddress && phones.size() >= m_limits.phonesPerAddress)
            return { IssueResult::TooManyPhones, {} };
        // The counts are taken here, under the lock and before the code exists, so that
        // simultaneous requests cannot pass a bound together.
        phones.insert(phone);
        ++day.codes;
        // A new code starts with no wrong tries and is not marked unsent.
        day.wrongTriesOfCode = 0;
        day.unsentIssuedAt = -1;
    }

    char code[8];
    // randombytes_uniform gives an unbiased value from 0 to 999999, and %06u pads it, so 42
    // becomes "000042"; eight bytes hold the six digits and the NUL.
    std::snprintf(code, sizeof code, "%06u", static_cast<unsigned>(randombytes_uniform(1000000)));
    // The hash is written after the lock is released; the plain code leaves only through the
    // returned Issue, which send() then uses.
    session.putSmsCode(phone, { hashOf(phone, code), now, now + lifetimeSeconds });
    return { IssueResult::Issued, code, now, newPhoneOfAddress };
}

void SmsCodes::send(const std::string& phone, const std::string& clientAddress, const Issue& issued)
{
    try {
        m_sender.sendCode(phone, issued.code);
    } catch (...) {
        // Counted when issued, so that requests at once cannot pass a bound together; a code
        // nobody received gives its place back.
        std::lock_guard lock(m_mutex);
        PhoneDay& day = dayOf(phone, m_clock.nowSeconds());
        // Guards against going below zero, for example when the day window restarted between issue
        // and send.
        if (day.codes > 0)
            --day.codes;
        day.unsentIssuedAt = issued.issuedAt;
        auto window = m_phonesByAddress.find(clientAddress);
        // The phone gives its place back only if this issue added it and the address window has
        // not restarted since.
        if (issued.newPhoneOfAddress && window != m_phonesByAddress.end() && window->second.start <= issued.issuedAt)
            window->second.phones.erase(phone);
        // Rethrown so that the caller can fail the request.
        throw;
    }
}

SmsCodes::CheckResult SmsCodes::check(StorageSession& session, const std::string& phone, const std::string& code)
{
    std::int64_t now = m_clock.nowSeconds();
    auto entry = session.smsCode(phone);
    // A missing or expired code is wrong but counts against nothing.
    if (!entry || now >= entry->expiresAt)
        return CheckResult::Wrong;
    std::lock_guard lock(m_mutex);
    PhoneDay& day = dayOf(phone, now);
    // The daily bound is tested before the code, so once it is reached even the right code is
    // refused.
    if (day.wrongTries >= m_limits.wrongTriesPerPhone)
        return CheckResult::TooManyWrongToday;
    // A code that took too many wrong tries is spent, the right one included.
    if (day.wrongTriesOfCode >= allowedWrongTries)
        return CheckResult::Wrong;
    std::string expected = hashOf(phone, code);
    // sodium_memcmp compares a fixed length in constant time, so the lengths are compared first.
    if (expected.size() != entry->codeHash.size() || sodium_memcmp(expected.data(), entry->codeHash.data(), expected.size()) != 0) {
        ++day.wrongTries;
        ++day.wrongTriesOfCode;
        return CheckResult::Wrong;
    }
    return CheckResult::Right;
}

SmsCodes::CheckResult SmsCodes::redeem(StorageSession& session, const std::string& phone, const std::string& code)
{
    CheckResult result = check(session, phone, code);
    // The code is removed from the session only when it is right; wrong tries leave it in place.
    if (result == CheckResult::Right)
        session.removeSmsCode(phone);
    return result;
}
