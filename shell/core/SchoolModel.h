#pragma once
// A record: a school in a city's school list (km2money and km3money its hourly prices for
// subjects two and three, LogoURL its logo's address).
#include "shell/core/RecordField.h"

#include <memory>

class SchoolModel {
public:
    // Every field from the key of the same name; an empty object gives a record with every
    // field null.
    static std::shared_ptr<SchoolModel> newWithDict(const QJsonObject& dict);

    RECORD_TEXT_FIELD(Address, setAddress)
    RECORD_TEXT_FIELD(Hots, setHots)
    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(Logo, setLogo)
    RECORD_TEXT_FIELD(Money, setMoney)
    RECORD_TEXT_FIELD(Name, setName)
    RECORD_TEXT_FIELD(Path, setPath)
    RECORD_TEXT_FIELD(km2money, setKm2money)
    RECORD_TEXT_FIELD(km3money, setKm3money)
    RECORD_TEXT_FIELD(LogoURL, setLogoURL)
    RECORD_TEXT_FIELD(plmoney, setPlmoney)
};
