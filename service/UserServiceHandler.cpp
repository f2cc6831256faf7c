#include "UserServiceHandler.h"

#include "AccessRules.h"
#include "AttemptLimiter.h"
#include "LimitRefusal.h"
#include "PasswordHasher.h"
#include "RequestValues.h"
#include "SignInTokens.h"
#include "SmsCodes.h"

#include <regex>

namespace {

constexpr const char* wrongCredentials = "用户名或密码错误";
constexpr const char* tooManyFailures = "登录失败次数过多,请稍后再试";
// Longer than any account name or mobile number; a longer one is refused before it is looked
// up, counted or kept.
constexpr size_t maxAccountNameBytes = 64;

// The login's account name and the limiter's key for it, by the keys the login kind sends.
std::string accountNameOf(const ServiceCall& call)
{
    const RequestItem& item = call.item();
    if (call.type == 3)
        return item.text("Phone");
    auto phone = item.optionalText("Phone");
    return phone ? *phone : item.text("userName");
}

std::string accountKeyOf(const ServiceCall& call) { return (call.type == 3 ? "student:" : "staff:") + accountNameOf(call); }

bool isIdentityCard(const std::string& card)
{
    static const std::regex pattern("[0-9]{15}|[0-9]{17}[0-9X]");
    return std::regex_match(card, pattern);
}

} // namespace

UserServiceHandler::UserServiceHandler(const PasswordHasher& hasher, SmsCodes& smsCodes, SignInTokens& signInTokens, LoginLimits loginLimits)
    : m_hasher(hasher)
    , m_smsCodes(smsCodes)
    , m_signInTokens(signInTokens)
    , m_loginLimits(loginLimits)
{
    using Access = Storage::Access;
    on(1, Access::Write, &UserServiceHandler::sendSmsCode);
    on(3, Access::Read, &UserServiceHandler::studentLogin);
    on(4, Access::Read, &UserServiceHandler::studyRecord);
    // The client reads any answer to an authentication but "501" as accepted.
    on(5, Access::Write, &UserServiceHandler::authenticate, Failures::Refusal);
    on(6, Access::Read, &UserServiceHandler::schoolLogin);
    on(7, Access::Read, &UserServiceHandler::subjectCoach);
    on(8, Access::Read, &UserServiceHandler::subjectCoach);
    on(9, Access::Read, &UserServiceHandler::roster);
    on(10, Access::Read, &UserServiceHandler::roster);
    // Checking a password is deliberately slow; a login that is refused anyway does not wait for it.
    for (int login : { 3, 6 }) {
        markSlow(login);
        checkFirst(login, [this](const ServiceCall& c, StorageSession& s) { checkLogin(c, s); });
    }
}

ServiceReply UserServiceHandler::sendSmsCode(const ServiceCall& call, StorageSession& session)
{
    std::string phone = call.item().text("phone");
    if (!isMobileNumber(phone))
        refuse(call, "手机号码不合法");
    SmsCodes::Issue issued = m_smsCodes.issue(session, phone, call.context.clientAddress);
    switch (issued.result) {
    case SmsCodes::IssueResult::TooSoon:
        throw LimitRefusal(ServiceReply::refusalCode(call.type), "获取验证码过于频繁,请一分钟后再试");
    case SmsCodes::IssueResult::TooManyPhones:
        throw LimitRefusal(ServiceReply::refusalCode(call.type), "获取验证码的手机号码过多,请稍后再试");
    case SmsCodes::IssueResult::TooManyCodesToday:
        throw LimitRefusal(ServiceReply::refusalCode(call.type), "该手机号码今天获取验证码的次数已达上限,请明天再试");
    case SmsCodes::IssueResult::Issued:
        break;
    }
    ServiceReply reply = ServiceReply::success(call.type, "验证码已发送");
    // Sent once the code is on disk: a code whose write is lost must never have gone out.
    reply.afterStored = [this, phone, address = call.context.clientAddress, issued] { m_smsCodes.send(phone, address, issued); };
    return reply;
}

void UserServiceHandler::checkLogin(const ServiceCall& call, StorageSession&)
{
    std::string name = accountNameOf(call);
    if (name.size() > maxAccountNameBytes)
        refuse(call, wrongCredentials);
    if (!m_loginLimits.perAccount.allows(accountKeyOf(call)) || !m_loginLimits.perAddress.allows(call.context.clientAddress))
        throw LimitRefusal(ServiceReply::refusalCode(call.type), tooManyFailures);
}

ServiceReply UserServiceHandler::studentLogin(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    std::string phone = item.text("Phone");
    std::string password = item.text("PSD");
    return signedIn(call, accountKeyOf(call), session.studentByPhone(phone), password);
}

ServiceReply UserServiceHandler::schoolLogin(const ServiceCall& call, StorageSession& session)
{
    // A mobile number signs in with "Phone" and "PSD", an account name with "userName" and
    // "psd"; keys match without regard to case, so one "psd" lookup serves both.
    const RequestItem& item = call.item();
    auto phone = item.optionalText("Phone");
    std::string password = item.text("PSD");
    std::string userName = phone ? *phone : item.text("userName");
    return signedIn(call, accountKeyOf(call), phone ? session.staffByMobile(userName) : session.staffByUserName(userName), password);
}

