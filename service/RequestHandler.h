#pragma once

#include "RequestItem.h"
#include "ServiceReply.h"
#include "Storage.h"

#include <functional>
#include <map>

// Answers the request types of one service path family. Each type declares whether it only
// reads or also writes, which decides where it runs: reads side by side on their own
// transactions, writes one after the other through the service's one writer.
class RequestHandler {
public:
    using Action = std::function<ServiceReply(const ServiceCall&, StorageSession&)>;
    // Slow work that needs no storage (hashing a password), done before a write reaches the
    // writer so that it never holds the write lock; it fills ServiceCall::prepared.
    using Preparation = std::function<void(ServiceCall&)>;
    // A quick check that runs before the slow work, in a reading session of its own, and
    // refuses by throwing: what can refuse a request cheaply (a wrong SMS code, a shut-out
    // account) does so before the request waits for or costs any slow work.
    using Check = std::function<void(const ServiceCall&, StorageSession&)>;
    // How a type answers when it fails for any reason (bad input, a server fault). Most types
    // answer with the shared error codes; a type whose client takes every code but its refusal
    // (type x 100 + 1) for success must answer every failure with that refusal instead.
    enum class Failures { SharedCodes, Refusal };
    struct Route {
        Storage::Access access;
        Action run;
        Failures failures = Failures::SharedCodes;
        Preparation prepare;
        // A read that does slow work itself (checking a password) runs with the slow work's
        // bounded concurrency, so that a flood of logins cannot take every reader.
        bool slow = false;
        Check check;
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

    // Marks a registered type: its preparation, or the whole read, is slow work.
    void prepareWith(int type, Preparation preparation);
    void markSlow(int type);
    // Gives a slow type its first check.
    void checkFirst(int type, Check check);

private:
    std::map<int, Route> m_routes;
};
