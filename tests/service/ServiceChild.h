#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The jiaxiao-service executable as a child process, for what only a real process shows: being
// killed outright, exiting with a code. Its output is read all along (so that it never stalls
// on a full pipe) and kept.
class ServiceChild {
public:
    // Starts the service with the arguments, and the environment variables ("NAME=value") added
    // to the test's own, and waits (bounded) until it says which port it listens on, or exits.
    // With `addressSpaceBytes`, its address space is limited to that from its start.
    explicit ServiceChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
        size_t addressSpaceBytes = 0);
    ~ServiceChild();
    ServiceChild(const ServiceChild&) = delete;
    ServiceChild& operator=(const ServiceChild&) = delete;

    // 0 when it did not come up.
    int port() const { return m_port; }
    // Its process id while it runs; -1 once it ended.
    int pid() const { return m_pid; }
    // Ends it at once (SIGKILL), as a power cut or the OOM killer would.
    void kill();
    // Its exit code once it ended by itself within the limit; -1 otherwise.
    int waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20));
    // The signal that ended it, once it ended by one; 0 otherwise.
    int endingSignal() const { return m_signal; }
    std::string output() const;

private:
    bool reap(bool wait);

    int m_pid = -1;
    int m_port = 0;
    int m_exitCode = -1;
    int m_signal = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_output;
    bool m_outputEnded = false;
    std::thread m_reader;
};
