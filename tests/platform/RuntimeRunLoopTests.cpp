/*
 * Checks RunLoop::main with two clocks. With the manual clock, time moves only through advance,
 * and runPending runs what is due without moving it. Delayed calls run in due-time order with
 * now() at each due time. Posted work runs before delayed work due at the same instant, and ties
 * keep their order. Work scheduled during an advance runs if it falls within the span. Repeating
 * timers keep an exact phase, stop when invalidated from anywhere, and are kept alive by the loop
 * only while valid. The live clock is driven by Qt's event loop. The fixture switches to the
 * manual clock before and after each test, which drops pending work and resets time to 0.
 */
#include "platform/RunLoop.h"
#include "platform/Timer.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ui::RunLoop;
using ui::Timer;

namespace {

class RuntimeRunLoop : public ::testing::Test {
protected:
    void SetUp() override { loop().useManualClock(); }
    void TearDown() override { loop().useManualClock(); }  // leaves nothing behind for the next test

    static RunLoop& loop() { return RunLoop::main(); }

    // Records what ran and at which time of the loop's clock.
    std::function<void()> record(std::string name) {
        // now() is read when the work runs, not when it is scheduled.
        return [this, name = std::move(name)] { ran.push_back({name, loop().now()}); };
    }

    struct Ran {
        std::string name;
        double at;
        // Exact double equality works because advance is expected to land on each due time
        // exactly.
        bool operator==(const Ran& other) const { return name == other.name && at == other.at; }
    };
    std::vector<Ran> ran;
};

TEST_F(RuntimeRunLoop, DelayedCallsRunByDueTimeWithNowAtTheirDueTime) {
    loop().after(0.7, record("hide"));
    loop().after(0.3, record("remove"));
    // 0.29 is just short of the first due time, so nothing runs.
    loop().advance(0.29);
    EXPECT_TRUE(ran.empty());
    // Both calls run, each seeing its own due time, and the clock ends at 0.29 + 1.0.
    loop().advance(1.0);
    EXPECT_EQ(ran, (std::vector<Ran>{{"remove", 0.3}, {"hide", 0.7}}));
    EXPECT_DOUBLE_EQ(loop().now(), 1.29);
    EXPECT_EQ(loop().pendingCount(), 0);
}

TEST_F(RuntimeRunLoop, PostedWorkRunsBeforeDelayedWorkOfTheSameInstantAndTiesRunInOrder) {
    loop().after(0, record("zero-delay 1"));
    loop().post(record("posted 1"));
    loop().after(0, record("zero-delay 2"));
    loop().after(0.5, [this] {
        ran.push_back({"at 0.5, posting", loop().now()});
        loop().post(record("posted at 0.5"));
    });
    loop().after(0.5, record("also at 0.5"));
    loop().post(record("posted 2"));

    // A zero advance still runs what is due now: the posted work in posting order, then the
    // zero-delay calls in scheduling order.
    loop().advance(0);
    EXPECT_EQ(ran, (std::vector<Ran>{{"posted 1", 0}, {"posted 2", 0}, {"zero-delay 1", 0}, {"zero-delay 2", 0}}));
    ran.clear();
    loop().advance(0.5);
    // Work posted from inside the first 0.5 task runs before the other 0.5 task.
    EXPECT_EQ(ran, (std::vector<Ran>{{"at 0.5, posting", 0.5}, {"posted at 0.5", 0.5}, {"also at 0.5", 0.5}}));
}

TEST_F(RuntimeRunLoop, RepeatingTimerKeepsItsPhaseHoweverTheClockIsAdvanced) {
    // One step, whole seconds, and tenths that only add up exactly if time is kept exactly.
    for (double step : {20.0, 1.0, 0.1}) {
        SCOPED_TRACE(step);
        loop().useManualClock();
        std::vector<double> firings;
        auto timer = loop().scheduleTimer(6.0, true, [&](Timer&) { firings.push_back(loop().now()); });
        // Rounds 20 / step to 1, 20 or 200 advances. In doubles, two hundred steps of 0.1 do not
        // sum to exactly 20, so firings at exactly 6, 12 and 18 show that time is kept without
        // that drift.
        for (int i = 0; i < int(20.0 / step + 0.5); ++i) loop().advance(step);
        EXPECT_EQ(firings, (std::vector<double>{6, 12, 18}));
        EXPECT_TRUE(timer->isValid());
        timer->invalidate();
        // After invalidation, a long advance fires nothing and leaves nothing pending.
        loop().advance(100);
        EXPECT_EQ(firings.size(), 3u);
        EXPECT_EQ(loop().pendingCount(), 0);
    }
}

TEST_F(RuntimeRunLoop, TimerInvalidatedFromItsOwnWorkFiresNoMore) {
    std::vector<double> firings;
    auto timer = loop().scheduleTimer(6.0, true, [&](Timer& self) {
        firings.push_back(loop().now());
        // Invalidating inside the callback stops the repeat that would follow this firing.
        if (firings.size() == 2) self.invalidate();
    });
    loop().advance(60);
    EXPECT_EQ(firings, (std::vector<double>{6, 12}));
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop().pendingCount(), 0);
}

