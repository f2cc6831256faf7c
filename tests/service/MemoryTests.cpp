// The service short of memory, as under a container's limit: a request that cannot get its memory
// is answered 503 and the service goes on; a password check that could not run is no failed login.
#include "DemoStudentClient.h"
#include "HttpServer.h"
#include "MemoryReserve.h"
#include "RawConnection.h"
#include "ServiceChild.h"
#include "ServiceFixture.h"

#include <boost/asio/multiple_exceptions.hpp>
#include <httplib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <regex>

namespace {

// The address space a process holds now (VmSize), in bytes.
size_t addressSpaceOf(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
}

// Bounds a running process's address space (its soft limit only, which the test may raise again)
// for as long as it lives.
class AddressSpaceLimit {
public:
    AddressSpaceLimit(int pid, size_t bytes)
        : m_pid(pid)
    {
        rlimit wanted {};
        m_holds = ::prlimit(pid, RLIMIT_AS, nullptr, &m_before) == 0;
        wanted.rlim_cur = bytes;
        wanted.rlim_max = m_before.rlim_max;
        m_holds = m_holds && ::prlimit(pid, RLIMIT_AS, &wanted, nullptr) == 0;
    }
    ~AddressSpaceLimit() { lift(); }
    bool holds() const { return m_holds; }
    void lift()
    {
        if (m_holds)
            ::prlimit(m_pid, RLIMIT_AS, &m_before, nullptr);
        m_holds = false;
    }

private:
    int m_pid;
    rlimit m_before {};
    bool m_holds = false;
};

class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("jiaxiao-memory-test-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(m_folder);
        m_service = std::make_unique<ServiceChild>(std::vector<std::string> { "--port", "0", "--demo", "--db", (m_folder / "service.db").string(),
            "--sms-outbox", (m_folder / "outbox.txt").string() });
        ASSERT_NE(m_service->port(), 0) << m_service->output();
    }
    void TearDown() override
    {
        m_service.reset();
        std::filesystem::remove_all(m_folder);
    }

    HttpResult studentLogin(const std::string& password)
    {
        httplib::Client client("127.0.0.1", m_service->port());
        client.set_read_timeout(20, 0);
        auto result = client.Post("/app/UserService/", request(3, { { "Phone", "13800000001" }, { "PSD", password } }).dump(), "application/json");
        if (!result)
            return {};
        return { result->status, result->get_header_value("Content-Type"), result->body };
    }
    static std::string msgOf(const HttpResult& result) { return nlohmann::json::parse(result.body, nullptr, false).value("msg", ""); }

    // Sends each request on a connection of its own, all at once, then reads every connection
    // for `rounds` answers, asking again on one answered 200. Every answer must be 200 or 503, or
    // the connection closed; returns how many were answered 200.
    int flood(const std::vector<std::string>& requests, int rounds)
    {
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (size_t i = 0; i < requests.size(); ++i) {
            // Loopback addresses of their own, as the service admits only so many from one.
            std::string from = "127.0.0." + std::to_string(2 + i / 200);
            connections.push_back(std::make_unique<RawConnection>(m_service->port(), from.c_str()));
            connections.back()->send(requests[i]);
        }
        int answered = 0;
        for (int round = 0; round < rounds; ++round) {
            for (size_t i = 0; i < connections.size(); ++i) {
                if (!connections[i])
                    continue;
                RawResponse response = connections[i]->readResponse(std::chrono::seconds(10));
                EXPECT_TRUE(response.status == 0 || response.status == 200 || response.status == 503)
                    << response.status << " " << response.body;
                answered += response.status == 200;
                if (response.status != 200 || !connections[i]->send(requests[i]))
                    connections[i].reset();
            }
        }
        return answered;
    }
    bool stillRuns() { return m_service->waitForExit(std::chrono::milliseconds(100)) == -1; }
    std::string lastOutput() const
    {
        std::string output = m_service->output();
        return output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    }

