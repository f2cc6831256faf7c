// What the operator finds of a running service: its files readable by its owner alone (the
// database holds accounts, the outbox codes in plain text), and a log whose every line says when
// it was written.
#include "DemoStudentClient.h"
#include "ServiceChild.h"
#include "ServiceFixture.h"

#include <httplib.h>
#include <sys/stat.h>

#include <random>
#include <regex>
#include <sstream>

namespace {

class ServiceFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("jiaxiao-files-test-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(m_folder);
        // The common mask, which lets everyone read what is created with the usual modes.
        m_mask = ::umask(022);
    }
    void TearDown() override
    {
        ::umask(m_mask);
        std::filesystem::remove_all(m_folder);
    }

    std::vector<std::string> arguments() const
    {
        return { "--port", "0", "--db", (m_folder / "service.db").string(), "--sms-outbox", (m_folder / "outbox.txt").string(), "--demo" };
    }
    // A booking (the log's first write) and an SMS code (the outbox's first line).
    static void useIt(int port)
    {
        ASSERT_EQ(DemoStudentClient(port).book(DemoStudentClient::dayFromToday(2), 9), "100");
        httplib::Client client("127.0.0.1", port);
        auto asked = client.Post("/APP/UserService/", request(1, { { "phone", "13912346001" } }).dump(), "application/json");
        ASSERT_TRUE(asked);
        ASSERT_EQ(asked->status, 200) << asked->body;
    }

    std::filesystem::path m_folder;
    mode_t m_mask = 022;
};

TEST_F(ServiceFilesTest, TheDatabaseItsLogAndTheOutboxAreTheOwnersAlone)
{
    ServiceChild service(arguments());
    ASSERT_NE(service.port(), 0) << service.output();
    ASSERT_NO_FATAL_FAILURE(useIt(service.port()));
    for (const char* name : { "service.db", "service.db-wal", "service.db-shm", "service.db.secret", "outbox.txt" }) {
        struct stat info {};
        ASSERT_EQ(::stat((m_folder / name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

TEST_F(ServiceFilesTest, EveryLineOfTheLogStartsWithTheTimeItWasWritten)
{
    ServiceChild service(arguments());
    ASSERT_NE(service.port(), 0) << service.output();
    ASSERT_NO_FATAL_FAILURE(useIt(service.port()));
    service.kill();
    const std::string output = service.output();
    // The listening line, the demo accounts and the note of the code sent, at least.
    EXPECT_NE(output.find("written to the outbox"), std::string::npos) << output;
    const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z .*)");
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    EXPECT_GE(count, 5);
}

// A start that cannot work says why in one line of the log, the name given cut to a sane length.
TEST_F(ServiceFilesTest, AnUnknownTimeZoneStopsTheStartInOneShortLine)
{
    auto all = arguments();
    all.insert(all.end(), { "--time-zone", std::string(5000, 'x') });
    ServiceChild service(all);
    EXPECT_EQ(service.port(), 0);
    EXPECT_EQ(service.waitForExit(), 1);
    const std::string output = service.output();
    EXPECT_TRUE(std::regex_match(output, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z jiaxiao-service: unknown time zone "x{64}…": [^\n]*\n)")))
        << output;
    EXPECT_LT(output.size(), 300u);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "service.db")) << "refused before the database opened";
}

} // namespace
