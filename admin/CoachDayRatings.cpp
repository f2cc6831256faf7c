#include "admin/CoachDayRatings.h"

#include "shell/core/ServiceReply.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/StuPingJiaModel.h"

#include <QJsonArray>
#include <QJsonObject>

namespace CoachDayRatings {

ServiceRequest request(RequestIndex::CoachDayFor sender, const QString& orgId, const QString& coachId,
                       const QString& day, const QString& startTime) {
    ServiceRequest call(RequestIndex::CoachDayRatingsRequest(sender));
    call.addItem({{QStringLiteral("orgid"), orgId},
                  {QStringLiteral("jiaoLianId"), coachId},
                  {QStringLiteral("searchesdt"), QStringLiteral("%1  %2").arg(day, startTime)},
                  {QStringLiteral("Searcheedt"), QStringLiteral("%1  23:59:59 ").arg(day)}});
    return call;
}

std::vector<std::shared_ptr<StuPingJiaModel>> ratings(const ServiceReply& reply) {
    std::vector<std::shared_ptr<StuPingJiaModel>> list;
    for (const auto& value : reply.payloadList(QStringLiteral("pingjiaInfo"))) {
        const QJsonObject entry = value.toObject();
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
        rating->setClickType(QStringLiteral("-1"));
        const QJsonArray detail = entry.value(QLatin1String("pingjiaDetail")).toArray();
        if (detail.size() > 0) {
            const QString stars = recordText(detail.at(0).toObject().value(QLatin1String("value")));
            if (!stars.isNull()) rating->setValue1(stars);
        }
        if (detail.size() > 1) {
            const QString answer = recordText(detail.at(1).toObject().value(QLatin1String("value")));
            if (answer == QLatin1String("0")) rating->setValue2(QStringLiteral("否"));
            if (answer == QLatin1String("1")) rating->setValue2(QStringLiteral("是"));
        }
        list.push_back(rating);
    }
    return list;
}

}  // namespace CoachDayRatings
