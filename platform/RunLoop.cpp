#include "platform/RunLoop.h"

#include "platform/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <vector>

namespace ui {

namespace {

// Time is kept in whole nanoseconds so that sums of delays meet exactly: 0.1 + 0.2 s of advance()
// reaches a call due at 0.3 s, which it would not in floating point.
using Nanos = qint64;

// About 30 years: far enough for any delay, small enough that sums never overflow.
constexpr double kLongestDelaySeconds = 1e9;
// A repeating timer of interval 0 would fire forever within one instant; phones use a small floor.
constexpr Nanos kShortestRepeatInterval = 100'000;

Nanos toNanos(double seconds) {
    if (!(seconds > 0)) return 0;  // also NaN
    return Nanos(std::llround(std::min(seconds, kLongestDelaySeconds) * 1e9));
}

double toSeconds(Nanos nanos) { return double(nanos) / 1e9; }

// One delayed call or one timer firing waiting in the queue.
struct Entry {
    Nanos due = 0;
    quint64 order = 0;  // scheduling order, so that equal due times run first-in first-out
    std::function<void()> call;
    std::shared_ptr<Timer> timer;

    bool isLive() const { return call || (timer && timer->isValid()); }
};

// Heap order: the earliest due time first, then the earliest scheduled.
struct RunsLater {
    bool operator()(const Entry& a, const Entry& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};

bool onMainThread() {
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

}  // namespace

struct RunLoop::Impl {
    bool manual = false;
    Nanos manualNow = 0;
    QElapsedTimer liveEpoch;
    std::deque<std::function<void()>> posted;
    std::vector<Entry> queue;  // a heap under RunsLater
    quint64 nextOrder = 0;
    quint64 generation = 0;  // counts the drops of all pending work
    // Wakes the live clock for the next due work; owned by the application object.
    QPointer<QTimer> driver;

    Nanos nowNanos() const { return manual ? manualNow : liveEpoch.nsecsElapsed(); }

    void schedule(Nanos due, std::function<void()> call, std::shared_ptr<Timer> timer) {
        queue.push_back(Entry{due, nextOrder++, std::move(call), std::move(timer)});
        std::push_heap(queue.begin(), queue.end(), RunsLater{});
        wakeDriver();
    }

    bool hasDueBy(Nanos limit) const { return !queue.empty() && queue.front().due <= limit; }

    Entry takeFirst() {
        std::pop_heap(queue.begin(), queue.end(), RunsLater{});
        Entry first = std::move(queue.back());
        queue.pop_back();
        return first;
    }

    bool runOnePosted() {
        if (posted.empty()) return false;
        auto fn = std::move(posted.front());
        posted.pop_front();
        fn();
        return true;
    }

    // Runs one queue entry; entries are taken off the queue before they run, so the work may
    // schedule, invalidate or even drop anything without upsetting the loop.
    void run(Entry& entry) {
        if (!entry.isLive()) return;  // an invalidated timer leaves quietly
        if (manual) manualNow = std::max(manualNow, entry.due);
        if (entry.call) {
            entry.call();
            return;
        }
        Timer& timer = *entry.timer;
        const quint64 generationBefore = generation;
        timer.fire();
        if (generation != generationBefore) timer.invalidate();  // its work switched clocks: dropped too
        if (!timer.isValid() || !timer.repeats()) return;
        const Nanos interval = std::max(toNanos(timer.interval()), kShortestRepeatInterval);
        // Keep the phase; a late live loop skips the firings it missed.
        const Nanos now = nowNanos();
        Nanos next = entry.due + interval;
        if (next <= now) next += ((now - next) / interval + 1) * interval;
        schedule(next, nullptr, std::move(entry.timer));
    }

    // Runs posted work and queue entries due by `limit`, in time order, until none is left.
    // Posted work always goes first, so it runs before delayed work of the same instant.
    void runDueBy(Nanos limit) {
        for (;;) {
            if (runOnePosted()) continue;
            if (!hasDueBy(limit)) return;
            Entry first = takeFirst();
            run(first);
        }
    }

    // One turn of the live clock. Only the work present at the start of the turn runs, so that work
    // that keeps posting more cannot starve Qt's own events.
    void liveTurn() {
        size_t count = posted.size();
        while (count-- > 0 && runOnePosted()) {
        }
        const Nanos turnNow = nowNanos();
        while (!manual && hasDueBy(turnNow)) {
            Entry first = takeFirst();
            run(first);
        }
        wakeDriver();
    }

