/*
 * Builds a StuModel from a JSON object by handing fillRecord a table that pairs each JSON key with
 * the setter of the field of the same name.
 */
#include "samples/StuModel.h"

std::shared_ptr<StuModel> StuModel::messageWithDict(const QJsonObject& dict) {
    auto model = std::make_shared<StuModel>();
    fillRecord<StuModel>(*model, dict,
                         {{"Name", &StuModel::setName},
                          {"phone", &StuModel::setPhone},
                          {"BMDT", &StuModel::setBMDT},
                          {"StatusName", &StuModel::setStatusName},
                          {"OrgID", &StuModel::setOrgID},
                          {"BMBiaoID", &StuModel::setBMBiaoID}});
    return model;
}
