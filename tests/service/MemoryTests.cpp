// The service short of memory, as under a container's limit: a password check that could not run
// is answered 503 and is no failed login.
#include "ServiceChild.h"
#include "ServiceFixture.h"

#include <httplib.h>
#include <sys/resource.h>

#include <fstream>
#include <memory>
#include <random>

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

} // namespace
