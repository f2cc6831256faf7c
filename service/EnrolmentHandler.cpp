/*
 * Turns an enrolment form into a stored enrolment. The constructor registers enrol for call type 1
 * as a write. enrol reads the fields, checks the lengths and the school, takes one from the
 * address's hourly count, then adds the row.
 */
#include "EnrolmentHandler.h"

#include "LimitRefusal.h"
#include "RequestValues.h"
#include "SchoolClock.h"

EnrolmentHandler::EnrolmentHandler(const SchoolClock& clock, size_t enrolmentsPerAddressHourly)
    : m_clock(clock)
    , m_perAddress(clock, WindowCounter::hourSeconds, enrolmentsPerAddressHourly)
{
    on(1, Storage::Access::Write, &EnrolmentHandler::enrol);
}

ServiceReply EnrolmentHandler::enrol(const ServiceCall& call, StorageSession& session)
{
    const RequestItem& item = call.item();
    NewEnrolment enrolment;
    enrolment.schoolId = item.text("OrgId");
    enrolment.name = item.text("Name");
    enrolment.sex = item.text("Sex");
    enrolment.card = item.text("Card");
    enrolment.phone = item.text("Tel");
    enrolment.carCategory = item.text("PXCarcategory");
    enrolment.remark = item.textOr("ReMark");
    enrolment.status = applicantStatus(call, session);
    enrolment.source = item.textOr("type");
    // The enrolment time is the clock's current text, never a form field.
    enrolment.enrolledAt = m_clock.nowText();
    requireAtMostCharacters(call, enrolment.name, maxNameCharacters, "姓名");
    requireAtMostCharacters(call, enrolment.remark, maxRemarkCharacters, "备注");
    // These checks come before m_perAddress.take, which counts one submission from the address
    // each time it is reached.
    if (!session.schoolDetail(enrolment.schoolId))
        refuse(call, "没有找到该驾校,报名失败");
    if (!m_perAddress.take(call.context.clientAddress))
        throw LimitRefusal(ServiceReply::refusalCode(call.type), "报名提交过于频繁,请稍后再试");
    session.addEnrolment(enrolment);
    return ServiceReply::success(call.type, "报名成功");
}

std::string EnrolmentHandler::applicantStatus(const ServiceCall& call, StorageSession& session)
{
    // The form sends the status too; only the account's own is believed.
    if (call.signIn.status != SignIn::Status::Valid || call.signIn.person.role != SignedInPerson::Role::Student)
        return "0";
    auto student = session.studentById(call.signIn.person.id);
    std::string status = student ? fieldOf(*student, "Status") : "";
    // A student with no record, or with an empty Status, also gets "0".
    return status.empty() ? "0" : status;
}