TEST_F(RuntimeRunLoop, TimerInvalidatedByAnotherTaskFiresNoMore) {
    // As when the hub replaces its banner: the old banner's page timer stops between firings.
    int firings = 0;
    auto timer = loop().scheduleTimer(6.0, true, [&](Timer&) { ++firings; });
    // By 7 the timer has fired once, at 6; invalidating it at 7 prevents the firing at 12.
    loop().after(7, [timer] { timer->invalidate(); });
    loop().advance(30);
    EXPECT_EQ(firings, 1);
}

TEST_F(RuntimeRunLoop, LoopKeepsAValidTimerAliveAndLetsItsWorkGoWhenItStops) {
    auto banner = std::make_shared<int>(0);
    std::weak_ptr<int> bannerAlive = banner;
    std::weak_ptr<Timer> timer = loop().scheduleTimer(6.0, true, [banner](Timer&) { ++*banner; });
    // From here on the lambda's copy is the only owner of the int.
    banner.reset();

    loop().advance(12);
    ASSERT_FALSE(timer.expired());  // only the loop holds it
    ASSERT_FALSE(bannerAlive.expired());
    EXPECT_EQ(*bannerAlive.lock(), 2);

    timer.lock()->invalidate();
    EXPECT_TRUE(bannerAlive.expired());  // the timer's work held the banner; invalidation frees it
    loop().advance(6);
    // The loop lets go of the invalid timer by the end of the next advance, so its last owner is
    // gone.
    EXPECT_TRUE(timer.expired());

    int once = 0;
    std::weak_ptr<Timer> oneShot = loop().scheduleTimer(0.3, false, [&](Timer&) { ++once; });
    loop().advance(1);
    EXPECT_EQ(once, 1);
    // A one-shot timer is released once it has fired.
    EXPECT_TRUE(oneShot.expired());
}

TEST_F(RuntimeRunLoop, WorkScheduledDuringAnAdvanceRunsWhenItFallsWithinTheSpan) {
    loop().after(1, [this] {
        ran.push_back({"first", loop().now()});
        loop().after(2, record("scheduled at 1 for 3"));
        // A zero delay scheduled at 1 runs at 1, and the work it posts runs at 1 too, before the
        // call due at 3.
        loop().after(0, [this] { loop().post(record("posted from a zero delay at 1")); });
        loop().after(10, record("scheduled at 1 for 11"));
    });
    loop().advance(5);
    EXPECT_EQ(ran, (std::vector<Ran>{{"first", 1}, {"posted from a zero delay at 1", 1}, {"scheduled at 1 for 3", 3}}));
    EXPECT_EQ(loop().now(), 5);
    // Only the call due at 11 is left.
    EXPECT_EQ(loop().pendingCount(), 1);
    loop().advance(6);
    EXPECT_EQ(ran.back(), (Ran{"scheduled at 1 for 11", 11}));
}

