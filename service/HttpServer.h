#pragma once

#include "HttpAnswer.h"
#include "HttpLimits.h"
#include "IncomingRequest.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// Thrown by HttpServer::bind when another socket already listens on the address.
class AddressInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The HTTP side: a few I/O threads serve every connection by events and hand each whole request
// to the dispatch function, which answers later from any thread. The only place (with the
// connection) that includes the HTTP library, which keeps the build light.
class HttpServer {
public:
    using Reply = std::function<void(HttpAnswer)>;
    using Dispatch = std::function<void(IncomingRequest, Reply)>;
    using Log = std::function<void(const std::string&)>;

    HttpServer(const HttpLimits& limits, size_t ioThreads, Dispatch dispatch, Log log);
    ~HttpServer();

    // Binds the address (port 0 takes any free port) and listens. Returns the bound port; throws
    // AddressInUse when the address is taken and std::runtime_error on other failures.
    int bind(const std::string& host, int port);
    // Starts the I/O threads, which serve until stop(); call after bind(). Once it returns the
    // service needs no more threads to serve.
    void start();
    // start(), then waits until the I/O threads end after stop().
    void run();
    // Stops accepting and serving; pending answers are dropped with their connections.
    void stop();

    size_t openConnections() const;
    // What the bodies being received take, counted against HttpLimits::maxPendingBodyBytes.
    size_t pendingBodyBytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
