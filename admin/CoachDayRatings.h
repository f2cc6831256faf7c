#pragma once
// The ratings a coach received on one day, as the school manager's view of a coach's day and the
// coach's own ratings screen ask for them: type 6 with the school, the coach and the day's bounds
// (the day, two blanks, the start time; the day, two blanks, "23:59:59" and a trailing blank),
// success "600" with the ratings under "pingjiaInfo".
#include "shell/core/RequestIndex.h"

#include <QString>

#include <memory>
#include <vector>

class ServiceReply;
class ServiceRequest;
class StuPingJiaModel;

namespace CoachDayRatings {

ServiceRequest request(RequestIndex::CoachDayFor sender, const QString& orgId, const QString& coachId,
                       const QString& day, const QString& startTime);

// The ratings of a "600" reply, in reply order: the star count from the first element of
// "pingjiaDetail", the yes/no answer ("否", "是") from the second.
std::vector<std::shared_ptr<StuPingJiaModel>> ratings(const ServiceReply& reply);

}  // namespace CoachDayRatings
