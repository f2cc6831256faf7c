#pragma once

#include "RequestHandler.h"

class SchoolClock;

// "/app/BMMobileService/": an online enrolment application to a school.
class EnrolmentHandler final : public RequestHandler {
public:
    explicit EnrolmentHandler(const SchoolClock& clock);
};
