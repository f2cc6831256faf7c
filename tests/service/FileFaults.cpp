/*
 * Makes and undoes the file faults declared in FileFaults.h. ImmutableFile sets or clears the file
 * system's immutable bit through the FS_IOC_GETFLAGS and FS_IOC_SETFLAGS ioctls, and
 * SmallFileSystem mounts a size-bounded tmpfs. When a step fails, each records the errno text of
 * that step in m_whyNot, so a test can skip and say why. The destructors undo the attribute or the
 * mount only when it took hold.
 */
#include "FileFaults.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

ImmutableFile::ImmutableFile(std::filesystem::path path)
    : m_path(std::move(path))
{
    m_holds = setImmutable(true);
}

ImmutableFile::~ImmutableFile() { clear(); }

void ImmutableFile::clear()
{
    // m_holds turns false only when clearing succeeded, so a failed clear leaves holds() true and
    // the destructor tries again.
    if (m_holds)
        m_holds = !setImmutable(false);
}

bool ImmutableFile::setImmutable(bool immutable)
{
    int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_whyNot = "cannot open " + m_path.string() + ": " + std::strerror(errno);
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Read, modify, write: the file's other attribute flags are kept and only the immutable
        // bit changes.
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (!done)
        m_whyNot = "making a file immutable needs root (CAP_LINUX_IMMUTABLE) and a file system that supports it: " + std::string(std::strerror(errno));
    ::close(fd);
    return done;
}

SmallFileSystem::SmallFileSystem(std::filesystem::path mountPoint, size_t bytes)
    : m_path(std::move(mountPoint))
{
    std::filesystem::create_directories(m_path);
    std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    m_mounted = ::mount("tmpfs", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (!m_mounted)
        m_whyNot = "mounting a small tmpfs needs root (CAP_SYS_ADMIN): " + std::string(std::strerror(errno));
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_mounted)
        ::umount2(m_path.c_str(), MNT_DETACH);
    // The error_code overload throws nothing, so a folder that cannot be removed (still mounted,
    // or not empty) does not throw from a destructor.
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}
