/*
 * Builds one enrolment record from an object of the study record's xuyuan list by handing
 * fillRecord a table that pairs each of the ten JSON keys with its setter.
 */
#include "enrolment/SutModel.h"

std::shared_ptr<SutModel> SutModel::messageWithDict(const QJsonObject& dict) {
    auto record = std::make_shared<SutModel>();
    using M = SutModel;
    fillRecord<M>(*record, dict,
                  {{"BMBiaoID", &M::setBMBiaoID},
                   {"BMDT", &M::setBMDT},
                   {"Card", &M::setCard},
                   {"ID", &M::setID},
                   {"JFDT", &M::setJFDT},
                   {"Name", &M::setName},
                   {"OrgID", &M::setOrgID},
                   {"Status", &M::setStatus},
                   {"StatusName", &M::setStatusName},
                   {"phone", &M::setPhone}});
    return record;
}
