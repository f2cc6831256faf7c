/*
 * Builds a KM2Model from one reply object: a fresh record, then its twelve setters, each paired
 * with the key of the same spelling, handed to fillRecord, which sets only the fields whose key
 * holds a text or a number.
 */
#include "shell/core/KM2Model.h"

std::shared_ptr<KM2Model> KM2Model::km2WithDict(const QJsonObject& dict) {
    auto record = std::make_shared<KM2Model>();
    const std::initializer_list<RecordKey<KM2Model>> keys = {
        {"APDT", &KM2Model::setAPDT},
        {"BMBiaoID", &KM2Model::setBMBiaoID},
        {"CarNo", &KM2Model::setCarNo},
        {"ID", &KM2Model::setID},
        {"JiaoLianID", &KM2Model::setJiaoLianID},
        {"JiaoLianName", &KM2Model::setJiaoLianName},
        {"JiaoLianMobile", &KM2Model::setJiaoLianMobile},
        {"OrgID", &KM2Model::setOrgID},
        {"Score", &KM2Model::setScore},
        {"TGAddress", &KM2Model::setTGAddress},
        {"TGDT", &KM2Model::setTGDT},
        {"XuLianDi", &KM2Model::setXuLianDi},
    };
    // A key missing from the reply, or one holding null, a boolean, a list or an object, leaves
    // its field null.
    fillRecord<KM2Model>(*record, dict, keys);
    return record;
}
