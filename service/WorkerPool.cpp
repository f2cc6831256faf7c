/*
 * Runs submitted callables on the pool's threads. submit() queues work under the mutex and wakes
 * one thread. serve() takes work from the front and runs it outside the lock. stop() raises the
 * flag, wakes every thread and joins them.
 */
#include "WorkerPool.h"

#include "NamedThreads.h"

WorkerPool::WorkerPool(const char* name, size_t threads, size_t maxQueued)
    : m_maxQueued(maxQueued)
{
    startNamedThreads(
        m_threads, name, std::max<size_t>(threads, 1), [this](size_t) { serve(); }, [this] { stop(); });
}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& thread : m_threads)
        thread.join();
}

bool WorkerPool::submit(std::function<void()> work)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || m_queue.size() >= m_maxQueued)
            return false;
        m_queue.push_back(std::move(work));
    }
    m_wake.notify_one();
    return true;
}

void WorkerPool::serve()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // A thread leaves only when the pool is stopping and the queue is empty, so work
            // queued before stop() still runs.
            if (m_queue.empty())
                return;
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        work();
    }
}
