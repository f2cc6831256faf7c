#include "ServiceRouter.h"

#include "RequestHandler.h"
#include "ServiceRefusal.h"

namespace {

constexpr const char* jsonType = "application/json; charset=utf-8";

HttpAnswer jsonAnswer(int status, const ServiceReply& reply) { return { status, jsonType, reply.body() }; }

} // namespace

ServiceRouter::ServiceRouter(Storage& storage, Log log)
    : m_storage(storage)
    , m_log(std::move(log))
{
}

ServiceRouter::~ServiceRouter() = default;

void ServiceRouter::addService(const std::vector<std::string>& paths, std::shared_ptr<RequestHandler> handler)
{
    for (const auto& path : paths)
        m_handlers[path] = handler;
}

HttpAnswer ServiceRouter::errorAnswer(int status, const std::string& code, const std::string& message)
{
    return jsonAnswer(status, ServiceReply::failure(code, message));
}

HttpAnswer ServiceRouter::post(const std::string& path, const std::string& body, const std::string& baseUrl) const
{
    auto handler = m_handlers.find(path);
    if (handler == m_handlers.end()) {
        m_log("POST " + path + ": unknown path");
        return errorAnswer(404, ErrorCode::UnknownRequest, "请求的服务不存在");
    }

    // Only the path, the type and the outcome are logged: bodies can hold passwords and codes.
    int type = 0;
    const RequestHandler::Route* route = nullptr;
    ServiceReply reply;
    try {
        ServiceCall call = parseServiceCall(body);
        call.baseUrl = baseUrl;
        type = call.type;
        route = handler->second->route(call.type);
        if (!route)
            throw ServiceRefusal(ErrorCode::UnknownRequest, "不支持的请求类型");
        auto session = m_storage.begin(route->access);
        reply = route->run(call, *session);
        session->commit();
        if (reply.payloadKey)
            absolutizePictureAddresses(reply.payload, baseUrl);
    } catch (const ServiceRefusal& refusal) {
        reply = ServiceReply::failure(refusal.code(), refusal.what());
    } catch (const std::exception& error) {
        m_log("POST " + path + " type " + std::to_string(type) + " failed: " + error.what());
        reply = ServiceReply::failure(ErrorCode::ServerFault, "服务器繁忙,请稍后再试");
    }
    if (route && route->failures == RequestHandler::Failures::Refusal && reply.err != ServiceReply::successCode(type))
        reply.err = ServiceReply::refusalCode(type);
    m_log("POST " + path + " type " + std::to_string(type) + " -> " + reply.err);
    return jsonAnswer(200, reply);
}
