#pragma once

#include "RequestHandler.h"

class AttemptLimiter;
class PasswordHasher;
class SignInTokens;
class SmsCodes;

// "/app/UserService/" (and "/APP/UserService/"): SMS codes, the two logins, the study record,
// identity authentication, a student's coach for a subject and the student roster.
class UserServiceHandler final : public RequestHandler {
public:
    // Failed logins are limited per account and per client address.
    struct LoginLimits {
        AttemptLimiter& perAccount;
        AttemptLimiter& perAddress;
    };
    UserServiceHandler(const PasswordHasher& hasher, SmsCodes& smsCodes, SignInTokens& signInTokens, LoginLimits loginLimits);

private:
    ServiceReply sendSmsCode(const ServiceCall& call, StorageSession& session);
    ServiceReply studentLogin(const ServiceCall& call, StorageSession& session);
    ServiceReply schoolLogin(const ServiceCall& call, StorageSession& session);
    // Refuses a login that can be refused before its password is checked: a name no account can
    // have, or an account or address shut out for its failures.
    void checkLogin(const ServiceCall& call, StorageSession& session);
    // Either login's answer: the account's record, or the refusal when the account is unknown or
    // the password wrong. The answer carries a new sign-in token for the account.
    ServiceReply signedIn(const ServiceCall& call, const std::string& accountKey, const std::optional<Account>& account,
        const std::string& password) const;
    ServiceReply studyRecord(const ServiceCall& call, StorageSession& session);
    ServiceReply authenticate(const ServiceCall& call, StorageSession& session);
    ServiceReply subjectCoach(const ServiceCall& call, StorageSession& session);
    ServiceReply roster(const ServiceCall& call, StorageSession& session);

    const PasswordHasher& m_hasher;
    SmsCodes& m_smsCodes;
    SignInTokens& m_signInTokens;
    LoginLimits m_loginLimits;
};
