/*
 * Takes each request off the I/O thread and decides where it runs. GET serves pages, methods other
 * than GET and POST get 405, and POST is routed. A routed call with neither a preparation nor a
 * slow mark runs directly on its reader. Any other call first passes its quick check on the reader
 * and then moves to the hashing or login pool. run sends writes to the group-commit writer and
 * runs reads in a session on the current thread. Running out of memory at any stage becomes a busy
 * answer.
 */
#include "RequestDispatcher.h"

#include "ServiceRefusal.h"
#include "ServiceRouter.h"
#include "Storage.h"
#include "WebPages.h"

namespace {

// Bounds on waiting work: readers are bounded by the connections anyway (one request at a time
// each); slow work is bounded tightly, since each piece costs real time and memory.
constexpr size_t maxQueuedReads = 1 << 16;
// Slow queues scale with their thread count: for example, two login checkers give 128 queued
// requests. Reads share one fixed bound instead.
constexpr size_t maxQueuedSlowWorkPerThread = 64;

} // namespace

RequestDispatcher::RequestDispatcher(const ServiceRouter& router, const WebPages& pages, Storage& storage, Threads threads, Log log)
    : m_router(router)
    , m_pages(pages)
    , m_storage(storage)
    , m_log(log)
    , m_writer(storage, log)
    , m_loginCheckers("jx-login", threads.loginCheckers, threads.loginCheckers * maxQueuedSlowWorkPerThread)
    , m_passwordHashers("jx-hash", threads.passwordHashers, threads.passwordHashers * maxQueuedSlowWorkPerThread)
    , m_readers("jx-read", threads.readers, maxQueuedReads)
{
}

RequestDispatcher::~RequestDispatcher() = default;

void RequestDispatcher::refuseForMemory(const Reply& reply)
{
    // Short of memory before an answer was made: refused, and the service goes on. Should even
    // the refusal find no memory, the connection drops with the last holder of its reply.
    try {
        // This reply is made while memory is short, so its own bad_alloc is swallowed rather than
        // thrown back into the worker.
        reply(ServiceRouter::busyAnswer());
    } catch (const std::bad_alloc&) {
    }
}

void RequestDispatcher::dispatch(IncomingRequest request, Reply reply)
{
    // The request is held by a shared pointer, so the queued task carries only a pointer and not
    // the body.
    auto shared = std::make_shared<IncomingRequest>(std::move(request));
    // submit gives false when the readers' queue is full; the busy answer is then made on the
    // calling I/O thread.
    if (!m_readers.submit([this, shared, reply] { handleOrRefuse(*shared, reply); }))
        reply(ServiceRouter::busyAnswer());
}

void RequestDispatcher::handleOrRefuse(const IncomingRequest& request, const Reply& reply)
{
    try {
        handle(request, reply);
    } catch (const std::bad_alloc&) {
        refuseForMemory(reply);
    }
}

void RequestDispatcher::handle(const IncomingRequest& request, const Reply& reply)
{
    if (request.method == "GET")
        return get(request, reply);
    if (request.method != "POST") {
        auto answer = ServiceRouter::errorAnswer(405, ErrorCode::UnknownRequest, "不支持的请求方法");
        // A service path takes only POST, while any other path also serves pages by GET.
        answer.headers.emplace_back("Allow", m_router.serves(request.path) ? "POST" : "GET, POST");
        return reply(std::move(answer));
    }
    auto routed = m_router.route(request.path, request.body, request.context);
    if (auto* answer = std::get_if<HttpAnswer>(&routed))
        return reply(std::move(*answer));
    auto call = std::make_shared<RoutedCall>(std::move(std::get<RoutedCall>(routed)));
    // These calls run on the reader itself, with no check and no hop to another pool.
    if (!call->route->prepare && !call->route->slow)
        return run(std::move(call), reply);
    if (!passesCheck(*call, reply))
        return;
    // A preparation hashes a new password; a slow read checks one.
    WorkerPool& pool = call->route->prepare ? m_passwordHashers : m_loginCheckers;
    if (!pool.submit([this, call, reply]() mutable {
            try {
                // A preparation can refuse the call. Otherwise the call runs on this pool thread;
                // for a write, this only hands it to the writer.
                if (auto refused = m_router.prepare(*call))
                    return reply(std::move(*refused));
                run(std::move(call), reply);
            } catch (const std::bad_alloc&) {
                refuseForMemory(reply);
            }
        }))
        reply(ServiceRouter::busyAnswer());
}

