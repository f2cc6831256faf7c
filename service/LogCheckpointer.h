#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class SqliteConnection;

// Keeps the write-ahead log short on a thread of its own. SQLite would copy the log into the
// database file inside the commit that fills it, which stalls the one writer (and with it every
// waiting write) for a few disk flushes; here the writer's commits only report the log's length,
// and once it passes a bound this thread checkpoints on its own connection. The checkpoint flushes
// the log before it copies, so nothing uncommitted or unflushed reaches the database file.
// Under writes without a pause this thread may never catch up (the log starts over only once a
// checkpoint has copied all of it); past a few times the bound the writer checkpoints itself,
// as SQLite would have, so that the log stays bounded.
class LogCheckpointer {
public:
    // The log's length, in frames, past which a checkpoint starts (SQLite's own default).
    static constexpr int defaultFrames = 1000;
    using Log = std::function<void(const std::string&)>;

    LogCheckpointer(std::string databasePath, Log log, int frames = defaultFrames);
    ~LogCheckpointer();
    LogCheckpointer(const LogCheckpointer&) = delete;
    LogCheckpointer& operator=(const LogCheckpointer&) = delete;

    // After a commit of `committing`, with the number of frames then in the log (from inside
    // SQLite's commit; never throws). Cheap unless the log is far past its bound: then the
    // committing connection checkpoints at once, after a checkpoint of this thread's that is
    // running, so that its own copies the whole log.
    void committed(SqliteConnection& committing, int frames);

private:
    void serve();
    void checkpoint(SqliteConnection& connection);

    std::string m_path;
    Log m_log;
    int m_frames;
    int m_writerFrames;
    // One checkpoint at a time: a second one would find the first holding the log and give up.
    std::mutex m_checkpointing;
    // The last checkpoint failed (held with m_checkpointing): the next that works says so.
    bool m_failing = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wanted = false;
    bool m_stopping = false;
    std::thread m_thread;
};
