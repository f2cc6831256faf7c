#pragma once
// A record: a student's enrolment (name, phone, enrolment day, state, school). Nothing fills it.
#include "shell/core/RecordField.h"

#include <memory>

class StuModel {
public:
    static std::shared_ptr<StuModel> messageWithDict(const QJsonObject& dict);

    RECORD_TEXT_FIELD(Name, setName)
    RECORD_TEXT_FIELD(phone, setPhone)
    RECORD_TEXT_FIELD(BMDT, setBMDT)
    RECORD_TEXT_FIELD(StatusName, setStatusName)
    RECORD_TEXT_FIELD(OrgID, setOrgID)
    RECORD_TEXT_FIELD(BMBiaoID, setBMBiaoID)
};
