#include "SmsCodes.h"

#include "Clock.h"
#include "SmsSender.h"
#include "Storage.h"

#include <sodium.h>

#include <cstdio>

SmsCodes::SmsCodes(SmsSender& sender, const Clock& clock)
    : m_sender(sender)
    , m_clock(clock)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

std::string SmsCodes::hashOf(const std::string& phone, const std::string& code)
{
    std::string input = phone + ":" + code;
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(input.data()), input.size(), nullptr, 0);
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

SmsCodes::IssueResult SmsCodes::issue(StorageSession& session, const std::string& phone)
{
    std::int64_t now = m_clock.nowSeconds();
    auto previous = session.smsCode(phone);
    if (previous && now - previous->issuedAt < resendPauseSeconds)
        return IssueResult::TooSoon;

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
    std::string expected = hashOf(phone, code);
    if (expected.size() != entry->codeHash.size() || sodium_memcmp(expected.data(), entry->codeHash.data(), expected.size()) != 0)
        return false;
    session.removeSmsCode(phone);
    return true;
}
