#include "OutboxSmsSender.h"

#include "RequestValues.h"

#include <fstream>
#include <stdexcept>

OutboxSmsSender::OutboxSmsSender(std::string outboxPath, Log log)
    : m_outboxPath(std::move(outboxPath))
    , m_log(std::move(log))
{
}

void OutboxSmsSender::sendCode(const std::string& phone, const std::string& code)
{
    std::string line = phone + " 您的验证码是 " + code;
    std::lock_guard lock(m_mutex);
    if (!m_outboxPath.empty()) {
        std::ofstream outbox(m_outboxPath, std::ios::app);
        outbox << line << '\n';
        outbox.flush();
        if (!outbox)
            throw std::runtime_error("cannot write the SMS outbox " + m_outboxPath);
    }
    m_log("sms code for " + maskedPhone(phone) + " written to the outbox");
}
