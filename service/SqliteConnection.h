#pragma once

#include "Record.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_file;
struct sqlite3_stmt;

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlParams = std::vector<SqlValue>;

// Thrown for any SQLite failure; constraint violations are told apart so that callers can
// turn a doubly booked hour into a refusal.
class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& message, bool constraint)
        : std::runtime_error(message)
        , m_constraint(constraint)
    {
    }
    bool isConstraintViolation() const { return m_constraint; }

private:
    bool m_constraint;
};

// One SQLite connection with its prepared statements cached by SQL text. Every value reaches
// SQL as a bound parameter; SQL text is always a literal of the service's own code.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs a statement without results (or several, for schema scripts without parameters).
    void exec(const std::string& sql);
    void run(const std::string& sql, const SqlParams& params = {});
    // Rows as records keyed by result column name ("AS" names are the record's field names).
    Records query(const std::string& sql, const SqlParams& params);
    std::optional<Record> queryOne(const std::string& sql, const SqlParams& params);
    std::int64_t lastInsertId() const;
    int changes() const;
    // Called after each commit of this connection with the number of frames then in the
    // write-ahead log. Setting it turns off SQLite's own checkpoint at commit, which the hook
    // then stands in for.
    void onCommitToLog(std::function<void(int frames)> hook);
    // Copies what the log holds into the database file as far as no reader still needs it,
    // without waiting for anyone (a passive checkpoint).
    void checkpoint();
    // True once SQLite reported a failure of the file or the disk (an I/O error, a full disk, a
    // log it could only open read-only, a corrupt page): SQLite may keep such a connection in a
    // state that fails every later write, so it is closed and replaced, not used again.
    bool hadFileError() const { return m_fileError; }
    // The file this connection's commits were written to: its write-ahead log, or the database
    // file when it has none. Valid as long as the connection is open; asked for on the thread
    // that uses the connection.
    sqlite3_file* writtenFile();
    // The database file as SQLite holds it open; as writtenFile().
    sqlite3_file* databaseFile();
    // Whether the database file's path no longer names the file SQLite holds open (deleted, or
    // moved away or replaced): what is written to it from then on would not be found by the next
    // start. Asked of the file as databaseFile() gave it, from any thread.
    static bool leftItsPath(sqlite3_file* databaseFile);
    // Puts what was written to the file on disk, through the file as SQLite holds it open (never
    // a path looked up again, which may name another file by now). Throws when the disk fails.
    static void sync(sqlite3_file* file);

private:
    sqlite3_stmt* prepared(const std::string& sql);
    void bindAll(sqlite3_stmt* statement, const SqlParams& params);
    // Runs the statement with its parameters, handing each result row to `onRow`; the cached
    // statement is reset for its next use whatever happens.
    void step(const std::string& sql, const SqlParams& params, const std::function<void(sqlite3_stmt*)>& onRow);
    [[noreturn]] void fail(const std::string& what, int code);
    // Notes a failure of the file or the disk; throws std::bad_alloc when SQLite ran out of
    // memory, so that the request is answered as any other that found no memory.
    void noteFailure(int code);

    sqlite3* m_db = nullptr;
    bool m_fileError = false;
    std::map<std::string, sqlite3_stmt*> m_statements;
    std::function<void(int)> m_commitHook;
};
