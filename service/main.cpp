#include "DemoData.h"
#include "ServiceApp.h"

#include <csignal>
#include <iostream>
#include <thread>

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

    try {
        ServiceApp app(options);
        if (options.demo) {
            bool seeded = app.seedDemo();
            std::cout << (seeded ? "demo city 合肥市 seeded into " : "demo city already present in ") << options.databasePath << "\n"
                      << "demo accounts (role, login, password):\n";
            for (const auto& account : DemoData::accounts())
                std::cout << "  " << account.role << "  " << account.login << "  " << account.password << "\n";
        }
        int port = app.bind();
        std::cout << "jiaxiao-service listening on http://" << options.host << ":" << port << "\n"
                  << "SMS codes go to " << options.smsOutboxPath << std::endl;
        std::thread server([&app] { app.run(); });
        int received = 0;
        sigwait(&signals, &received);
        std::cout << "stopping" << std::endl;
        app.stop();
        server.join();
    } catch (const std::exception& error) {
        std::cerr << "jiaxiao-service: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
