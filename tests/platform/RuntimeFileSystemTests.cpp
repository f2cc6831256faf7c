// The app's documents folder: where it is, and that it is there, private to the user, when asked.
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

using ui::FileSystem;

namespace {

// Sets an environment variable (or unsets it, for nullopt) for one scope.
class ScopedEnvironment {
public:
    // Notes whether the variable was set at all, so the destructor can restore an unset variable
    // as unset rather than as empty.
    ScopedEnvironment(const char* name, const std::optional<QByteArray>& value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name)) m_old = qgetenv(name);
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    }
    ~ScopedEnvironment() {
        if (m_old) qputenv(m_name, *m_old);
        else qunsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// Returns only the permission bits from stat, such as 0700, or 0 if stat fails, a value no check
// here expects.
mode_t permissionsOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

class RuntimeFileSystem : public ::testing::Test {
protected:
    // Stops the test before any path under an invalid temporary folder is used.
    void SetUp() override { ASSERT_TRUE(temporary.isValid()); }
    // An empty path brings back the default location, so a folder chosen in one test does not
    // carry into the next.
    void TearDown() override { FileSystem::setDocumentsDirectory(QString()); }

    QTemporaryDir temporary;
};

TEST_F(RuntimeFileSystem, AChosenFolderIsMadeWithItsParentsForTheUserAlone) {
    struct Case {
        const char* chosen;
        const char* expected;
    };
    // The second case shows that a trailing slash is dropped from the reported path. Both cases
    // need their parent folders made too.
    const Case cases[] = {
        {"first/launch/Documents", "first/launch/Documents"},
        {"trailing/Documents/", "trailing/Documents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        FileSystem::setDocumentsDirectory(temporary.filePath(c.chosen));
        const QString folder = FileSystem::documentsDirectory();
        EXPECT_EQ(folder, temporary.filePath(c.expected));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        // 0700 means read, write and search for the owner only.
        EXPECT_EQ(permissionsOf(folder), mode_t(0700));
        QFile file(folder + "/notes.json");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << "the app can write into it at once";
    }
}

TEST_F(RuntimeFileSystem, AFolderThatIsThereIsLeftAsItIs) {
    const QString shared = temporary.filePath("Documents");
    ASSERT_TRUE(QDir().mkdir(shared));
    // This gives 0750, so the check below shows that documentsDirectory does not tighten a folder
    // that already exists to 0700.
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup));
    FileSystem::setDocumentsDirectory(shared);
    EXPECT_EQ(FileSystem::documentsDirectory(), shared);
    EXPECT_EQ(permissionsOf(shared), mode_t(0750));
}

TEST_F(RuntimeFileSystem, ByDefaultItIsTheAppsFolderInTheUsersDocuments) {
    // A home of the test's own, so the user's real documents stay untouched.
    ScopedEnvironment home("HOME", QFile::encodeName(temporary.path()));
    // Unset so that Qt does not read a user-dirs file under another config folder; the documents
    // location then comes from the temporary HOME.
    ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/jiaxiao";
    // Makes sure the folder the test will create lies inside the temporary HOME.
    ASSERT_TRUE(expected.startsWith(temporary.path()));

    // Choosing a folder and then clearing the choice shows that clearing goes back to the default
    // instead of keeping the last choice.
    FileSystem::setDocumentsDirectory(temporary.filePath("chosen"));
    FileSystem::setDocumentsDirectory(QString());  // back to the default
    EXPECT_EQ(FileSystem::documentsDirectory(), expected);
    EXPECT_EQ(permissionsOf(expected), mode_t(0700));
}

}  // namespace
