#include "PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

PasswordHasher::PasswordHasher(Cost cost)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    if (cost == Cost::Interactive) {
        m_opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
        m_memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    } else {
        m_opsLimit = crypto_pwhash_OPSLIMIT_MIN;
        m_memLimit = crypto_pwhash_MEMLIMIT_MIN;
    }
    unsigned char random[32];
    randombytes_buf(random, sizeof random);
    m_nobodysHash = hash(std::string(reinterpret_cast<const char*>(random), sizeof random));
}

bool PasswordHasher::verifyNobody(const std::string& password) const
{
    verify(password, m_nobodysHash);
    return false;
}

std::string PasswordHasher::hash(const std::string& password) const
{
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), m_opsLimit, m_memLimit) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool PasswordHasher::verify(const std::string& password, const std::string& storedHash) const
{
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}
