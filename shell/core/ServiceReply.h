#pragma once
// A reply of the schools' web service, read as one JSON object: "err" (the ReplyCode), "msg" (a
// text for the user) and the kind's payload key.
//
// A reply without a body has no data. A body that does not parse into a JSON object reads as an
// object without keys: it has no code, so the kind takes its other-code branch, and no payload,
// so lists stay empty.
#include "shell/core/ReplyCode.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

class ServiceReply {
public:
    ServiceReply() = default;
    explicit ServiceReply(const std::optional<QByteArray>& body);

    bool hasData() const { return m_hasData; }
    // Whether the body was JSON at all (an object or not); the news list tells "no JSON" apart.
    bool isJson() const { return m_isJson; }
    const QJsonObject& object() const { return m_object; }

    ReplyCode code() const;
    // "msg" when it is a text; null otherwise.
    QString msg() const;
    // The service's own words for a refusal when it gives some, else the screen's `fallback`.
    QString msgOr(const QString& fallback) const;
    // A payload that is one object ("userInfo"); empty when missing or of another type.
    QJsonObject payloadObject(const QString& key) const;
    // A payload that is a list ("yuyueInfo", "Info", ...); empty when missing or of another type.
    QJsonArray payloadList(const QString& key) const;

private:
    QJsonObject m_object;
    bool m_hasData = false;
    bool m_isJson = false;
};