    static std::string newsRequest()
    {
        return "POST /app/newsservice/ HTTP/1.1\r\nHost: a\r\nContent-Length: 22\r\n\r\n{\"type\":4,\"data\":[{}]}";
    }
    static std::string bookingRequest(const std::string& authorization, int hour)
    {
        std::string body = requestItems(1, { bookingSlot("1", DemoStudentClient::dayFromToday(2), hour) }).dump();
        return "POST /App/YuYueService/ HTTP/1.1\r\nHost: a\r\nAuthorization: " + authorization
            + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    std::filesystem::path m_folder;
    std::unique_ptr<ServiceChild> m_service;
};

// A check of the right password needs 64 MiB for its hash; with a few MiB to spare it cannot run.
// Each try is answered 503, never "wrong password", and none counts towards pausing the account.
TEST_F(MemoryTest, APasswordCheckWithoutMemoryIsNoFailedLogin)
{
    AddressSpaceLimit limit(m_service->pid(), addressSpaceOf(m_service->pid()) + 16 * 1024 * 1024);
    if (!limit.holds())
        GTEST_SKIP() << "cannot limit the service's address space here";
    for (int i = 0; i < 6; ++i) {
        HttpResult refused = studentLogin("xueche123");
        EXPECT_EQ(refused.status, 503) << i << ": " << refused.body;
        EXPECT_EQ(msgOf(refused), "服务器繁忙,请稍后再试") << i;
    }
    limit.lift();
    HttpResult signedIn = studentLogin("xueche123");
    EXPECT_EQ(nlohmann::json::parse(signedIn.body, nullptr, false).value("err", ""), "300") << signedIn.body << "\n" << m_service->output();
}

// Many kept-alive connections of news at once with 2 MiB to spare: each request is answered 200 or
// 503, or its connection closed; the service lives on and serves as before once memory is back.
TEST_F(MemoryTest, KeptAliveNewsConnectionsWithoutMemoryAreRefusedAndTheServiceGoesOn)
{
    AddressSpaceLimit limit(m_service->pid(), addressSpaceOf(m_service->pid()) + 2 * 1024 * 1024);
    if (!limit.holds())
        GTEST_SKIP() << "cannot limit the service's address space here";
    flood(std::vector<std::string>(100, newsRequest()), 3);
    limit.lift();
    ASSERT_TRUE(stillRuns()) << "the service ended:\n" << lastOutput();
    RawConnection after(m_service->port());
    ASSERT_TRUE(after.send(newsRequest()));
    EXPECT_EQ(after.readResponse().status, 200) << lastOutput();
}

// A thousand bookings at once, each on a connection of its own, with only 1 MiB to spare: the same,
// and the student books as before once memory is back.
TEST_F(MemoryTest, ManyBookingConnectionsWithoutMemoryAreRefusedAndTheServiceGoesOn)
{
    std::string authorization = DemoStudentClient::authorizationOf(m_service->port());
    std::vector<std::string> bookings;
    for (int i = 0; i < 1000; ++i)
        bookings.push_back(bookingRequest(authorization, 8 + i % 10));
    AddressSpaceLimit limit(m_service->pid(), addressSpaceOf(m_service->pid()) + 1024 * 1024);
    if (!limit.holds())
        GTEST_SKIP() << "cannot limit the service's address space here";
    flood(bookings, 1);
    limit.lift();
    ASSERT_TRUE(stillRuns()) << "the service ended:\n" << lastOutput();
    EXPECT_EQ(DemoStudentClient(m_service->port()).book(DemoStudentClient::dayFromToday(3), 9), "100") << lastOutput();
}

// Started with too little address space, whichever step of its start runs out (its database, the
// writer's, the readers' or the I/O threads, the memory of any of them), the service exits with a
// code of its own and one line saying what it could not get; never by a signal.
TEST(ServiceStartTest, AStartShortOfMemoryOrThreadsExitsWithOneLineAndNoSignal)
{
    auto folder = std::filesystem::temp_directory_path() / ("jiaxiao-start-test-" + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(folder);
    int cameUp = 0, gaveUp = 0;
    for (size_t mebibytes = 96; mebibytes <= 456; mebibytes += 12) {
        // A database in memory: its files' flushes would only make each start slower.
        ServiceChild service({ "--port", "0", "--db", ":memory:", "--sms-outbox", (folder / "outbox.txt").string() }, {}, mebibytes << 20);
        if (service.port() != 0) {
            ++cameUp;
            continue;
        }
        ++gaveUp;
        int code = service.waitForExit();
        std::string output = service.output();
        const std::string where = std::to_string(mebibytes) + " MiB: " + output;
        EXPECT_EQ(service.endingSignal(), 0) << where;
        EXPECT_GT(code, 0) << where;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << where;
        // The line is stamped with its time, unless even the stamp found no memory.
        EXPECT_TRUE(std::regex_search(output, std::regex(R"(^(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )?jiaxiao-service: )"))) << where;
        EXPECT_NE(output.find("not enough memory"), std::string::npos) << where;
    }
    std::filesystem::remove_all(folder);
    // The limits tried reach from too little to enough.
    EXPECT_GT(gaveUp, 0);
    EXPECT_GT(cameUp, 0);
}

// The reserve in this process: an allocation that finds no room gives the reserve up and is
// served from its room; the reserve then counts as spent (new requests are refused) until it can
// be taken back, and once taken back it serves the next shortage the same way.
TEST(MemoryReserveTest, AShortageSpendsTheReserveUntilItCanBeTakenBack)
{
    // Larger than any block the allocator may keep free or mapped (a thread's arena holds 64 MiB),
    // so that it must map new memory.
    constexpr size_t reserve = 128 << 20, wanted = 80 << 20;
    MemoryReserve::install(reserve);
    for (int shortage = 0; shortage < 2; ++shortage) {
        AddressSpaceLimit limit(::getpid(), addressSpaceOf(::getpid()) + wanted / 2);
        if (!limit.holds())
            GTEST_SKIP() << "cannot limit the address space here";
        // Nothing that may allocate runs between the limit and the verdicts: they are told after.
        bool served = false, spentWhileShort = false;
        try {
            // Called directly: a new-expression whose block is never used may be left out.
            void* block = ::operator new(wanted);
            served = true;
            spentWhileShort = MemoryReserve::spent();
            ::operator delete(block);
        } catch (const std::bad_alloc&) {
        }
        limit.lift();
        EXPECT_TRUE(served) << "shortage " << shortage;
        EXPECT_TRUE(spentWhileShort) << "shortage " << shortage;
        EXPECT_FALSE(MemoryReserve::spent()) << "shortage " << shortage << ": taken back once there is room";
    }
}

// A step of a connection that fails for want of memory ends that connection only: answered 503
// where it can be, dropped where not even that could be made (as when Asio hands on two failures
// of one turn as one); the one I/O thread serves the next connection as before.
TEST(IoThreadTest, AStepWithoutMemoryEndsItsConnectionAndTheThreadServesOn)
{
    HttpServer::Dispatch dispatch = [](IncomingRequest request, HttpServer::Reply reply) {
        if (request.path == "/answerable")
            throw std::bad_alloc();
        if (request.path == "/unanswerable")
            throw boost::asio::multiple_exceptions(std::make_exception_ptr(std::bad_alloc()));
        reply(HttpAnswer { 200, "application/json", R"({"err":"400","msg":""})", {} });
    };
    std::vector<std::string> logged;
    std::mutex logMutex;
    HttpServer server(HttpLimits {}, 1, dispatch, [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        logged.push_back(line);
    });
    int port = server.bind("127.0.0.1", 0);
    server.start();
    auto ask = [&](const std::string& path) {
        RawConnection client(port);
        client.send("POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}");
        return client.readResponse();
    };
    struct Case {
        const char* path;
        int status; // 0: the connection closed unanswered
    };
    for (const Case& c : { Case { "/answerable", 503 }, Case { "/unanswerable", 0 } }) {
        RawResponse failed = ask(c.path);
        EXPECT_EQ(failed.status, c.status) << c.path << ": " << failed.head << failed.body;
        if (c.status == 503) {
            EXPECT_NE(failed.body.find("服务器繁忙,请稍后再试"), std::string::npos) << failed.body;
        }
        EXPECT_EQ(ask("/").status, 200) << "after " << c.path;
    }
    server.stop();
    server.run();
    std::lock_guard lock(logMutex);
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(), [](const std::string& line) { return line.rfind("a connection was dropped", 0) == 0; }), 1);
}

} // namespace
