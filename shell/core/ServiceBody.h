#pragma once
// The body of a service call as written on the wire: {"type": …, "data": [item, …]}, with "type"
// before "data" and each item's keys in the order the screen gave them. The platform's JSON
// objects sort their keys, so the body is written here, pretty-printed with four spaces a level
// like the platform's writer, and every text escaped (quotes, backslashes, control characters).
#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <utility>
#include <vector>

// One item of a request's "data" list: keys and their texts, in the order they are sent.
using ServiceItem = std::vector<std::pair<QString, QString>>;

class ServiceBody {
public:
    ServiceBody() = delete;

    // `type` is a number, or a text (the booking submission's "1"). A null item value goes out
    // as an empty text, so a value the screen has not got still reaches the service as a text.
    static QByteArray write(const QJsonValue& type, const std::vector<ServiceItem>& items);
};
