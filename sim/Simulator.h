#pragma once
// The phone simulator around an application. simulatorMain is the whole program of an app's
// executable:
//
//   int main(int argc, char** argv) {
//       return ui::simulatorMain(argc, argv, [] { return std::make_shared<AppDelegate>(); });
//   }
//
// It reads the simulator's options (SimulatorOptions), makes the desktop application, sets the
// screen size, the main bundle (resources/ beside the executable), the user-defaults file and the
// simulated location, launches the app with the storyboard "Main" and runs the live run loop
// until the window closes, or, with --screenshot, runs the app on a clock of its own until it has
// settled (SettleWatch) and the picture is written (not when a request got no answer: the picture
// would show an empty page, and the exit code says so).
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QCommandLineParser;

namespace ui {

class ApplicationDelegate;
struct SimulatorOptions;

// `configure` runs once the options are read, before the app launches (the app takes the
// service's address from them).
int simulatorMain(int argc, char** argv, std::function<std::shared_ptr<ApplicationDelegate>()> makeDelegate,
                  std::function<void(const SimulatorOptions&)> configure = {});

class Simulator {
public:
    // What the desktop application needs before it is made: no GL integration on an X display
    // (nothing the app shows draws with GL), and the names that choose the app's data and cache
    // folders. It sets no shared GL contexts either: with them Qt creates a GL context at start.
    static void prepareProcess();
    // What can be answered before the desktop application exists, from the options declared on
    // `parser`: --help prints the usage without a display (and the process ends); --screenshot
    // without a display chooses the offscreen platform. Nothing to answer: nullopt.
    static std::optional<int> answerBeforeStart(int argc, char** argv, QCommandLineParser& parser);
    // The main bundle is resources/ beside the executable; the user defaults live in the app's
    // data folder. Call after the desktop application is made.
    static void useFoldersBesideProgram();

    // Runs the simulator: `launch` starts the application (returns false when launching failed).
    // Returns the process's exit code: 0 after a normal close or a written screenshot, 1 when the
    // app could not start, a fault of its resources stopped it, or a screenshot was not written
    // (a request got no answer, or the file could not be written).
    static int run(const SimulatorOptions& options, const std::function<bool()>& launch);
};

}  // namespace ui
