#include "GroupCommitWriter.h"

#include "LogLines.h"
#include "NamedThreads.h"
#include "Storage.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

GroupCommitWriter::GroupCommitWriter(Storage& storage, Log log, size_t maxBatch)
    : m_storage(storage)
    , m_log(std::move(log))
    , m_maxBatch(std::max<size_t>(maxBatch, 1))
    , m_thread([this] {
        nameThisThread("jx-writer");
        serve();
    })
{
    // The writer runs already: when a flushing thread cannot start, it ends before the error goes on.
    startNamedThreads(
        m_flushers, "jx-flush", flushThreads, [this](size_t slot) { flush(slot); }, [this] { stop(); });
}

GroupCommitWriter::~GroupCommitWriter() { stop(); }

void GroupCommitWriter::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
    {
        std::lock_guard lock(m_flushMutex);
        m_writerDone = true;
    }
    m_flushWake.notify_all();
    for (auto& flusher : m_flushers)
        flusher.join();
}

void GroupCommitWriter::submit(Work work, Done done)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({ std::move(work), std::move(done) });
    }
    m_wake.notify_one();
}

void GroupCommitWriter::serve()
{
    for (;;) {
        std::deque<Job> jobs;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            // No waiting for more: whatever queued while the last batch was flushed is the
            // next batch, so a lone request is committed at once.
            while (!m_queue.empty() && jobs.size() < m_maxBatch) {
                jobs.push_back(std::move(m_queue.front()));
                m_queue.pop_front();
            }
        }
        Batch batch = runBatch(std::move(jobs));
        {
            std::lock_guard lock(m_flushMutex);
            m_committed.push_back(std::move(batch));
        }
        m_flushWake.notify_one();
    }
}

GroupCommitWriter::Batch GroupCommitWriter::runBatch(std::deque<Job> jobs)
{
    bool committed = false;
    try {
        auto batch = m_storage.beginBatch();
        for (Job& job : jobs) {
            // Throws only when the batch itself failed; then nothing of it is kept.
            auto session = batch->begin();
            try {
                job.work(*session);
            } catch (const std::exception& error) {
                // Its session is dropped uncommitted: its changes go, the batch's stay.
                m_log(std::string("write request failed: ") + error.what());
            }
        }
        batch->commit();
        committed = true;
    } catch (const std::exception& error) {
        m_log("write batch of " + std::to_string(jobs.size()) + " requests failed: " + error.what());
    }
    return { std::move(jobs), committed };
}

void GroupCommitWriter::stopAfterFailedFlush(const std::string& what)
{
    writeLogLines(stderr, "jiaxiao-service: " + what + "; stopping without answering the writes it held, so that no write is acknowledged that a restart may not find");
    std::fflush(nullptr);
    // At once: no destructor may answer a request or write again.
    std::_Exit(exitFlushFailed);
}

void GroupCommitWriter::flush(size_t slot)
{
    for (;;) {
        std::deque<Batch> batches;
        {
            std::unique_lock lock(m_flushMutex);
            m_flushWake.wait(lock, [this] { return m_writerDone || !m_committed.empty(); });
            if (m_committed.empty())
                return;
            batches.swap(m_committed);
            m_flushesRunning[slot] = ++m_flushesStarted;
        }
        try {
            m_storage.makeDurable();
        } catch (const std::exception& error) {
            // Committed but perhaps not on disk: nobody is told anything.
            stopAfterFailedFlush(error.what());
        }
        {
            std::unique_lock lock(m_flushMutex);
            // Every flush begun before this one ended overlapped it.
            std::uint64_t overlapping = m_flushesStarted;
            m_flushesRunning[slot] = 0;
            m_flushEnded.notify_all();
            m_flushEnded.wait(lock, [&] {
                for (std::uint64_t running : m_flushesRunning) {
                    if (running != 0 && running <= overlapping)
                        return false;
                }
                return true;
            });
        }
        for (Batch& batch : batches) {
            for (Job& job : batch.jobs) {
                try {
                    job.done(batch.committed);
                } catch (const std::bad_alloc&) {
                    // No memory to answer with: the request's connection drops with its answer.
                }
            }
        }
    }
}
