#include "OutboxSmsSender.h"

#include "RequestValues.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Appends the line whole or not at all: a write cut short (a full disk) is cut off again, so that
// the next line does not run on from a fragment and become unreadable.
void appendWholeLine(const std::string& path, const std::string& line)
{
    // Codes stand in it in plain text: created for the service's owner alone.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot open the SMS outbox " + path + ": " + std::strerror(errno));
    struct stat before {};
    std::string failure;
    if (::fstat(fd, &before) != 0) {
        failure = std::strerror(errno);
    } else {
        ssize_t written = ::write(fd, line.data(), line.size());
        if (written != static_cast<ssize_t>(line.size())) {
            failure = written < 0 ? std::strerror(errno) : "only part of the line was written";
            if (written > 0 && ::ftruncate(fd, before.st_size) != 0)
                failure += std::string("; the part stays: ") + std::strerror(errno);
        }
    }
    ::close(fd);
    if (!failure.empty())
        throw std::runtime_error("cannot write the SMS outbox " + path + ": " + failure);
}

} // namespace

OutboxSmsSender::OutboxSmsSender(std::string outboxPath, Log log)
    : m_outboxPath(std::move(outboxPath))
    , m_log(std::move(log))
{
}

void OutboxSmsSender::sendCode(const std::string& phone, const std::string& code)
{
    std::string line = phone + " 您的验证码是 " + code + "\n";
    // One writer at a time: a line cut off is cut back to where this write began.
    std::lock_guard lock(m_mutex);
    if (!m_outboxPath.empty())
        appendWholeLine(m_outboxPath, line);
    m_log("sms code for " + maskedPhone(phone) + " written to the outbox");
}
