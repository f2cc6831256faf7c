/*
 * Finds the transform at a moment of the animation. valueAt turns the time into progress with
 * progressAt, then looks for the first gap whose end key time is at or past that progress. It
 * blends the six components of the two transforms linearly, with the blend first reshaped by that
 * gap's timing function when any are set.
 */
#include "platform/KeyframeAnimation.h"

namespace ui {

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::create(const QString& keyPath) {
    return std::make_shared<KeyframeAnimation>(keyPath);
}

double KeyframeAnimation::keyTime(size_t index) const {
    // Key times count only when there is one per value; otherwise three values sit at 0, 0.5 and
    // 1, and a single value sits at 0.
    if (m_keyTimes.size() == m_values.size()) return m_keyTimes[index];
    return m_values.size() < 2 ? 0 : double(index) / double(m_values.size() - 1);
}

Transform KeyframeAnimation::valueAt(double time) const {
    if (m_values.empty()) return Transform::identity();
    const double t = progressAt(time);
    if (t <= keyTime(0)) return m_values.front();
    for (size_t i = 1; i < m_values.size(); ++i) {
        const double start = keyTime(i - 1), end = keyTime(i);
        if (t > end) continue;
        // When two key times are equal, the gap jumps straight to the later value instead of
        // dividing by zero.
        double local = end > start ? (t - start) / (end - start) : 1;
        if (!m_timingFunctions.empty())
            local = applyTiming(m_timingFunctions[std::min(i - 1, m_timingFunctions.size() - 1)], local);
        const Transform& a = m_values[i - 1];
        const Transform& b = m_values[i];
        auto mix = [local](double x, double y) { return x + (y - x) * local; };
        return {mix(a.a, b.a), mix(a.b, b.b), mix(a.c, b.c), mix(a.d, b.d), mix(a.tx, b.tx), mix(a.ty, b.ty)};
    }
    // Progress past the last key time shows the last value.
    return m_values.back();
}

}  // namespace ui
