#pragma once
// A record: one student of the roster (Name, phone, Status and the enrolment date-time BMDT are
// shown).
#include "shell/core/RecordField.h"

#include <memory>

class StuDate {
public:
    // Every field from the key of the same name.
    static std::shared_ptr<StuDate> initStuModel(const QJsonObject& dict);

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
