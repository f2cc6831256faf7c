// Writes under load: the one writer batches concurrent requests into one commit, a refused
// request rolls back alone, slow password hashing never holds up a booking, and a booking that
// was acknowledged survives the process being killed at any moment.
#include "DemoData.h"
#include "DemoStudentClient.h"
#include "GroupCommitWriter.h"
#include "LogCheckpointer.h"
#include "ServiceChild.h"
#include "ServiceFixture.h"
#include "TimeZone.h"
#include "SqliteStorage.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace {

using namespace std::chrono_literals;

// `first` plus `offset` days, as "2016-01-01": a real calendar day whatever the offset.
std::string dayAfter(std::chrono::sys_days first, int offset)
{
    std::chrono::year_month_day day { first + std::chrono::days(offset) };
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// The n-th of a run of distinct hour slots (ten a day, 08:00 to 17:00) from `first` on; by
// default from 2016-01-01, within the year ahead of the tests' clock.
std::pair<std::string, int> nthSlot(int n, std::chrono::sys_days first = std::chrono::year(2016) / 1 / 1)
{
    return { dayAfter(first, n / 10), 8 + n % 10 };
}

// Tomorrow on the schools' calendar: the first day a service on the real clock books whole.
std::chrono::sys_days tomorrow()
{
    const TimeZone zone = TimeZone::named(ServiceOptions {}.timeZone);
    const std::int64_t now = std::time(nullptr);
    return std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds { std::chrono::seconds(now + zone.offsetAt(now)) }) + std::chrono::days(1);
}

class GroupCommitTest : public ServiceFixture { };

TEST_F(GroupCommitTest, OneBatchKeepsTheRequestsThatSucceedAndRollsBackTheOneThatFails)
{
    seedDemo();
    Storage& storage = m_app->storage();
    GroupCommitWriter writer(storage, [](const std::string&) {});
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    std::vector<std::string> events;
    int finished = 0;
    auto note = [&](std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        changed.notify_all();
    };
    auto booking = [](int hour) {
        NewBooking b { "1", "1", "1", "", "", "2015-06-20", "1", "张三", "13800000001", "", "", "2015-06-01 12:00:00" };
        char start[32], end[32];
        std::snprintf(start, sizeof start, "2015-06-20 %02d:00:00", hour);
        std::snprintf(end, sizeof end, "2015-06-20 %02d:59:00", hour);
        b.start = start;
        b.end = end;
        return b;
    };

    // The first request holds the writer until the others have queued behind it, so that they
    // make one batch.
    writer.submit(
        [&](StorageSession&) {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, 20s, [&] { return release; });
            return false;
        },
        [](bool) {});
    struct Job {
        std::string name;
        std::vector<int> hours;
        bool fails;
    };
    const std::vector<Job> jobs = { { "A", { 8 }, false }, { "B", { 9, 10 }, true }, { "C", { 11 }, false } };
    for (const Job& job : jobs) {
        writer.submit(
            [&, job](StorageSession& session) {
                note("run " + job.name);
                for (int hour : job.hours)
                    session.addBooking(booking(hour));
                if (job.fails)
                    throw std::runtime_error("refused after writing");
                session.commit();
                return true;
            },
            [&, job](bool durable) {
                // Acknowledged only once durable: a reader already sees the commit.
                auto reader = storage.begin(Storage::Access::Read);
                BookingQuery query;
                query.from = "2015-06-20 00:00:00";
                query.to = "2015-06-20 23:59:59";
                note("done " + job.name + (durable ? " durable" : " lost") + " seen " + std::to_string(reader->bookings(query).size()));
                // The count the test waits on changes here: told under the lock, so that the
                // waiting thread cannot check just before it and then sleep past it.
                std::lock_guard lock(mutex);
                ++finished;
                changed.notify_all();
            });
    }
    {
        std::unique_lock lock(mutex);
        release = true;
        changed.notify_all();
        ASSERT_TRUE(changed.wait_for(lock, 20s, [&] { return finished == 3; }));
    }
    const std::vector<std::string> expected = { "run A", "run B", "run C", "done A durable seen 2", "done B durable seen 2", "done C durable seen 2" };
    EXPECT_EQ(events, expected);

    auto reader = storage.begin(Storage::Access::Read);
    BookingQuery query;
    query.from = "2015-06-20 00:00:00";
    query.to = "2015-06-20 23:59:59";
    std::vector<std::string> starts;
    for (const auto& row : reader->bookings(query))
        starts.push_back(fieldOf(row, "SDT"));
    EXPECT_EQ(starts, (std::vector<std::string> { "2015-06-20 08:00:00", "2015-06-20 11:00:00" }));
}

