#pragma once
// Asynchronous HTTP on the main thread. Every request completes exactly once, through
// RunLoop::main().post, so the completion never runs inside send() and never beside screen code.
// No retries and no cancellation: a request, once sent, always reports back.
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

#include <functional>

class QNetworkAccessManager;

namespace ui {

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    static HttpClient& shared();

    // Must be called on the main thread (the one that owns the run loop).
    void send(const HttpRequest& request, Completion completion);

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
};

}  // namespace ui
