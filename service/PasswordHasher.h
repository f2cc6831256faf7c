#pragma once

#include <optional>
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

    // Both throw std::bad_alloc when there is no memory for the hash: a check that could not run
    // is neither a right nor a wrong password.
    std::string hash(const std::string& password) const;
    bool verify(const std::string& password, const std::string& storedHash) const;
    // Checks the password against a hash of nothing anyone knows, as long as a real check takes,
    // so that a login for an unknown account cannot be told apart by its time. Always false.
    bool verifyNobody(const std::string& password) const;

private:
    // The parts of a stored hash that its check needs.
    struct StoredHash {
        std::string salt;
        std::string hash;
        unsigned long long opsLimit;
        size_t memLimit;
        static std::optional<StoredHash> parse(const std::string& stored);
    };

    unsigned long long m_opsLimit;
    size_t m_memLimit;
    std::string m_nobodysHash;
};
