#include "EnrolmentHandler.h"

#include "RequestValues.h"
#include "SchoolClock.h"

EnrolmentHandler::EnrolmentHandler(const SchoolClock& clock)
{
    on(1, Storage::Access::Write, [&clock](const ServiceCall& call, StorageSession& session) {
        const RequestItem& item = call.item();
        NewEnrolment enrolment;
        enrolment.schoolId = item.text("OrgId");
        enrolment.name = item.text("Name");
        enrolment.sex = item.text("Sex");
        enrolment.card = item.text("Card");
        enrolment.phone = item.text("Tel");
        enrolment.carCategory = item.text("PXCarcategory");
        enrolment.remark = item.textOr("ReMark");
        enrolment.status = item.textOr("Status", "0");
        enrolment.source = item.textOr("type");
        enrolment.enrolledAt = clock.nowText();
        if (!session.schoolDetail(enrolment.schoolId))
            refuse(call, "没有找到该驾校,报名失败");
        session.addEnrolment(enrolment);
        return ServiceReply::success(call.type, "报名成功");
    });
}