TEST_F(RuntimeRunLoop, DelayedCallRunsOnceTheStepsAddUpToItsDelay) {
    // Each list adds up to 0.3 only in exact arithmetic; the call must not run before the last
    // step and must run after it.
    const std::vector<std::vector<double>> stepLists = {{0.1, 0.1, 0.1}, {0.1, 0.2}, {0.2, 0.1}, {0.15, 0.15}};
    for (const auto& steps : stepLists) {
        loop().useManualClock();
        bool done = false;
        loop().after(0.3, [&] { done = true; });
        for (double step : steps) {
            EXPECT_FALSE(done);
            loop().advance(step);
        }
        EXPECT_TRUE(done) << "steps " << ::testing::PrintToString(steps);
    }
}

TEST_F(RuntimeRunLoop, SwitchingToTheManualClockDropsPendingWorkAndRestartsTime) {
    bool ran = false;
    loop().after(1, [&] { ran = true; });
    loop().post([&] { ran = true; });
    auto timer = loop().scheduleTimer(6, true, [&](Timer&) { ran = true; });
    loop().advance(0.5);
    // The posted work already ran during advance(0.5); clearing the flag means that only work
    // surviving the switch could set it again.
    ran = false;

    loop().useManualClock();
    EXPECT_EQ(loop().now(), 0);
    EXPECT_EQ(loop().pendingCount(), 0);
    // The switch invalidates the timer as well as dropping it from the queue.
    EXPECT_FALSE(timer->isValid());
    loop().advance(60);
    EXPECT_FALSE(ran);
}

TEST_F(RuntimeRunLoop, RunPendingRunsPostedAndDueWorkWithoutMovingTheClock) {
    loop().advance(2);
    loop().post(record("posted"));
    loop().after(0, record("zero delay"));
    loop().after(0.1, record("later"));
    // At now() = 2, the posted and zero-delay work run, while the call due at 2.1 stays pending.
    loop().runPending();
    EXPECT_EQ(ran, (std::vector<Ran>{{"posted", 2}, {"zero delay", 2}}));
    EXPECT_EQ(loop().now(), 2);
    EXPECT_EQ(loop().pendingCount(), 1);
}

TEST_F(RuntimeRunLoop, RunUntilReturnsOncePostedWorkFromAQtEventMakesThePredicateHold) {
    // The way network completions arrive: a Qt signal handler posts the completion to the loop.
    bool completed = false;
    // QTimer fires only while Qt's event loop runs, so runUntil must process Qt events as well as
    // its own queue.
    QTimer::singleShot(0, [&] { loop().post([&] { completed = true; }); });
    bool delayedRan = false;
    loop().after(1, [&] { delayedRan = true; });

    // 10 is a limit in wall-clock seconds; the manual clock stays at 0 throughout.
    EXPECT_TRUE(loop().runUntil([&] { return completed; }, 10));
    EXPECT_EQ(loop().now(), 0);
    EXPECT_FALSE(delayedRan);  // the manual clock did not move
}

TEST_F(RuntimeRunLoop, RunUntilGivesUpAtTheWallTimeout) {
    int checks = 0;
    // The predicate is never true but must be checked at least once; runUntil returns false after
    // about 0.05 wall seconds.
    EXPECT_FALSE(loop().runUntil([&] { return ++checks < 0; }, 0.05));
    EXPECT_GE(checks, 1);
    EXPECT_EQ(loop().now(), 0);
}

TEST_F(RuntimeRunLoop, LiveClockRunsPostedWorkDelayedCallsAndTimersOnQtsEventLoop) {
    // The live clock follows real time, so the delays here are short and runUntil waits for them.
    loop().useLiveClock();
    std::vector<std::string> order;
    int ticks = 0;
    loop().after(0.01, [&] { order.push_back("delayed"); });
    loop().post([&] { order.push_back("posted"); });
    auto timer = loop().scheduleTimer(0.005, true, [&](Timer& self) {
        if (++ticks == 3) self.invalidate();
    });
    EXPECT_TRUE(loop().runUntil([&] { return order.size() == 2 && !timer->isValid(); }, 10));
    // The posted work runs first even though the delayed call was scheduled before it.
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "delayed"}));
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(loop().isManual());

    // exec returns the code passed to quit, which the posted work calls once exec's loop is
    // running.
    loop().post([] { RunLoop::main().quit(3); });
    EXPECT_EQ(loop().exec(), 3);
}

}  // namespace
