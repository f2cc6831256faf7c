#pragma once

#include "RequestHandler.h"

class SchoolClock;

// "/app/PingJiaService/" (and "/App/PingJiaService/"): a student rates the own coach (a few times
// a day at most), lists and cancels the own ratings; a coach's ratings of a day.
class RatingHandler final : public RequestHandler {
public:
    RatingHandler(const SchoolClock& clock, size_t ratingsPerStudentDaily);

private:
    ServiceReply submit(const ServiceCall& call, StorageSession& session);
    ServiceReply cancel(const ServiceCall& call, StorageSession& session);
    ServiceReply studentRatings(const ServiceCall& call, StorageSession& session);
    ServiceReply coachDayRatings(const ServiceCall& call, StorageSession& session);

    const SchoolClock& m_clock;
    size_t m_ratingsPerStudentDaily;
};
