// Drives the service with concurrent keep-alive clients over loopback and prints, side by side in
// one run, the throughput and the latency (p50, p99) of the student's day query, the booking
// submission and a mix of the two, next to a route that does no work (an unknown path: routing
// and the JSON reply only), which is the transport's ceiling on this machine. Last, the day
// query is offered at half the ceiling's rate, to see its latency spread below saturation.
// The ratios are what to compare between runs and machines.
#include "DateTime.h"
#include "ServiceApp.h"
#include "Storage.h"
#include "TimeZone.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Call {
    std::string path;
    std::string body;
    std::string expectedErr;
    // The sign-in the request carries, when not the demo student's.
    const httplib::Headers* signIn = nullptr;
};
using CallFor = std::function<Call(long requestNumber)>;

double percentile(const std::vector<double>& sorted, double fraction);

struct Outcome {
    double perSecond = 0;
    long requests = 0;
    long unexpected = 0;
    double p50 = 0; // milliseconds
    double p99 = 0;
};

// What a route's runs gave, added up over rounds.
struct Runs {
    double seconds = 0;
    long unexpected = 0;
    std::vector<double> latencies;

    Outcome outcome()
    {
        std::sort(latencies.begin(), latencies.end());
        double count = static_cast<double>(latencies.size());
        return { count / seconds, static_cast<long>(latencies.size()), unexpected, percentile(latencies, 0.5), percentile(latencies, 0.99) };
    }
};

double percentile(const std::vector<double>& sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(fraction * static_cast<double>(sorted.size())))];
}

