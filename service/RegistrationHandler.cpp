/*
 * Registers a student account under type 2 in three stages that the dispatcher runs in order.
 * First, a check in a read session refuses an empty password, an address over its hourly limit, or
 * a wrong SMS code. Next, a preparation outside storage hashes the password into call.prepared.
 * Last, the write redeems the code, refuses a phone that is already registered, and stores the
 * student with the hash.
 */
#include "RegistrationHandler.h"

#include "LimitRefusal.h"
#include "PasswordHasher.h"
#include "RequestValues.h"
#include "SchoolClock.h"
#include "SmsCodes.h"

namespace {

// The preparation stores the hash under this name and registerStudent reads it back with at(),
// which throws if the preparation did not run.
constexpr const char* passwordHashKey = "passwordHash";

} // namespace

RegistrationHandler::RegistrationHandler(const PasswordHasher& hasher, SmsCodes& smsCodes, const SchoolClock& clock, size_t registrationsPerAddressHourly)
    : m_hasher(hasher)
    , m_smsCodes(smsCodes)
    , m_clock(clock)
    , m_perAddress(clock, WindowCounter::hourSeconds, registrationsPerAddressHourly)
{
    on(2, Storage::Access::Write, [this](const ServiceCall& c, StorageSession& s) { return registerStudent(c, s); });
    // Hashing is slow on purpose: a request is hashed only once its code proved right, and the
    // hash is worked out before the request reaches the writer, so that it never holds up
    // other writes.
    checkFirst(2, [this](const ServiceCall& c, StorageSession& s) { checkBeforeHashing(c, s); });
    // The first check refused an empty password already.
    prepareWith(2, [this](ServiceCall& call) { call.prepared[passwordHashKey] = m_hasher.hash(call.item().text("password")); });
}

namespace {

// Turns an SMS code result into a refusal. Too many wrong attempts today gives a limit refusal;
// any other result but Right gives the plain refusal of the call type.
void refuseUnlessRight(const ServiceCall& call, SmsCodes::CheckResult result)
{
    if (result == SmsCodes::CheckResult::TooManyWrongToday)
        throw LimitRefusal(ServiceReply::refusalCode(call.type), "验证码错误次数过多,请明天再试");
    if (result != SmsCodes::CheckResult::Right)
        refuse(call, "验证码错误,注册失败");
}

} // namespace

void RegistrationHandler::checkBeforeHashing(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    std::string phone = item.text("phone");
    std::string code = item.text("RndCode");
    if (item.text("password").empty())
        throw BadRequest("密码不能为空");
    // The address is counted before the code is checked, so attempts with wrong codes also use up
    // the address's hourly allowance.
    if (!m_perAddress.take(call.context.clientAddress))
        throw LimitRefusal(ServiceReply::refusalCode(call.type), "注册过于频繁,请稍后再试");
    refuseUnlessRight(call, m_smsCodes.check(session, phone, code));
}

ServiceReply RegistrationHandler::registerStudent(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    std::string phone = item.text("phone");
    // The code is redeemed again inside the write, because the earlier check ran in a separate
    // read session before the hashing.
    refuseUnlessRight(call, m_smsCodes.redeem(session, phone, item.text("RndCode")));
    if (session.studentByPhone(phone))
        throw ServiceRefusal(std::to_string(call.type * 100 + 2), "该手机号码已经注册");
    session.addStudent(phone, call.prepared.at(passwordHashKey), m_clock.nowText());
    return ServiceReply::success(call.type, "恭喜您注册成功!");
}
