#include "sim/Simulator.h"

#include "platform/Application.h"
#include "platform/ApplicationDelegate.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "platform/LocationManager.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"
#include "sim/PhoneScreen.h"
#include "sim/SettleWatch.h"
#include "sim/SimulatorOptions.h"
#include "sim/SimulatorWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace ui {

namespace {

// Screenshots are taken at two pixels a point, as the phones' screens show them.
constexpr double kScreenshotScale = 2;

void report(const QString& message) { std::fprintf(stderr, "jiaxiao-sim: %s\n", qPrintable(message)); }

// A picture of a screen whose requests got no answer shows an empty page: it is not written.
bool writeScreenshot(PhoneScreen& screen, const QString& path) {
    if (const int unanswered = HttpClient::shared().requestsUnanswered(); unanswered > 0) {
        report(QStringLiteral("%1 request(s) got no answer from the service (%2); no screenshot written")
                   .arg(unanswered)
                   .arg(HttpClient::shared().lastError()));
        return false;
    }
    const QImage image = screen.picture(kScreenshotScale);
    if (!image.save(path, "PNG")) {
        report(QStringLiteral("cannot write the screenshot to %1").arg(path));
        return false;
    }
    return true;
}

// Waits for the app to settle, then writes the picture; returns the exit code.
int takeScreenshot(const SimulatorOptions& options, PhoneScreen& screen, const std::function<bool()>& faulted) {
    switch (SettleWatch::run(options.settleTimeout, faulted)) {
    case SettleWatch::Outcome::Stopped: return 1;
    case SettleWatch::Outcome::OutsideSilent:
        report(QStringLiteral("a request or web page gave no sign for %1 s; no screenshot written")
                   .arg(SettleWatch::kOutsideTimeout));
        return 1;
    case SettleWatch::Outcome::StillBusy:
        report(QStringLiteral("still busy after %1 s of the app's time; taking the screenshot anyway")
                   .arg(options.settleTimeout));
        break;
    case SettleWatch::Outcome::Settled: break;
    }
    return writeScreenshot(screen, options.screenshotPath) ? 0 : 1;
}

}  // namespace

void Simulator::prepareProcess() {
    // The app draws with QPainter and its web pages are drawn in software (WebEngine), so on an X
    // display Qt needs no GL integration; with one, the web engine's first question (whether GL
    // may run on threads) has it make a throwaway GL context, which maps Mesa, its software
    // rasteriser and LLVM (about 57 MiB) for nothing. Whoever sets the variable keeps their choice.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
    QCoreApplication::setOrganizationName(QStringLiteral("jiaxiao"));
    QCoreApplication::setApplicationName(QStringLiteral("jiaxiao"));
}

std::optional<int> Simulator::answerBeforeStart(int argc, char** argv, QCommandLineParser& parser) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const auto asks = [&arguments](const QString& option) {
        return std::any_of(arguments.begin() + 1, arguments.end(), [&option](const QString& argument) {
            return argument == option || argument.startsWith(option + QLatin1Char('='));
        });
    };
    if (asks(QStringLiteral("--help")) || asks(QStringLiteral("-h")) || asks(QStringLiteral("-?")) ||
        asks(QStringLiteral("--help-all"))) {
        // The usage needs no display: a core application is enough to print it.
        QCoreApplication core(argc, argv);
        parser.process(core);  // prints the usage and ends the process
        return 0;
    }
    // A screenshot is drawn by the renderer, so it needs no display either.
    const bool hasDisplay = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (asks(QStringLiteral("--screenshot")) && !hasDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::nullopt;
}

void Simulator::useFoldersBesideProgram() {
    Bundle::setMainPath(QCoreApplication::applicationDirPath() + QStringLiteral("/resources"));
    UserDefaults::setStandardFilePath(UserDefaults::defaultFilePath());
}

int Simulator::run(const SimulatorOptions& options, const std::function<bool()>& launch) {
    const bool screenshot = !options.screenshotPath.isEmpty();
    // A screenshot runs the app on a clock of its own, which the settle watch moves; a person
    // sees it on the live clock.
    if (screenshot)
        RunLoop::main().useManualClock();
    else
        RunLoop::main().useLiveClock();
    Screen::main().setSize(options.device);
    LocationManager::setLocationServicesEnabled(options.locationServicesEnabled);
    LocationManager::setSimulatedLocation(options.location);

    bool faulted = false;
    auto window = std::make_unique<SimulatorWindow>(options.device);
    Application::shared().onOpenURL = [&window](const QString& url) { window->showOpenedURL(url); };
    window->screen().onFatalError = [&faulted](const QString& message) {
        report(message);
        faulted = true;
        RunLoop::main().quit(1);
    };

    try {
        if (!launch()) {
            report(QStringLiteral("the application did not finish launching"));
            Application::shared().setDelegate(nullptr);
            return 1;
        }
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
        Application::shared().setDelegate(nullptr);
        return 1;
    }
    window->show();

    int code = 0;
    if (screenshot) {
        code = takeScreenshot(options, window->screen(), [&faulted] { return faulted; });
    } else {
        QObject::connect(qApp, &QApplication::lastWindowClosed, [] { RunLoop::main().quit(0); });
        code = RunLoop::main().exec();
    }
    Application::shared().terminate();
    Application::shared().onOpenURL = nullptr;
    // The desktop side goes first (its web views show the app's pages), then the app's views, all
    // while the desktop application still exists.
    window.reset();
    Application::shared().setDelegate(nullptr);
    return code;
}

int simulatorMain(int argc, char** argv, std::function<std::shared_ptr<ApplicationDelegate>()> makeDelegate,
                  std::function<void(const SimulatorOptions&)> configure) {
    Simulator::prepareProcess();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The jiaxiao app in a phone simulator."));
    parser.addHelpOption();
    SimulatorOptions::declare(parser);
    if (auto code = Simulator::answerBeforeStart(argc, argv, parser)) return *code;
    QApplication app(argc, argv);
    parser.process(app);
    QString error;
    const auto options = SimulatorOptions::read(parser, &error);
    if (!options) {
        report(error);
        return 2;
    }
    Simulator::useFoldersBesideProgram();
    if (configure) configure(*options);
    return Simulator::run(
        *options, [&makeDelegate] { return Application::shared().launch(makeDelegate(), QStringLiteral("Main")); });
}

}  // namespace ui
