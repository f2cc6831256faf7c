#pragma once
// Asynchronous HTTP on the main thread. Every request completes exactly once, through
// RunLoop::main().post, so the completion never runs inside send() and never beside screen code.
// No retries and no cancellation: a request, once sent, always reports back, and only a plain GET
// may be sent again by Qt's network stack when a connection closes before its reply.
//
// A reply larger than maximumReplyBytes() is not read to its end: the transfer stops there and
// the request reports no reply (status 0, no body, an error text), as a failed connection does, so
// that a hostile or broken server cannot make the app hold and parse megabytes it never needs.
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

#include <QString>

#include <functional>

class QNetworkAccessManager;

namespace ui {

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    static HttpClient& shared();

    // Must be called on the main thread (the one that owns the run loop).
    void send(const HttpRequest& request, Completion completion);

    // The largest reply body taken, in bytes (after any decompression).
    static constexpr qint64 kDefaultMaximumReplyBytes = 4 * 1024 * 1024;
    qint64 maximumReplyBytes() const { return m_maximumReplyBytes; }
    void setMaximumReplyBytes(qint64 bytes) { m_maximumReplyBytes = bytes; }

    // Requests that got no reply at all (a connection that failed, timed out or was refused, or a
    // reply over the size limit) since the process started, and the error of the last one.
    int requestsUnanswered() const { return m_requestsUnanswered; }
    const QString& lastError() const { return m_lastError; }

    // Requests sent and not yet answered: counted from send until their completion is posted to
    // the run loop (the simulator waits for none before it takes a screenshot).
    int requestsInFlight() const { return m_requestsInFlight; }

    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    QNetworkAccessManager& manager();

    // Made on first use, so that a process that never talks to the network never starts Qt's
    // network stack. Owned by the application object, which outlives every request.
    QNetworkAccessManager* m_manager = nullptr;
    int m_requestsInFlight = 0;
    int m_requestsUnanswered = 0;
    QString m_lastError;
    qint64 m_maximumReplyBytes = kDefaultMaximumReplyBytes;
};

}  // namespace ui
