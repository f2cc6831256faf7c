#pragma once
// A record: one news item as the news service sends it (FBDT the publication time, Hots the
// click count, OrgName the publisher).
#include "shell/core/RecordField.h"

#include <memory>

class NewsModel {
public:
    // Every field from the key of the same name; an empty object gives a record with every
    // field null.
    static std::shared_ptr<NewsModel> newWithDict(const QJsonObject& dict);

    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(FBDT, setFBDT)
    RECORD_TEXT_FIELD(Title, setTitle)
    RECORD_TEXT_FIELD(Hots, setHots)
    RECORD_TEXT_FIELD(OrgName, setOrgName)
    RECORD_TEXT_FIELD(logo, setLogo)
    RECORD_TEXT_FIELD(LogoName, setLogoName)
    RECORD_TEXT_FIELD(path, setPath)
};
