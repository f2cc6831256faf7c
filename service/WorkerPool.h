#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A fixed number of threads working through a queue of bounded length. The destructor lets the
// queued work finish, then joins. A pool whose threads cannot all start throws, leaving none.
class WorkerPool {
public:
    // `name` names its threads (see nameThisThread).
    WorkerPool(const char* name, size_t threads, size_t maxQueued);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False, and the work dropped, when the queue is full or the pool is stopping.
    bool submit(std::function<void()> work);

private:
    void serve();
    // Lets the queued work finish and joins every thread.
    void stop();

    size_t m_maxQueued;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
