#include "OutboxSmsSender.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

OutboxSmsSender::OutboxSmsSender(std::string outboxPath)
    : m_outboxPath(std::move(outboxPath))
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
    std::clog << "sms outbox: " << line << std::endl;
}
