/*
 * Builds a SchoolMessageModel from one OrgInfo object of the school-detail reply: fillRecord is
 * handed each reply key paired with the setter of its field.
 */
#include "enrolment/SchoolMessageModel.h"

std::shared_ptr<SchoolMessageModel> SchoolMessageModel::messageWithDict(const QJsonObject& dict) {
    auto record = std::make_shared<SchoolMessageModel>();
    using M = SchoolMessageModel;
    // Keys are matched exactly as written, case included; "km2money", "km3money", "plmoney" and
    // "Money" are separate keys that feed separate fields. Latitude and longitude arrive as text
    // and are kept as text, and the map slots in TevTools are filled from them later.
    fillRecord<M>(*record, dict,
                  {{"Address", &M::setAddress},
                   {"Hots", &M::setHots},
                   {"ID", &M::setID},
                   {"Logo", &M::setLogo},
                   {"City", &M::setCity},
                   {"CityName", &M::setCityName},
                   {"Content", &M::setContent},
                   {"Grade", &M::setGrade},
                   {"Name", &M::setName},
                   {"km2money", &M::setKm2money},
                   {"plmoney", &M::setPlmoney},
                   {"km3money", &M::setKm3money},
                   {"Path", &M::setPath},
                   {"Pic1", &M::setPic1},
                   {"Pic2", &M::setPic2},
                   {"Pic3", &M::setPic3},
                   {"ProvinceName", &M::setProvinceName},
                   {"Remark", &M::setRemark},
                   {"TeSe", &M::setTeSe},
                   {"Tel", &M::setTel},
                   {"latitude", &M::setLatitude},
                   {"logoURL", &M::setLogoURL},
                   {"longitude", &M::setLongitude},
                   {"Money", &M::setMoney},
                   {"IFERP", &M::setIFERP}});
    return record;
}
