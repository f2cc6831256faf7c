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
// until the window closes, or, with --screenshot, until the app has settled and the picture is
// written.
#include <QString>

#include <functional>
#include <memory>

namespace ui {

class ApplicationDelegate;
struct SimulatorOptions;

int simulatorMain(int argc, char** argv, std::function<std::shared_ptr<ApplicationDelegate>()> makeDelegate);

class Simulator {
public:
    // Settings the desktop application needs before it is made (the web engine shares its GL
    // contexts), and the names that choose the app's data and cache folders.
    static void prepareProcess();
    // The main bundle is resources/ beside the executable; the user defaults live in the app's
    // data folder. Call after the desktop application is made.
    static void useFoldersBesideProgram();

    // Runs the simulator: `launch` starts the application (returns false when launching failed).
    // Returns the process's exit code: 0 after a normal close or a written screenshot, 1 when the
    // app could not start or a fault of its resources stopped it.
    static int run(const SimulatorOptions& options, const std::function<bool()>& launch);
};

}  // namespace ui
