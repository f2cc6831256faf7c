#include "GroupCommitWriter.h"

#include "Storage.h"

#include <vector>

GroupCommitWriter::GroupCommitWriter(Storage& storage, Log log, size_t maxBatch)
    : m_storage(storage)
    , m_log(std::move(log))
    , m_maxBatch(std::max<size_t>(maxBatch, 1))
    , m_thread([this] { serve(); })
{
}

GroupCommitWriter::~GroupCommitWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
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
        commitBatch(jobs);
    }
}

void GroupCommitWriter::commitBatch(std::deque<Job>& jobs)
{
    bool durable = false;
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
        durable = true;
    } catch (const std::exception& error) {
        m_log("write batch of " + std::to_string(jobs.size()) + " requests failed: " + error.what());
    }
    for (Job& job : jobs)
        job.done(durable);
}
