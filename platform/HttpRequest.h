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

    // How a GET without a body uses the shared URL cache (UrlCache); other requests never do.
    // Whatever the policy, such a GET's reply from the network is kept there as HTTP and the
    // cache's capacity allow.
    enum class CachePolicy {
        // A fresh kept reply answers a GET; otherwise the network does.
        UseProtocolCachePolicy,
        // Always the network, also for an address whose reply is kept.
        ReloadIgnoringLocalCacheData,
        // Only the kept reply, never the network: without one the request fails at once.
        ReturnCacheDataDontLoad,
    };
    CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy;
};

}  // namespace ui
