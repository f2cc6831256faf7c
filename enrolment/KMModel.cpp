/*
 * Builds a KMModel record from one reply object: fillRecord is handed each reply key paired with
 * the setter of its field, so a field added to the record needs its own pair here too.
 */
#include "enrolment/KMModel.h"

std::shared_ptr<KMModel> KMModel::kmWithDict(const QJsonObject& dict) {
    auto record = std::make_shared<KMModel>();
    using M = KMModel;
    fillRecord<M>(*record, dict,
                  {{"BMBiaoID", &M::setBMBiaoID},
                   {"ID", &M::setID},
                   {"KSAddress", &M::setKSAddress},
                   {"KSDT", &M::setKSDT},
                   {"KSScore", &M::setKSScore},
                   {"MKDT", &M::setMKDT},
                   {"OrgID", &M::setOrgID},
                   {"Score1", &M::setScore1},
                   {"Score2", &M::setScore2},
                   {"Score3", &M::setScore3}});
    return record;
}
