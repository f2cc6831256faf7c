#pragma once
// How an animation's progress follows time: the phone's named curves, as cubic Béziers from (0,0)
// to (1,1).

namespace ui {

enum class TimingFunction { Linear, EaseIn, EaseOut, EaseInEaseOut };

// Progress (0..1) reached at the fraction `t` (0..1) of the duration.
double applyTiming(TimingFunction function, double t);

}  // namespace ui
