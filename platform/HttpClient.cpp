#include "platform/HttpClient.h"

#include "platform/OneShotBody.h"
#include "platform/RunLoop.h"
#include "platform/UrlCache.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace ui {

namespace {

// Qt reports an HTTP error status (4xx, 5xx) as a reply error too; for the app such a reply is an
// answer from the server, not a connection failure. Qt files a 400 among the protocol errors.
bool isHttpStatusError(QNetworkReply::NetworkError error) {
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

QString connectionError(const QNetworkReply& reply, int status) {
    const auto error = reply.error();
    if (error == QNetworkReply::NoError) return {};
    if (status > 0 && isHttpStatusError(error)) return {};
    // Nothing in the app cancels a request, so a cancelled reply is one the timeout ended.
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        return QStringLiteral("The request timed out.");
    return reply.errorString();
}

HttpResponse responseFrom(QNetworkReply& reply, qint64 refusedOver) {
    HttpResponse response;
    if (refusedOver >= 0) {
        response.error = QStringLiteral("The reply was larger than %1 bytes.").arg(refusedOver);
        return response;
    }
    response.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.error = connectionError(reply, response.status);
    // A reply the timeout aborted is closed and has nothing left to read.
    QByteArray bytes = reply.isOpen() ? reply.readAll() : QByteArray();
    if (!bytes.isEmpty()) response.body = std::move(bytes);
    return response;
}

QNetworkRequest::CacheLoadControl cacheLoadControl(HttpRequest::CachePolicy policy) {
    switch (policy) {
    case HttpRequest::CachePolicy::ReloadIgnoringLocalCacheData: return QNetworkRequest::AlwaysNetwork;
    case HttpRequest::CachePolicy::ReturnCacheDataDontLoad: return QNetworkRequest::AlwaysCache;
    case HttpRequest::CachePolicy::UseProtocolCachePolicy: break;
    }
    return QNetworkRequest::PreferNetwork;
}

QNetworkRequest networkRequestFrom(const HttpRequest& request) {
    QNetworkRequest networkRequest{QUrl(request.url)};
    for (const auto& [name, value] : request.headers) networkRequest.setRawHeader(name.toUtf8(), value.toUtf8());
    // Qt's transfer timeout, like a phone's request timeout, counts time without progress.
    const double millis = std::max(1.0, std::ceil(request.timeoutSeconds * 1000));
    networkRequest.setTransferTimeout(static_cast<int>(std::min(millis, double(INT_MAX))));
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, cacheLoadControl(request.cachePolicy));
    return networkRequest;
}

}  // namespace

HttpClient& HttpClient::shared() {
    // Never destroyed: its network manager belongs to the application object.
    static HttpClient* client = new HttpClient;
    return *client;
}

QNetworkAccessManager& HttpClient::manager() {
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(QCoreApplication::instance());
        m_manager->setCache(&UrlCache::shared());
    }
    return *m_manager;
}

void HttpClient::send(const HttpRequest& request, Completion completion) {
    Q_ASSERT(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread());
    // A plain GET goes as Qt's own GET: only those are read from and kept in the URL cache.
    const bool plainGet = request.method == QLatin1String("GET") && request.body.isEmpty();
    QNetworkReply* reply = nullptr;
    if (plainGet) {
        reply = manager().get(networkRequestFrom(request));
    } else {
        // Every other request goes with a body Qt cannot rewind, so that it is never sent twice
        // (OneShotBody.h); streamed as it is, with its length announced.
        QNetworkRequest networkRequest = networkRequestFrom(request);
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* body = new OneShotBody(request.body, nullptr);
        reply = manager().sendCustomRequest(networkRequest, request.method.toLatin1(), body);
        body->setParent(reply);
    }
    ++m_requestsInFlight;
    // The size the reply announces, and what has arrived, both count against the limit; past it
    // the transfer stops (abort() finishes the reply).
    const qint64 limit = m_maximumReplyBytes;
    auto refusedOver = std::make_shared<qint64>(-1);
    auto checkSize = [reply, limit, refusedOver](qint64 size) {
        if (*refusedOver >= 0 || size <= limit) return;
        *refusedOver = limit;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, checkSize] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known) checkSize(announced);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, checkSize] { checkSize(reply->bytesAvailable()); });
    // A client outlives its replies: the shared one lives as long as the process.
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [this, reply, refusedOver, completion = std::move(completion)]() mutable {
        HttpResponse response = responseFrom(*reply, *refusedOver);
        reply->deleteLater();
        --m_requestsInFlight;
        if (response.failed()) {
            ++m_requestsUnanswered;
            m_lastError = response.error;
        }
        RunLoop::main().post([completion = std::move(completion), response = std::move(response)] {
            if (completion) completion(response);
        });
    });
}

}  // namespace ui
