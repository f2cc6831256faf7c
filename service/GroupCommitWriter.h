#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Storage;
class StorageSession;

// The one writer of the service. Write requests queue up while a batch runs; the writer then
// takes all of them into the next batch: one transaction, each request in a session (a
// savepoint) of its own so that a refused request rolls back alone. While the next batch runs,
// flushing threads put the committed ones on disk: each flush covers every batch committed
// before it began, and flushes overlap, so that a request waits for about one flush, not for
// the rest of one and then its own. A request hears its outcome only once its batch is durable.
class GroupCommitWriter {
public:
    // Runs inside the batch; true when it committed its session (its changes are to be kept).
    using Work = std::function<bool(StorageSession&)>;
    // Called after the batch: durable is false when the batch failed, so that nothing it held
    // was kept (or when the work could not run at all).
    using Done = std::function<void(bool durable)>;
    using Log = std::function<void(const std::string&)>;

    static constexpr size_t defaultMaxBatch = 512;
    static constexpr size_t flushThreads = 3;

    GroupCommitWriter(Storage& storage, Log log, size_t maxBatch = defaultMaxBatch);
    // Commits what is queued, then stops.
    ~GroupCommitWriter();
    GroupCommitWriter(const GroupCommitWriter&) = delete;
    GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

    void submit(Work work, Done done);

private:
    struct Job {
        Work work;
        Done done;
    };
    struct Batch {
        std::deque<Job> jobs;
        bool committed = false;
    };
    void serve();
    Batch runBatch(std::deque<Job> jobs);
    void flush();

    Storage& m_storage;
    Log m_log;
    size_t m_maxBatch;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    bool m_stopping = false;
    // Committed batches waiting for the flush.
    std::mutex m_flushMutex;
    std::condition_variable m_flushWake;
    std::deque<Batch> m_committed;
    bool m_writerDone = false;
    std::vector<std::thread> m_flushers;
    std::thread m_thread;
};
