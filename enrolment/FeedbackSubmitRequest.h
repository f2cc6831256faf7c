#pragma once
// The request that sends a feedback text: "/App/FeedbackService", type 1, one item with
// "content", "relation" and, when someone is signed in, "userid". Busy guard; "100" = received,
// "msg" a text for the user either way.
#include "shell/core/ServiceRequest.h"

#include <QString>

class FeedbackSubmitRequest {
public:
    FeedbackSubmitRequest() = delete;

    // The signed-in user's ID (a coach or school account's or a student's record); null when
    // nobody is signed in.
    static QString signedInUserId();
    static ServiceItem item(const QString& content, const QString& relation);
    static ServiceRequest make(const QString& content, const QString& relation);
};
