#pragma once
// One request kind of the schools' web service, written once: its path (with the case and the final
// slash the service knows it by), its "type", the codes that mean success, the one refusal code a
// few kinds tell apart, its progress text, its guard and whether it changes data. A screen builds
// its request from its kind (`ServiceRequest request(kind)`), adds its items and judges the reply
// by the same kind.
#include "shell/core/ReplyGuard.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

class ServiceReply;

struct RequestKind {
    QString path;
    // A number; the booking submission sends the text "1".
    QJsonValue type;
    // Empty for the kinds that test no code and only read the payload.
    QStringList successCodes;
    // Only registration and the identity authentication tell their refusal apart.
    QString refusalCode;
    // Shown while the request is out; none when empty.
    QString progressText;
    ReplyGuard guard = ReplyGuard::unguarded();
    // Three kinds leave the overlay as it is when their reply arrives.
    bool hidesOverlay = true;
    // A kind that stores, deletes or decides something, sends a code or signs in: a screen has at
    // most one of it out at a time (ServiceRequest::send), so a second tap never does it twice.
    bool changesData = false;

    bool succeeded(const ServiceReply& reply) const;
    bool refused(const ServiceReply& reply) const;
};
