/*
 * Builds one booking record from a reply dictionary with the same key-to-setter table and
 * fillRecord pattern as the other records. It then forces the row's local selection flag.
 */
#include "shell/core/YuCheRecordModel.h"

std::shared_ptr<YuCheRecordModel> YuCheRecordModel::initYueCheModel(const QJsonObject& dict) {
    auto record = std::make_shared<YuCheRecordModel>();
    // Lowercase "type", "ifjs" and "km" are separate reply keys from the capitalised ones, and
    // "type" fills the field through setType. IFTongyiName and isChecked have no entry here.
    const std::initializer_list<RecordKey<YuCheRecordModel>> keys = {
        {"CarNo", &YuCheRecordModel::setCarNo},
        {"EDT", &YuCheRecordModel::setEDT},
        {"ID", &YuCheRecordModel::setID},
        {"IFTo", &YuCheRecordModel::setIFTo},
        {"IFTongyi", &YuCheRecordModel::setIFTongyi},
        {"JiaoLianID", &YuCheRecordModel::setJiaoLianID},
        {"YuyueMobile", &YuCheRecordModel::setYuyueMobile},
        {"OpDT", &YuCheRecordModel::setOpDT},
        {"OrgID", &YuCheRecordModel::setOrgID},
        {"Remark", &YuCheRecordModel::setRemark},
        {"SDT", &YuCheRecordModel::setSDT},
        {"SysRegID", &YuCheRecordModel::setSysRegID},
        {"Typename", &YuCheRecordModel::setTypename},
        {"JiaoLianMobile", &YuCheRecordModel::setJiaoLianMobile},
        {"JiaoLianName", &YuCheRecordModel::setJiaoLianName},
        {"YuyueDT", &YuCheRecordModel::setYuyueDT},
        {"YuyueName", &YuCheRecordModel::setYuyueName},
        {"type", &YuCheRecordModel::setType},
        {"IFJSName", &YuCheRecordModel::setIFJSName},
        {"ifjs", &YuCheRecordModel::setIfjs},
        {"km", &YuCheRecordModel::setKm},
    };
    fillRecord<YuCheRecordModel>(*record, dict, keys);
    // Runs after fillRecord, so the unchecked mark replaces anything the fill could have set.
    record->setIsChecked(QStringLiteral("-1"));
    return record;
}
