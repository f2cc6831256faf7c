// The disk fails under the service: its answers stay true. A write that could not be made is
// refused and the writer writes again once the disk does; a flush that failed ends the process
// without answering, and the restart holds what the log holds; the flush goes to the file that
// was written, wherever its folder went.
#include "DemoStudentClient.h"
#include "FileFaults.h"
#include "GroupCommitWriter.h"
#include "LogCheckpointer.h"
#include "RawConnection.h"
#include "ServiceChild.h"
#include "ServiceFixture.h"
#include "SqliteConnection.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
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

// A checkpoint on a connection that opened the log while it could not be written (SQLite then
// holds it read-only) fails, and would fail for good on that connection: the checkpointing thread
// opens a new one for its next round, so checkpoints work again once the disk does.
TEST(LogCheckpointerTest, CheckpointsWorkAgainOnceTheLogIsWritableAgain)
{
    const auto folder = freshFolder("jiaxiao-checkpoint-test-");
    const std::string path = (folder / "log.db").string();
    SqliteConnection writer(path);
    writer.exec("PRAGMA journal_mode = WAL");
    writer.exec("CREATE TABLE t (x)");
    writer.run("INSERT INTO t VALUES (1)");
    std::mutex mutex;
    std::condition_variable said;
    std::vector<std::string> lines;
    size_t read = 0;
    const auto nextLine = [&]() -> std::string {
        std::unique_lock lock(mutex);
        if (!said.wait_for(lock, std::chrono::seconds(20), [&] { return lines.size() > read; }))
            return "";
        return lines[read++];
    };
    {
        LogCheckpointer checkpointer(
            path,
            [&](const std::string& line) {
                std::lock_guard lock(mutex);
                lines.push_back(line);
                said.notify_all();
            },
            1);
        {
            ImmutableFile log(folder / "log.db-wal");
            if (!log.holds())
                GTEST_SKIP() << log.whyNot();
            checkpointer.committed(writer, 1);
            EXPECT_NE(nextLine().find("checkpoint failed"), std::string::npos);
        }
        checkpointer.committed(writer, 1);
        EXPECT_EQ(nextLine(), "checkpoints of the database log work again");
    }
    std::filesystem::remove_all(folder);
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

// The folder is swapped for a stale copy while the service runs: the flush reaches the log file
// that was written, not the copy's found by name; then the service stops rather than acknowledge
// a booking that the next start, reading the copy, would not have.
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

    EXPECT_EQ(student.book(day, 9), "") << "not acknowledged: the next start would not find it";
    EXPECT_EQ(service.waitForExit(), GroupCommitWriter::exitFlushFailed) << service.output();
    EXPECT_NE(service.output().find("was replaced by another file"), std::string::npos) << service.output();
    std::ifstream lines(syncs);
    std::set<unsigned long long> flushed;
    for (unsigned long long inode; lines >> inode;)
        flushed.insert(inode);
    EXPECT_EQ(flushed.count(written), 1u) << "the log written was flushed";
    EXPECT_EQ(flushed.count(stale), 0u) << "the copy at its path was not";
}

// The database file is gone from its path while the service runs: what it wrote from then on would
// not be found by the next start (after a deleted folder's, none at all), so the writer stops as
// after a failed flush, saying why, and acknowledges nothing more.
TEST_F(ChildDiskTest, ADatabaseGoneFromItsPathStopsTheServiceBeforeItAcknowledgesMore)
{
    const std::string day = DemoStudentClient::dayFromToday(2);
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& data)> makeGone;
    };
    const Case cases[] = {
        { "its folder deleted", [](const std::filesystem::path& data) { std::filesystem::remove_all(data); } },
        { "its file deleted alone", [](const std::filesystem::path& data) { std::filesystem::remove(data / "service.db"); } },
        { "its folder moved away", [](const std::filesystem::path& data) { std::filesystem::rename(data, data.string() + "-moved"); } },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto data = m_folder / ("data" + std::to_string(++n));
        std::filesystem::create_directories(data);
        ServiceChild service(arguments(data, true));
        ASSERT_NE(service.port(), 0) << service.output();
        DemoStudentClient student(service.port());
        ASSERT_EQ(student.book(day, 8), "100");
        c.makeGone(data);
        EXPECT_EQ(student.book(day, 9), "") << "no answer: neither stored for the next start nor refused";
        EXPECT_EQ(service.waitForExit(), GroupCommitWriter::exitFlushFailed) << service.output();
        EXPECT_NE(service.output().find("the database file " + (data / "service.db").string() + " is gone"), std::string::npos)
            << service.output();
    }
}

