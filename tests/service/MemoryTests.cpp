// The service short of memory, as under a container's limit: a request that cannot get its memory
// is answered 503 and the service goes on; a password check that could not run is no failed login.
#include "RawConnection.h"
#include "ServiceChild.h"
#include "ServiceFixture.h"

#include <httplib.h>
#include <sys/resource.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>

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
    // The lines of the service's log that tell of a failure.
    std::string failuresLogged() const
    {
        std::istringstream output(m_service->output());
        std::string failures;
        for (std::string line; std::getline(output, line);) {
            if (line.find("failed") != std::string::npos || line.find("memory") != std::string::npos)
                failures += line + "\n";
        }
        return failures;
    }
    static std::string msgOf(const HttpResult& result) { return nlohmann::json::parse(result.body, nullptr, false).value("msg", ""); }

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

// Many kept-alive connections at once while memory is short: each is answered, 200 or 503, or at
// worst dropped; the service lives on and serves as before once memory is back.
TEST_F(MemoryTest, DISABLED_ConnectionsThatFindNoMemoryAreRefusedAndTheServiceGoesOn)
{
    AddressSpaceLimit limit(m_service->pid(), addressSpaceOf(m_service->pid()) + 2 * 1024 * 1024);
    if (!limit.holds())
        GTEST_SKIP() << "cannot limit the service's address space here";
    const std::string news = "POST /app/newsservice/ HTTP/1.1\r\nHost: a\r\nContent-Length: 22\r\n\r\n{\"type\":4,\"data\":[{}]}";
    std::vector<std::unique_ptr<RawConnection>> connections;
    try {
        for (int i = 0; i < 100; ++i) {
            connections.push_back(std::make_unique<RawConnection>(m_service->port()));
            connections.back()->send(news);
        }
    } catch (const std::exception& error) {
        FAIL() << error.what() << "\n" << m_service->output().substr(m_service->output().size() > 3000 ? m_service->output().size() - 3000 : 0);
    }
    // Each connection is read until it is refused or dropped; one answered is asked again.
    std::vector<bool> open(connections.size(), true);
    int answered = 0, refused = 0;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < connections.size(); ++i) {
            if (!open[i])
                continue;
            RawResponse response = connections[i]->readResponse(std::chrono::seconds(10));
            EXPECT_TRUE(response.status == 0 || response.status == 200 || response.status == 503)
                << response.status << " " << response.body << "\n" << failuresLogged();
            answered += response.status == 200;
            refused += response.status == 503;
            open[i] = response.status == 200 && connections[i]->send(news);
        }
    }
    limit.lift();
    ASSERT_EQ(m_service->waitForExit(std::chrono::milliseconds(100)), -1) << "the service ended:\n" << m_service->output();
    RawConnection after(m_service->port());
    ASSERT_TRUE(after.send(news));
    EXPECT_EQ(after.readResponse().status, 200) << m_service->output();
    std::cout << "answered " << answered << ", refused " << refused << "\n";
}

} // namespace
