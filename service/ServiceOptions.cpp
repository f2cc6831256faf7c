/*
 * Turns the command line into ServiceOptions. Arguments are read left to right from argv[1]. Each
 * flag is either set on its own or followed by one value, and numeric values must be whole
 * integers within a range chosen per flag. Flags not given keep the struct's member initialisers,
 * and a repeated flag keeps its last value. An unknown flag, a missing value or a bad number
 * throws std::invalid_argument naming the flag; parse neither prints nor exits. usage() returns a
 * fixed help text with the defaults spelled out.
 */
#include "ServiceOptions.h"

#include <stdexcept>

namespace {

// stoll reports how many characters it used, so requiring that count to equal the length rejects
// trailing text: "12" passes, while "12x" fails. Leading whitespace counts as used, so " 12"
// passes as 12. Any exception from stoll (no digits, or a value beyond long long) sets used to 0,
// so the range message is the one thrown.
long long wholeNumber(const std::string& argument, const std::string& text, long long lowest, long long highest)
{
    size_t used = 0;
    long long number = 0;
    try {
        number = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Empty text needs its own test: stoll throws, used becomes 0, and that equals the length 0,
    // so without the test "" would pass as the number 0.
    if (text.empty() || used != text.size() || number < lowest || number > highest)
        throw std::invalid_argument(argument + " takes a number from " + std::to_string(lowest) + " to " + std::to_string(highest) + ", not " + text);
    return number;
}

} // namespace

// Parsing is one pass with no cross-checks between flags. Values are taken as they stand, apart
// from the range checks and the public-URL handling below.
ServiceOptions ServiceOptions::parse(int argc, const char* const* argv)
{
    ServiceOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Taking a value advances i, so the loop's own ++i then moves past both the flag and its
        // value. A flag that is last on the line throws "needs a value". Whatever follows is taken
        // as the value, even text starting with "--".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(argument + " needs a value");
            return argv[++i];
        };
        // number captures the flag's own name, so an error reads, for example, "--port takes a
        // number from 0 to 65535, not 70000".
        auto number = [&](long long lowest, long long highest) { return wholeNumber(argument, value(), lowest, highest); };
        // Timeouts are given in whole seconds from 1 to 3600 and stored as milliseconds: 10
        // becomes 10000 ms.
        auto seconds = [&] { return std::chrono::milliseconds(number(1, 3600) * 1000); };
        // Each numeric flag below has its own bounds, checked before the cast, so every cast value
        // fits its field. For example, --max-header-bytes runs from 1024 to 1 << 20 (1048576) and
        // --max-body-bytes up to 64 << 20 (67108864). The pending-body limits use 1LL << 40
        // because that value does not fit in an int. The port range starts at 0, which the usage
        // text describes as picking a free port. --demo and --help take no value.
        HttpLimits& limits = options.limits;
        if (argument == "--host")
            options.host = value();
        else if (argument == "--port")
            options.port = static_cast<int>(number(0, 65535));
        else if (argument == "--public-url") {
            options.publicUrl = value();
            // Only the scheme is checked; the rest of the address is stored as given.
            if (options.publicUrl.rfind("http://", 0) != 0 && options.publicUrl.rfind("https://", 0) != 0)
                throw std::invalid_argument("--public-url takes an address starting with http:// or https://");
            // Trailing slashes are stripped, so a value given with or without a final "/" is
            // stored the same way; a value ending in "//" loses both.
            while (!options.publicUrl.empty() && options.publicUrl.back() == '/')
                options.publicUrl.pop_back();
        } else if (argument == "--db")
            options.databasePath = value();
        else if (argument == "--sms-outbox")
            options.smsOutboxPath = value();
        else if (argument == "--max-header-bytes")
            limits.maxHeaderBytes = static_cast<size_t>(number(1024, 1 << 20));
        else if (argument == "--max-body-bytes")
            limits.maxBodyBytes = static_cast<size_t>(number(1024, 64 << 20));
        else if (argument == "--max-pending-body-bytes")
            limits.maxPendingBodyBytes = static_cast<size_t>(number(1024, 1LL << 40));
        else if (argument == "--max-pending-body-bytes-per-address")
            limits.maxPendingBodyBytesPerAddress = static_cast<size_t>(number(1024, 1LL << 40));
        else if (argument == "--head-timeout")
            limits.headTimeout = seconds();
        else if (argument == "--body-timeout")
            limits.bodyTimeout = seconds();
        else if (argument == "--idle-timeout")
            limits.idleTimeout = seconds();
        else if (argument == "--max-connections")
            limits.maxConnections = static_cast<size_t>(number(1, 1000000));
        else if (argument == "--max-connections-per-address")
            limits.maxConnectionsPerAddress = static_cast<size_t>(number(1, 1000000));
        else if (argument == "--io-threads")
            options.ioThreads = static_cast<size_t>(number(1, 64));
        else if (argument == "--read-threads")
            options.readThreads = static_cast<size_t>(number(1, 256));
        else if (argument == "--hash-threads")
            options.hashThreads = static_cast<size_t>(number(1, 64));
        else if (argument == "--register-threads")
            options.registerThreads = static_cast<size_t>(number(1, 64));
        else if (argument == "--sms-phones-per-address")
            options.smsPhonesPerAddress = static_cast<size_t>(number(1, 1000000));
        else if (argument == "--sms-codes-per-phone")
            options.smsCodesPerPhone = static_cast<size_t>(number(1, 1000));
        else if (argument == "--sms-wrong-tries-per-phone")
            options.smsWrongTriesPerPhone = static_cast<size_t>(number(1, 1000));
        else if (argument == "--registrations-per-address")
            options.registrationsPerAddress = static_cast<size_t>(number(1, 1000000));
        else if (argument == "--feedback-per-address")
            options.feedbackPerAddress = static_cast<size_t>(number(1, 1000000));
        else if (argument == "--enrolments-per-address")
            options.enrolmentsPerAddress = static_cast<size_t>(number(1, 1000000));
        else if (argument == "--ratings-per-student")
            options.ratingsPerStudent = static_cast<size_t>(number(1, 1000));
        else if (argument == "--booking-days-ahead")
            options.bookings.daysAhead = static_cast<int>(number(1, 3650));
        else if (argument == "--upcoming-hours-per-student")
            options.bookings.upcomingHoursPerStudent = static_cast<size_t>(number(1, 100000));
        else if (argument == "--booking-query-days")
            options.bookings.queryDays = static_cast<int>(number(1, 3660));
        else if (argument == "--time-zone")
            options.timeZone = value();
        else if (argument == "--demo")
            options.demo = true;
        else if (argument == "--help" || argument == "-h")
            options.help = true;
        else
            throw std::invalid_argument("unknown argument " + argument);
    }
    // --help only sets a flag and parsing goes on, so a bad argument after --help still throws.
    return options;
}

