/*
 * Builds a student record from a reply or a stored dictionary. It pairs each JSON key with the
 * setter of its field, and fillRecord applies the pairs to a new record.
 */
#include "shell/core/UserModel.h"

std::shared_ptr<UserModel> UserModel::newWithDict(const QJsonObject& dict) {
    auto record = std::make_shared<UserModel>();
    // Keys are spelled exactly as in the reply, "phone" lowercase among capitalised ones. A field
    // with no entry in this table is never filled, whatever the dictionary holds.
    const std::initializer_list<RecordKey<UserModel>> keys = {
        {"BMBiaoID", &UserModel::setBMBiaoID},
        {"BirthDay", &UserModel::setBirthDay},
        {"Card", &UserModel::setCard},
        {"City", &UserModel::setCity},
        {"CityName", &UserModel::setCityName},
        {"CreateDT", &UserModel::setCreateDT},
        {"ID", &UserModel::setID},
        {"IFJiaZheng", &UserModel::setIFJiaZheng},
        {"IFRegERP", &UserModel::setIFRegERP},
        {"JXXueyuanID", &UserModel::setJXXueyuanID},
        {"Name", &UserModel::setName},
        {"NickName", &UserModel::setNickName},
        {"OrgID", &UserModel::setOrgID},
        {"OrgName", &UserModel::setOrgName},
        {"ProvinceName", &UserModel::setProvinceName},
        {"Sex", &UserModel::setSex},
        {"Status", &UserModel::setStatus},
        {"UserName", &UserModel::setUserName},
        {"phone", &UserModel::setPhone},
        {"IFLH", &UserModel::setIFLH},
    };
    fillRecord<UserModel>(*record, dict, keys);
    return record;
}
