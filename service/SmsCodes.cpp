#include "SmsCodes.h"

#include "Clock.h"
#include "SmsSender.h"
#include "Storage.h"

#include <sodium.h>

#include <cstdio>

SmsCodes::SmsCodes(SmsSender& sender, const Clock& clock, std::string secretKey, size_t phonesPerAddress)
    : m_sender(sender)
    , m_clock(clock)
    , m_key(std::move(secretKey))
    , m_phonesPerAddress(phonesPerAddress)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

std::string SmsCodes::hashOf(const std::string& phone, const std::string& code) const
{
    std::string input = phone + ":" + code;
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(input.data()), input.size(),
        reinterpret_cast<const unsigned char*>(m_key.data()), m_key.size());
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

SmsCodes::IssueResult SmsCodes::issue(StorageSession& session, const std::string& phone, const std::string& clientAddress)
{
    std::int64_t now = m_clock.nowSeconds();
    auto previous = session.smsCode(phone);
    if (previous && now - previous->issuedAt < resendPauseSeconds)
        return IssueResult::TooSoon;
    {
        std::lock_guard lock(m_mutex);
        if (m_phonesByAddress.size() > 100000) // a flood of addresses: forget the old windows
            std::erase_if(m_phonesByAddress, [&](const auto& entry) { return now - entry.second.start >= addressWindowSeconds; });
        AddressWindow& window = m_phonesByAddress[clientAddress];
        if (now - window.start >= addressWindowSeconds)
            window = AddressWindow { now, {} };
        if (!window.phones.count(phone) && window.phones.size() >= m_phonesPerAddress)
            return IssueResult::TooManyPhones;
        window.phones.insert(phone);
        m_wrongTries.erase(phone);
    }

    char code[8];
    std::snprintf(code, sizeof code, "%06u", static_cast<unsigned>(randombytes_uniform(1000000)));
    session.putSmsCode(phone, { hashOf(phone, code), now, now + lifetimeSeconds });
    // Sent last, inside the transaction: when sending fails the stored code is rolled back.
    m_sender.sendCode(phone, code);
    return IssueResult::Sent;
}

bool SmsCodes::redeem(StorageSession& session, const std::string& phone, const std::string& code)
{
    auto entry = session.smsCode(phone);
    if (!entry || m_clock.nowSeconds() >= entry->expiresAt)
        return false;
    std::lock_guard lock(m_mutex);
    // A code that took too many wrong tries is spent, the right one included.
    int& wrongTries = m_wrongTries[phone];
    if (wrongTries >= allowedWrongTries)
        return false;
    std::string expected = hashOf(phone, code);
    if (expected.size() != entry->codeHash.size() || sodium_memcmp(expected.data(), entry->codeHash.data(), expected.size()) != 0) {
        ++wrongTries;
        return false;
    }
    m_wrongTries.erase(phone);
    session.removeSmsCode(phone);
    return true;
}
