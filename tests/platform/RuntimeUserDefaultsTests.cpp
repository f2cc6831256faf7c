/*
 * Exercises the JSON-file-backed key-value store against a real file inside a temporary folder:
 * reload round trips, the lazily read shared standard store, owner-only permissions, recovery from
 * corrupt files, failed writes under a file size limit, key and domain removal, and typed reads. A
 * second store opened on the same path is the check on what reached the disk, so assertions made
 * through it test the file rather than memory. Most tests never call synchronize, so they expect
 * setObject itself to write the file.
 */
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using ui::UserDefaults;

namespace {

// Each test gets its own QTemporaryDir, which deletes itself and the store's file when the fixture
// is destroyed, so no test sees another's data.
class RuntimeUserDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A folder that does not exist yet, as on a first launch.
        path = dir.filePath(QStringLiteral("Library/UserDefaults.json"));
    }

    // A file that cannot be opened reads as an empty array, the same as an empty file, which is
    // why the failed-write test first asserts that the saved bytes are not empty.
    QByteArray fileBytes() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeFile(const QByteArray& bytes) const {
        // SetUp only names the Library folder, so it must be created before the first write;
        // Truncate keeps a short corrupt case from keeping the tail of a longer earlier one.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The non-ASCII name checks that text comes back from the file unchanged.
    static QJsonObject signedInStudent() {
        return QJsonObject{{"ID", "17"}, {"Name", "张三"}, {"IFRegERP", "1"}, {"Status", "4"}};
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(RuntimeUserDefaults, SignInStoreSurvivesAReloadFromItsFile) {
    {
        UserDefaults store(path);
        store.setObject(QStringLiteral("1"), "type");
        store.setObject(signedInStudent(), "userInfo");
        store.setObject(QStringLiteral("3"), "kmType1");
        store.setObject(QJsonArray{1, "two"}, "list");
        EXPECT_TRUE(store.synchronize());
    }
    UserDefaults reloaded(path);
    EXPECT_EQ(reloaded.stringForKey("type"), "1");
    EXPECT_EQ(reloaded.objectForKey("userInfo").toObject(), signedInStudent());
    EXPECT_EQ(reloaded.stringForKey("kmType1"), "3");
    EXPECT_EQ(reloaded.objectForKey("list"), QJsonValue(QJsonArray{1, "two"}));
    // A key that was never set reads as undefined, not as null.
    EXPECT_TRUE(reloaded.objectForKey("absent").isUndefined());
    // QJsonObject keeps its keys sorted, so they come back in alphabetical order, not in the order
    // they were set.
    EXPECT_EQ(reloaded.dictionaryRepresentation().keys(), (QStringList{"kmType1", "list", "type", "userInfo"}));
}

// The standard store is process-wide and choosing its file does not read it, so the "2" written
// beforehand is never seen and the first lookup finds "1". Choosing the same file again drops what
// is held in memory, so "kmType1" can only come back from disk.
TEST_F(RuntimeUserDefaults, StandardStoreReadsItsFileLazilyAndAgainWhenPointedAtIt) {
    writeFile(R"({"type": "2"})");
    UserDefaults::setStandardFilePath(path);
    writeFile(R"({"type": "1"})");  // changed after choosing the file, before first use
    EXPECT_EQ(UserDefaults::standard().stringForKey("type"), "1");

    UserDefaults::standard().setObject(QStringLiteral("3"), "kmType1");
    UserDefaults::setStandardFilePath(path);  // forget everything held in memory
    EXPECT_EQ(UserDefaults::standard().stringForKey("kmType1"), "3");
    EXPECT_EQ(UserDefaults::standard().filePath(), path);
}

// With umask(0) and the 07777 mask, a 0600 result can only come from the store itself; after chmod
// to 0644, the next write must bring the mode back to 0600.
TEST_F(RuntimeUserDefaults, FileIsReadableOnlyByTheUserWhateverTheUmaskOrEarlierMode) {
    const mode_t oldMask = ::umask(0);  // files would otherwise come out world-writable
    UserDefaults store(path);
    store.setObject(QStringLiteral("1"), "type");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    ::chmod(QFile::encodeName(path).constData(), 0644);
    store.setObject(QStringLiteral("2"), "type");
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ::umask(oldMask);
}

// Five corrupt files: cut-off JSON, plain text, a JSON array, an empty file and raw bytes; each
// must read as an empty store, and the next write must replace the file with only the new key.
TEST_F(RuntimeUserDefaults, CorruptFileReadsAsEmptyAndIsReplacedByTheNextWrite) {
    const QByteArray corruptFiles[] = {
        R"({"type": "1", "userInfo": {"Name": "张)",  // cut off halfway
        "not json at all",
        R"(["type", "1"])",  // JSON, but not an object of keys
        "",
        QByteArray("\x00\xff\xfe{", 4),
    };
    for (const QByteArray& corrupt : corruptFiles) {
        SCOPED_TRACE(corrupt.toStdString());
        writeFile(corrupt);
        UserDefaults store(path);
        EXPECT_TRUE(store.dictionaryRepresentation().isEmpty());
        // A missing key gives a null QString, not merely an empty one.
        EXPECT_TRUE(store.stringForKey("type").isNull());

        store.setObject(QStringLiteral("2"), "type");
        // A fresh store on the same path must see exactly {"type": "2"}, so nothing from the
        // corrupt bytes is carried over.
        EXPECT_EQ(UserDefaults(path).dictionaryRepresentation(), (QJsonObject{{"type", "2"}}));
    }
}

// Makes every file write beyond `bytes` fail (as a full disk would) while it lives.
class FileSizeLimit {
public:
    // Only the soft limit is lowered and the old pair is saved, so the destructor can put both
    // back.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Past RLIMIT_FSIZE the kernel sends SIGXFSZ; with it ignored, the write call returns
        // EFBIG instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// The 64-byte limit is far below the 4096-character record, so saving it must fail. The test
// expects synchronize to report false, the old bytes to stay whole, no temporary file left
// (QDir::Hidden also lists dot-named ones) and the value kept in memory. Once the limit lifts, a
// retry must succeed.
TEST_F(RuntimeUserDefaults, FailedWriteLeavesTheOldFileWholeAndIsRetriedBySynchronize) {
    UserDefaults store(path);
    store.setObject(QStringLiteral("1"), "type");
    const QByteArray before = fileBytes();
    ASSERT_FALSE(before.isEmpty());

    const QString longRecord(4096, QLatin1Char('x'));
    {
        // The limit lasts only for this block, so the checks below run under normal limits again.
        FileSizeLimit limit(64);
        store.setObject(QJsonObject{{"Name", longRecord}}, "userInfo");
        EXPECT_FALSE(store.synchronize());
    }
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"UserDefaults.json"})
        << "no half-written temporary file stays behind";
    EXPECT_EQ(store.objectForKey("userInfo").toObject().value("Name").toString(), longRecord);

    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(UserDefaults(path).objectForKey("userInfo").toObject().value("Name").toString(), longRecord);
}

