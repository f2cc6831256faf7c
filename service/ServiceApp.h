#pragma once

#include "PasswordHasher.h"
#include "ServiceOptions.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

class AttemptLimiter;
class Clock;
class HttpServer;
class RequestDispatcher;
class SchoolClock;
class ServiceRouter;
class SmsCodes;
class SignInTokens;
class SmsSender;
class Storage;
class WebPages;

// The whole service put together from its options: storage, handlers, router, pages, the
// dispatcher with its readers and its one writer, and the HTTP server. main() runs it in the foreground; tests and the benchmark run it in-process.
class ServiceApp {
public:
    // What tests replace: the clock, the SMS sender, the hashing cost and the request log.
    struct Wiring {
        const Clock* clock = nullptr; // default: the system clock
        SmsSender* smsSender = nullptr; // default: the outbox file of the options
        PasswordHasher::Cost passwordCost = PasswordHasher::Cost::Interactive;
        bool logRequests = true;
        // Where log lines go instead of the standard error, when set (tests read what is logged).
        std::function<void(const std::string&)> logSink;
    };

    explicit ServiceApp(const ServiceOptions& options);
    ServiceApp(const ServiceOptions& options, Wiring wiring);
    ~ServiceApp();

    // Seeds the demo city when the database has none; true when it did.
    bool seedDemo();

    // Binds the configured address; returns the bound port. Throws AddressInUse (HttpServer.h)
    // when another service listens there.
    int bind();
    // Starts the threads that serve, after bind(); once it returns, serving needs no more
    // threads (none that a tight memory limit could refuse later).
    void startServing();
    // Serves until stop(); call after bind(). Waits for the serving threads to end.
    void run();
    // bind() and run() on a thread of its own.
    int start();
    void stop();

    Storage& storage();
    size_t openConnections() const;
    size_t pendingBodyBytes() const;

private:
    ServiceOptions m_options;
    std::function<void(const std::string&)> m_log;
    std::unique_ptr<Clock> m_ownClock;
    const Clock* m_clock;
    std::unique_ptr<SchoolClock> m_schoolClock;
    std::unique_ptr<SmsSender> m_ownSender;
    PasswordHasher m_hasher;
    // Read before the database opens, which would create it.
    std::string m_secret;
    std::unique_ptr<Storage> m_storage;
    std::unique_ptr<SmsCodes> m_smsCodes;
    std::unique_ptr<SignInTokens> m_signInTokens;
    std::unique_ptr<AttemptLimiter> m_loginsPerAccount;
    std::unique_ptr<AttemptLimiter> m_loginsPerAddress;
    std::unique_ptr<ServiceRouter> m_router;
    std::unique_ptr<WebPages> m_pages;
    // The server goes last: it stops first, then the dispatcher finishes what it took.
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<RequestDispatcher> m_dispatcher;
    std::thread m_thread;
};
