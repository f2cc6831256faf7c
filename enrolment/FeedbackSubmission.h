#pragma once
// A feedback text as the feedback kind sends it: one item with "content", "relation" and, when
// someone is signed in, "userid". "msg" is a text for the user whether it was received or not.
#include "shell/core/ServiceRequest.h"

#include <QString>

class FeedbackSubmission {
public:
    FeedbackSubmission() = delete;

    // The signed-in user's ID (a coach or school account's or a student's record); null when
    // nobody is signed in.
    static QString signedInUserId();
    static ServiceItem item(const QString& content, const QString& relation);
    static ServiceRequest make(const QString& content, const QString& relation);
};
