/*
 * Wraps one SQLite connection. Opening it configures the connection. Each statement is prepared
 * once and cached by its SQL text, and every run goes prepared, then bindAll, then step, with
 * StatementReset putting the statement back in a clean state afterwards. Failures pass through
 * fail or noteFailure: out-of-memory becomes std::bad_alloc, file and disk failures set
 * m_fileError, and constraint violations are told apart in SqliteError. The last methods reach the
 * open files themselves, for the write-ahead log hook, checkpoints, flushing and the moved-file
 * check.
 */
#include "SqliteConnection.h"

#include <sqlite3.h>

#include <new>

namespace {

// Resets a cached statement whatever way the caller leaves, so that it holds no read lock.
struct StatementReset {
    sqlite3_stmt* statement;
    // Runs however step is left, whether a row callback throws or fail does. Resetting ends the
    // statement's read, and clearing the bindings keeps one call's values from reaching the next
    // use.
    ~StatementReset()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// SQLite keeps memory statistics behind one process-wide lock taken at every allocation, which
// the writer and the readers then queue on. Nothing here reads those statistics. The setting
// only takes before SQLite's first use, so it is made once, before the first connection opens.
void configureSqliteOnce()
{
    // A function-local static is initialized once, even when several threads open connections at
    // the same moment.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

} // namespace

SqliteConnection::SqliteConnection(const std::string& path)
{
    configureSqliteOnce();
    // With NOMUTEX, SQLite does not lock this connection itself, so it must serve one thread at a
    // time.
    int code = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually returns a handle even when the open fails, and that handle must still be
        // closed. A null handle means not even the handle could be allocated.
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        if (code == SQLITE_NOMEM || !m_db)
            throw std::bad_alloc();
        throw SqliteError("cannot open database " + path + ": " + message, false);
    }
    // With extended codes a failure reads, for example, SQLITE_IOERR_WRITE (778). The & 0xff in
    // noteFailure and fail recovers the primary code, 10 for SQLITE_IOERR.
    sqlite3_extended_result_codes(m_db, 1);
    // Writers queue behind each other instead of failing at once.
    sqlite3_busy_timeout(m_db, 10000);
    // Foreign keys are off by default in each SQLite connection. FULL flushes at every commit,
    // which beginBatch lowers for its own connection.
    exec("PRAGMA foreign_keys = ON");
    exec("PRAGMA synchronous = FULL");
}

SqliteConnection::~SqliteConnection()
{
    // Cached statements are finalized first, because sqlite3_close refuses a connection that still
    // has unfinalized statements.
    for (auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    sqlite3_close(m_db);
}

void SqliteConnection::noteFailure(int code)
{
    switch (code & 0xff) {
    case SQLITE_NOMEM:
        throw std::bad_alloc();
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        m_fileError = true;
        break;
    default:
        break;
    }
}

void SqliteConnection::fail(const std::string& what, int code)
{
    noteFailure(code);
    bool constraint = (code & 0xff) == SQLITE_CONSTRAINT;
    throw SqliteError(what + ": " + sqlite3_errmsg(m_db), constraint);
}

void SqliteConnection::exec(const std::string& sql)
{
    char* error = nullptr;
    int code = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        noteFailure(code);
        throw SqliteError("sqlite exec failed: " + message, (code & 0xff) == SQLITE_CONSTRAINT);
    }
}

sqlite3_stmt* SqliteConnection::prepared(const std::string& sql)
{
    // The key is the exact SQL text, so each distinct text keeps its own statement for the
    // connection's life. Every filter combination that bookings() builds counts as a distinct
    // text.
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return found->second;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK)
        fail("sqlite prepare failed", code);
    m_statements.emplace(sql, statement);
    return statement;
}

