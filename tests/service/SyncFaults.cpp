// Loaded into the service as a child process (LD_PRELOAD) to see and to break its flushes:
// JIAXIAO_SYNC_LOG names a file that gets the inode of each file flushed, one a line;
// JIAXIAO_FAIL_SYNC_WHILE names a file whose presence makes every flush fail with EIO, as a
// dying disk would; JIAXIAO_SYNC_GATE names a folder where, while it holds the FIFO "entered",
// each flush is held: it writes its number (1, 2, …) to that FIFO, makes the FIFO "go-<number>"
// and waits for one byte there: 'f' fails it with EIO, anything else lets it run.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// False when the flush is to fail; waits at the gate while one stands.
bool passesGate()
{
    const char* folder = std::getenv("JIAXIAO_SYNC_GATE");
    if (!folder)
        return true;
    const std::string entered = std::string(folder) + "/entered";
    if (::access(entered.c_str(), F_OK) != 0)
        return true;
    static std::atomic<int> flushes { 0 };
    const int number = ++flushes;
    const std::string go = std::string(folder) + "/go-" + std::to_string(number);
    ::mkfifo(go.c_str(), 0600);
    const std::string line = std::to_string(number) + "\n";
    int out = ::open(entered.c_str(), O_WRONLY | O_CLOEXEC);
    if (out < 0)
        return true;
    [[maybe_unused]] ssize_t said = ::write(out, line.data(), line.size());
    ::close(out);
    char verdict = 0;
    int in = ::open(go.c_str(), O_RDONLY | O_CLOEXEC);
    if (in >= 0) {
        [[maybe_unused]] ssize_t got = ::read(in, &verdict, 1);
        ::close(in);
    }
    ::unlink(go.c_str());
    return verdict != 'f';
}

using SyncCall = int (*)(int);

bool failsNow(int fd)
{
    const char* log = std::getenv("JIAXIAO_SYNC_LOG");
    struct stat info {};
    if (log && ::fstat(fd, &info) == 0) {
        int out = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (out >= 0) {
            char line[32];
            int length = std::snprintf(line, sizeof line, "%llu\n", static_cast<unsigned long long>(info.st_ino));
            // The log is the test's; a flush goes on without it.
            [[maybe_unused]] ssize_t written = ::write(out, line, static_cast<size_t>(length));
            ::close(out);
        }
    }
    const char* flag = std::getenv("JIAXIAO_FAIL_SYNC_WHILE");
    return flag && ::access(flag, F_OK) == 0;
}

int interceptSync(int fd, const char* name, SyncCall& real)
{
    if (!real)
        real = reinterpret_cast<SyncCall>(::dlsym(RTLD_NEXT, name));
    if (failsNow(fd) || !passesGate()) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

} // namespace

extern "C" int fsync(int fd)
{
    static SyncCall real;
    return interceptSync(fd, "fsync", real);
}

extern "C" int fdatasync(int fd)
{
    static SyncCall real;
    return interceptSync(fd, "fdatasync", real);
}
