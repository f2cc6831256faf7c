// Drives the service with concurrent clients over loopback and prints, side by side in one run,
// the requests per second of the student's day query and of the booking submission next to a
// route that does no work (an unknown path: parsing, routing and the JSON reply only), which is
// the transport's ceiling on this machine. The ratios are what to compare between runs.
#include "ServiceApp.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using BodyForRequest = std::function<std::string(long requestNumber)>;

struct Outcome {
    double perSecond = 0;
    long requests = 0;
    long unexpected = 0;
};

// Every client keeps one connection open and sends requests back to back for the duration.
Outcome drive(int port, int clients, double seconds, const std::string& path, const BodyForRequest& body, const std::string& expectedErr)
{
    std::atomic<long> counter { 0 }, unexpected { 0 };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            while (std::chrono::steady_clock::now() < deadline) {
                long number = counter.fetch_add(1);
                auto result = client.Post(path.c_str(), body(number), "application/json");
                if (!result || result->body.find("\"err\":\"" + expectedErr + "\"") == std::string::npos)
                    ++unexpected;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return { static_cast<double>(counter) / elapsed, counter.load(), unexpected.load() };
}

std::string dayQuery(long)
{
    return nlohmann::json { { "type", 11 },
        { "data", { { { "orgid", "1" }, { "SysRegId", "1" }, { "SearcheSDT", "2015-06-02  00:00:01" }, { "SearcheEDT", "2015-06-02  23:59:59 " }, { "type", "1" } } } } }
        .dump();
}

// Each submission books a different hour, spread over the coaches of the demo city, so that
// every one is stored rather than refused.
std::string submission(long number)
{
    constexpr int coaches = 8, hours = 10;
    int coach = static_cast<int>(number % coaches) + 1;
    int hour = 8 + static_cast<int>((number / coaches) % hours);
    long dayOffset = number / (coaches * hours);
    int year = 2030 + static_cast<int>(dayOffset / 360), month = static_cast<int>(dayOffset / 30 % 12) + 1, day = static_cast<int>(dayOffset % 30) + 1;
    char date[32], start[16], end[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    std::snprintf(start, sizeof start, "%02d:00", hour);
    std::snprintf(end, sizeof end, "%02d:59", hour);
    nlohmann::json item = { { "jiaoLianMobile", "" }, { "YuyueName", "张三" }, { "jiaoLianID", std::to_string(coach) },
        { "EDT", std::string(date) + "  " + end }, { "type", "1" }, { "YuyueMobile", "13800000001" }, { "jiaoLianName", "" },
        { "CarNo", "" }, { "YuyueDT", date }, { "SDT", std::string(date) + " " + start }, { "OrgID", "1" }, { "SysRegID", "1" },
        { "IFTongyi", "" }, { "Remark", "" }, { "IFTo", "" }, { "km", "" } };
    return nlohmann::json { { "type", "1" }, { "data", { item } } }.dump();
}

} // namespace

int main(int argc, char** argv)
{
    int clients = argc > 1 ? std::atoi(argv[1]) : 8;
    double seconds = argc > 2 ? std::atof(argv[2]) : 3.0;

    auto folder = std::filesystem::temp_directory_path() / ("jiaxiao-service-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        ServiceOptions options;
        options.port = 0;
        options.databasePath = (folder / "bench.db").string();
        options.smsOutboxPath = (folder / "sms-outbox.txt").string();
        ServiceApp::Wiring wiring;
        wiring.logRequests = false;
        ServiceApp app(options, wiring);
        app.seedDemo();
        int port = app.start();

        std::printf("jiaxiao-service benchmark: %d clients, %.1f s per route, loopback port %d\n", clients, seconds, port);
        auto empty = [](long) { return std::string(R"({"type":1,"data":[{}]})"); };
        Outcome ceiling = drive(port, clients, seconds, "/bench/no-such-service", empty, "-2");
        Outcome query = drive(port, clients, seconds, "/App/YuYueService/", dayQuery, "1100");
        Outcome submit = drive(port, clients, seconds, "/App/YuYueService/", submission, "100");

        auto row = [&](const char* name, const Outcome& outcome) {
            std::printf("  %-34s %9.0f req/s  ratio to empty route %.3f  (%ld requests, %ld unexpected replies)\n", name, outcome.perSecond,
                outcome.perSecond / ceiling.perSecond, outcome.requests, outcome.unexpected);
        };
        row("empty route (transport ceiling)", ceiling);
        row("student's day query (type 11)", query);
        row("booking submission (type \"1\")", submit);
        app.stop();
    }
    std::filesystem::remove_all(folder);
    return 0;
}
