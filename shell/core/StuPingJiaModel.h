#pragma once
// A record: one rating of a coach. It has no constructor from a reply: the ratings lists create
// it empty and set each field from their own mapping of the reply's keys.
//
// value1 is the star count, value2 the yes/no answer as shown ("否" or "是"), clickType the row's
// local selection ("-1" unchecked, "0" checked). pingjiaDetail is never filled.
#include "shell/core/RecordField.h"

class StuPingJiaModel {
    RECORD_TEXT_FIELD(CarNo, setCarNo)
    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(JiaoLianID, setJiaoLianID)
    RECORD_TEXT_FIELD(JiaoLianMobile, setJiaoLianMobile)
    RECORD_TEXT_FIELD(JiaoLianName, setJiaoLianName)
    RECORD_TEXT_FIELD(OrgID, setOrgID)
    RECORD_TEXT_FIELD(PingjiaDT, setPingjiaDT)
    RECORD_TEXT_FIELD(PingjiaName, setPingjiaName)
    RECORD_TEXT_FIELD(Remark, setRemark)
    RECORD_TEXT_FIELD(SysRegID, setSysRegID)
    RECORD_TEXT_FIELD(pingjiaDetail, setPingjiaDetail)
    RECORD_TEXT_FIELD(value1, setValue1)
    RECORD_TEXT_FIELD(value2, setValue2)
    RECORD_TEXT_FIELD(clickType, setClickType)
};
