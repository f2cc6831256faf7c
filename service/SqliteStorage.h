#pragma once

#include "Storage.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class SqliteConnection;

// Storage in one SQLite file (WAL, foreign keys). Each session borrows a connection of its own
// from a small pool, so that readers run side by side; writers take the write lock at BEGIN
// and wait for each other through the busy timeout. The service's writes come in batches from
// one writer, so that many requests share one commit; a batch commits without waiting for the
// disk, and makeDurable() flushes the write-ahead log for all batches committed before.
class SqliteStorage final : public Storage {
public:
    explicit SqliteStorage(std::string path);
    ~SqliteStorage() override;

    std::unique_ptr<StorageSession> begin(Access access) override;
    std::unique_ptr<StorageBatch> beginBatch() override;
    void makeDurable() override;

    // Used by the sessions to hand their connection back.
    void giveBack(std::unique_ptr<SqliteConnection> connection);

private:
    std::unique_ptr<SqliteConnection> borrow();

    std::string m_path;
    std::mutex m_poolMutex;
    std::vector<std::unique_ptr<SqliteConnection>> m_idle;
    // The write-ahead log, kept open to flush it (by several threads at once); reopened when the
    // file on disk is another one.
    struct OpenFile;
    std::mutex m_walMutex;
    std::shared_ptr<OpenFile> m_wal;
    unsigned long m_walInode = 0;
};
