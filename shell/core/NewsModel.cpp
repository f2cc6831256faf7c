/*
 * Builds a NewsModel from one reply object through fillRecord. The keys are matched with their
 * exact case, so "logo" and "path" fill only from those lower-case keys.
 */
#include "shell/core/NewsModel.h"

std::shared_ptr<NewsModel> NewsModel::newWithDict(const QJsonObject& dict) {
    auto record = std::make_shared<NewsModel>();
    const std::initializer_list<RecordKey<NewsModel>> keys = {
        {"ID", &NewsModel::setID},
        {"FBDT", &NewsModel::setFBDT},
        {"Title", &NewsModel::setTitle},
        {"Hots", &NewsModel::setHots},
        {"OrgName", &NewsModel::setOrgName},
        {"logo", &NewsModel::setLogo},
        {"LogoName", &NewsModel::setLogoName},
        {"path", &NewsModel::setPath},
    };
    // A key that is missing or holds no text or number leaves its field null.
    fillRecord<NewsModel>(*record, dict, keys);
    return record;
}
