#pragma once
// A record: a coach in a school's coach list (FWShu the service count, Jiaoling the years of
// teaching, xingji the star grade, PathUrl the photo's address).
#include "shell/core/RecordField.h"

#include <memory>

class CoachModel {
public:
    // Every field from the key of the same name; an empty object gives a record with every
    // field null.
    static std::shared_ptr<CoachModel> initCoachModel(const QJsonObject& dict);

    RECORD_TEXT_FIELD(CarType, setCarType)
    RECORD_TEXT_FIELD(FWShu, setFWShu)
    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(JiaoLianID, setJiaoLianID)
    RECORD_TEXT_FIELD(JiaoLianName, setJiaoLianName)
    RECORD_TEXT_FIELD(Jiaoling, setJiaoling)
    RECORD_TEXT_FIELD(KM, setKM)
    RECORD_TEXT_FIELD(OrgID, setOrgID)
    RECORD_TEXT_FIELD(PathUrl, setPathUrl)
    RECORD_TEXT_FIELD(Pic, setPic)
    RECORD_TEXT_FIELD(UserName, setUserName)
    RECORD_TEXT_FIELD(Remark1, setRemark1)
    RECORD_TEXT_FIELD(Remark, setRemark)
    RECORD_TEXT_FIELD(path, setPath)
    RECORD_TEXT_FIELD(xingji, setXingji)
};
