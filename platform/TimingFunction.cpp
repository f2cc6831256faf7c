#include "platform/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A cubic Bézier through (0,0), (x1,y1), (x2,y2), (1,1), evaluated as y for a given x.
double bezierY(double x1, double y1, double x2, double y2, double x) {
    auto curve = [](double p1, double p2, double s) {
        const double r = 1 - s;
        return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
    };
    auto slope = [](double p1, double p2, double s) {
        const double r = 1 - s;
        return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
    };
    // Newton's method finds the curve parameter for x; bisection takes over where the slope is flat.
    double s = x;
    for (int i = 0; i < 8; ++i) {
        const double error = curve(x1, x2, s) - x;
        if (std::abs(error) < 1e-7) return curve(y1, y2, s);
        const double d = slope(x1, x2, s);
        if (std::abs(d) < 1e-6) break;
        s = std::clamp(s - error / d, 0.0, 1.0);
    }
    double lo = 0, hi = 1;
    s = x;
    for (int i = 0; i < 40; ++i) {
        const double value = curve(x1, x2, s);
        if (std::abs(value - x) < 1e-7) break;
        (value < x ? lo : hi) = s;
        s = (lo + hi) / 2;
    }
    return curve(y1, y2, s);
}

}  // namespace

double applyTiming(TimingFunction function, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (function) {
    case TimingFunction::Linear: return t;
    case TimingFunction::EaseIn: return bezierY(0.42, 0, 1, 1, t);
    case TimingFunction::EaseOut: return bezierY(0, 0, 0.58, 1, t);
    case TimingFunction::EaseInEaseOut: return bezierY(0.42, 0, 0.58, 1, t);
    }
    return t;
}

}  // namespace ui