// Every client keeps one connection open and sends requests back to back for the duration, or,
// when `ratePerSecond` is set, all clients together send at that rate, each on its own schedule.
// Every request carries its own sign-in, or `headers` (the demo student's).
void drive(Runs& runs, int port, const httplib::Headers& headers, int clients, double seconds, const CallFor& callFor, double ratePerSecond = 0)
{
    std::atomic<long> counter { 0 }, unexpected { 0 };
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    auto started = Clock::now();
    auto deadline = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            auto interval = ratePerSecond > 0 ? std::chrono::duration<double>(clients / ratePerSecond) : std::chrono::duration<double>(0);
            auto next = started + std::chrono::duration_cast<Clock::duration>(interval * (static_cast<double>(c) / clients));
            while (Clock::now() < deadline) {
                if (ratePerSecond > 0) {
                    std::this_thread::sleep_until(next);
                    next += std::chrono::duration_cast<Clock::duration>(interval);
                }
                Call call = callFor(counter.fetch_add(1));
                auto sent = Clock::now();
                auto result = client.Post(call.path.c_str(), call.signIn ? *call.signIn : headers, call.body, "application/json");
                latencies[static_cast<size_t>(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                if (!result || result->body.find("\"err\":\"" + call.expectedErr + "\"") == std::string::npos)
                    ++unexpected;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    runs.seconds += std::chrono::duration<double>(Clock::now() - started).count();
    runs.unexpected += unexpected.load();
    for (auto& each : latencies)
        runs.latencies.insert(runs.latencies.end(), each.begin(), each.end());
}

// The day of the moment on the schools' calendar, which the service books by.
std::string dayText(std::time_t moment)
{
    static const TimeZone zone = TimeZone::named(ServiceOptions {}.timeZone);
    return DateTime::fromUnix(moment + zone.offsetAt(moment)).dayText();
}

// The demo student's bookings of today, which the demo city has.
Call dayQuery(long)
{
    static const std::string today = dayText(std::time(nullptr));
    return { "/App/YuYueService/",
        nlohmann::json { { "type", 11 },
            { "data", { { { "orgid", "1" }, { "SysRegId", "1" }, { "SearcheSDT", today + "  00:00:01" }, { "SearcheEDT", today + "  23:59:59 " }, { "type", "1" } } } } }
            .dump(),
        "1100" };
}

// The students who book: the booking rule lets each hold a bounded number of upcoming hours,
// and a general booking only with the student's own coach.
constexpr int coaches = 8, hoursEach = 100, studentsBooking = 2000;

// The first day the submissions book: the day after tomorrow, so that every hour is still to come
// and none is one the demo city's bookings hold (up to tomorrow).
std::time_t firstBookingDay() { return std::time(nullptr) + 2 * 24 * 3600; }

// One of the booking students, with its sign-in.
struct BookingStudent {
    std::string id;
    std::string phone;
    httplib::Headers signIn;
};

// Each submission books another real hour slot with a student's own coach, so that every one
// is stored rather than refused: the coaches take turns, and each run of `coaches * hoursEach`
// submissions goes to `coaches` students, one per coach, each a run of `hoursEach` distinct
// hours (ten a day from the day after tomorrow on).
Call submission(long number, const std::vector<BookingStudent>& students)
{
    static const std::time_t firstDay = firstBookingDay();
    int coach = static_cast<int>(number % coaches);
    long slot = number / coaches;
    size_t student = static_cast<size_t>(coach + coaches * (number / (coaches * hoursEach)));
    int hour = 8 + static_cast<int>(slot % 10);
    std::string date = dayText(firstDay + static_cast<std::time_t>(slot / 10) * 24 * 3600);
    char start[16], end[16];
    std::snprintf(start, sizeof start, "%02d:00", hour);
    std::snprintf(end, sizeof end, "%02d:59", hour);
    nlohmann::json item = { { "jiaoLianMobile", "" }, { "YuyueName", "学员" }, { "jiaoLianID", std::to_string(coach + 1) },
        { "EDT", date + "  " + end }, { "type", "1" }, { "YuyueMobile", "" }, { "jiaoLianName", "" }, { "CarNo", "" },
        { "YuyueDT", date }, { "SDT", date + " " + start }, { "OrgID", "1" }, { "SysRegID", student < students.size() ? students[student].id : "" },
        { "IFTongyi", "" }, { "Remark", "" }, { "IFTo", "" }, { "km", "" } };
    // Beyond the students seeded (a run far longer than the default), the submission is refused.
    return { "/App/YuYueService/", nlohmann::json { { "type", "1" }, { "data", { item } } }.dump(), student < students.size() ? "100" : "101",
        student < students.size() ? &students[student].signIn : nullptr };
}

// The booking students, the n-th learning subject two with coach `(n mod coaches) + 1`, with
// the demo student's password.
std::vector<BookingStudent> seedBookingStudents(Storage& storage)
{
    std::vector<BookingStudent> students;
    auto session = storage.begin(Storage::Access::Write);
    const std::string passwordHash = session->studentByPhone("13800000001")->passwordHash;
    for (int n = 0; n < studentsBooking; ++n) {
        std::string phone = std::to_string(13900000000LL + n), card = "3401041999" + std::to_string(10000000 + n);
        std::string enrolment = session->addEnrolment({ "1", "学员", "男", card, phone, "", "", "4", "bench", "2015-01-01 09:00:00" });
        std::string student = session->addStudent(phone, passwordHash, "2015-01-01 09:00:00");
        session->authenticateStudent({ student, enrolment, "1", card, "2", "4" });
        session->addSubjectAssignment({ { "BMBiaoID", enrolment }, { "KM", "2" }, { "JiaoLianID", std::to_string(n % coaches + 1) } });
        students.push_back({ student, phone, {} });
    }
    session->commit();
    return students;
}

httplib::Headers signIn(int port, const std::string& phone)
{
    httplib::Client client("127.0.0.1", port);
    auto login = client.Post("/app/UserService/", nlohmann::json { { "type", 3 }, { "data", { { { "Phone", phone }, { "PSD", "xueche123" } } } } }.dump(),
        "application/json");
    auto reply = login ? nlohmann::json::parse(login->body, nullptr, false) : nlohmann::json();
    return { { "Authorization", "Bearer " + (reply.is_object() ? reply.value("token", "") : std::string()) } };
}

} // namespace

int main(int argc, char** argv)
{
    int clients = argc > 1 ? std::atoi(argv[1]) : 32;
    double seconds = argc > 2 ? std::atof(argv[2]) : 3.0;
    // The routes take turns, a slice of their time each round, so that a machine busy with
    // something else for a moment weighs on all of them alike.
    constexpr int rounds = 5;

    auto folder = std::filesystem::temp_directory_path() / ("jiaxiao-service-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        ServiceOptions options;
        options.port = 0;
        options.databasePath = (folder / "bench.db").string();
        options.smsOutboxPath = (folder / "sms-outbox.txt").string();
        // More hours than a year of the demo's coaches holds are booked: the window ahead is ten years.
        options.bookings.daysAhead = 3650;
        ServiceApp::Wiring wiring;
        wiring.logRequests = false;
        // Only the sign-ins before the runs check passwords.
        wiring.passwordCost = PasswordHasher::Cost::Minimal;
        ServiceApp app(options, wiring);
        app.seedDemo();
        std::vector<BookingStudent> bookingStudents = seedBookingStudents(app.storage());
        int port = app.start();
        httplib::Headers student = signIn(port, "13800000001");
        {
            std::vector<std::thread> threads;
            for (size_t t = 0; t < 8; ++t)
                threads.emplace_back([&, t] {
                    for (size_t n = t; n < bookingStudents.size(); n += 8)
                        bookingStudents[n].signIn = signIn(port, bookingStudents[n].phone);
                });
            for (auto& thread : threads)
                thread.join();
        }

        std::printf("jiaxiao-service benchmark: %d keep-alive clients, %.1f s per route in %d turns, loopback port %d\n", clients, seconds, rounds, port);
        CallFor empty = [](long) { return Call { "/bench/no-such-service", R"({"type":1,"data":[{}]})", "-2" }; };
        // Bookings and reads interleaved, one booking in five requests, as phones would send them.
        // Numbered across every run, so that no hour is booked twice.
        std::atomic<long> bookings { 0 };
        CallFor booking = [&](long) { return submission(bookings++, bookingStudents); };
        CallFor mix = [&](long number) { return number % 5 == 0 ? submission(bookings++, bookingStudents) : dayQuery(number); };
        Runs ceilingRuns, queryRuns, submitRuns, mixedRuns, pacedRuns;
        for (int round = 0; round < rounds; ++round) {
            drive(ceilingRuns, port, student, clients, seconds / rounds, empty);
            drive(queryRuns, port, student, clients, seconds / rounds, dayQuery);
            drive(submitRuns, port, student, clients, seconds / rounds, booking);
            drive(mixedRuns, port, student, clients, seconds / rounds, mix);
        }
        Outcome ceiling = ceilingRuns.outcome(), query = queryRuns.outcome(), submit = submitRuns.outcome(), mixed = mixedRuns.outcome();
        drive(pacedRuns, port, student, clients, seconds, dayQuery, ceiling.perSecond / 2);
        Outcome paced = pacedRuns.outcome();

        std::printf("  %-40s %9s %8s %9s %9s %9s\n", "route", "req/s", "ratio", "p50 ms", "p99 ms", "p99/p50");
        auto row = [&](const char* name, const Outcome& outcome) {
            std::printf("  %-40s %9.0f %8.3f %9.2f %9.2f %9.1f   (%ld requests, %ld unexpected replies)\n", name, outcome.perSecond,
                outcome.perSecond / ceiling.perSecond, outcome.p50, outcome.p99, outcome.p50 > 0 ? outcome.p99 / outcome.p50 : 0.0,
                outcome.requests, outcome.unexpected);
        };
        row("empty route (transport ceiling)", ceiling);
        row("student's day query (type 11)", query);
        row("booking submission (type \"1\")", submit);
        row("mix: 4 day queries to 1 booking", mixed);
        row("day query at half the ceiling's rate", paced);
        app.stop();
    }
    std::filesystem::remove_all(folder);
    return 0;
}
