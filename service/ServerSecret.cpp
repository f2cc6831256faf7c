/*
 * Supplies the service's 32-byte secret. A database that lives only in memory gets a fresh random
 * key and no file. A file database gets the key stored beside it: the file is read after its type,
 * size and mode are checked, or, when it is absent, created exclusively with a new key.
 * forDatabase checks whether the database already holds data before loadOrCreate runs, so a secret
 * remade for an existing database is logged. Every failure throws with the path and the cause.
 */
#include "ServerSecret.h"

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What to do about a secret that cannot be used: nothing is guessed, since a wrong key silently
// makes every code already sent fail.
const char* const secretAdvice = "; restore the service's own secret file, or remove it to make a new one "
                                 "(SMS codes already sent then no longer work)";

// Every check runs on the open descriptor, not on the path, so the file inspected is the one read.
// The size must be exactly keyBytes: a 31- or 33-byte file throws rather than being padded or cut.
std::string readKey(int fd, const std::string& path, const ServerSecret::Log& log)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw std::runtime_error("cannot read the secret file " + path + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw std::runtime_error("the secret file " + path + " is not a regular file" + secretAdvice);
    if (info.st_size != static_cast<off_t>(ServerSecret::keyBytes))
        throw std::runtime_error("the secret file " + path + " holds " + std::to_string(info.st_size) + " bytes, not "
            + std::to_string(ServerSecret::keyBytes) + secretAdvice);
    // Mask 077 catches any group or other bit. For example, mode 0644 leaves 044, is logged as
    // "0644" and is then narrowed to 0600. A failed fchmod is only logged, and the key is still
    // read.
    if ((info.st_mode & 077) != 0) {
        // Never readable by others, whoever loosened it; the operator hears of it, since
        // someone may have read it meanwhile.
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        if (::fchmod(fd, 0600) == 0)
            log("the secret file " + path + " had mode " + mode + ", open to other users; it is now 0600");
        else
            log("the secret file " + path + " has mode " + mode + ", open to other users, and cannot be restricted: " + std::strerror(errno));
    }
    std::string key(ServerSecret::keyBytes, '\0');
    size_t got = 0;
    // read may return fewer bytes than asked, so it loops until the whole key is in. An end of
    // file before that means the file ended early, for instance by shrinking after the size check.
    while (got < key.size()) {
        ssize_t n = ::read(fd, key.data() + got, key.size() - got);
        if (n < 0)
            throw std::runtime_error("cannot read the secret file " + path + ": " + std::strerror(errno));
        if (n == 0)
            throw std::runtime_error("the secret file " + path + " is shorter than " + std::to_string(ServerSecret::keyBytes) + " bytes" + secretAdvice);
        got += static_cast<size_t>(n);
    }
    return key;
}

// sodium_init runs on each call; a result below zero is its failure.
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
    // Matches the empty name, ":memory:", URIs starting "file::memory:", and any "file:" URI
    // containing mode=memory. For example, "file:x?mode=memory" counts as in memory, while "x.db"
    // does not.
    return databasePath.empty() || databasePath == ":memory:" || databasePath.rfind("file::memory:", 0) == 0
        || (databasePath.rfind("file:", 0) == 0 && databasePath.find("mode=memory") != std::string::npos);
}

std::string ServerSecret::forDatabase(const std::string& databasePath, const Log& log)
{
    if (isInMemory(databasePath))
        return newKey();
    struct stat database {};
    // The database counts as existing only when its file is there and non-empty. A missing or
    // zero-byte file is taken as a new database, so its fresh secret is not reported as lost.
    bool existed = ::stat(databasePath.c_str(), &database) == 0 && database.st_size > 0;
    return loadOrCreate(pathFor(databasePath), existed, log);
}

std::string ServerSecret::loadOrCreate(const std::string& path, bool databaseExisted, const Log& log)
{
    // Only ENOENT leads on to making a key. Any other open error throws, so a file that exists but
    // cannot be opened is never replaced.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        std::string key;
        // The descriptor is closed on both the failing and the succeeding path, and the exception
        // passes on unchanged.
        try {
            key = readKey(fd, path, log);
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
        // Another process created the file between the two opens; trying again reads that
        // process's key instead of writing a second one.
        if (errno == EEXIST)
            return loadOrCreate(path, databaseExisted, log);
        throw std::runtime_error("cannot create the secret file " + path + ": " + std::strerror(errno));
    }
    // The key must be written whole and flushed before it is used. A short write or a failed fsync
    // removes the file, so the next start does not read a partial key.
    bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(path.c_str());
        throw std::runtime_error("cannot write the secret file " + path);
    }
    if (databaseExisted)
        log("the secret file " + path + " was missing beside an existing database; a new secret was made, "
            "so SMS codes sent before no longer work");
    return key;
}
