#include "shell/core/NewsModel.h"

std::shared_ptr<NewsModel> NewsModel::newWithDict(const QJsonObject& dict) {
    auto record = std::make_shared<NewsModel>();
    fillRecord<NewsModel>(*record, dict, {
        {"ID", &NewsModel::setID},
        {"FBDT", &NewsModel::setFBDT},
        {"Title", &NewsModel::setTitle},
        {"Hots", &NewsModel::setHots},
        {"OrgName", &NewsModel::setOrgName},
        {"logo", &NewsModel::setLogo},
        {"LogoName", &NewsModel::setLogoName},
        {"path", &NewsModel::setPath},
    });
    return record;
}
