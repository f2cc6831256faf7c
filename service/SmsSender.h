#pragma once

#include <string>

// Delivers a verification code to a phone. The service only knows this interface; a sender
// for a real SMS gateway can take the place of the outbox.
class SmsSender {
public:
    virtual ~SmsSender() = default;
    // Throws when the message could not be handed over; the request then fails as a whole.
    virtual void sendCode(const std::string& phone, const std::string& code) = 0;
};
