#pragma once

#include "BookingLimits.h"
#include "HttpLimits.h"

#include <cstddef>
#include <string>

// The command line of jiaxiao-service.
struct ServiceOptions {
    std::string host = "127.0.0.1";
    int port = 9002;
    // The address clients reach the service by, for the picture addresses in replies; empty
    // means the listening address. The "Host" a request names is never used for this.
    std::string publicUrl;
    std::string databasePath = "jiaxiao.db";
    std::string smsOutboxPath = "sms-outbox.txt";
    HttpLimits limits;
    size_t ioThreads = 2;
    size_t readThreads = 4;
    // Password hashing, each hash taking tens of megabytes for a moment.
    size_t hashThreads = 2;
    // Distinct phones one client address may ask SMS codes for in an hour.
    size_t smsPhonesPerAddress = 5;
    BookingLimits bookings;
    bool demo = false;
    bool help = false;

    // Throws std::invalid_argument with a message naming the bad argument.
    static ServiceOptions parse(int argc, const char* const* argv);
    static std::string usage();
};
