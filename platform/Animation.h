#pragma once
// A layer animation attached to a view (see LayerAnimations): it changes no model value, only how
// the renderer shows the view while it runs. Key-frame animations and transitions derive from it.
#include "platform/TimingFunction.h"

#include <limits>
#include <memory>

namespace ui {

class AnimationDelegate;

class Animation {
public:
    static constexpr double repeatForever = std::numeric_limits<double>::infinity();

    virtual ~Animation() = default;

    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }
    // How many times the animation plays; 0 plays it once, repeatForever never stops.
    double repeatCount() const { return m_repeatCount; }
    void setRepeatCount(double count) { m_repeatCount = count; }
    // Whether it leaves the view when it finishes (a kept one goes on showing its final state).
    bool isRemovedOnCompletion() const { return m_removedOnCompletion; }
    void setRemovedOnCompletion(bool removed) { m_removedOnCompletion = removed; }
    TimingFunction timingFunction() const { return m_timingFunction; }
    void setTimingFunction(TimingFunction function) { m_timingFunction = function; }

    // Held weakly: an animation never keeps its screen alive.
    std::shared_ptr<AnimationDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<AnimationDelegate>& delegate) { m_delegate = delegate; }

    // Run-loop time at which it was attached to a view.
    double beginTime() const { return m_beginTime; }
    void setBeginTime(double time) { m_beginTime = time; }
    // Seconds from attaching to stopping, repeats included.
    double activeDuration() const;
    // Progress through the current cycle at run-loop time `time`, timing applied (0..1).
    double progressAt(double time) const;

private:
    double m_duration = 0.25;
    double m_repeatCount = 0;
    bool m_removedOnCompletion = true;
    TimingFunction m_timingFunction = TimingFunction::Linear;
    std::weak_ptr<AnimationDelegate> m_delegate;
    double m_beginTime = 0;
};

}  // namespace ui
