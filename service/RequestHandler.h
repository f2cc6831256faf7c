#pragma once

#include "RequestItem.h"
#include "ServiceReply.h"
#include "Storage.h"

#include <functional>
#include <map>

// Answers the request types of one service path family. Each type declares whether it only
// reads or also writes, which decides the kind of transaction the router opens for it.
class RequestHandler {
public:
    using Action = std::function<ServiceReply(const ServiceCall&, StorageSession&)>;
    struct Route {
        Storage::Access access;
        Action run;
    };

    virtual ~RequestHandler() = default;
    // The route for a request type, or null when this path does not answer the type.
    const Route* route(int type) const;

protected:
    void on(int type, Storage::Access access, Action action);

    // Registers a member function of the handler class for a request type.
    template<typename Handler>
    void on(int type, Storage::Access access, ServiceReply (Handler::*method)(const ServiceCall&, StorageSession&))
    {
        auto* self = static_cast<Handler*>(this);
        on(type, access, Action([self, method](const ServiceCall& call, StorageSession& session) { return (self->*method)(call, session); }));
    }

private:
    std::map<int, Route> m_routes;
};
