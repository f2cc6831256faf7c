#pragma once

#include "RequestHandler.h"
#include "WindowCounter.h"

class SchoolClock;

// "/App/FeedbackService": feedback sent from the app, by anyone: bounded in length, and in number
// per client address and hour.
class FeedbackHandler final : public RequestHandler {
public:
    // In characters: a long letter, and a phone number, e-mail or chat account with room.
    static constexpr size_t maxContentCharacters = 1000;
    static constexpr size_t maxContactCharacters = 50;

    FeedbackHandler(const SchoolClock& clock, size_t feedbackPerAddressHourly);

private:
    ServiceReply addFeedback(const ServiceCall& call, StorageSession& session);

    const SchoolClock& m_clock;
    WindowCounter m_perAddress;
};