// After removePersistentDomain both memory and file are empty, and the store still accepts and
// saves new keys.
TEST_F(RuntimeUserDefaults, RemovingTheWholeDomainClearsMemoryAndDisk) {
    UserDefaults store(path);
    store.setObject(QStringLiteral("1"), "type");
    store.setObject(signedInStudent(), "userInfo");
    store.removePersistentDomain();
    EXPECT_TRUE(store.dictionaryRepresentation().isEmpty());
    EXPECT_TRUE(UserDefaults(path).dictionaryRepresentation().isEmpty());

    store.setObject(QStringLiteral("2"), "type");
    EXPECT_EQ(UserDefaults(path).stringForKey("type"), "2");
}

TEST_F(RuntimeUserDefaults, RemovingAKeyOrSettingNullTakesItOffTheDisk) {
    UserDefaults store(path);
    store.setObject(QStringLiteral("1"), "type");
    store.setObject(QStringLiteral("3"), "kmType1");
    store.setObject(signedInStudent(), "userInfo");
    store.removeObjectForKey("type");
    // Setting null removes the key, as removeObjectForKey does, so the file then holds userInfo
    // alone with no null entry.
    store.setObject(QJsonValue::Null, "kmType1");
    EXPECT_EQ(UserDefaults(path).dictionaryRepresentation(), (QJsonObject{{"userInfo", signedInStudent()}}));
}

// Each row gives a stored value and its expected string, bool and integer reads. Traced: "yes" is
// true but reads as integer 0; 3.9 gives no string, true and 3; an object converts to nothing,
// giving a null string, false and 0.
TEST_F(RuntimeUserDefaults, TypedReadsConvertOnlyWhatTheyShould) {
    struct Case {
        QJsonValue stored;
        QString text;
        bool flag;
        qint64 integer;
    };
    const Case cases[] = {
        {QStringLiteral("1"), "1", true, 1},
        {QStringLiteral("0"), "0", false, 0},
        {QStringLiteral("yes"), "yes", true, 0},
        {QStringLiteral("abc"), "abc", false, 0},
        {QJsonValue(3.9), QString(), true, 3},
        {QJsonValue(0), QString(), false, 0},
        {QJsonValue(true), QString(), true, 1},
        {QJsonObject{{"a", "1"}}, QString(), false, 0},
    };
    UserDefaults store(path);
    for (const Case& c : cases) {
        // The value is wrapped in an array because QJsonDocument only serializes objects and
        // arrays.
        SCOPED_TRACE(QJsonDocument(QJsonArray{c.stored}).toJson(QJsonDocument::Compact).toStdString());
        store.setObject(c.stored, "value");
        EXPECT_EQ(store.stringForKey("value"), c.text);
        // QString() compares equal to an empty string, so null-ness is checked on its own.
        EXPECT_EQ(store.stringForKey("value").isNull(), c.text.isNull());
        EXPECT_EQ(store.boolForKey("value"), c.flag);
        EXPECT_EQ(store.integerForKey("value"), c.integer);
    }
    // An absent key reads as a null string, false and 0.
    EXPECT_TRUE(store.stringForKey("absent").isNull());
    EXPECT_FALSE(store.boolForKey("absent"));
    EXPECT_EQ(store.integerForKey("absent"), 0);
}

}  // namespace
