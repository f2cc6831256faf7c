#include "DemoData.h"
#include "HttpServer.h"
#include "MemoryReserve.h"
#include "ServiceApp.h"

#include <csignal>
#include <iostream>

// tools/run.sh tells this exit from other failures.
constexpr int exitAddressInUse = 3;

// Serves until SIGINT or SIGTERM: the signals are blocked in every thread and awaited here, so
// that the server stops cleanly rather than from inside a signal handler.
int main(int argc, char** argv)
{
    ServiceOptions options;
    try {
        options = ServiceOptions::parse(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::cerr << "jiaxiao-service: " << error.what() << "\n" << ServiceOptions::usage();
        return 2;
    }
    if (options.help) {
        std::cout << ServiceOptions::usage();
        return 0;
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Short of memory, the service refuses new requests and finishes those in hand.
    MemoryReserve::install();
    try {
        ServiceApp app(options);
        // Bound before anything else, so that a service that cannot have its address changes nothing.
        int port = app.bind();
        if (options.demo) {
            bool seeded = app.seedDemo();
            std::cout << (seeded ? "demo city 合肥市 seeded into " : "demo city already present in ") << options.databasePath << "\n"
                      << "demo accounts (role, login, password):\n";
            for (const auto& account : DemoData::accounts())
                std::cout << "  " << account.role << "  " << account.login << "  " << account.password << "\n";
        }
        // Ready only once every thread it serves with runs.
        app.startServing();
        std::cout << "jiaxiao-service listening on http://" << options.host << ":" << port << "\n"
                  << "SMS codes go to " << options.smsOutboxPath << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        std::cout << "stopping" << std::endl;
        app.stop();
        app.run();
    } catch (const AddressInUse& error) {
        // Never a second service on one address: each has its own database, and clients would
        // be shared between them.
        std::cerr << "jiaxiao-service: " << error.what() << "; is another jiaxiao-service running? Stop it or pick another --port." << std::endl;
        return exitAddressInUse;
    } catch (const std::exception& error) {
        std::cerr << "jiaxiao-service: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
