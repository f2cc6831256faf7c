/*
 * Reads one ratings-list entry into a StuPingJiaModel in three steps. The plain keys go through
 * fillRecord, then the click type is set to "-1", then the two details are read by position from
 * the "pingjiaDetail" array.
 */
#include "shell/core/RatingEntry.h"

#include "shell/core/StuPingJiaModel.h"

#include <QJsonArray>

namespace RatingEntry {

namespace {

QString detailValue(const QJsonArray& detail, int index) {
    // An element that is not an object reads as an empty object, so its missing "value" gives a
    // null text.
    return recordText(detail.at(index).toObject().value(QLatin1String("value")));
}

}  // namespace

std::shared_ptr<StuPingJiaModel> read(const QJsonObject& entry) {
    auto rating = std::make_shared<StuPingJiaModel>();
    fillRecord<StuPingJiaModel>(*rating, entry,
                                {{"CarNo", &StuPingJiaModel::setCarNo},
                                 {"ID", &StuPingJiaModel::setID},
                                 {"JiaoLianID", &StuPingJiaModel::setJiaoLianID},
                                 {"JiaoLianMobile", &StuPingJiaModel::setJiaoLianMobile},
                                 {"JiaoLianName", &StuPingJiaModel::setJiaoLianName},
                                 {"OrgID", &StuPingJiaModel::setOrgID},
                                 {"PingjiaDT", &StuPingJiaModel::setPingjiaDT},
                                 {"PingjiaName", &StuPingJiaModel::setPingjiaName},
                                 {"Remark", &StuPingJiaModel::setRemark},
                                 {"SysRegID", &StuPingJiaModel::setSysRegID}});
    // Set from no key and after fillRecord, so the entry's own content never changes it.
    rating->setClickType(QStringLiteral("-1"));
    // A missing or non-array "pingjiaDetail" reads as an empty array, which leaves Value1 and
    // Value2 null.
    const QJsonArray detail = entry.value(QLatin1String("pingjiaDetail")).toArray();
    if (detail.size() > 0) {
        const QString stars = detailValue(detail, 0);
        // A null star text leaves Value1 null rather than empty; a number such as 4 arrives here
        // as "4".
        if (!stars.isNull()) rating->setValue1(stars);
    }
    if (detail.size() > 1) {
        const QString answer = detailValue(detail, 1);
        // Only the exact texts "0" and "1" set Value2. A number 0 also reads as "0" through
        // recordText and so gives "否"; any other value leaves Value2 null.
        if (answer == QLatin1String("0")) rating->setValue2(QStringLiteral("否"));
        if (answer == QLatin1String("1")) rating->setValue2(QStringLiteral("是"));
    }
    return rating;
}

}  // namespace RatingEntry