ServiceReply UserServiceHandler::signedIn(const ServiceCall& call, const std::string& accountKey, const std::optional<Account>& account,
    const std::string& password) const
{
    const std::string addressKey = call.context.clientAddress;
    // Checked again here: failures that came in while this login waited count too.
    if (!m_loginLimits.perAccount.allows(accountKey) || !m_loginLimits.perAddress.allows(addressKey))
        throw LimitRefusal(ServiceReply::refusalCode(call.type), tooManyFailures);
    // One answer, after as long a check, for an unknown account and a wrong password, so that
    // nobody learns which accounts exist.
    bool valid = account ? m_hasher.verify(password, account->passwordHash) : m_hasher.verifyNobody(password);
    if (!valid) {
        m_loginLimits.perAccount.failed(accountKey);
        m_loginLimits.perAddress.failed(addressKey);
        refuse(call, wrongCredentials);
    }
    m_loginLimits.perAccount.succeeded(accountKey);
    const Record& record = account->record;
    SignedInPerson person;
    person.id = fieldOf(record, "ID");
    if (call.type == 6) {
        person.role = fieldOf(record, "Type") == "1" ? SignedInPerson::Role::SchoolManager : SignedInPerson::Role::Coach;
        person.schoolId = fieldOf(record, "OrgID");
        person.coachId = fieldOf(record, "JiaoLianID");
    }
    ServiceReply reply = ServiceReply::success(call.type, "登录成功").with("userInfo", recordJson(record));
    reply.token = m_signInTokens.issue(person);
    return reply;
}

ServiceReply UserServiceHandler::studyRecord(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    std::string schoolId = item.text("OrgID");
    std::string enrolmentId = item.text("BMBiaoID");
    requireSignedIn(call);
    auto student = session.studentById(call.signIn.person.id);
    if (call.signIn.person.role != SignedInPerson::Role::Student || !student || fieldOf(*student, "BMBiaoID") != enrolmentId)
        refuseNotYours(call, "无权查看他人的学习记录");
    auto enrolment = session.enrolment(enrolmentId);

    nlohmann::json data { { "km1", nlohmann::json::array() }, { "km2", nlohmann::json::array() },
        { "km3", nlohmann::json::array() }, { "km4", nlohmann::json::array() }, { "xuyuan", nlohmann::json::array() } };
    if (!enrolment || fieldOf(*enrolment, "OrgID") != schoolId)
        return ServiceReply::failure(ServiceReply::refusalCode(call.type), "没有找到学员信息").with("data", data);

    data["km1"] = recordsJson(session.theoryExams(enrolmentId, "1"));
    data["km2"] = recordsJson(session.subjectAssignments(enrolmentId, "2"));
    data["km3"] = recordsJson(session.subjectAssignments(enrolmentId, "3"));
    data["km4"] = recordsJson(session.theoryExams(enrolmentId, "4"));
    data["xuyuan"] = nlohmann::json::array({ recordJson(*enrolment) });
    return ServiceReply::success(call.type, "学员信息加载完成").with("data", data);
}

ServiceReply UserServiceHandler::authenticate(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    std::string schoolId = item.text("OrgId");
    std::string studentId = item.text("ID");
    std::string licenceStatus = item.text("IFjiazheng");
    std::string card = item.text("card");
    std::string phone = item.text("phone");
    if (licenceStatus != "1" && licenceStatus != "2" && licenceStatus != "3")
        throw BadRequest("参数\"IFjiazheng\"只能是1、2或3");
    requireStudent(call, studentId);

    auto student = session.studentById(studentId);
    // The phone must be the account's own, so that nobody links someone else's account.
    if (!student || fieldOf(*student, "phone") != phone)
        refuse(call, "账号信息不符,认证失败");
    if (!isIdentityCard(card))
        refuse(call, "身份证号码不合法,认证失败");
    // Only the applicant's own enrolment: the one filed with the account's phone. A card alone
    // would let anyone who knows it take over another student's enrolment and study record.
    auto enrolment = session.enrolmentByCardAndPhone(schoolId, card, fieldOf(*student, "phone"));
    if (!enrolment)
        refuse(call, "没有找到您在该驾校的报名信息,请核对驾校和身份证号码,并用报名时填写的手机号码登录后认证");
    try {
        session.authenticateStudent({ studentId, fieldOf(*enrolment, "ID"), schoolId, card, licenceStatus, fieldOf(*enrolment, "Status") });
    } catch (const StorageConflict&) {
        refuse(call, "该报名信息已被其他账号认证");
    }
    return ServiceReply::success(call.type, "认证成功");
}

ServiceReply UserServiceHandler::subjectCoach(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    std::string schoolId = item.text("orgid");
    std::string studentId = item.text("SysRegId");
    std::string enrolmentId = item.text("bmbiaoid");
    requireStudent(call, studentId);
    auto student = session.studentById(studentId);
    if (!student || fieldOf(*student, "BMBiaoID") != enrolmentId || fieldOf(*student, "OrgID") != schoolId)
        refuse(call, "获取教练信息失败");
    std::string subject = call.type == 7 ? "2" : "3";
    return ServiceReply::success(call.type, "获取教练信息成功").with("data", recordsJson(session.subjectAssignments(enrolmentId, subject)));
}

ServiceReply UserServiceHandler::roster(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    RosterQuery query;
    query.schoolId = item.text("orgId");
    query.from = requiredDateTime(item, "searchesdt");
    query.to = requiredDateTime(item, "searcheedt");
    query.name = nonEmptyText(item, "name");
    // Only a coach or a manager of the school reads its roster; a coach only the own students.
    const SignedInPerson& person = requireSchoolStaff(call, query.schoolId);
    // Type 9 is a coach's own students, type 10 the whole school's.
    if (call.type == 9)
        query.coachId = item.text("jiaolianid");
    if (person.role == SignedInPerson::Role::Coach && query.coachId != person.coachId)
        refuseNotYours(call, "无权查看其他教练的学员");
    Records students = session.roster(query);
    // The roster shows no identity-card numbers, so none leave the service.
    for (Record& student : students)
        student.erase("Card");
    return ServiceReply::success(call.type, "学员加载成功").with("Info", recordsJson(students));
}
