#pragma once
// A record: a student's coach and exam record for subject two or three.
#include "shell/core/RecordField.h"

#include <memory>

class KM2Model {
public:
    // Every field from the key of the same name; an empty object gives a record with every
    // field null.
    static std::shared_ptr<KM2Model> km2WithDict(const QJsonObject& dict);

    RECORD_TEXT_FIELD(APDT, setAPDT)
    RECORD_TEXT_FIELD(BMBiaoID, setBMBiaoID)
    RECORD_TEXT_FIELD(CarNo, setCarNo)
    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(JiaoLianID, setJiaoLianID)
    RECORD_TEXT_FIELD(JiaoLianName, setJiaoLianName)
    RECORD_TEXT_FIELD(JiaoLianMobile, setJiaoLianMobile)
    RECORD_TEXT_FIELD(OrgID, setOrgID)
    RECORD_TEXT_FIELD(Score, setScore)
    RECORD_TEXT_FIELD(TGAddress, setTGAddress)
    RECORD_TEXT_FIELD(TGDT, setTGDT)
    RECORD_TEXT_FIELD(XuLianDi, setXuLianDi)
};
