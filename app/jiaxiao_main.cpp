// The process entry: the simulator runs the app with AppDelegate as its delegate; the window and
// the first screen come from the storyboard "Main". The simulator's --service option (or
// $JIAXIAO_SERVICE) points the app at a service of the user's choosing for this run.
#include "admin/AdminRegistration.h"
#include "booking/BookingRegistration.h"
#include "enrolment/EnrolmentRegistration.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/core/AppConfig.h"
#include "shell/core/ShellCoreRegistration.h"
#include "sim/Simulator.h"
#include "sim/SimulatorOptions.h"

int main(int argc, char** argv) {
    registerShellCoreClasses();
    registerShellClasses();
    registerAdminClasses();
    registerBookingClasses();
    registerEnrolmentClasses();
    return ui::simulatorMain(
        argc, argv, [] { return AppDelegate::create(); },
        [](const ui::SimulatorOptions& options) {
            if (!options.serviceAddress.isNull()) AppConfig::overrideServiceBaseAddress(options.serviceAddress);
        });
}
