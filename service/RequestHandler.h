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
    // How a type answers when it fails for any reason (bad input, a server fault). Most types
    // answer with the shared error codes; a type whose client takes every code but its refusal
    // (type x 100 + 1) for success must answer every failure with that refusal instead.
    enum class Failures { SharedCodes, Refusal };
    struct Route {
        Storage::Access access;
        Action run;
        Failures failures = Failures::SharedCodes;
    };

    virtual ~RequestHandler() = default;
    // The route for a request type, or null when this path does not answer the type.
    const Route* route(int type) const;

protected:
    void on(int type, Storage::Access access, Action action, Failures failures = Failures::SharedCodes);

    // Registers a member function of the handler class for a request type.
    template<typename Handler>
    void on(int type, Storage::Access access, ServiceReply (Handler::*method)(const ServiceCall&, StorageSession&),
        Failures failures = Failures::SharedCodes)
    {
        auto* self = static_cast<Handler*>(this);
        on(type, access, Action([self, method](const ServiceCall& call, StorageSession& session) { return (self->*method)(call, session); }),
            failures);
    }

private:
    std::map<int, Route> m_routes;
};
