#pragma once
// A record: the student's enrolment at the school (the study record's "xuyuan" list).
#include "shell/core/RecordField.h"

#include <memory>

class SutModel {
public:
    static std::shared_ptr<SutModel> messageWithDict(const QJsonObject& dict);

    RECORD_TEXT_FIELD(BMBiaoID, setBMBiaoID)
    RECORD_TEXT_FIELD(BMDT, setBMDT)
    RECORD_TEXT_FIELD(Card, setCard)
    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(JFDT, setJFDT)
    RECORD_TEXT_FIELD(Name, setName)
    RECORD_TEXT_FIELD(OrgID, setOrgID)
    RECORD_TEXT_FIELD(Status, setStatus)
    RECORD_TEXT_FIELD(StatusName, setStatusName)
    RECORD_TEXT_FIELD(phone, setPhone)
};
