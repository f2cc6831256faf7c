#include "DemoData.h"
#include "HttpServer.h"
#include "LogLines.h"
#include "MemoryReserve.h"
#include "ServiceApp.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <system_error>

namespace {

// tools/run.sh tells this exit from other failures.
constexpr int exitAddressInUse = 3;
// The system would not give the service the memory or the threads it starts with.
constexpr int exitNoResources = 71;

// One stamped line on standard error; when even the stamp finds no memory, the line goes out bare.
void sayStartFailure(const char* line, const char* detail = nullptr)
{
    try {
        writeLogLines(stderr, detail ? std::string(line) + detail : std::string(line));
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s%s\n", line, detail ? detail : "");
    }
}

// Says in one line why the service could not start or serve, and gives the exit code for it.
int startFailed(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error)) {
        sayStartFailure("jiaxiao-service: not enough memory to start (is its address space limited?)");
        return exitNoResources;
    }
    // What std::thread reports when the system gives no thread: no memory for its stack, or the
    // user's processes used up.
    auto* system = dynamic_cast<const std::system_error*>(&error);
    if (system && system->code() == std::errc::resource_unavailable_try_again) {
        sayStartFailure("jiaxiao-service: cannot start its threads (not enough memory or processes): ", error.what());
        return exitNoResources;
    }
    sayStartFailure("jiaxiao-service: ", error.what());
    return 1;
}

} // namespace

// Serves until SIGINT or SIGTERM: the signals are blocked in every thread and awaited here, so
// that the server stops cleanly rather than from inside a signal handler.
int main(int argc, char** argv)
{
    ServiceOptions options;
    try {
        options = ServiceOptions::parse(argc, argv);
    } catch (const std::invalid_argument& error) {
        sayStartFailure("jiaxiao-service: ", error.what());
        std::cerr << ServiceOptions::usage();
        return 2;
    } catch (const std::exception& error) {
        return startFailed(error);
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
            std::string said = (seeded ? "demo city 合肥市 seeded into " : "demo city already present in ") + options.databasePath
                + "\ndemo accounts (role, login, password):";
            for (const auto& account : DemoData::accounts())
                said += "\n  " + account.role + "  " + account.login + "  " + account.password;
            writeLogLines(stdout, said);
        }
        // Ready only once every thread it serves with runs.
        app.startServing();
        writeLogLines(stdout, "jiaxiao-service listening on http://" + options.host + ":" + std::to_string(port) + "\nSMS codes go to " + options.smsOutboxPath);
        int received = 0;
        sigwait(&signals, &received);
        writeLogLines(stdout, "stopping");
        app.stop();
        app.run();
    } catch (const AddressInUse& error) {
        // Never a second service on one address: each has its own database, and clients would
        // be shared between them.
        writeLogLines(stderr, std::string("jiaxiao-service: ") + error.what() + "; is another jiaxiao-service running? Stop it or pick another --port.");
        return exitAddressInUse;
    } catch (const std::exception& error) {
        return startFailed(error);
    }
    return 0;
}
