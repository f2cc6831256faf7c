#pragma once
// A record: the student's exams of subject one or four (mock-exam scores, the exam's time, place
// and score).
#include "shell/core/RecordField.h"

#include <memory>

class KMModel {
public:
    static std::shared_ptr<KMModel> kmWithDict(const QJsonObject& dict);

    RECORD_TEXT_FIELD(BMBiaoID, setBMBiaoID)
    RECORD_TEXT_FIELD(ID, setID)
    RECORD_TEXT_FIELD(KSAddress, setKSAddress)
    RECORD_TEXT_FIELD(KSDT, setKSDT)
    RECORD_TEXT_FIELD(KSScore, setKSScore)
    RECORD_TEXT_FIELD(MKDT, setMKDT)
    RECORD_TEXT_FIELD(OrgID, setOrgID)
    RECORD_TEXT_FIELD(Score1, setScore1)
    RECORD_TEXT_FIELD(Score2, setScore2)
    RECORD_TEXT_FIELD(Score3, setScore3)
};
