#pragma once

#include <functional>
#include <string>

// The service's own secret key (32 random bytes), kept in a file of its own that only the
// service's user may read (mode 0600), created on first start. It keys the hashes of SMS codes,
// so that a copy of the database alone does not give the codes away.
class ServerSecret {
public:
    static constexpr size_t keyBytes = 32;
    using Log = std::function<void(const std::string&)>;

    // Reads the key from the file, or creates the file with a new key when there is none.
    // Throws when the file cannot be read or created, or is not a file of exactly one key.
    // Logs once what an operator should know: a new secret made for a database that already
    // existed (the codes it sent no longer match), or permissions it had to tighten.
    static std::string loadOrCreate(const std::string& path, bool databaseExisted, const Log& log);
    // Where the secret of a database is kept: beside it.
    static std::string pathFor(const std::string& databasePath);
    // The secret of a database: the file beside it, or, for a database that lives only in memory,
    // a new key that lives only as long as the database (no file is written).
    // Call it before the database is opened, so that it can tell a new database from one that
    // lost its secret.
    static std::string forDatabase(const std::string& databasePath, const Log& log);
    // True for the names SQLite opens in memory instead of a file.
    static bool isInMemory(const std::string& databasePath);
};
