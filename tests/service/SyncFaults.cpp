// Loaded into the service as a child process (LD_PRELOAD) to see and to break its flushes:
// JIAXIAO_SYNC_LOG names a file that gets the inode of each file flushed, one a line;
// JIAXIAO_FAIL_SYNC_WHILE names a file whose presence makes every flush fail with EIO, as a
// dying disk would.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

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
    if (failsNow(fd)) {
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
