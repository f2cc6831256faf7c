/*
 * Provides the setup shared by the screenshot tools and their settle and shoot steps. The
 * constructor reads the folder and the --device and --service options. It starts the manual clock
 * and places user defaults and the picture cache in a temporary folder that lives as long as the
 * object. It then sets the screen size and turns location off. settleScreen and shoot run on that
 * setup, and fail ends the program with exit code 1.
 */
#include "ScreenshotSetup.h"

#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "platform/ImageCache.h"
#include "platform/LocationManager.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "shell/core/AppConfig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

void fail(const QString& message) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    std::exit(1);
}

// Each round runs the loop until no request is in flight, failing after 20 s. It then optionally
// fails on unanswered requests and advances the manual clock 1.5 s for notices to fade. Example:
// two rounds wait up to 40 s in all and move the clock 3 s.
void settleScreen(int rounds, bool everyRequestAnswered) {
    constexpr double kWaitSeconds = 20;
    auto& loop = ui::RunLoop::main();
    auto quiet = [] { return ui::HttpClient::shared().requestsInFlight() == 0; };
    for (int round = 0; round < rounds; ++round) {
        if (!loop.runUntil(quiet, kWaitSeconds)) fail(QStringLiteral("the service did not answer; is it running?"));
        if (everyRequestAnswered && ui::HttpClient::shared().requestsUnanswered() > 0)
            fail(QStringLiteral("the service did not answer (%1); is it running?")
                     .arg(ui::HttpClient::shared().lastError()));
        loop.advance(1.5);
    }
}

void shoot(const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    // At scale 2 a 375x667 screen gives a 750x1334 PNG.
    if (!ui::Renderer().renderScreen(ScreenshotSetup::scale).save(path, "PNG"))
        fail(QStringLiteral("cannot write ") + path);
    std::printf("wrote %s\n", qPrintable(path));
}

ScreenshotSetup::ScreenshotSetup(const QCoreApplication& app, const QString& description) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the pictures go."));
    const QCommandLineOption deviceOption(QStringLiteral("device"),
                                          QStringLiteral("The screen in points (default 375x667)."),
                                          QStringLiteral("WxH"), QStringLiteral("375x667"));
    parser.addOption(deviceOption);
    const QCommandLineOption serviceOption(QStringLiteral("service"),
                                           QStringLiteral("The service's base address (default: the built one)."),
                                           QStringLiteral("URL"));
    parser.addOption(serviceOption);
    parser.process(app);
    // showHelp exits with code 2.
    if (parser.positionalArguments().size() != 1) parser.showHelp(2);
    const QStringList device = parser.value(deviceOption).split(QLatin1Char('x'));
    // "375x667" splits into two positive numbers. "375" alone, "0x667" or "a x b" fail.
    if (device.size() != 2 || device[0].toInt() <= 0 || device[1].toInt() <= 0)
        fail(QStringLiteral("--device takes WIDTHxHEIGHT"));
    m_folder = QDir(parser.positionalArguments().first());
    if (!m_folder.mkpath(QStringLiteral("."))) fail(QStringLiteral("cannot make ") + m_folder.path());
    if (!m_data.isValid()) fail(QStringLiteral("cannot make a temporary folder"));

    // The clock, paths, cache and screen size are set here, before any screen is made, so every
    // screen reads them.
    ui::RunLoop::main().useManualClock();
    ui::Bundle::setMainPath(QCoreApplication::applicationDirPath() + QStringLiteral("/resources"));
    ui::UserDefaults::setStandardFilePath(m_data.filePath(QStringLiteral("UserDefaults.json")));
    ui::ImageCache::shared().setFolder(m_data.filePath(QStringLiteral("cache")));
    m_screenSize = {device[0].toDouble(), device[1].toDouble()};
    ui::Screen::main().setSize(m_screenSize);
    ui::LocationManager::setLocationServicesEnabled(false);
    // The built-in base address is replaced only when --service is given.
    if (parser.isSet(serviceOption)) AppConfig::overrideServiceBaseAddress(parser.value(serviceOption));
}
