#pragma once

#include "SmsSender.h"

#include <functional>
#include <mutex>
#include <string>

// For local use: appends each code to an outbox file, one line per message, where a developer
// registering on the app reads it. The service's log only notes that a code went out, with the
// phone masked and never the code.
class OutboxSmsSender final : public SmsSender {
public:
    using Log = std::function<void(const std::string&)>;
    OutboxSmsSender(std::string outboxPath, Log log);
    void sendCode(const std::string& phone, const std::string& code) override;

private:
    std::string m_outboxPath;
    Log m_log;
    std::mutex m_mutex;
};
