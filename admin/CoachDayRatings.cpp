/*
 * Builds the request for one coach's ratings over part of a day, and reads the ratings out of a
 * reply. The two steps are separate, so the caller checks the reply's success before calling
 * ratings.
 */
#include "admin/CoachDayRatings.h"

#include "shell/core/RatingEntry.h"
#include "shell/core/ServiceReply.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/StuPingJiaModel.h"

#include <QJsonObject>

namespace CoachDayRatings {

ServiceRequest request(RequestIndex::CoachDayFor sender, const QString& orgId, const QString& coachId,
                       const QString& day, const QString& startTime) {
    ServiceRequest call(RequestIndex::CoachDayRatingsRequest(sender));
    // The start bound takes the caller's time, while the end is always 23:59:59 of the same day.
    call.addItem({{QStringLiteral("orgid"), orgId},
                  {QStringLiteral("jiaoLianId"), coachId},
                  {QStringLiteral("searchesdt"), QStringLiteral("%1  %2").arg(day, startTime)},
                  {QStringLiteral("Searcheedt"), QStringLiteral("%1  23:59:59 ").arg(day)}});
    return call;
}

std::vector<std::shared_ptr<StuPingJiaModel>> ratings(const ServiceReply& reply) {
    std::vector<std::shared_ptr<StuPingJiaModel>> list;
    for (const auto& value : reply.payloadList(QStringLiteral("pingjiaInfo")))
        list.push_back(RatingEntry::read(value.toObject()));
    return list;
}

}  // namespace CoachDayRatings
