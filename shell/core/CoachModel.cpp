/*
 * Builds a coach record from one JSON object by handing fillRecord a table of keys and the setters
 * they feed.
 */
#include "shell/core/CoachModel.h"

std::shared_ptr<CoachModel> CoachModel::initCoachModel(const QJsonObject& dict) {
    auto record = std::make_shared<CoachModel>();
    // Each pair ties a key of the service's reply to one setter. The keys are spelled exactly as
    // the service sends them, so "path" stays lower case beside "PathUrl".
    const std::initializer_list<RecordKey<CoachModel>> keys = {
        {"CarType", &CoachModel::setCarType},
        {"FWShu", &CoachModel::setFWShu},
        {"ID", &CoachModel::setID},
        {"JiaoLianID", &CoachModel::setJiaoLianID},
        {"JiaoLianName", &CoachModel::setJiaoLianName},
        {"Jiaoling", &CoachModel::setJiaoling},
        {"KM", &CoachModel::setKM},
        {"OrgID", &CoachModel::setOrgID},
        {"PathUrl", &CoachModel::setPathUrl},
        {"Pic", &CoachModel::setPic},
        {"UserName", &CoachModel::setUserName},
        {"Remark1", &CoachModel::setRemark1},
        {"Remark", &CoachModel::setRemark},
        {"path", &CoachModel::setPath},
        {"xingji", &CoachModel::setXingji},
    };
    fillRecord<CoachModel>(*record, dict, keys);
    return record;
}
