#pragma once

#include "HttpAnswer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RequestHandler;
class Storage;

// Sends each POST to the handler of its service path (paths match exactly, case and final
// slash included), runs it inside one transaction and turns every outcome, failures included,
// into one JSON reply.
class ServiceRouter {
public:
    using Log = std::function<void(const std::string&)>;

    ServiceRouter(Storage& storage, Log log);
    ~ServiceRouter();

    void addService(const std::vector<std::string>& paths, std::shared_ptr<RequestHandler> handler);

    // baseUrl is "http://host:port" as the client reached the service.
    HttpAnswer post(const std::string& path, const std::string& body, const std::string& baseUrl) const;

    // A reply for requests that never reach a handler (unknown path, oversized body).
    static HttpAnswer errorAnswer(int status, const std::string& code, const std::string& message);

private:
    Storage& m_storage;
    Log m_log;
    std::map<std::string, std::shared_ptr<RequestHandler>> m_handlers;
};
