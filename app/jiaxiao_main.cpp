// The process entry: the simulator runs the app with AppDelegate as its delegate; the window and
// the first screen come from the storyboard "Main".
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/core/ShellCoreRegistration.h"
#include "sim/Simulator.h"

int main(int argc, char** argv) {
    registerShellCoreClasses();
    registerShellClasses();
    return ui::simulatorMain(argc, argv, [] { return AppDelegate::create(); });
}
