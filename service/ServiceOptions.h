#pragma once

#include <string>

// The command line of jiaxiao-service.
struct ServiceOptions {
    std::string host = "127.0.0.1";
    int port = 9002;
    std::string databasePath = "jiaxiao.db";
    std::string smsOutboxPath = "sms-outbox.txt";
    bool demo = false;
    bool help = false;

    // Throws std::invalid_argument with a message naming the bad argument.
    static ServiceOptions parse(int argc, const char* const* argv);
    static std::string usage();
};
