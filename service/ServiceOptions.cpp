#include "ServiceOptions.h"

#include <stdexcept>

ServiceOptions ServiceOptions::parse(int argc, const char* const* argv)
{
    ServiceOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(argument + " needs a value");
            return argv[++i];
        };
        if (argument == "--host")
            options.host = value();
        else if (argument == "--port") {
            std::string text = value();
            size_t used = 0;
            int port = 0;
            try {
                port = std::stoi(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != text.size() || port < 0 || port > 65535)
                throw std::invalid_argument("--port takes a number from 0 to 65535, not " + text);
            options.port = port;
        } else if (argument == "--db")
            options.databasePath = value();
        else if (argument == "--sms-outbox")
            options.smsOutboxPath = value();
        else if (argument == "--demo")
            options.demo = true;
        else if (argument == "--help" || argument == "-h")
            options.help = true;
        else
            throw std::invalid_argument("unknown argument " + argument);
    }
    return options;
}

std::string ServiceOptions::usage()
{
    return "usage: jiaxiao-service [--host ADDRESS] [--port PORT] [--db FILE] [--sms-outbox FILE] [--demo]\n"
           "  --host ADDRESS     address to listen on (default 127.0.0.1)\n"
           "  --port PORT        port to listen on (default 9002; 0 picks a free one)\n"
           "  --db FILE          SQLite database file (default jiaxiao.db)\n"
           "  --sms-outbox FILE  file the SMS codes are written to (default sms-outbox.txt)\n"
           "  --demo             fill an empty database with a demo city and print its accounts\n";
}
