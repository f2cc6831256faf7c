#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

// Written on the system calls rather than QSaveFile: QSaveFile (Qt 6.4) commits a file that a
// write cut short (a full disk, a file-size limit) and so renames a half-written file over a good
// one.

namespace ui {

namespace {

bool failWith(QString* error, const QString& what, int errorNumber) {
    if (error) *error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errorNumber)));
    return false;
}

bool writeAll(int fd, const QByteArray& contents) {
    qsizetype written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.constData() + written, size_t(contents.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += n;
    }
    return true;
}

// Makes the rename itself survive a power cut.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error) {
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    // mkostemp creates the file with mode 0600 before a byte is written.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failWith(error, QStringLiteral("cannot create a temporary file beside %1").arg(path), errno);
    // Whatever goes wrong from here on, the temporary file goes and the target stays untouched.
    auto abandon = [&](const QString& what, int errorNumber) {
        ::unlink(temporary.constData());
        return failWith(error, what, errorNumber);
    };
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !writeAll(fd, contents) || ::fsync(fd) != 0) {
        const int writeErrno = errno;
        ::close(fd);
        return abandon(QStringLiteral("cannot write %1").arg(path), writeErrno);
    }
    if (::close(fd) != 0) return abandon(QStringLiteral("cannot write %1").arg(path), errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return abandon(QStringLiteral("cannot replace %1").arg(path), errno);
    syncFolder(QFile::encodeName(QFileInfo(path).absolutePath()));
    return true;
}

}  // namespace ui