void SqliteConnection::bindAll(sqlite3_stmt* statement, const SqlParams& params)
{
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] binds ?1. A numbered parameter used
        // twice, such as ?1 in ownCoachOfStudent1, needs only one value.
        int index = static_cast<int>(i + 1);
        int code = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(params[i]))
            code = sqlite3_bind_null(statement, index);
        else if (auto number = std::get_if<std::int64_t>(&params[i]))
            code = sqlite3_bind_int64(statement, index, *number);
        else {
            const auto& text = std::get<std::string>(params[i]);
            // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the
            // call.
            code = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (code != SQLITE_OK)
            fail("sqlite bind failed", code);
    }
}

void SqliteConnection::step(const std::string& sql, const SqlParams& params, const std::function<void(sqlite3_stmt*)>& onRow)
{
    sqlite3_stmt* statement = prepared(sql);
    StatementReset reset { statement };
    bindAll(statement, params);
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        onRow(statement);
    // Any end other than SQLITE_DONE throws, including a busy timeout that ran out.
    if (code != SQLITE_DONE)
        fail("sqlite step failed", code);
}

void SqliteConnection::run(const std::string& sql, const SqlParams& params)
{
    step(sql, params, [](sqlite3_stmt*) {});
}

Records SqliteConnection::query(const std::string& sql, const SqlParams& params)
{
    Records rows;
    step(sql, params, [&rows](sqlite3_stmt* statement) {
        Record row;
        int columns = sqlite3_column_count(statement);
        for (int column = 0; column < columns; ++column) {
            // Every column is read as text, and a NULL becomes an empty string.
            // sqlite3_column_bytes is asked after sqlite3_column_text so that it gives the length
            // of that text.
            const unsigned char* text = sqlite3_column_text(statement, column);
            int length = sqlite3_column_bytes(statement, column);
            row.emplace(sqlite3_column_name(statement, column),
                text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length)) : std::string());
        }
        rows.push_back(std::move(row));
    });
    return rows;
}

std::optional<Record> SqliteConnection::queryOne(const std::string& sql, const SqlParams& params)
{
    // All rows are collected and only the first is kept, so queries meant for one row carry their
    // own LIMIT or key.
    Records rows = query(sql, params);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

std::int64_t SqliteConnection::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

int SqliteConnection::changes() const { return sqlite3_changes(m_db); }

void SqliteConnection::onCommitToLog(std::function<void(int frames)> hook)
{
    m_commitHook = std::move(hook);
    // The hook receives this connection's address. The class can be neither copied nor moved: its
    // deleted copy operations suppress the implicit moves.
    sqlite3_wal_hook(
        m_db,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<SqliteConnection*>(self)->m_commitHook(frames);
            return SQLITE_OK;
        },
        this);
}

void SqliteConnection::checkpoint()
{
    int code = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // SQLITE_BUSY means the passive checkpoint could not copy everything now; what is left waits
    // for a later call.
    if (code != SQLITE_OK && code != SQLITE_BUSY)
        fail("sqlite checkpoint failed", code);
}

sqlite3_file* SqliteConnection::writtenFile()
{
    sqlite3_file* file = nullptr;
    sqlite3_file_control(m_db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &file);
    // The journal pointer has no methods while no log is open; the database file then receives the
    // commits.
    return file && file->pMethods ? file : databaseFile();
}

sqlite3_file* SqliteConnection::databaseFile()
{
    sqlite3_file* file = nullptr;
    sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    return file && file->pMethods ? file : nullptr;
}

bool SqliteConnection::leftItsPath(sqlite3_file* databaseFile)
{
    if (!databaseFile)
        return false;
    // SQLite compares the file it holds with what its path names now, by inode.
    int moved = 0;
    return databaseFile->pMethods->xFileControl(databaseFile, SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void SqliteConnection::sync(sqlite3_file* file)
{
    if (!file)
        return;
    int code = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
    if (code != SQLITE_OK)
        throw SqliteError("flushing the database log failed: " + std::string(sqlite3_errstr(code)) + " (" + std::to_string(code) + ")", false);
}
