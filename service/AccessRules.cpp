#include "AccessRules.h"

#include "RequestValues.h"
#include "Storage.h"

namespace {

constexpr const char* notYours = "无权查看或操作他人的信息";

} // namespace

const SignedInPerson& requireSignedIn(const ServiceCall& call)
{
    switch (call.signIn.status) {
    case SignIn::Status::Valid:
        return call.signIn.person;
    case SignIn::Status::Expired:
        refuse(call, "登录已过期,请重新登录");
    case SignIn::Status::Unknown:
        refuse(call, "登录已失效,请重新登录");
    case SignIn::Status::None:
        break;
    }
    refuse(call, "请先登录");
}

void requireStudent(const ServiceCall& call, const std::string& studentId)
{
    const SignedInPerson& person = requireSignedIn(call);
    if (person.role != SignedInPerson::Role::Student || person.id != studentId)
        refuse(call, notYours);
}

void requireCoach(const ServiceCall& call, const std::string& coachId)
{
    const SignedInPerson& person = requireSignedIn(call);
    if (person.role != SignedInPerson::Role::Coach || person.coachId.empty() || person.coachId != coachId)
        refuse(call, notYours);
}

void requireCoachOrManager(const ServiceCall& call, StorageSession& session, const std::string& coachId)
{
    const SignedInPerson& person = requireSignedIn(call);
    if (person.role == SignedInPerson::Role::Coach && !person.coachId.empty() && person.coachId == coachId)
        return;
    if (person.role == SignedInPerson::Role::SchoolManager) {
        auto coach = session.coach(coachId);
        if (coach && fieldOf(*coach, "OrgID") == person.schoolId)
            return;
    }
    refuse(call, notYours);
}

const SignedInPerson& requireSchoolStaff(const ServiceCall& call, const std::string& schoolId)
{
    const SignedInPerson& person = requireSignedIn(call);
    if (person.role == SignedInPerson::Role::Student || person.schoolId != schoolId)
        refuse(call, notYours);
    return person;
}
