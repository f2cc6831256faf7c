#pragma once

#include "SmsSender.h"

#include <mutex>
#include <string>

// For local use: writes each code to the service's log and appends it to an outbox file, one
// line per message, where a developer registering on the app reads it.
class OutboxSmsSender final : public SmsSender {
public:
    explicit OutboxSmsSender(std::string outboxPath);
    void sendCode(const std::string& phone, const std::string& code) override;

private:
    std::string m_outboxPath;
    std::mutex m_mutex;
};
