#include "LogCheckpointer.h"

#include "SqliteConnection.h"
#include "ThreadName.h"

#include <memory>

LogCheckpointer::LogCheckpointer(std::string databasePath, Log log, int frames)
    : m_path(std::move(databasePath))
    , m_log(std::move(log))
    , m_frames(frames)
    , m_writerFrames(4 * frames)
    , m_thread([this] {
        nameThisThread("jx-checkpoint");
        serve();
    })
{
}

LogCheckpointer::~LogCheckpointer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void LogCheckpointer::committed(SqliteConnection& committing, int frames)
{
    if (frames < m_frames)
        return;
    if (frames >= m_writerFrames)
        return checkpoint(committing);
    {
        std::lock_guard lock(m_mutex);
        m_wanted = true;
    }
    m_wake.notify_one();
}

void LogCheckpointer::checkpoint(SqliteConnection& connection)
{
    std::lock_guard lock(m_checkpointing);
    try {
        connection.checkpoint();
        if (m_failing)
            m_log("checkpoints of the database log work again");
        m_failing = false;
    } catch (const std::exception& error) {
        // The log only grows meanwhile; a later commit past the bound tries again.
        m_log(std::string("checkpoint failed: ") + error.what());
        m_failing = true;
    }
}

void LogCheckpointer::serve()
{
    std::unique_ptr<SqliteConnection> connection;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_wanted; });
            if (m_stopping)
                return;
            // Commits while this checkpoint runs ask again; one more round then catches up.
            m_wanted = false;
        }
        try {
            if (!connection)
                connection = std::make_unique<SqliteConnection>(m_path);
        } catch (const std::exception& error) {
            std::lock_guard lock(m_checkpointing);
            m_log(std::string("checkpoint failed: ") + error.what());
            m_failing = true;
            continue;
        }
        checkpoint(*connection);
        // A connection that saw the disk fail may stay unable to write; the next round opens anew.
        if (connection->hadFileError())
            connection.reset();
    }
}
