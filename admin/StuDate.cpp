/*
 * Builds a StuDate from a JSON object by handing fillRecord a table of keys and setters.
 */
#include "admin/StuDate.h"

std::shared_ptr<StuDate> StuDate::initStuModel(const QJsonObject& dict) {
    auto student = std::make_shared<StuDate>();
    // Each JSON key maps to the setter of the field with the same name, so a changed key needs
    // only its entry here.
    fillRecord<StuDate>(*student, dict,
                        {{"BMBiaoID", &StuDate::setBMBiaoID},
                         {"BMDT", &StuDate::setBMDT},
                         {"Card", &StuDate::setCard},
                         {"ID", &StuDate::setID},
                         {"JFDT", &StuDate::setJFDT},
                         {"Name", &StuDate::setName},
                         {"OrgID", &StuDate::setOrgID},
                         {"Status", &StuDate::setStatus},
                         {"StatusName", &StuDate::setStatusName},
                         {"phone", &StuDate::setPhone}});
    return student;
}
