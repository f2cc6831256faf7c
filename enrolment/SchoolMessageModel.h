#pragma once
// A record: one school's details from the school-detail reply ("OrgInfo"), its texts, phone and
// map coordinates among them.
#include "shell/core/RecordField.h"

#include <memory>

class SchoolMessageModel {
public:
    // Every field from the key of the same name.
    static std::shared_ptr<SchoolMessageModel> messageWithDict(const QJsonObject& dict);

    RECORD_TEXT_FIELD(Address, setAddress)
    RECORD_TEXT_FIELD(Hots, setHots)
    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(Logo, setLogo)
    RECORD_TEXT_FIELD(City, setCity)
    RECORD_TEXT_FIELD(CityName, setCityName)
    RECORD_TEXT_FIELD(Content, setContent)
    RECORD_TEXT_FIELD(Grade, setGrade)
    RECORD_TEXT_FIELD(Name, setName)
    RECORD_TEXT_FIELD(km2money, setKm2money)
    RECORD_TEXT_FIELD(plmoney, setPlmoney)
    RECORD_TEXT_FIELD(km3money, setKm3money)
    RECORD_TEXT_FIELD(Path, setPath)
    RECORD_TEXT_FIELD(Pic1, setPic1)
    RECORD_TEXT_FIELD(Pic2, setPic2)
    RECORD_TEXT_FIELD(Pic3, setPic3)
    RECORD_TEXT_FIELD(ProvinceName, setProvinceName)
    RECORD_TEXT_FIELD(Remark, setRemark)
    RECORD_TEXT_FIELD(TeSe, setTeSe)
    RECORD_TEXT_FIELD(Tel, setTel)
    RECORD_TEXT_FIELD(latitude, setLatitude)
    RECORD_TEXT_FIELD(logoURL, setLogoURL)
    RECORD_TEXT_FIELD(longitude, setLongitude)
    RECORD_TEXT_FIELD(Money, setMoney)
    RECORD_TEXT_FIELD(IFERP, setIFERP)
};
