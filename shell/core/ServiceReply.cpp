/*
 * Parses an optional body once, at construction, and answers code, message and payload lookups
 * from the stored object, each empty when its key is missing or of another type.
 */
#include "shell/core/ServiceReply.h"

#include <QJsonDocument>
#include <QJsonValue>

ServiceReply::ServiceReply(const std::optional<QByteArray>& body) : m_hasData(body.has_value()) {
    if (!body) return;
    // Anything but an object (an HTML error page, a list, a bare text) reads as no keys at all.
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(*body, &error);
    // True for any valid JSON, a list included, while m_object stays empty unless the document is
    // an object.
    m_isJson = error.error == QJsonParseError::NoError;
    if (document.isObject()) m_object = document.object();
}

ReplyCode ServiceReply::code() const {
    QJsonValue err = m_object.value(QLatin1String("err"));
    // A numeric or missing "err" gives a default ReplyCode.
    if (!err.isString()) return {};
    return ReplyCode(err.toString());
}

QString ServiceReply::msg() const {
    QJsonValue msg = m_object.value(QLatin1String("msg"));
    return msg.isString() ? msg.toString() : QString();
}

QString ServiceReply::msgOr(const QString& fallback) const {
    const QString text = msg();
    // An empty "msg" falls back too, not only a missing one.
    return text.isEmpty() ? fallback : text;
}

QJsonObject ServiceReply::payloadObject(const QString& key) const { return m_object.value(key).toObject(); }

QJsonArray ServiceReply::payloadList(const QString& key) const { return m_object.value(key).toArray(); }
