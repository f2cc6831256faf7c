#pragma once
// A record: one booking of one hour slot.
//
// type is the booking type ("1" general, "2" free, "3" practice companion); IFTongyi the approval
// ("1" approved, "0" rejected, anything else pending); ifjs the settlement ("1" settled).
// isChecked is the row's local selection ("-1" unchecked, "0" checked), never read from a reply.
#include "shell/core/RecordField.h"

#include <memory>

class YuCheRecordModel {
public:
    // Every field from its key except IFTongyiName (never filled) and isChecked, which starts
    // unchecked ("-1") whatever the reply says.
    static std::shared_ptr<YuCheRecordModel> initYueCheModel(const QJsonObject& dict);

    RECORD_TEXT_FIELD(CarNo, setCarNo)
    RECORD_TEXT_FIELD(EDT, setEDT)
    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(IFTo, setIFTo)
    RECORD_TEXT_FIELD(IFTongyi, setIFTongyi)
    RECORD_TEXT_FIELD(IFTongyiName, setIFTongyiName)
    RECORD_TEXT_FIELD(JiaoLianID, setJiaoLianID)
    RECORD_TEXT_FIELD(JiaoLianMobile, setJiaoLianMobile)
    RECORD_TEXT_FIELD(JiaoLianName, setJiaoLianName)
    RECORD_TEXT_FIELD(OpDT, setOpDT)
    RECORD_TEXT_FIELD(OrgID, setOrgID)
    RECORD_TEXT_FIELD(Remark, setRemark)
    RECORD_TEXT_FIELD(SDT, setSDT)
    RECORD_TEXT_FIELD(SysRegID, setSysRegID)
    RECORD_TEXT_FIELD(Typename, setTypename)
    RECORD_TEXT_FIELD(YuyueDT, setYuyueDT)
    RECORD_TEXT_FIELD(YuyueMobile, setYuyueMobile)
    RECORD_TEXT_FIELD(YuyueName, setYuyueName)
    RECORD_TEXT_FIELD(type, setType)
    RECORD_TEXT_FIELD(IFJSName, setIFJSName)
    RECORD_TEXT_FIELD(ifjs, setIfjs)
    RECORD_TEXT_FIELD(km, setKm)
    RECORD_TEXT_FIELD(isChecked, setIsChecked)
};
