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

// Takes each request off the I/O threads: reads run on a pool of readers, slow work (password
// hashing) on a small pool of its own, and writes go through the one writer, which commits them
// in batches. The reply is handed back on whichever thread finished the request.
class RequestDispatcher {
public:
    using Reply = std::function<void(HttpAnswer)>;
    using Log = std::function<void(const std::string&)>;
    struct Threads {
        size_t readers = 4;
        size_t slowWorkers = 2;
    };

    RequestDispatcher(const ServiceRouter& router, const WebPages& pages, Storage& storage, Threads threads, Log log);
    // Finishes every request taken, then stops.
    ~RequestDispatcher();

    void dispatch(IncomingRequest request, Reply reply);

    // The answer when the service has too much to do to take a request.
    static HttpAnswer busyAnswer();

private:
    void handle(const IncomingRequest& request, const Reply& reply);
    void get(const IncomingRequest& request, const Reply& reply);
    void run(std::shared_ptr<RoutedCall> routed, Reply reply);
    void runRead(const RoutedCall& routed, const Reply& reply);
    void runWrite(std::shared_ptr<RoutedCall> routed, Reply reply);

    const ServiceRouter& m_router;
    const WebPages& m_pages;
    Storage& m_storage;
    Log m_log;
    // Declared in the order work flows backwards, so that each stage stops after those that feed it.
    GroupCommitWriter m_writer;
    WorkerPool m_slowWorkers;
    WorkerPool m_readers;
};
