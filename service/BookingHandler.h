#pragma once

#include "BookingLimits.h"
#include "RequestHandler.h"

class SchoolClock;

// "/App/YuYueService/" (and "/app/YuYueService/"): booking practice hours, the student's and the
// coach's lists, deleting, approving and rejecting.
class BookingHandler final : public RequestHandler {
public:
    BookingHandler(const SchoolClock& clock, const BookingLimits& limits);

private:
    ServiceReply submit(const ServiceCall& call, StorageSession& session);
    ServiceReply remove(const ServiceCall& call, StorageSession& session);
    ServiceReply studentBookings(const ServiceCall& call, StorageSession& session);
    ServiceReply approve(const ServiceCall& call, StorageSession& session);
    ServiceReply reject(const ServiceCall& call, StorageSession& session);
    ServiceReply coachDay(const ServiceCall& call, StorageSession& session);
    ServiceReply studentDay(const ServiceCall& call, StorageSession& session);

    void readDayBounds(const ServiceCall& call, const RequestItem& item, BookingQuery& query) const;

    // Sets the decision on bookings of one coach; refuses settled bookings and other coaches'.
    void decide(const ServiceCall& call, StorageSession& session, const std::string& bookingId, const std::string& coachId,
        const std::string& approval);

    const SchoolClock& m_clock;
    const BookingLimits m_limits;
};
