// How the service's parts are put together: an SMS code goes out only once it is stored, the
// writer takes no settings from the environment, and a database in memory leaves no file behind.
#include "GroupCommitWriter.h"
#include "ServerSecret.h"
#include "ServiceFixture.h"
#include "SmsSender.h"
#include "SqliteStorage.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::filesystem::path freshFolder(const char* name)
{
    auto folder = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Notes, for each code it is asked to send, whether another session of the storage can already
// read the code: only then is it on its way to disk.
class StoredCodeSender final : public SmsSender {
public:
    Storage* storage = nullptr;
    std::vector<bool> storedWhenSent;

    void sendCode(const std::string& phone, const std::string&) override
    {
        auto session = storage->begin(Storage::Access::Read);
        storedWhenSent.push_back(session->smsCode(phone).has_value());
    }
};

TEST(WiringTest, AnSmsCodeIsSentOnlyOnceItIsStored)
{
    auto folder = freshFolder("jiaxiao-sms-test-");
    StoredCodeSender sender;
    ServiceOptions options;
    options.port = 0;
    options.databasePath = (folder / "service.db").string();
    ServiceApp::Wiring wiring;
    wiring.smsSender = &sender;
    wiring.logRequests = false;
    {
        ServiceApp app(options, wiring);
        sender.storage = &app.storage();
        int port = app.start();
        httplib::Client client("127.0.0.1", port);
        auto result = client.Post("/APP/UserService/", request(1, { { "phone", "13912349999" } }).dump(), "application/json");
        ASSERT_TRUE(result);
        EXPECT_NE(result->body.find("\"err\":\"100\""), std::string::npos) << result->body;
        EXPECT_EQ(sender.storedWhenSent, std::vector<bool> { true });
    }
    std::filesystem::remove_all(folder);
}

// The writer's threads are its own business: an environment variable of any value changes nothing.
TEST(WiringTest, TheWriterTakesNothingFromTheEnvironment)
{
    auto folder = freshFolder("jiaxiao-writer-test-");
    ::setenv("FLUSHERS", "0", 1);
    {
        SqliteStorage storage((folder / "writer.db").string());
        GroupCommitWriter writer(storage, [](const std::string&) {});
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<bool> durable;
        writer.submit([](StorageSession& session) {
            session.putSmsCode("13912340000", SmsCodeEntry { std::string(64, 'a'), 1, 601 });
            session.commit();
            return true;
        },
            [&](bool done) {
                std::lock_guard lock(mutex);
                durable = done;
                changed.notify_all();
            });
        std::unique_lock lock(mutex);
        changed.wait_for(lock, 20s, [&] { return durable.has_value(); });
        EXPECT_EQ(durable, std::optional<bool>(true));
    }
    ::unsetenv("FLUSHERS");
    std::filesystem::remove_all(folder);
}

// An in-memory database keeps its secret in memory too: nothing is written to the working folder.
TEST(WiringTest, ADatabaseInMemoryKeepsItsSecretInMemory)
{
    auto folder = freshFolder("jiaxiao-secret-test-");
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    auto ignore = [](const std::string&) {};
    for (const char* database : { ":memory:", "", "file::memory:?cache=shared" }) {
        std::string first = ServerSecret::forDatabase(database, ignore);
        EXPECT_EQ(first.size(), ServerSecret::keyBytes) << database;
        EXPECT_NE(ServerSecret::forDatabase(database, ignore), first) << database;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // A database file keeps its secret beside it, the same at each start.
    std::string kept = ServerSecret::forDatabase("service.db", ignore);
    EXPECT_EQ(ServerSecret::forDatabase("service.db", ignore), kept);
    EXPECT_TRUE(std::filesystem::exists(folder / "service.db.secret"));
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

} // namespace
