#include "ServerSecret.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string readKey(int fd, const std::string& path)
{
    std::string key(ServerSecret::keyBytes, '\0');
    size_t got = 0;
    while (got < key.size()) {
        ssize_t n = ::read(fd, key.data() + got, key.size() - got);
        if (n <= 0)
            throw std::runtime_error("the secret file " + path + " is too short; remove it to create a new one");
        got += static_cast<size_t>(n);
    }
    return key;
}

std::string newKey()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    std::string key(ServerSecret::keyBytes, '\0');
    randombytes_buf(key.data(), key.size());
    return key;
}

} // namespace

std::string ServerSecret::pathFor(const std::string& databasePath) { return databasePath + ".secret"; }

bool ServerSecret::isInMemory(const std::string& databasePath)
{
    return databasePath.empty() || databasePath == ":memory:" || databasePath.rfind("file::memory:", 0) == 0
        || (databasePath.rfind("file:", 0) == 0 && databasePath.find("mode=memory") != std::string::npos);
}

std::string ServerSecret::forDatabase(const std::string& databasePath)
{
    return isInMemory(databasePath) ? newKey() : loadOrCreate(pathFor(databasePath));
}

std::string ServerSecret::loadOrCreate(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0)
            ::fchmod(fd, 0600); // never readable by others, whoever loosened it
        std::string key;
        try {
            key = readKey(fd, path);
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
        return key;
    }
    if (errno != ENOENT)
        throw std::runtime_error("cannot read the secret file " + path + ": " + std::strerror(errno));

    std::string key = newKey();
    // Created exclusively, so that two services starting at once do not each write their own.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return loadOrCreate(path);
        throw std::runtime_error("cannot create the secret file " + path + ": " + std::strerror(errno));
    }
    bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(path.c_str());
        throw std::runtime_error("cannot write the secret file " + path);
    }
    return key;
}
