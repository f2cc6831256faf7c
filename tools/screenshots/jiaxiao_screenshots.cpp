// jiaxiao-screenshots: the README's pictures of the hub's three pages and of the login screen.
//
//   build/service/jiaxiao-service --demo &        (the app's built service address)
//   build/app/jiaxiao-screenshots docs/screenshots [--device 375x667]
//
// It runs the app in this process on the manual clock, waits for the service's replies, taps the
// bottom buttons and the login row through the platform's touch path, as a finger would, and
// renders the screen at two pixels a point after each step: hub-news.png, hub-learning.png,
// hub-account.png and login.png. The sign-in store and the picture cache are fresh folders, so
// the pictures show a visitor who has not signed in.
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/HttpClient.h"
#include "platform/ImageCache.h"
#include "platform/LocationManager.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/TouchSimulator.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/ViewController.h"
#include "shell/core/ShellCoreRegistration.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

constexpr double kScale = 2;
constexpr double kWaitSeconds = 20;

void fail(const QString& message) {
    std::fprintf(stderr, "jiaxiao-screenshots: %s\n", qPrintable(message));
    std::exit(1);
}

// Lets replies arrive and then the notices they show fade out, so that only the screen remains.
void settle() {
    auto& loop = ui::RunLoop::main();
    auto quiet = [] { return ui::HttpClient::shared().requestsInFlight() == 0; };
    for (int round = 0; round < 3; ++round) {
        if (!loop.runUntil(quiet, kWaitSeconds)) fail(QStringLiteral("the service did not answer; is it running?"));
        loop.advance(1.5);
    }
}

void shoot(const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!ui::Renderer().renderScreen(kScale).save(path, "PNG")) fail(QStringLiteral("cannot write ") + path);
    std::printf("wrote %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the hub's pages and the login screen to PNG files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the pictures go."));
    const QCommandLineOption deviceOption(QStringLiteral("device"),
                                          QStringLiteral("The screen in points (default 375x667)."),
                                          QStringLiteral("WxH"), QStringLiteral("375x667"));
    parser.addOption(deviceOption);
    parser.process(app);
    if (parser.positionalArguments().size() != 1) parser.showHelp(2);
    const QStringList device = parser.value(deviceOption).split(QLatin1Char('x'));
    if (device.size() != 2 || device[0].toInt() <= 0 || device[1].toInt() <= 0)
        fail(QStringLiteral("--device takes WIDTHxHEIGHT"));
    QDir folder(parser.positionalArguments().first());
    if (!folder.mkpath(QStringLiteral("."))) fail(QStringLiteral("cannot make ") + folder.path());

    QTemporaryDir data;
    if (!data.isValid()) fail(QStringLiteral("cannot make a temporary folder"));
    ui::RunLoop::main().useManualClock();
    ui::Bundle::setMainPath(QCoreApplication::applicationDirPath() + QStringLiteral("/resources"));
    ui::UserDefaults::setStandardFilePath(data.filePath(QStringLiteral("UserDefaults.json")));
    ui::ImageCache::shared().setFolder(data.filePath(QStringLiteral("cache")));
    ui::Screen::main().setSize({device[0].toDouble(), device[1].toDouble()});
    ui::LocationManager::setLocationServicesEnabled(false);

    try {
        registerShellCoreClasses();
        registerShellClasses();
        if (!ui::Application::shared().launch(AppDelegate::create(), QStringLiteral("Main")))
            fail(QStringLiteral("the app did not finish launching"));
        auto window = ui::Application::shared().keyWindow();
        auto hub = std::dynamic_pointer_cast<ViewController>(window->rootViewController());
        if (!hub) fail(QStringLiteral("the first screen is not the hub"));
        ui::TouchSimulator finger(window);

        settle();
        shoot(folder, QStringLiteral("hub-news.png"));
        finger.tap(*hub->mBtnStudy());
        settle();
        shoot(folder, QStringLiteral("hub-learning.png"));
        finger.tap(*hub->mBtnAccount());
        settle();
        shoot(folder, QStringLiteral("hub-account.png"));
        finger.tap(*hub->loginView.lock());
        settle();
        shoot(folder, QStringLiteral("login.png"));
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
    }
    ui::Application::shared().setDelegate(nullptr);
    return 0;
}
