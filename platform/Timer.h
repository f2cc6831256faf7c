#pragma once
// A timer scheduled on the run loop; invalidate() stops it for good.
#include <functional>

namespace ui {

class Timer {
public:
    Timer(double interval, bool repeats, std::function<void(Timer&)> fn)
        : m_interval(interval), m_repeats(repeats), m_fn(std::move(fn)) {}

    void invalidate() { m_valid = false; m_fn = nullptr; }
    bool isValid() const { return m_valid; }
    double interval() const { return m_interval; }
    bool repeats() const { return m_repeats; }
    // Runs the timer's work now, as a firing would (without rescheduling).
    void fire() {
        if (!m_valid) return;
        auto fn = m_fn;  // the work may invalidate the timer
        if (fn) fn(*this);
        if (!m_repeats) invalidate();
    }

private:
    double m_interval;
    bool m_repeats;
    bool m_valid = true;
    std::function<void(Timer&)> m_fn;
};

}  // namespace ui