TEST_F(GroupCommitTest, RegistrationsInABurstDoNotHoldUpBookings)
{
    // Hashing at the cost the running service pays (the demo city seeded cheaply before).
    seedDemo();
    stopService();
    m_passwordCost = PasswordHasher::Cost::Interactive;
    m_smsPhonesPerAddress = 100;
    startService();
    constexpr int registering = 3, phonesEach = 2, booking = 2, bookingsEach = 15;
    std::vector<std::string> registrationCodes, bookingCodes;
    std::mutex mutex;
    std::vector<std::thread> threads;
    for (int t = 0; t < registering; ++t) {
        threads.emplace_back([&, t] {
            for (int p = 0; p < phonesEach; ++p) {
                std::string phone = "1395555" + std::to_string(1000 + t * 10 + p);
                post("/APP/UserService/", request(1, { { "phone", phone } }));
                auto reply = post("/UserService.ashx", request(2, { { "phone", phone }, { "RndCode", lastSmsCode(phone) }, { "password", "xueche2016" } }));
                std::lock_guard lock(mutex);
                registrationCodes.push_back(reply.value("err", "none"));
            }
        });
    }
    actAs(Demo::Student);
    for (int t = 0; t < booking; ++t) {
        threads.emplace_back([&, t] {
            for (int b = 0; b < bookingsEach; ++b) {
                auto [day, hour] = nthSlot(t * bookingsEach + b);
                auto reply = post("/App/YuYueService/", requestItems(1, { bookingSlot("1", day, hour) }));
                std::lock_guard lock(mutex);
                bookingCodes.push_back(reply.value("err", "none"));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(bookingCodes, std::vector<std::string>(booking * bookingsEach, "100"));
    EXPECT_EQ(registrationCodes, std::vector<std::string>(registering * phonesEach, "200"));
}

// Batches back to back, with no pause for the checkpointing thread to catch up: the log is
// still copied into the database file and starts over, so it stays within a few times its bound
// (without checkpoints it would hold every batch: over 40 MB here), and nothing is lost.
TEST(WriteAheadLogTest, StaysBoundedUnderWritesWithoutPause)
{
    auto folder = std::filesystem::temp_directory_path() / ("jiaxiao-log-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "log.db").string();
    constexpr int batches = 10000;
    std::uintmax_t largestLog = 0;
    {
        SqliteStorage storage(path);
        const std::uintmax_t emptyDatabase = std::filesystem::file_size(path);
        for (int n = 0; n < batches; ++n) {
            auto batch = storage.beginBatch();
            auto session = batch->begin();
            session->putSmsCode("139" + std::to_string(10000000 + n), SmsCodeEntry { std::string(64, 'a' + n % 26), n, n + 600 });
            session->commit();
            batch->commit();
            if (n % 500 == 499) {
                storage.makeDurable();
                largestLog = std::max(largestLog, std::filesystem::file_size(path + "-wal"));
            }
        }
        EXPECT_GT(std::filesystem::file_size(path), emptyDatabase);
        auto reader = storage.begin(Storage::Access::Read);
        for (int n : { 0, 1, batches / 2, batches - 1 }) {
            auto entry = reader->smsCode("139" + std::to_string(10000000 + n));
            ASSERT_TRUE(entry) << n;
            EXPECT_EQ(entry->expiresAt, n + 600);
        }
    }
    constexpr std::uintmax_t frameBytes = 4096 + 24;
    EXPECT_LT(largestLog, (4 * LogCheckpointer::defaultFrames + 200) * frameBytes);
    std::filesystem::remove_all(folder);
}

// The real executable, killed outright while clients book; every booking it acknowledged is
// there when it comes back.
TEST(ServiceProcessTest, KillingTheServiceAtRandomMomentsLosesNoAcknowledgedBooking)
{
    auto folder = std::filesystem::temp_directory_path() / ("jiaxiao-kill-test-" + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(folder);
    // The demo student books hundreds of hours here: the bound on upcoming hours is raised.
    const std::vector<std::string> files = { "--db", (folder / "service.db").string(), "--sms-outbox", (folder / "outbox.txt").string(),
        "--upcoming-hours-per-student", "100000" };
    auto withFiles = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), files.begin(), files.end());
        return arguments;
    };
    std::mt19937 random(std::random_device {}());
    std::set<std::string> acknowledged;
    constexpr int rounds = 3, clients = 4, slotsPerClient = 200;
    // The service runs on the real clock: hours still to come, from tomorrow on.
    const std::chrono::sys_days firstDay = tomorrow();
    for (int round = 0; round < rounds; ++round) {
        ServiceChild service(withFiles({ "--port", "0", "--demo" }));
        ASSERT_NE(service.port(), 0) << service.output();
        const httplib::Headers student { { "Authorization", DemoStudentClient::authorizationOf(service.port()) } };
        const size_t killAfter = acknowledged.size() + std::uniform_int_distribution<size_t>(1, 40)(random);
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", service.port());
                client.set_keep_alive(true);
                client.set_read_timeout(10, 0);
                for (int s = 0; s < slotsPerClient; ++s) {
                    auto [day, hour] = nthSlot((round * clients + c) * slotsPerClient + s, firstDay);
                    auto body = requestItems(1, { bookingSlot("1", day, hour) }).dump();
                    auto result = client.Post("/App/YuYueService/", student, body, "application/json");
                    if (!result)
                        return;
                    if (result->body.find("\"err\":\"100\"") != std::string::npos) {
                        std::lock_guard lock(mutex);
                        acknowledged.insert(DemoStudentClient::slotText(day, hour));
                        changed.notify_all();
                    }
                }
            });
        }
        {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, 20s, [&] { return acknowledged.size() >= killAfter; });
        }
        service.kill();
        for (auto& thread : threads)
            thread.join();
    }

    ServiceChild service(withFiles({ "--port", "0" }));
    ASSERT_NE(service.port(), 0) << service.output();
    std::set<std::string> stored = DemoStudentClient(service.port()).bookings();
    ASSERT_FALSE(stored.empty());
    EXPECT_GE(acknowledged.size(), static_cast<size_t>(rounds));
    for (const auto& booking : acknowledged)
        EXPECT_EQ(stored.count(booking), 1u) << "acknowledged but lost: " << booking;
    service.kill();
    std::filesystem::remove_all(folder);
}

TEST(ServiceProcessTest, ASecondServiceOnAnAddressInUseExitsAtOnceSayingSo)
{
    auto folder = std::filesystem::temp_directory_path() / ("jiaxiao-port-test-" + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(folder);
    ServiceChild first({ "--port", "0", "--db", (folder / "first.db").string(), "--sms-outbox", (folder / "first.txt").string() });
    ASSERT_NE(first.port(), 0) << first.output();
    ServiceChild second({ "--port", std::to_string(first.port()), "--db", (folder / "second.db").string(), "--sms-outbox",
        (folder / "second.txt").string(), "--demo" });
    EXPECT_EQ(second.port(), 0);
    EXPECT_EQ(second.waitForExit(), 3);
    EXPECT_NE(second.output().find("already in use"), std::string::npos) << second.output();
    // It stopped before seeding anything.
    EXPECT_EQ(second.output().find("demo city"), std::string::npos) << second.output();
    first.kill();
    std::filesystem::remove_all(folder);
}

} // namespace
