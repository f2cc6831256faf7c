#include "PasswordHasher.h"

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <new>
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

namespace {

std::optional<std::string> fromBase64(const std::string& text)
{
    std::string bytes(text.size(), '\0');
    size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
            sodium_base64_VARIANT_ORIGINAL_NO_PADDING)
        != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace

std::optional<PasswordHasher::StoredHash> PasswordHasher::StoredHash::parse(const std::string& stored)
{
    // "$argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>", as crypto_pwhash_str() writes it.
    unsigned version = 0, memoryKiB = 0, passes = 0, lanes = 0;
    int consumed = 0;
    if (std::sscanf(stored.c_str(), "$argon2id$v=%u$m=%u,t=%u,p=%u$%n", &version, &memoryKiB, &passes, &lanes, &consumed) != 4 || consumed == 0
        || version != 19 || lanes != 1)
        return std::nullopt;
    std::string rest = stored.substr(static_cast<size_t>(consumed));
    size_t dollar = rest.find('$');
    if (dollar == std::string::npos)
        return std::nullopt;
    auto salt = fromBase64(rest.substr(0, dollar));
    auto hash = fromBase64(rest.substr(dollar + 1));
    if (!salt || !hash || salt->size() != crypto_pwhash_SALTBYTES || hash->size() < crypto_pwhash_BYTES_MIN)
        return std::nullopt;
    return StoredHash { *salt, *hash, passes, static_cast<size_t>(memoryKiB) * 1024 };
}

bool PasswordHasher::verifyNobody(const std::string& password) const
{
    verify(password, m_nobodysHash);
    return false;
}

std::string PasswordHasher::hash(const std::string& password) const
{
    char out[crypto_pwhash_STRBYTES];
    // Fails only for want of the memory the hash is made in.
    if (crypto_pwhash_str(out, password.data(), password.size(), m_opsLimit, m_memLimit) != 0)
        throw std::bad_alloc();
    return out;
}

bool PasswordHasher::verify(const std::string& password, const std::string& storedHash) const
{
    // libsodium's own check reports a hash it had no memory for as a password that does not
    // match. So the check is made here from the same parts: the hash is computed with the stored
    // salt and cost, where a failure can only be a want of memory, then compared in constant time.
    auto parts = StoredHash::parse(storedHash);
    if (!parts)
        throw std::runtime_error("a stored password hash cannot be read");
    std::string computed(parts->hash.size(), '\0');
    errno = 0;
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(computed.data()), computed.size(), password.data(), password.size(),
            reinterpret_cast<const unsigned char*>(parts->salt.data()), parts->opsLimit, parts->memLimit, crypto_pwhash_ALG_ARGON2ID13)
        != 0) {
        if (errno == EINVAL)
            throw std::runtime_error("a stored password hash has a cost out of range");
        throw std::bad_alloc();
    }
    return sodium_memcmp(computed.data(), parts->hash.data(), computed.size()) == 0;
}
