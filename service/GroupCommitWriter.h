#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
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
//
// A flush that fails leaves nobody able to tell what reached the disk (the kernel may drop the
// pages it could not write and report the failure once), so no request is answered after it:
// the writer ends the process, and a restart recovers exactly what the log on disk holds. Its
// clients see their connection drop, an outcome they know to be unknown, rather than a refusal
// that may be false. The same holds once the database file is gone from its path (its folder
// deleted, say): what was flushed into it would not be found by the next start.
class GroupCommitWriter {
public:
    // Runs inside the batch; true when it committed its session (its changes are to be kept).
    using Work = std::function<bool(StorageSession&)>;
    // Called after the batch: durable is false when the batch failed, so that nothing it held
    // was kept (or when the work could not run at all).
    using Done = std::function<void(bool durable)>;
    using Log = std::function<void(const std::string&)>;
    // The process's exit code after a failed flush (EX_IOERR), for a supervisor to restart it.
    static constexpr int exitFlushFailed = 74;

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
    // Finishes the queued work and joins the writer and the flushing threads.
    void stop();
    Batch runBatch(std::deque<Job> jobs);
    void flush(size_t slot);
    // Says why on the standard error, as the service's other fatal failures do, and ends the process.
    [[noreturn]] static void stopAfterFailedFlush(const std::string& what);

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
    // Flushes are numbered as they start; those running are kept, so that a flush that succeeded
    // answers only once every flush that overlapped it ended well too: of several flushes waiting
    // for the same failed write, the kernel may tell only one.
    std::uint64_t m_flushesStarted = 0;
    // One slot per flushing thread: its running flush's number, 0 when it runs none.
    std::array<std::uint64_t, flushThreads> m_flushesRunning {};
    std::condition_variable m_flushEnded;
    std::vector<std::thread> m_flushers;
    std::thread m_thread;
};
