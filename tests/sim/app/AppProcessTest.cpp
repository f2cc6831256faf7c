// The jiaxiao program as a new user runs it on a machine without a display: --help prints the
// usage, --screenshot draws offscreen against the service named by --service or $JIAXIAO_SERVICE,
// waits for the replies and then for the notices to go, on the app's own time (the same command
// gives the same picture, however busy the machine), and stops with an error and no picture when
// the service does not answer. The web engine's sandbox note belongs to web
// views only.
#include "LoopbackPort.h"
#include "ServiceProcess.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString output, errors;
};

class AppProcess : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_home.isValid()); }

    // Runs jiaxiao as on a machine without a display, with `extra` added to its environment.
    Outcome run(const QStringList& arguments, const QList<std::pair<QString, QString>>& extra = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QTWEBENGINE_DISABLE_SANDBOX", "JIAXIAO_SERVICE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        for (const auto& [name, value] : extra) environment.insert(name, value);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(JIAXIAO_APP), arguments);
        Outcome result;
        if (!process.waitForFinished(120 * 1000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "jiaxiao did not finish";
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.output = QString::fromUtf8(process.readAllStandardOutput());
        result.errors = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    QString picture(const QString& name) const { return m_home.filePath(name); }

    QTemporaryDir m_home;
};

}  // namespace

TEST_F(AppProcess, HelpNeedsNoDisplay) {
    const Outcome help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0) << help.errors.toStdString();
    for (const char* option : {"--screenshot", "--device", "--service", "JIAXIAO_SERVICE"})
        EXPECT_TRUE(help.output.contains(QString::fromLatin1(option))) << option << "\n" << help.output.toStdString();
}

TEST_F(AppProcess, AScreenshotWithoutAnAnsweringServiceFailsSayingSo) {
    const QString file = picture(QStringLiteral("none.png"));
    const Outcome shot =
        run({QStringLiteral("--screenshot"), file, QStringLiteral("--service"), addressWithoutServer()});
    EXPECT_NE(shot.exitCode, 0);
    EXPECT_TRUE(shot.errors.contains(QStringLiteral("no answer"))) << shot.errors.toStdString();
    EXPECT_FALSE(QFile::exists(file));

    const Outcome bad =
        run({QStringLiteral("--screenshot"), file, QStringLiteral("--service"), QStringLiteral("file:///etc")});
    EXPECT_EQ(bad.exitCode, 2) << bad.errors.toStdString();
    EXPECT_TRUE(bad.errors.contains(QStringLiteral("--service"))) << bad.errors.toStdString();
}

TEST_F(AppProcess, AScreenshotOfTheHubIsTheSameEveryRun) {
    if (!ServiceProcess::isAvailable()) GTEST_SKIP() << "this build has no service";
    ServiceProcess service(ServiceProcess::Options{true});
    const QString first = picture(QStringLiteral("first.png")), second = picture(QStringLiteral("second.png"));
    // The address by option, then by the environment.
    const Outcome one =
        run({QStringLiteral("--screenshot"), first, QStringLiteral("--service"), service.baseAddress()});
    ASSERT_EQ(one.exitCode, 0) << one.errors.toStdString();
    const Outcome two =
        run({QStringLiteral("--screenshot"), second}, {{QStringLiteral("JIAXIAO_SERVICE"), service.baseAddress()}});
    ASSERT_EQ(two.exitCode, 0) << two.errors.toStdString();
    for (const Outcome* shot : {&one, &two})
        EXPECT_FALSE(shot->errors.contains(QStringLiteral("still busy"))) << shot->errors.toStdString();
    const QImage a(first), b(second);
    EXPECT_EQ(a.size(), QSize(750, 1334));
    if (a != b) {
        m_home.setAutoRemove(false);
        ADD_FAILURE() << "two runs gave two pictures: " << first.toStdString() << " and " << second.toStdString()
                      << "\n--- first run:\n"
                      << one.errors.toStdString() << "\n--- second run:\n"
                      << two.errors.toStdString();
    }
    EXPECT_FALSE(one.errors.contains(QStringLiteral("sandbox"))) << "no web view, no engine, no note";
}
