// The app in a real X window, as tools/run.sh shows it, on a virtual X display of the test's own:
// the hub comes up without mapping a GL stack, and a web page (the guide to the path from
// enrolment to licence) is drawn in the window as the X server holds it, still without GL. The
// same on Qt's offscreen platform with that display at hand. Skipped, saying why, only when Xvfb
// cannot start.
#include "LoopbackPort.h"
#include "ServiceProcess.h"
#include "XvfbDisplay.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

struct ChildReport {
    std::map<QString, QStringList> lines;  // first word -> the rest
    QString errors;
    int exitCode = -1;
};

ChildReport runOnDisplay(const XvfbDisplay& display, const QString& platform, const QString& service,
                         const QString& picture, const QTemporaryDir& home) {
    QProcessEnvironment environment = display.onThisDisplay(QProcessEnvironment::systemEnvironment());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(JIAXIAO_REAL_WINDOW), {service, picture});
    ChildReport report;
    if (!child.waitForFinished(180 * 1000)) {
        child.kill();
        child.waitForFinished();
    }
    report.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    report.errors = QString::fromLocal8Bit(child.readAllStandardError());
    for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        const QString key = words.takeFirst();
        report.lines[key] = words;
    }
    return report;
}

// What a rendered guide page has and an empty or black rectangle has not: mostly the page's white,
// its dark body text, and its green heading.
struct PageColours {
    double light = 0, dark = 0, green = 0;
};

PageColours coloursIn(const QImage& picture, const QRect& rect) {
    PageColours colours;
    const QRect inside = rect.intersected(picture.rect());
    if (inside.isEmpty()) return colours;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            const int luma = qGray(c.rgb());
            if (luma > 235) colours.light += 1;
            if (luma < 110) colours.dark += 1;
            if (c.green() > c.red() + 50 && c.green() > c.blue() + 50) colours.green += 1;
        }
    const double all = double(inside.width()) * inside.height();
    colours.light /= all;
    colours.dark /= all;
    colours.green /= all;
    return colours;
}

}  // namespace

// On the xcb platform the window is a real X window; Qt's offscreen platform, with an X display
// at hand, would take its GL from there just the same.
class RealWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(RealWindow, TheHubNeedsNoGLStackAndAGuidePageShowsInTheWindow) {
    XvfbDisplay display(480, 800);
    if (!display.isRunning()) GTEST_SKIP() << "no X display for a real window: " << display.failure().toStdString();
    std::unique_ptr<ServiceProcess> service;
    if (ServiceProcess::isAvailable()) service = std::make_unique<ServiceProcess>(ServiceProcess::Options{true});
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString picture = home.filePath(QStringLiteral("window.png"));

    const ChildReport report = runOnDisplay(display, QString::fromLatin1(GetParam()),
                                            service ? service->baseAddress() : addressWithoutServer(), picture, home);
    ASSERT_EQ(report.exitCode, 0) << report.errors.toStdString();
    ASSERT_TRUE(report.lines.count(QStringLiteral("done"))) << report.errors.toStdString();

    const auto glLibraries = [&report](const char* when) {
        return report.lines.at(QString::fromLatin1(when)).join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(glLibraries("hub-gl"), "-")
        << "the hub mapped a GL stack it does not draw with";
    EXPECT_EQ(glLibraries("page-gl"), "-")
        << "the web page mapped a GL stack: the engine draws in software";

    const QStringList web = report.lines.at(QStringLiteral("web"));
    ASSERT_EQ(web.size(), 4);
    const QRect rect(web[0].toInt(), web[1].toInt(), web[2].toInt(), web[3].toInt());
    const QImage window(picture);
    ASSERT_FALSE(window.isNull());
    ASSERT_GT(rect.width(), 100);
    ASSERT_GT(rect.height(), 100);
    const PageColours colours = coloursIn(window, rect);
    EXPECT_GT(colours.light, 0.5) << "the page's white background is not in the window";
    EXPECT_GT(colours.dark, 0.01) << "the page's text is not in the window";
    EXPECT_LT(colours.dark, 0.4) << "the page's rectangle is mostly dark: nothing drawn there";
    EXPECT_GT(colours.green, 0.001) << "the page's green heading is not in the window";
}

INSTANTIATE_TEST_SUITE_P(Platforms, RealWindow, ::testing::Values("xcb", "offscreen"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