// The flushes of a child service held at a gate (SyncFaults.cpp): the test lets each end, well or
// failed, when it chooses.
class FlushGate {
public:
    explicit FlushGate(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
        ::mkfifo((m_folder / "entered").c_str(), 0600);
        // Read and write, so that opening it never waits for the other side.
        m_entered = ::open((m_folder / "entered").c_str(), O_RDWR | O_CLOEXEC);
    }
    ~FlushGate()
    {
        ::close(m_entered);
        std::filesystem::remove(m_folder / "entered");
    }
    FlushGate(const FlushGate&) = delete;
    FlushGate& operator=(const FlushGate&) = delete;

    // The number of the next flush held at the gate; 0 when none came within a bound.
    int nextHeld()
    {
        std::string line;
        for (char c = 0; c != '\n';) {
            pollfd ready { m_entered, POLLIN, 0 };
            if (::poll(&ready, 1, 20000) != 1 || ::read(m_entered, &c, 1) != 1)
                return 0;
            line += c;
        }
        return std::stoi(line);
    }
    void release(int flush, bool fails)
    {
        int go = ::open((m_folder / ("go-" + std::to_string(flush))).c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(go, 0) << "flush " << flush << " is not held";
        const char verdict = fails ? 'f' : 'o';
        EXPECT_EQ(::write(go, &verdict, 1), 1);
        ::close(go);
    }

private:
    std::filesystem::path m_folder;
    int m_entered = -1;
};

std::string bookingRequest(const std::string& authorization, const std::string& day, int hour)
{
    const std::string body = requestItems(1, { bookingSlot("1", day, hour) }).dump();
    return "POST /App/YuYueService/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nAuthorization: " + authorization
        + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Two flushes at once, the first succeeding while the second still runs and then fails: of
// several flushes waiting for the same failed write the kernel may tell only one, so the first's
// success does not show its batch on disk, and its booking is answered no more than the second's.
TEST_F(ChildDiskTest, AFlushThatSucceededAnswersOnlyOnceTheFlushesBesideItSucceeded)
{
    const std::string day = DemoStudentClient::dayFromToday(2);
    const auto data = m_folder / "data";
    std::filesystem::create_directories(data);
    ServiceChild service(arguments(data, true), { preload(), "JIAXIAO_SYNC_GATE=" + m_folder.string() });
    ASSERT_NE(service.port(), 0) << service.output();
    {
        DemoStudentClient student(service.port());
        ASSERT_EQ(student.book(day, 8), "100") << "the log's first flush, its folder's with it";
    }
    const std::string authorization = DemoStudentClient::authorizationOf(service.port());
    FlushGate gate(m_folder);
    RawConnection first(service.port()), second(service.port());
    ASSERT_TRUE(first.send(bookingRequest(authorization, day, 9)));
    const int firstFlush = gate.nextHeld();
    ASSERT_NE(firstFlush, 0);
    ASSERT_TRUE(second.send(bookingRequest(authorization, day, 10)));
    const int secondFlush = gate.nextHeld();
    ASSERT_NE(secondFlush, 0);

    gate.release(firstFlush, false);
    // Answered at once if it did not wait: a bound on a wait for what must not come.
    EXPECT_EQ(first.readResponse(std::chrono::milliseconds(500)).status, 0) << "no answer while the flush beside it runs";
    gate.release(secondFlush, true);
    EXPECT_EQ(service.waitForExit(), GroupCommitWriter::exitFlushFailed) << service.output();
    EXPECT_EQ(first.readResponse().status, 0) << "nor once it failed";
    EXPECT_EQ(second.readResponse().status, 0);
}

} // namespace
