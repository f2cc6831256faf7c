#pragma once
// One entry of a ratings list as every screen that lists ratings reads it (the student's own
// ratings, a coach's ratings of a day): the rating's keys by the records' rule, so a number the
// service sends reads as its text; the star count from the first element of "pingjiaDetail" and
// the yes/no answer, shown as "否" or "是", from the second; every rating unticked.
#include <QJsonObject>

#include <memory>

class StuPingJiaModel;

namespace RatingEntry {

std::shared_ptr<StuPingJiaModel> read(const QJsonObject& entry);

}  // namespace RatingEntry
