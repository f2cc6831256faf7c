/*
 * Builds a record from one JSON object. A table pairs each key of the service's reply with the
 * setter of the field of the same name, and fillRecord fills the new record from it.
 */
#include "shell/core/JiaXiaoModel.h"

std::shared_ptr<JiaXiaoModel> JiaXiaoModel::newWithDict(const QJsonObject& dict) {
    auto record = std::make_shared<JiaXiaoModel>();
    const std::initializer_list<RecordKey<JiaXiaoModel>> keys = {
        {"Card", &JiaXiaoModel::setCard},
        {"ID", &JiaXiaoModel::setID},
        {"JX_OrgName", &JiaXiaoModel::setJX_OrgName},
        {"JiaoLianID", &JiaXiaoModel::setJiaoLianID},
        {"Mobile", &JiaXiaoModel::setMobile},
        {"Name", &JiaXiaoModel::setName},
        {"OrgID", &JiaXiaoModel::setOrgID},
        {"Status", &JiaXiaoModel::setStatus},
        {"StatusName", &JiaXiaoModel::setStatusName},
        {"Type", &JiaXiaoModel::setType},
        {"TypeName", &JiaXiaoModel::setTypeName},
        {"UserName", &JiaXiaoModel::setUserName},
        {"CityName", &JiaXiaoModel::setCityName},
        {"ProvinceName", &JiaXiaoModel::setProvinceName},
    };
    // The record exists before it is filled, so the caller gets one even when dict holds none of
    // the keys.
    fillRecord<JiaXiaoModel>(*record, dict, keys);
    return record;
}
