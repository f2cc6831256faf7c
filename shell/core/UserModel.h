#pragma once
// A record: the signed-in student, rebuilt from the sign-in store at every use.
//
// IFRegERP is "1" once the school has authenticated the student; Status is what the student is
// learning ("4" subject two, "5" subject three); phone is also the login name.
#include "shell/core/RecordField.h"

#include <memory>

class UserModel {
public:
    // Every field from the key of the same name; an empty object gives a record with every
    // field null.
    static std::shared_ptr<UserModel> newWithDict(const QJsonObject& dict);

    RECORD_TEXT_FIELD(BMBiaoID, setBMBiaoID)
    RECORD_TEXT_FIELD(BirthDay, setBirthDay)
    RECORD_TEXT_FIELD(Card, setCard)
    RECORD_TEXT_FIELD(City, setCity)
    RECORD_TEXT_FIELD(CityName, setCityName)
    RECORD_TEXT_FIELD(CreateDT, setCreateDT)
    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(IFJiaZheng, setIFJiaZheng)
    RECORD_TEXT_FIELD(IFRegERP, setIFRegERP)
    RECORD_TEXT_FIELD(JXXueyuanID, setJXXueyuanID)
    RECORD_TEXT_FIELD(Name, setName)
    RECORD_TEXT_FIELD(NickName, setNickName)
    RECORD_TEXT_FIELD(OrgID, setOrgID)
    RECORD_TEXT_FIELD(OrgName, setOrgName)
    RECORD_TEXT_FIELD(ProvinceName, setProvinceName)
    RECORD_TEXT_FIELD(Sex, setSex)
    RECORD_TEXT_FIELD(Status, setStatus)
    RECORD_TEXT_FIELD(UserName, setUserName)
    RECORD_TEXT_FIELD(phone, setPhone)
    RECORD_TEXT_FIELD(IFLH, setIFLH)
};
