// The disk fails under the service: its answers stay true. A write that could not be made is
// refused and the writer writes again once the disk does; a flush that failed ends the process
// without answering, and the restart holds what the log holds; the flush goes to the file that
// was written, wherever its folder went.
#include "DemoStudentClient.h"
#include "FileFaults.h"
#include "GroupCommitWriter.h"
#include "ServiceChild.h"
#include "ServiceFixture.h"

#include <sys/stat.h>

#include <fstream>
#include <random>

namespace {

std::filesystem::path freshFolder(const char* name)
{
    auto folder = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(folder);
    return folder;
}

unsigned long long inodeOf(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned long long>(info.st_ino) : 0;
}

class WriterRecoveryTest : public ServiceFixture {
protected:
    std::string book(int hour)
    {
        return post("/App/YuYueService/", requestItems(1, { bookingSlot("1", "2015-06-03", hour) })).value("err", "");
    }
    std::set<int> bookedHours()
    {
        std::set<int> hours;
        auto list = post("/App/YuYueService/", request(4, { { "SysRegId", "1" }, { "type", "1" } }));
        for (const auto& booking : list["yuyueInfo"]) {
            int year = 0, month = 0, day = 0, hour = 0;
            if (std::sscanf(booking.value("SDT", "").c_str(), "%d/%d/%d %d", &year, &month, &day, &hour) == 4 && day == 3)
                hours.insert(hour);
        }
        return hours;
    }
};

// The log could not be written for a moment: the bookings meanwhile are refused and not kept,
// and the first one after is written, without a restart.
TEST_F(WriterRecoveryTest, TheWriterWritesAgainOnceTheLogIsWritableAgain)
{
    seedDemo();
    actAs(Demo::Student);
    ASSERT_EQ(book(8), "100");
    ImmutableFile log(m_folder / "service.db-wal");
    if (!log.holds())
        GTEST_SKIP() << log.whyNot();
    EXPECT_EQ(book(9), "-3") << "the log cannot be written";
    EXPECT_EQ(book(10), "-3");
    log.clear();
    ASSERT_FALSE(log.holds());
    EXPECT_EQ(book(11), "100") << "written again";
    EXPECT_EQ(bookedHours(), (std::set<int> { 8, 11 })) << "what was refused was not kept";
}

class ChildDiskTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder = freshFolder("jiaxiao-disk-test-"); }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::vector<std::string> arguments(const std::filesystem::path& databaseFolder, bool demo) const
    {
        std::vector<std::string> all { "--port", "0", "--db", (databaseFolder / "service.db").string(), "--sms-outbox",
            (m_folder / "outbox.txt").string() };
        if (demo)
            all.push_back("--demo");
        return all;
    }
    static std::string preload() { return std::string("LD_PRELOAD=") + JIAXIAO_SYNC_FAULTS_LIBRARY; }

    std::filesystem::path m_folder;
};

// After a failed flush nobody knows what reached the disk: the service answers nothing more and
// ends, its client sees the connection drop (an outcome it knows to be unknown), and the restart
// holds what the log holds.
TEST_F(ChildDiskTest, AFailedFlushEndsTheServiceWithoutAnAnswerAndTheRestartHoldsTheLog)
{
    const auto failing = m_folder / "disk-fails";
    const std::string day = DemoStudentClient::dayFromToday(2);
    const auto databaseFolder = m_folder / "data";
    std::filesystem::create_directories(databaseFolder);
    {
        ServiceChild service(arguments(databaseFolder, true), { preload(), "JIAXIAO_FAIL_SYNC_WHILE=" + failing.string() });
        ASSERT_NE(service.port(), 0) << service.output();
        DemoStudentClient student(service.port());
        ASSERT_EQ(student.book(day, 8), "100");
        std::ofstream(failing).put('x');
        EXPECT_EQ(student.book(day, 9), "") << "no answer: neither stored nor refused";
        EXPECT_EQ(service.waitForExit(), GroupCommitWriter::exitFlushFailed) << service.output();
        EXPECT_NE(service.output().find("flushing the database log failed"), std::string::npos) << service.output();
    }
    std::filesystem::remove(failing);
    ServiceChild restarted(arguments(databaseFolder, false));
    ASSERT_NE(restarted.port(), 0) << restarted.output();
    DemoStudentClient student(restarted.port());
    // The flush failed only in the service's eyes: the log holds both, and the restart has both.
    std::set<std::string> ofTheDay;
    for (const auto& booking : student.bookings()) {
        if (booking.rfind(day, 0) == 0)
            ofTheDay.insert(booking);
    }
    EXPECT_EQ(ofTheDay, (std::set<std::string> { day + " 08:00", day + " 09:00" }));
    EXPECT_EQ(student.book(day, 10), "100");
}

// The folder is swapped for a stale copy while the service runs: it goes on writing the files it
// holds open, and its flushes must reach those, not the copy's files found by name.
TEST_F(ChildDiskTest, TheFlushReachesTheFileWrittenNotTheOneNowAtItsPath)
{
    const auto syncs = m_folder / "syncs.txt";
    const std::string day = DemoStudentClient::dayFromToday(2);
    const auto live = m_folder / "data";
    std::filesystem::create_directories(live);
    ServiceChild service(arguments(live, true), { preload(), "JIAXIAO_SYNC_LOG=" + syncs.string() });
    ASSERT_NE(service.port(), 0) << service.output();
    DemoStudentClient student(service.port());
    ASSERT_EQ(student.book(day, 8), "100");
    const unsigned long long written = inodeOf(live / "service.db-wal");
    ASSERT_NE(written, 0u);

    const auto copy = m_folder / "copy";
    std::filesystem::create_directories(copy);
    for (const char* name : { "service.db", "service.db-wal", "service.db.secret" })
        std::filesystem::copy_file(live / name, copy / name);
    std::filesystem::rename(live, m_folder / "moved");
    std::filesystem::rename(copy, live);
    const unsigned long long stale = inodeOf(live / "service.db-wal");
    std::filesystem::remove(syncs);

    EXPECT_EQ(student.book(day, 9), "100");
    std::ifstream lines(syncs);
    std::set<unsigned long long> flushed;
    for (unsigned long long inode; lines >> inode;)
        flushed.insert(inode);
    EXPECT_EQ(flushed.count(written), 1u) << "the log written was flushed";
    EXPECT_EQ(flushed.count(stale), 0u) << "the copy at its path was not";
    service.kill();
}

} // namespace
