#pragma once

#include "RequestHandler.h"

class Clock;
class PasswordHasher;
class SmsCodes;

// "/UserService.ashx": a visitor registers a student account with the code sent by SMS.
class RegistrationHandler final : public RequestHandler {
public:
    RegistrationHandler(const PasswordHasher& hasher, SmsCodes& smsCodes, const Clock& clock);

private:
    ServiceReply registerStudent(const ServiceCall& call, StorageSession& session);

    const PasswordHasher& m_hasher;
    SmsCodes& m_smsCodes;
    const Clock& m_clock;
};
