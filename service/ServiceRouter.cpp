/*
 * Carries a POST from its path and body to one JSON answer, in steps the caller drives in order.
 * route() parses the body, resolves the sign-in and finds the type's route. check() and prepare()
 * run the route's optional early steps, run() executes the handler in a session and commits it,
 * and answer() settles the code, picture addresses, log line and HTTP status. Every exception
 * thrown inside a step becomes a reply through failureReply, which rethrows the exception being
 * handled in order to sort it. The handlers, base address and token store are set through the
 * non-const setters; the routing steps are const and only read them.
 */
#include "ServiceRouter.h"

#include "ServiceRefusal.h"
#include "SignInTokens.h"

namespace {

constexpr const char* jsonType = "application/json; charset=utf-8";

// The HTTP status that goes with a reply code: the shared error codes have their own; an answer
// of a request kind is a 200 unless its refusal marked another (a sign-in refused, 401; another
// person's data, 403; a bound passed, 429).
int statusOf(const std::string& err, int kindStatus = 200)
{
    // For example, "-1" gives 400 and "-2" gives 404; "-3" gives 500, or 503 when the reply was
    // marked busy; "301" marked 401 stays 401.
    if (err == ErrorCode::BadRequest)
        return 400;
    if (err == ErrorCode::UnknownRequest)
        return 404;
    if (err == ErrorCode::ServerFault)
        return kindStatus >= 500 ? kindStatus : 500;
    return kindStatus;
}

HttpAnswer jsonAnswer(int status, const ServiceReply& reply)
{
    HttpAnswer answer { status, jsonType, reply.body(), {} };
    // Goes with busyReply's meaning: the client may try again after one second.
    if (status == 503)
        answer.headers.emplace_back("Retry-After", "1");
    return answer;
}

} // namespace

// Builds busyAnswer's function-local static at construction, so that it never has to be built
// while memory is short.
ServiceRouter::ServiceRouter(Log log)
    : m_log(std::move(log))
{
    // Made now, while memory is plenty.
    busyAnswer();
}

ServiceRouter::~ServiceRouter() = default;

void ServiceRouter::addService(const std::vector<std::string>& paths, std::shared_ptr<RequestHandler> handler)
{
    for (const auto& path : paths)
        m_handlers[path] = handler;
}

bool ServiceRouter::serves(const std::string& path) const { return m_handlers.count(path) > 0; }

void ServiceRouter::setPublicBaseUrl(std::string baseUrl) { m_publicBaseUrl = std::move(baseUrl); }

void ServiceRouter::setSignInTokens(SignInTokens& tokens) { m_tokens = &tokens; }

ServiceReply ServiceRouter::faultReply() { return ServiceReply::failure(ErrorCode::ServerFault, "服务器繁忙,请稍后再试"); }

ServiceReply ServiceRouter::busyReply()
{
    ServiceReply reply = faultReply();
    reply.httpStatus = 503;
    return reply;
}

HttpAnswer ServiceRouter::busyAnswer()
{
    // Initialised once, on the first call; every later call returns a copy of that same answer.
    static const HttpAnswer answer = jsonAnswer(503, busyReply());
    return answer;
}

ServiceReply ServiceRouter::faultReplyFor(const std::exception& error)
{
    // The pointer dynamic_cast yields null unless the exception is a std::bad_alloc or derives
    // from it.
    return dynamic_cast<const std::bad_alloc*>(&error) ? busyReply() : faultReply();
}

HttpAnswer ServiceRouter::errorAnswer(int status, const std::string& code, const std::string& message)
{
    return jsonAnswer(status, ServiceReply::failure(code, message));
}

