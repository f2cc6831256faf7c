#pragma once

#include "RequestHandler.h"
#include "WindowCounter.h"

class SchoolClock;
class PasswordHasher;
class SmsCodes;

// "/UserService.ashx": a visitor registers a student account with the code sent by SMS.
class RegistrationHandler final : public RequestHandler {
public:
    RegistrationHandler(const PasswordHasher& hasher, SmsCodes& smsCodes, const SchoolClock& clock, size_t registrationsPerAddressHourly);

private:
    // Refuses a registration that can be refused without hashing its password.
    void checkBeforeHashing(const ServiceCall& call, StorageSession& session);
    ServiceReply registerStudent(const ServiceCall& call, StorageSession& session);

    const PasswordHasher& m_hasher;
    SmsCodes& m_smsCodes;
    const SchoolClock& m_clock;
    WindowCounter m_perAddress;
};
