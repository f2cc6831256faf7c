#pragma once
// A record: the signed-in coach or school-manager account, rebuilt from the sign-in store at every
// use. Type is the role ("1" school manager, "2" coach). The reply's password key "PSD" has no
// field, so a record never holds a password.
#include "shell/core/RecordField.h"

#include <memory>

class JiaXiaoModel {
public:
    // Every field from the key of the same name; an empty object gives a record with every
    // field null.
    static std::shared_ptr<JiaXiaoModel> newWithDict(const QJsonObject& dict);

    RECORD_TEXT_FIELD(Card, setCard)
    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(JX_OrgName, setJX_OrgName)
    RECORD_TEXT_FIELD(JiaoLianID, setJiaoLianID)
    RECORD_TEXT_FIELD(Mobile, setMobile)
    RECORD_TEXT_FIELD(Name, setName)
    RECORD_TEXT_FIELD(OrgID, setOrgID)
    RECORD_TEXT_FIELD(Status, setStatus)
    RECORD_TEXT_FIELD(StatusName, setStatusName)
    RECORD_TEXT_FIELD(Type, setType)
    RECORD_TEXT_FIELD(TypeName, setTypeName)
    RECORD_TEXT_FIELD(UserName, setUserName)
    RECORD_TEXT_FIELD(CityName, setCityName)
    RECORD_TEXT_FIELD(ProvinceName, setProvinceName)
};
