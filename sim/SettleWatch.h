#pragma once
// Runs the application for a screenshot until it has settled: no network request in flight, no
// web page loading, no animation running that will end (a spinning indicator never does), no
// notice waiting to hide itself, and that for a little while (a completion that arrives may start
// the next request or animation).
//
// The app runs on the run loop's manual clock, which moves on only while the app waits for nothing
// outside itself: while a request or a web page is out, the app's time stands still and the watch
// waits for the outside in real time. However long the service or a busy machine takes, the
// notices, animations and timers (the banner's pages) have had the same time when the picture is
// taken, so the same command gives the same picture every run.
#include <functional>

namespace ui {

class SettleWatch {
public:
    // How long everything must stay quiet, and the step the app's clock moves by, in seconds of
    // the app's time.
    static constexpr double kQuietPeriod = 0.3;
    static constexpr double kStep = 1.0 / 60;
    // How long one wait for the outside may last, in real time: longer than a request's own
    // timeout, which ends the wait first (the request then counts as unanswered).
    static constexpr double kOutsideTimeout = 90;

    enum class Outcome {
        Settled,
        // Still moving after the app's time ran out: something animates or starts work without end.
        StillBusy,
        // A request or a web page gave no sign for kOutsideTimeout seconds.
        OutsideSilent,
        // `stopped` held.
        Stopped,
    };

    // Runs the run loop, which must be on its manual clock, until the app has settled or
    // `appTimeout` seconds of the app's time have passed. `stopped` ends the wait at once (a fault
    // of the app's resources).
    static Outcome run(double appTimeout, const std::function<bool()>& stopped);

    // What it watches, as it stands now.
    static bool isQuiet();
    // A request in flight or a web page loading: work that ends in real time, whatever the app's
    // clock says.
    static bool isWaitingForOutside();
};

}  // namespace ui
