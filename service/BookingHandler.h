#pragma once

#include "RequestHandler.h"

class Clock;

// "/App/YuYueService/" (and "/app/YuYueService/"): booking practice hours, the student's and the
// coach's lists, deleting, approving and rejecting.
class BookingHandler final : public RequestHandler {
public:
    explicit BookingHandler(const Clock& clock);

private:
    ServiceReply submit(const ServiceCall& call, StorageSession& session);
    ServiceReply remove(const ServiceCall& call, StorageSession& session);
    ServiceReply studentBookings(const ServiceCall& call, StorageSession& session);
    ServiceReply approve(const ServiceCall& call, StorageSession& session);
    ServiceReply reject(const ServiceCall& call, StorageSession& session);
    ServiceReply coachDay(const ServiceCall& call, StorageSession& session);
    ServiceReply studentDay(const ServiceCall& call, StorageSession& session);

    // The hours of a day that others hold with the student's own coach (the one assigned for the
    // subject the student is learning), without names: general bookings go one student per hour.
    static Records ownCoachHoursHeldByOthers(StorageSession& session, const std::string& studentId, const BookingQuery& day);

    // Sets the decision on bookings of one coach; refuses settled bookings and other coaches'.
    void decide(const ServiceCall& call, StorageSession& session, const std::string& bookingId, const std::string& coachId,
        const std::string& approval);

    const Clock& m_clock;
};
