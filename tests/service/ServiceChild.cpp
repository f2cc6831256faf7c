/*
 * Runs the service executable as a real child process whose stdout and stderr go into one pipe. A
 * reader thread drains that pipe into `m_output` under `m_mutex` and signals `m_changed` on each
 * read and at end of output. The constructor waits on that condition for the port announcement.
 * `reap` records the exit code or signal once the child is collected; `kill` and `waitForExit`
 * both end in a blocking reap, and the destructor kills and then joins the reader.
 */
#include "ServiceChild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

ServiceChild::ServiceChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, size_t addressSpaceBytes)
{
    int pipeEnds[2];
    // O_CLOEXEC keeps the pipe ends out of the exec'd program; the copies `dup2` makes on stdout
    // and stderr lack the flag and so survive the exec.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    std::vector<std::string> all { JIAXIAO_SERVICE_EXECUTABLE };
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Copied before the fork so the child has writable strings to hand to `putenv`, which keeps
    // the pointers instead of copying.
    std::vector<std::string> variables = environment;

    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("cannot fork");
    if (m_pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        for (auto& variable : variables)
            ::putenv(variable.data());
        if (addressSpaceBytes != 0) {
            // Soft and hard limits are both set, so the child cannot raise its address-space limit
            // again.
            rlimit limit { addressSpaceBytes, addressSpaceBytes };
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    int readEnd = pipeEnds[0];
    m_reader = std::thread([this, readEnd] {
        char buffer[4096];
        ssize_t got;
        // Reading goes on until end of file or an error, so the child never blocks on a full pipe.
        while ((got = ::read(readEnd, buffer, sizeof buffer)) > 0) {
            std::lock_guard lock(m_mutex);
            m_output.append(buffer, static_cast<size_t>(got));
            m_changed.notify_all();
        }
        ::close(readEnd);
        std::lock_guard lock(m_mutex);
        m_outputEnded = true;
        m_changed.notify_all();
    });

    // Up once it names its port; its output ends when it exits.
    const std::string marker = "listening on http://";
    std::unique_lock lock(m_mutex);
    // The wait stops at the first announcement with a complete line, at the end of output, or
    // after 20 seconds; in the last two cases `m_port` stays 0.
    m_changed.wait_for(lock, std::chrono::seconds(20), [&] {
        size_t at = m_output.find(marker);
        if (at != std::string::npos && m_output.find('\n', at) != std::string::npos) {
            size_t colon = m_output.find(':', at + marker.size());
            m_port = std::stoi(m_output.substr(colon + 1));
            return true;
        }
        return m_outputEnded;
    });
}

ServiceChild::~ServiceChild()
{
    // Killing first makes the child's pipe end close, so the reader thread reaches end of file and
    // the join returns.
    kill();
    if (m_reader.joinable())
        m_reader.join();
}

bool ServiceChild::reap(bool wait)
{
    if (m_pid <= 0)
        return true;
    int status = 0;
    // Without `wait`, WNOHANG makes this a check that returns false while the child still runs.
    pid_t done = ::waitpid(m_pid, &status, wait ? 0 : WNOHANG);
    if (done != m_pid)
        return false;
    // A child ended by a signal gets exit code -1 and the signal number; one that exited gets
    // signal 0.
    m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    m_pid = -1;
    return true;
}

void ServiceChild::kill()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        reap(true);
    }
}

int ServiceChild::waitForExit(std::chrono::milliseconds limit)
{
    {
        std::unique_lock lock(m_mutex);
        // End of output is taken as the sign that the child exited; if it does not come within the
        // limit, -1 is returned and the child is left running.
        if (!m_changed.wait_for(lock, limit, [this] { return m_outputEnded; }))
            return -1;
    }
    reap(true);
    return m_exitCode;
}

std::string ServiceChild::output() const
{
    std::lock_guard lock(m_mutex);
    return m_output;
}