bool RequestDispatcher::passesCheck(const RoutedCall& routed, const Reply& reply)
{
    if (!routed.route->check)
        return true;
    // The check has its own read session, opened and closed here. A failure to open it, or an
    // exception from the check, becomes a fault answer shaped by the route's failure style.
    std::optional<HttpAnswer> refused;
    try {
        auto session = m_storage.begin(Storage::Access::Read);
        refused = m_router.check(routed, *session);
    } catch (const std::exception& error) {
        m_log("POST " + routed.path + ": no storage session: " + error.what());
        refused = m_router.answer(routed, { ServiceRouter::faultReplyFor(error), false });
    }
    if (!refused)
        return true;
    reply(std::move(*refused));
    return false;
}

void RequestDispatcher::get(const IncomingRequest& request, const Reply& reply)
{
    if (m_router.serves(request.path)) {
        auto answer = ServiceRouter::errorAnswer(405, ErrorCode::UnknownRequest, "请用POST请求该服务");
        answer.headers.emplace_back("Allow", "POST");
        return reply(std::move(answer));
    }
    try {
        // A missing "id" query value is passed as "". A null page gives 404.
        auto page = m_pages.get(request.path, request.queryValue("id").value_or(""));
        reply(page ? std::move(*page) : ServiceRouter::errorAnswer(404, ErrorCode::UnknownRequest, "页面不存在"));
    } catch (const std::exception& error) {
        // bad_alloc is caught here through the std::exception handler, so it is picked out again
        // to get the busy answer instead of a logged 500.
        if (dynamic_cast<const std::bad_alloc*>(&error))
            return refuseForMemory(reply);
        m_log("GET " + request.path + " failed: " + error.what());
        reply(ServiceRouter::errorAnswer(500, ErrorCode::ServerFault, "服务器繁忙,请稍后再试"));
    }
}

void RequestDispatcher::run(std::shared_ptr<RoutedCall> routed, Reply reply)
{
    // Reads run on the current thread, which is a reader or a slow pool; writes are queued to the
    // single writer.
    if (routed->route->access == Storage::Access::Write)
        runWrite(std::move(routed), std::move(reply));
    else
        runRead(*routed, reply);
}

void RequestDispatcher::runRead(const RoutedCall& routed, const Reply& reply)
{
    ServiceOutcome outcome;
    try {
        auto session = m_storage.begin(Storage::Access::Read);
        outcome = m_router.run(routed, *session);
    } catch (const std::exception& error) {
        m_log("POST " + routed.path + ": no storage session: " + error.what());
        // A session that cannot begin counts as an uncommitted fault, and it still goes through
        // the router's answer for the route.
        outcome = { ServiceRouter::faultReplyFor(error), false };
    }
    reply(m_router.answer(routed, std::move(outcome)));
}

void RequestDispatcher::finishStored(ServiceOutcome& outcome, const std::string& path)
{
    try {
        // This runs only after the batch is durable. If it fails, the stored changes stay, but the
        // client gets a fault.
        outcome.reply.afterStored();
    } catch (const std::exception& error) {
        m_log("POST " + path + ": stored, but what follows failed: " + error.what());
        outcome = ServiceOutcome { ServiceRouter::faultReply(), false };
    }
}

void RequestDispatcher::runWrite(std::shared_ptr<RoutedCall> routed, Reply reply)
{
    // Filled by the writer inside the batch; read only after the batch, on the writer's thread.
    auto outcome = std::make_shared<std::optional<ServiceOutcome>>();
    m_writer.submit(
        [this, routed, outcome](StorageSession& session) {
            *outcome = m_router.run(*routed, session);
            // The outcome's committed flag is handed back to the writer.
            return (*outcome)->committed;
        },
        [this, routed, outcome, reply](bool durable) {
            // A request the batch could not keep must not be told it was stored.
            if (!*outcome || (!durable && (*outcome)->committed))
                *outcome = ServiceOutcome { ServiceRouter::faultReply(), false };
            else if ((*outcome)->committed && (*outcome)->reply.afterStored)
                finishStored(**outcome, routed->path);
            // On a flushing thread: the writer has gone on to the next batch already.
            reply(m_router.answer(*routed, std::move(**outcome)));
        });
}
