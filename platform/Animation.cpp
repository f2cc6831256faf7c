/*
 * Turns a run-loop time into progress through an animation's current cycle, counting repeats and
 * applying its timing function.
 */
#include "platform/Animation.h"

#include <algorithm>
#include <cmath>

namespace ui {

double Animation::activeDuration() const {
    if (std::isinf(m_repeatCount)) return repeatForever;
    // A repeat count of 0 still plays one cycle, while 2.5 gives 2.5 durations.
    return m_duration * std::max(1.0, m_repeatCount);
}

double Animation::progressAt(double time) const {
    if (m_duration <= 0) return 1;
    const double elapsed = std::clamp(time - m_beginTime, 0.0, activeDuration());
    if (elapsed >= activeDuration()) return applyTiming(m_timingFunction, 1);
    // With a duration of 0.5 and a begin time of 10, time 10.6 gives 0.6 elapsed and a cycle of
    // 0.1 / 0.5 = 0.2.
    const double cycle = std::fmod(elapsed, m_duration) / m_duration;
    return applyTiming(m_timingFunction, cycle);
}

}  // namespace ui
