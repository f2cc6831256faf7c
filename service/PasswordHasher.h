#pragma once

#include <string>

// Salted, slow password hashes (libsodium's Argon2id "$argon2id$…" strings). Only hashes are
// stored; a password is never kept, logged or sent back.
class PasswordHasher {
public:
    enum class Cost {
        Interactive, // for the running service
        Minimal, // for tests, which create many accounts and must stay quick
    };

    explicit PasswordHasher(Cost cost = Cost::Interactive);

    std::string hash(const std::string& password) const;
    bool verify(const std::string& password, const std::string& storedHash) const;

private:
    unsigned long long m_opsLimit;
    size_t m_memLimit;
};
