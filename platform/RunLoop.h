#pragma once
// The main run loop: every timer, delayed call, network completion and animation completion of the
// app arrives through it, on the main thread.
//
// Two clocks stand behind it. The live clock follows real time on Qt's event loop (the simulator).
// The manual clock only moves when a test calls advance(), which runs every task and timer that
// falls due, in time order, so a test never sleeps.
//
// Main thread only: the loop takes no locks. Work from Qt's signal handlers (network replies) is
// fine, as those run on the main thread too.
#include <functional>
#include <memory>

namespace ui {

class Timer;

class RunLoop {
public:
    static RunLoop& main();

    // Runs fn on a later turn of the loop, after work already posted. At any instant, posted work
    // runs before delayed calls and timers due at that instant.
    void post(std::function<void()> fn);
    // Runs fn once, `seconds` from now (a negative delay counts as 0). Calls due at the same
    // instant run in the order they were scheduled.
    void after(double seconds, std::function<void()> fn);
    // A timer firing every `interval` seconds (or once), until invalidated. The loop keeps the timer
    // alive while it is valid; the caller may keep a strong or weak reference to invalidate it.
    // A repeating timer keeps its phase: one of 6 s fires at 6, 12, 18... even when the live loop
    // runs late (missed firings are skipped, not bunched up).
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fn);

    // Seconds since the loop's epoch on the current clock. On the manual clock, while a delayed call
    // or timer runs, it is exactly that work's due time.
    double now() const;

    // Clock choice. Switching clocks drops all pending work (its timers are invalidated) and starts
    // time again at 0, so each test starts clean. Tests switch to the manual clock; the simulator
    // uses the live clock, the default.
    void useManualClock();
    void useLiveClock();
    bool isManual() const;

    // Manual clock: moves time forward by `seconds`, running posted work and every delayed call and
    // timer firing that falls due, in time order (work they schedule within the span runs too), and
    // ends with now() at the old now() plus `seconds`.
    void advance(double seconds);
    // Runs posted work and work already due, without moving the manual clock.
    void runPending();
    // Pumps Qt's events (network replies) and posted work until `done` holds or `wallTimeout`
    // seconds of real time pass; returns whether `done` held. The manual clock does not move.
    bool runUntil(const std::function<bool()>& done, double wallTimeout);

    // Live clock: runs Qt's event loop until quit(); returns its exit code.
    int exec();
    void quit(int code = 0);

    // Number of posted and delayed calls and valid timers still waiting (for tests and diagnostics).
    int pendingCount() const;

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    ~RunLoop();

private:
    RunLoop();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace ui
