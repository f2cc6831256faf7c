#include "RegistrationHandler.h"

#include "PasswordHasher.h"
#include "RequestValues.h"
#include "SmsCodes.h"

namespace {

constexpr const char* passwordHashKey = "passwordHash";

} // namespace

RegistrationHandler::RegistrationHandler(const PasswordHasher& hasher, SmsCodes& smsCodes, const Clock& clock)
    : m_hasher(hasher)
    , m_smsCodes(smsCodes)
    , m_clock(clock)
{
    on(2, Storage::Access::Write, [this](const ServiceCall& c, StorageSession& s) { return registerStudent(c, s); });
    // The password's hash is worked out before the request reaches the writer: hashing is slow
    // on purpose and must not hold up other writes.
    prepareWith(2, [this](ServiceCall& call) {
        std::string password = call.item().text("password");
        if (password.empty())
            throw BadRequest("密码不能为空");
        call.prepared[passwordHashKey] = m_hasher.hash(password);
    });
}

ServiceReply RegistrationHandler::registerStudent(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    std::string phone = item.text("phone");
    std::string code = item.text("RndCode");
    if (!m_smsCodes.redeem(session, phone, code))
        refuse(call, "验证码错误,注册失败");
    if (session.studentByPhone(phone))
        throw ServiceRefusal(std::to_string(call.type * 100 + 2), "该手机号码已经注册");
    session.addStudent(phone, call.prepared.at(passwordHashKey), nowText(m_clock));
    return ServiceReply::success(call.type, "恭喜您注册成功!");
}
