#pragma once

#include "RequestHandler.h"
#include "WindowCounter.h"

class SchoolClock;

// "/app/BMMobileService/": an online enrolment application to a school, by anyone: bounded in
// length, and in number per client address and hour.
class EnrolmentHandler final : public RequestHandler {
public:
    // In characters: the longest names on identity cards, with room; the remark as long as the
    // form lets one type.
    static constexpr size_t maxNameCharacters = 30;
    static constexpr size_t maxRemarkCharacters = 30;

    EnrolmentHandler(const SchoolClock& clock, size_t enrolmentsPerAddressHourly);

private:
    ServiceReply enrol(const ServiceCall& call, StorageSession& session);
    // The applicant's learning status: the signed-in student's own, "0" for anyone else.
    static std::string applicantStatus(const ServiceCall& call, StorageSession& session);

    const SchoolClock& m_clock;
    WindowCounter m_perAddress;
};
