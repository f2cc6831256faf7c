#pragma once
// One HTTP request as the app describes it: what HttpClient::send puts on the wire.
#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace ui {

struct HttpRequest {
    QString method = QStringLiteral("GET");
    QString url;
    // Sent in this order; a name given twice is sent twice.
    std::vector<std::pair<QString, QString>> headers;
    QByteArray body;
    // Seconds the request may wait without receiving a byte before it fails, as a phone's default
    // request does.
    double timeoutSeconds = 60;
};

}  // namespace ui
