#pragma once

#include "GroupCommitWriter.h"
#include "HttpAnswer.h"
#include "IncomingRequest.h"
#include "WorkerPool.h"

#include <functional>
#include <memory>
#include <string>

class ServiceRouter;
class Storage;
class WebPages;
struct RoutedCall;
struct ServiceOutcome;

// Takes each request off the I/O threads: reads run on a pool of readers, slow work on two small
// pools of its own (checking passwords at login; hashing the passwords of new accounts, so that
// registrations never hold up logins), and writes go through the one writer, which commits them
// in batches. Slow work runs only after the request passed its quick check on a reader. The
// reply is handed back on whichever thread finished the request.
class RequestDispatcher {
public:
    using Reply = std::function<void(HttpAnswer)>;
    using Log = std::function<void(const std::string&)>;
    struct Threads {
        size_t readers = 4;
        size_t loginCheckers = 2;
        size_t passwordHashers = 1;
    };

    RequestDispatcher(const ServiceRouter& router, const WebPages& pages, Storage& storage, Threads threads, Log log);
    // Finishes every request taken, then stops.
    ~RequestDispatcher();

    void dispatch(IncomingRequest request, Reply reply);

private:
    static void refuseForMemory(const Reply& reply);
    void handle(const IncomingRequest& request, const Reply& reply);
    // handle(), answering 503 when it runs out of memory.
    void handleOrRefuse(const IncomingRequest& request, const Reply& reply);
    // Runs the route's quick check on this reader; false when it answered the request already.
    bool passesCheck(const RoutedCall& routed, const Reply& reply);
    void get(const IncomingRequest& request, const Reply& reply);
    void run(std::shared_ptr<RoutedCall> routed, Reply reply);
    void runRead(const RoutedCall& routed, const Reply& reply);
    void runWrite(std::shared_ptr<RoutedCall> routed, Reply reply);
    // Runs what a stored request does once its changes are on disk; a failure there is a fault.
    void finishStored(ServiceOutcome& outcome, const std::string& path);

    const ServiceRouter& m_router;
    const WebPages& m_pages;
    Storage& m_storage;
    Log m_log;
    // Declared in the order work flows backwards, so that each stage stops after those that feed it.
    GroupCommitWriter m_writer;
    WorkerPool m_loginCheckers;
    WorkerPool m_passwordHashers;
    WorkerPool m_readers;
};