std::variant<RoutedCall, HttpAnswer> ServiceRouter::route(const std::string& path, const std::string& body, RequestContext context) const
{
    // Paths are looked up exactly in the map, so "/a" and "/a/" are different services.
    auto handler = m_handlers.find(path);
    if (handler == m_handlers.end()) {
        m_log("POST " + path + ": unknown path");
        return errorAnswer(404, ErrorCode::UnknownRequest, "请求的服务不存在");
    }
    RoutedCall routed;
    routed.path = path;
    // Only ServiceRefusal, such as BadRequest, is answered here; any other exception from parsing
    // leaves route() to its caller.
    try {
        routed.call = parseServiceCall(body);
    } catch (const ServiceRefusal& refusal) {
        m_log("POST " + path + ": " + refusal.code());
        return errorAnswer(statusOf(refusal.code()), refusal.code(), refusal.what());
    }
    routed.call.context = std::move(context);
    // The token store resolves the "Authorization" header, or its absence, before any handler sees
    // the call.
    if (m_tokens)
        routed.call.signIn = m_tokens->resolve(routed.call.context.header("Authorization"));
    // A handler may answer only some types on its path; a null route means this type is not served
    // here.
    routed.route = handler->second->route(routed.call.type);
    if (!routed.route) {
        m_log("POST " + path + " type " + std::to_string(routed.call.type) + ": not answered here");
        return errorAnswer(404, ErrorCode::UnknownRequest, "不支持的请求类型");
    }
    return routed;
}

// Called from inside a catch block: the reply for the exception being handled. Exception texts
// of the service's own refusals are messages for the user; any other text stays in the log.
ServiceReply ServiceRouter::failureReply(const RoutedCall& routed) const
{
    try {
        // Rethrows the exception currently being handled; this is why the method may only be
        // called from inside a catch block.
        throw;
    } catch (const ServiceRefusal& refusal) {
        ServiceReply reply = ServiceReply::failure(refusal.code(), refusal.what());
        reply.httpStatus = refusal.httpStatus();
        return reply;
    } catch (const std::bad_alloc&) {
        // Nothing was decided: the same request may well pass in a moment.
        return busyReply();
    } catch (const std::exception& error) {
        m_log("POST " + routed.path + " type " + std::to_string(routed.call.type) + " failed: " + error.what());
    } catch (...) {
        m_log("POST " + routed.path + " type " + std::to_string(routed.call.type) + " failed");
    }
    return faultReply();
}

std::optional<HttpAnswer> ServiceRouter::check(const RoutedCall& routed, StorageSession& session) const
{
    // The check step is given a session but never commits it.
    if (!routed.route->check)
        return std::nullopt;
    try {
        routed.route->check(routed.call, session);
        return std::nullopt;
    } catch (...) {
        return answer(routed, { failureReply(routed), false });
    }
}

std::optional<HttpAnswer> ServiceRouter::prepare(RoutedCall& routed) const
{
    // Preparation runs without any session, so that a slow step holds no storage open.
    if (!routed.route->prepare)
        return std::nullopt;
    try {
        routed.route->prepare(routed.call);
        return std::nullopt;
    } catch (...) {
        return answer(routed, { failureReply(routed), false });
    }
}

ServiceOutcome ServiceRouter::run(const RoutedCall& routed, StorageSession& session) const
{
    try {
        ServiceOutcome outcome { routed.route->run(routed.call, session), false };
        // The commit comes after the handler returns; if the commit throws, the catch below
        // replaces the reply with a failure, and committed stays false.
        session.commit();
        outcome.committed = true;
        return outcome;
    } catch (...) {
        return { failureReply(routed), false };
    }
}

HttpAnswer ServiceRouter::answer(const RoutedCall& routed, ServiceOutcome outcome) const
{
    ServiceReply& reply = outcome.reply;
    int type = routed.call.type;
    // On routes whose failures are refusals, every code other than success becomes the type's
    // refusal code: a type 3 fault "-3" turns into "301". statusOf then uses the reply's own
    // status, so a busy reply stays 503 and a plain fault becomes 200.
    if (routed.route->failures == RequestHandler::Failures::Refusal && reply.err != ServiceReply::successCode(type))
        reply.err = ServiceReply::refusalCode(type);
    // Only a reply that carries a payload is searched for picture addresses.
    if (reply.payloadKey)
        absolutizePictureAddresses(reply.payload, m_publicBaseUrl);
    m_log("POST " + routed.path + " type " + std::to_string(type) + " -> " + reply.err);
    int status = statusOf(reply.err, reply.httpStatus);
    // A 503 reply is thrown away and the prebuilt busy answer is handed out instead.
    if (status == 503)
        return busyAnswer();
    return jsonAnswer(status, reply);
}
