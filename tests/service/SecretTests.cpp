// The server's secret file: made at the first start, read as it is later, and anything odd about
// it either said once in the log or refused with a message that says what is wrong.
#include "ServerSecret.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <vector>

namespace {

class SecretTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A random suffix gives each test its own folder, so leftovers from another test cannot be
        // read as an existing secret.
        m_folder = std::filesystem::temp_directory_path() / ("jiaxiao-secret-test-" + std::to_string(std::random_device {}()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string database() const { return (m_folder / "service.db").string(); }
    std::string secret() const { return ServerSecret::pathFor(database()); }
    void write(const std::string& path, const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
    // Every line the secret loader logs is collected in `m_logged`, so tests can count and inspect
    // what was said.
    std::string load() { return ServerSecret::forDatabase(database(), [this](const std::string& line) { m_logged.push_back(line); }); }

    std::filesystem::path m_folder;
    std::vector<std::string> m_logged;
};

TEST_F(SecretTest, ANewDatabaseGetsItsSecretWithoutAWord)
{
    // No database file exists yet, so the secret is created without any log line.
    std::string key = load();
    EXPECT_EQ(key.size(), ServerSecret::keyBytes);
    EXPECT_EQ(load(), key) << "the same at the next start";
    EXPECT_TRUE(m_logged.empty()) << m_logged.front();
}

TEST_F(SecretTest, ANewSecretForAnExistingDatabaseIsSaidOnce)
{
    // A file at the database path makes the database count as existing, so a secret created now is
    // worth one warning.
    write(database(), "SQLite format 3");
    std::string key = load();
    EXPECT_EQ(key.size(), ServerSecret::keyBytes);
    ASSERT_EQ(m_logged.size(), 1u);
    EXPECT_NE(m_logged.front().find("missing"), std::string::npos) << m_logged.front();
    EXPECT_NE(m_logged.front().find("no longer work"), std::string::npos) << m_logged.front();
    EXPECT_EQ(load(), key);
    // The second load finds the secret already there and adds nothing to the log.
    EXPECT_EQ(m_logged.size(), 1u) << "the next start reads it without a word";
}

TEST_F(SecretTest, LoosePermissionsAreTightenedAndSaid)
{
    // Writes a secret of the right size so that only its mode is wrong.
    write(secret(), std::string(ServerSecret::keyBytes, 'k'));
    ::chmod(secret().c_str(), 0644);
    EXPECT_EQ(load(), std::string(ServerSecret::keyBytes, 'k'));
    // Only the permission bits are compared: owner read and write, i.e. 0600.
    EXPECT_EQ(std::filesystem::status(secret()).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_EQ(m_logged.size(), 1u);
    // The warning names the mode that was found.
    EXPECT_NE(m_logged.front().find("0644"), std::string::npos) << m_logged.front();
    load();
    EXPECT_EQ(m_logged.size(), 1u) << "0600 is said nothing about";
}

TEST_F(SecretTest, ASecretOfTheWrongSizeOrKindIsRefusedSayingWhatIsWrong)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* said;
    };
    const std::vector<Case> cases {
        { "empty", [this](const std::string& path) { write(path, ""); }, "holds 0 bytes, not 32" },
        { "31 bytes", [this](const std::string& path) { write(path, std::string(31, 'k')); }, "holds 31 bytes, not 32" },
        { "33 bytes", [this](const std::string& path) { write(path, std::string(33, 'k')); }, "holds 33 bytes, not 32" },
        { "64 bytes", [this](const std::string& path) { write(path, std::string(64, 'k')); }, "holds 64 bytes, not 32" },
        { "a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "is not a regular file" },
    };
    for (const auto& c : cases) {
        // Clears the previous case's file or folder so each case starts from nothing at the secret
        // path.
        std::filesystem::remove_all(secret());
        c.make(secret());
        ::chmod(secret().c_str(), 0700);
        try {
            load();
            // Reached only if `load` returned instead of throwing.
            ADD_FAILURE() << c.name << " was taken";
        } catch (const std::runtime_error& error) {
            // The message must say both what is wrong and which path, checked by substring.
            EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << c.name << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(secret()), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

} // namespace
