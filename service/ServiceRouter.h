#pragma once

#include "HttpAnswer.h"
#include "RequestHandler.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// A POST that found its handler: the path, the type's route and the parsed call.
struct RoutedCall {
    std::string path;
    const RequestHandler::Route* route = nullptr;
    ServiceCall call;
};

// What running a request gave: the reply, and whether its changes were committed (for a write
// inside a batch, kept in the batch).
struct ServiceOutcome {
    ServiceReply reply;
    bool committed = false;
};

// Sends each POST to the handler of its service path (paths match exactly, case and final
// slash included) and turns every outcome, failures included, into one JSON reply. Where a
// request runs (a reader, the writer's batch) is up to the caller; the router only routes,
// prepares, runs a request inside the session it is given and answers.
class SignInTokens;

class ServiceRouter {
public:
    using Log = std::function<void(const std::string&)>;

    explicit ServiceRouter(Log log);
    ~ServiceRouter();

    void addService(const std::vector<std::string>& paths, std::shared_ptr<RequestHandler> handler);
    bool serves(const std::string& path) const;
    // Picture addresses in replies start with this ("http://host:port"), whatever "Host" said.
    void setPublicBaseUrl(std::string baseUrl);
    // Where the "Authorization" header of each request is looked up.
    void setSignInTokens(SignInTokens& tokens);

    // Parses the body and finds its route; the answer instead when the request goes no further.
    std::variant<RoutedCall, HttpAnswer> route(const std::string& path, const std::string& body, RequestContext context) const;
    // Runs the route's first check, if any, in a reading session; the answer instead when it
    // refuses the request.
    std::optional<HttpAnswer> check(const RoutedCall& routed, StorageSession& session) const;
    // Runs the route's slow preparation, if any; the answer instead when it refuses the request.
    std::optional<HttpAnswer> prepare(RoutedCall& routed) const;
    // Runs the handler in the session and commits the session when the handler succeeds.
    ServiceOutcome run(const RoutedCall& routed, StorageSession& session) const;
    // The reply to send for an outcome; logs the path, the type and the code, never the body.
    HttpAnswer answer(const RoutedCall& routed, ServiceOutcome outcome) const;

    // The reply when the service could not complete a request.
    static ServiceReply faultReply();
    // The reply for a request that found the service short of something it cannot wait for, such
    // as memory: HTTP 503, to be tried again shortly.
    static ServiceReply busyReply();
    // busyReply() as a whole answer, made once beforehand: handing it out needs no reply to be
    // built when memory is short.
    static HttpAnswer busyAnswer();
    // faultReply(), or busyReply() when the failure was a want of memory.
    static ServiceReply faultReplyFor(const std::exception& error);
    // A reply for requests that never reach a handler (unknown path, oversized body).
    static HttpAnswer errorAnswer(int status, const std::string& code, const std::string& message);

private:
    ServiceReply failureReply(const RoutedCall& routed) const;

    Log m_log;
    std::string m_publicBaseUrl;
    SignInTokens* m_tokens = nullptr;
    std::map<std::string, std::shared_ptr<RequestHandler>> m_handlers;
};
