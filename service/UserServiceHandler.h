#pragma once

#include "RequestHandler.h"

class Clock;
class PasswordHasher;
class SmsCodes;

// "/app/UserService/" (and "/APP/UserService/"): SMS codes, the two logins, the study record,
// identity authentication, a student's coach for a subject and the student roster.
class UserServiceHandler final : public RequestHandler {
public:
    UserServiceHandler(const PasswordHasher& hasher, SmsCodes& smsCodes, const Clock& clock);

private:
    ServiceReply sendSmsCode(const ServiceCall& call, StorageSession& session);
    ServiceReply studentLogin(const ServiceCall& call, StorageSession& session);
    ServiceReply schoolLogin(const ServiceCall& call, StorageSession& session);
    // Either login's answer: the account's record, or the refusal when the account is unknown or
    // the password wrong.
    ServiceReply signedIn(const ServiceCall& call, const std::optional<Account>& account, const std::string& password) const;
    ServiceReply studyRecord(const ServiceCall& call, StorageSession& session);
    ServiceReply authenticate(const ServiceCall& call, StorageSession& session);
    ServiceReply subjectCoach(const ServiceCall& call, StorageSession& session);
    ServiceReply roster(const ServiceCall& call, StorageSession& session);

    const PasswordHasher& m_hasher;
    SmsCodes& m_smsCodes;
    const Clock& m_clock;
};
