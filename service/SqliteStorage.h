#pragma once

#include "Storage.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class LogCheckpointer;
class SqliteConnection;
struct sqlite3_file;

// Storage in one SQLite file (WAL, foreign keys). Each session borrows a connection of its own
// from a small pool, so that readers run side by side; writers take the write lock at BEGIN
// and wait for each other through the busy timeout. The service's writes come in batches from
// one writer, so that many requests share one commit; a batch commits without waiting for the
// disk, and makeDurable() flushes the write-ahead log for all batches committed before.
// The database is created for the service's owner alone, and SQLite gives its log and shared
// memory the database's mode.
class SqliteStorage final : public Storage {
public:
    using Log = std::function<void(const std::string&)>;
    explicit SqliteStorage(std::string path, Log log = {});
    ~SqliteStorage() override;

    std::unique_ptr<StorageSession> begin(Access access) override;
    std::unique_ptr<StorageBatch> beginBatch() override;
    void makeDurable() override;

    // Used by the sessions to hand their connection back.
    void giveBack(std::unique_ptr<SqliteConnection> connection);
    void giveBackBatchConnection(std::shared_ptr<SqliteConnection> connection);
    // A batch committed on the connection: makeDurable() flushes the file it wrote.
    void committedTo(const std::shared_ptr<SqliteConnection>& connection);

private:
    std::unique_ptr<SqliteConnection> borrow();

    std::string m_path;
    // Checkpoints for the batches' commits, off the writer's thread (it outlives their connection).
    std::unique_ptr<LogCheckpointer> m_checkpointer;
    std::mutex m_poolMutex;
    std::vector<std::unique_ptr<SqliteConnection>> m_idle;
    // The batches' own connection, which commits without flushing (pooled connections flush at
    // every commit). Batches run one at a time; a second one at once would open another.
    std::shared_ptr<SqliteConnection> m_batchConnection;
    // The connection of the last commit, the file it wrote and its database file, flushed and
    // checked by several threads at once.
    struct Written {
        std::shared_ptr<SqliteConnection> connection;
        sqlite3_file* log = nullptr;
        sqlite3_file* database = nullptr;
    };
    std::mutex m_writtenMutex;
    Written m_written;
};
