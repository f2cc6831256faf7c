#pragma once
// The real jiaxiao-service for tests: started on a free port of 127.0.0.1 with a fresh database
// and SMS outbox in a temporary folder of its own, and stopped (folder and all) on destruction.
#include <QString>

#include <memory>

class ServiceProcess {
public:
    struct Options {
        // Seeds the demo city, schools, accounts and bookings.
        bool demo = false;
    };

    // Whether this build carries the service (it is left out when JIAXIAO_SERVICE is off); tests
    // that need it skip otherwise.
    static bool isAvailable();

    // Starts the service and returns once it accepts connections. Throws std::runtime_error,
    // with what the service logged, when it cannot start.
    ServiceProcess();
    explicit ServiceProcess(const Options& options);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>", no trailing slash: what the app's base address setting looks like.
    QString baseAddress() const;
    QString databasePath() const;
    QString smsOutboxPath() const;
    // Everything the service has logged so far.
    QString log() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
