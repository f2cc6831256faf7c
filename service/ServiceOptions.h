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
    // Password hashing, each hash taking tens of megabytes for a moment: checking passwords at
    // login, and hashing the passwords of new accounts (apart, so that registrations never hold
    // up logins).
    size_t hashThreads = 2;
    size_t registerThreads = 1;
    // What anyone may ask of the service without signing in. SMS codes: distinct phones one
    // client address asks codes for in an hour; codes and wrong tries per phone in a day.
    size_t smsPhonesPerAddress = 5;
    size_t smsCodesPerPhone = 5;
    size_t smsWrongTriesPerPhone = 10;
    // Registrations, feedback and enrolment applications from one client address in an hour.
    size_t registrationsPerAddress = 20;
    size_t feedbackPerAddress = 10;
    size_t enrolmentsPerAddress = 10;
    // Ratings one student may give in a day of the schools' clock.
    size_t ratingsPerStudent = 5;
    BookingLimits bookings;
    // The schools' zone of the time-zone database: slot dates and "now" are its wall-clock time,
    // whatever zone the host is set to.
    std::string timeZone = "Asia/Shanghai";
    bool demo = false;
    bool help = false;

    // Throws std::invalid_argument with a message naming the bad argument.
    static ServiceOptions parse(int argc, const char* const* argv);
    static std::string usage();
};
