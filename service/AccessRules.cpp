/*
 * Guards requests by the token's sign-in and role. Each check first calls requireSignedIn, then
 * compares the token's role and ids with those the request names. A failed check throws
 * ServiceRefusal, so a check that returns has passed.
 */
#include "AccessRules.h"

#include "RequestValues.h"
#include "ServiceRefusal.h"
#include "ServiceReply.h"
#include "Storage.h"

namespace {

[[noreturn]] void refuseSignIn(const ServiceCall& call, std::string message)
{
    throw ServiceRefusal(ServiceReply::refusalCode(call.type), std::move(message), HttpStatus::SignInRefused);
}

} // namespace

void refuseNotYours(const ServiceCall& call, std::string message)
{
    throw ServiceRefusal(ServiceReply::refusalCode(call.type), std::move(message), HttpStatus::NotYours);
}

const SignedInPerson& requireSignedIn(const ServiceCall& call)
{
    // Expired and Unknown never fall through, since refuseSignIn does not return. None breaks out
    // to the refusal below, which also catches any status the switch does not name.
    switch (call.signIn.status) {
    case SignIn::Status::Valid:
        return call.signIn.person;
    case SignIn::Status::Expired:
        refuseSignIn(call, "登录已过期,请重新登录");
    case SignIn::Status::Unknown:
        refuseSignIn(call, "登录已失效,请重新登录");
    case SignIn::Status::None:
        break;
    }
    refuseSignIn(call, "请先登录");
}

void requireStudent(const ServiceCall& call, const std::string& studentId)
{
    const SignedInPerson& person = requireSignedIn(call);
    if (person.role != SignedInPerson::Role::Student || person.id != studentId)
        refuseNotYours(call);
}

void requireCoach(const ServiceCall& call, const std::string& coachId)
{
    const SignedInPerson& person = requireSignedIn(call);
    // The empty check keeps a coach token with no coach id from matching a request whose coach id
    // is also empty.
    if (person.role != SignedInPerson::Role::Coach || person.coachId.empty() || person.coachId != coachId)
        refuseNotYours(call);
}

void requireCoachOrManager(const ServiceCall& call, StorageSession& session, const std::string& coachId)
{
    const SignedInPerson& person = requireSignedIn(call);
    if (person.role == SignedInPerson::Role::Coach && !person.coachId.empty() && person.coachId == coachId)
        return;
    // A manager passes only when the coach exists and the coach record's OrgID equals the
    // manager's school; an unknown coach id is refused.
    if (person.role == SignedInPerson::Role::SchoolManager) {
        auto coach = session.coach(coachId);
        if (coach && fieldOf(*coach, "OrgID") == person.schoolId)
            return;
    }
    refuseNotYours(call);
}

const SignedInPerson& requireSchoolStaff(const ServiceCall& call, const std::string& schoolId)
{
    const SignedInPerson& person = requireSignedIn(call);
    // Any role other than student passes when its school matches.
    if (person.role == SignedInPerson::Role::Student || person.schoolId != schoolId)
        refuseNotYours(call);
    return person;
}
