#pragma once

#include "RequestHandler.h"

class Clock;

// "/App/FeedbackService": feedback sent from the app.
class FeedbackHandler final : public RequestHandler {
public:
    explicit FeedbackHandler(const Clock& clock);
};
