/*
 * Builds a school record from a service JSON object by pairing each key with its setter and
 * letting fillRecord apply the pairs.
 */
#include "shell/core/SchoolModel.h"

std::shared_ptr<SchoolModel> SchoolModel::newWithDict(const QJsonObject& dict) {
    auto record = std::make_shared<SchoolModel>();
    // Keys are written in the service's own case (km2money lower, LogoURL upper); a new field
    // needs a pair here as well as its field in the header.
    const std::initializer_list<RecordKey<SchoolModel>> keys = {
        {"Address", &SchoolModel::setAddress},
        {"Hots", &SchoolModel::setHots},
        {"ID", &SchoolModel::setID},
        {"Logo", &SchoolModel::setLogo},
        {"Money", &SchoolModel::setMoney},
        {"Name", &SchoolModel::setName},
        {"Path", &SchoolModel::setPath},
        {"km2money", &SchoolModel::setKm2money},
        {"km3money", &SchoolModel::setKm3money},
        {"LogoURL", &SchoolModel::setLogoURL},
        {"plmoney", &SchoolModel::setPlmoney},
    };
    fillRecord<SchoolModel>(*record, dict, keys);
    return record;
}