    void wakeDriver() {
        if (manual || !QCoreApplication::instance()) return;
        if (!driver) {
            driver = new QTimer(QCoreApplication::instance());
            driver->setSingleShot(true);
            driver->setTimerType(Qt::PreciseTimer);
            QObject::connect(driver, &QTimer::timeout, driver, [this] { liveTurn(); });
        }
        if (!posted.empty()) {
            driver->start(0);
        } else if (!queue.empty()) {
            const double waitMs = std::ceil(double(queue.front().due - nowNanos()) / 1e6);
            driver->start(int(std::clamp(waitMs, 0.0, double(INT_MAX))));
        } else {
            driver->stop();
        }
    }

    void dropAll() {
        // Moved out first: destroying the work may run destructors that post again, and those
        // must find a consistent (empty) loop.
        ++generation;
        auto oldPosted = std::move(posted);
        auto oldQueue = std::move(queue);
        posted.clear();
        queue.clear();
        for (auto& entry : oldQueue)
            if (entry.timer) entry.timer->invalidate();
    }

    // Work still waiting when the application object goes away can never run; it is dropped while
    // Qt is still whole, rather than among the static destructors after Qt is gone.
    static void dropWorkAtApplicationEnd() { RunLoop::main().d->dropAll(); }
};

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : d(std::make_unique<Impl>()) {
    d->liveEpoch.start();
    qAddPostRoutine(&Impl::dropWorkAtApplicationEnd);
}

RunLoop::~RunLoop() = default;

void RunLoop::post(std::function<void()> fn) {
    Q_ASSERT_X(onMainThread(), "RunLoop::post", "the run loop is main thread only");
    if (!fn) return;
    d->posted.push_back(std::move(fn));
    d->wakeDriver();
}

void RunLoop::after(double seconds, std::function<void()> fn) {
    Q_ASSERT_X(onMainThread(), "RunLoop::after", "the run loop is main thread only");
    if (!fn) return;
    d->schedule(d->nowNanos() + toNanos(seconds), std::move(fn), nullptr);
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fn) {
    Q_ASSERT_X(onMainThread(), "RunLoop::scheduleTimer", "the run loop is main thread only");
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(fn));
    d->schedule(d->nowNanos() + toNanos(interval), nullptr, timer);
    return timer;
}

double RunLoop::now() const { return toSeconds(d->nowNanos()); }

void RunLoop::useManualClock() {
    d->manual = true;
    if (d->driver) d->driver->stop();
    d->dropAll();
    d->manualNow = 0;
}

void RunLoop::useLiveClock() {
    d->manual = false;
    d->dropAll();
    d->liveEpoch.restart();
    d->wakeDriver();
}

bool RunLoop::isManual() const { return d->manual; }

void RunLoop::advance(double seconds) {
    Q_ASSERT_X(d->manual, "RunLoop::advance", "only the manual clock can be moved");
    if (!d->manual) return;
    const Nanos end = d->manualNow + toNanos(seconds);
    d->runDueBy(end);
    d->manualNow = std::max(d->manualNow, end);
}

void RunLoop::runPending() { d->runDueBy(d->nowNanos()); }

bool RunLoop::runUntil(const std::function<bool()>& done, double wallTimeout) {
    QElapsedTimer wall;
    wall.start();
    const qint64 limitMs = toNanos(wallTimeout) / 1'000'000;
    // Ends the wait for events below when nothing arrives before the timeout.
    QTimer wake;
    wake.setSingleShot(true);
    for (;;) {
        runPending();
        if (done()) return true;
        const qint64 remainingMs = limitMs - wall.elapsed();
        if (remainingMs <= 0 || !QCoreApplication::instance()) return false;
        wake.start(int(std::min<qint64>(remainingMs, INT_MAX)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

int RunLoop::exec() {
    if (!QCoreApplication::instance()) return -1;
    d->wakeDriver();
    return QCoreApplication::exec();
}

void RunLoop::quit(int code) { QCoreApplication::exit(code); }

int RunLoop::pendingCount() const {
    const auto waiting = std::count_if(d->queue.begin(), d->queue.end(), [](const Entry& e) { return e.isLive(); });
    return int(d->posted.size() + size_t(waiting));
}

}  // namespace ui