std::string ServiceOptions::usage()
{
    // The defaults named here for host, port, files, zone, threads and the per-address, per-phone
    // and per-student counts match the member initialisers of ServiceOptions.
    return "usage: jiaxiao-service [--host ADDRESS] [--port PORT] [--db FILE] [--sms-outbox FILE] [--time-zone ZONE] [--demo] [limits]\n"
           "  --host ADDRESS     address to listen on (default 127.0.0.1)\n"
           "  --port PORT        port to listen on (default 9002; 0 picks a free one)\n"
           "  --public-url URL   address clients reach the service by, for picture addresses\n"
           "                     (default http://ADDRESS:PORT as listened on)\n"
           "  --db FILE          SQLite database file (default jiaxiao.db)\n"
           "  --sms-outbox FILE  file the SMS codes are written to (default sms-outbox.txt)\n"
           "  --time-zone ZONE   the schools' zone, for slot dates and today (default Asia/Shanghai)\n"
           "  --demo             fill an empty database with a demo city and print its accounts\n"
           "limits:\n"
           "  --max-header-bytes N             request line and headers (default 16384)\n"
           "  --max-body-bytes N               request body, with a length or chunked (default 16384)\n"
           "  --max-pending-body-bytes N       bodies being received, all connections together (default 33554432)\n"
           "  --max-pending-body-bytes-per-address N\n"
           "                                   bodies being received from one client address (default 1048576)\n"
           "  --head-timeout SECONDS           to receive a whole request head (default 10)\n"
           "  --body-timeout SECONDS           to receive a body, and to send a reply (default 10)\n"
           "  --idle-timeout SECONDS           a kept-alive connection waiting for its next request (default 30)\n"
           "  --max-connections N              open connections in all (default 10000)\n"
           "  --max-connections-per-address N  open connections from one client address (default 256)\n"
           "  --io-threads N                   threads serving the connections (default 2)\n"
           "  --read-threads N                 threads answering reads (default 4)\n"
           "  --hash-threads N                 threads checking passwords at login (default 2)\n"
           "  --register-threads N             threads hashing the passwords of new accounts (default 1)\n"
           "  --sms-phones-per-address N       phones one client address may ask SMS codes for in an hour (default 5)\n"
           "  --sms-codes-per-phone N          SMS codes sent to one phone in a day (default 5)\n"
           "  --sms-wrong-tries-per-phone N    wrong SMS codes tried for one phone in a day (default 10)\n"
           "  --registrations-per-address N    registrations from one client address in an hour (default 20)\n"
           "  --feedback-per-address N         feedback messages from one client address in an hour (default 10)\n"
           "  --enrolments-per-address N       enrolment applications from one client address in an hour (default 10)\n"
           "  --ratings-per-student N          ratings one student may give in a day (default 5)\n"
           "  --booking-days-ahead N           days after today a slot may be booked for (default 365)\n"
           "  --upcoming-hours-per-student N   hours not yet begun one student may hold (default 100)\n"
           "  --booking-query-days N           days one booking query may span (default 31)\n";
}
