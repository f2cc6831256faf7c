#pragma once
// The small indicators: a page control's dots and the busy indicator's spinning spokes, which turn
// with the run loop's clock.
#include "platform/Geometry.h"

class QPainter;

namespace ui {

class ActivityIndicator;
class PageControl;
class View;

class IndicatorPainter {
public:
    IndicatorPainter(QPainter& painter, double time) : m_painter(painter), m_time(time) {}

    // Nothing for other kinds of view.
    void paintContent(const View& view, const Rect& bounds);
    // Whether `view` is an indicator that is spinning.
    static bool isAnimating(const View& view);

private:
    void paintDots(const PageControl& control, const Rect& bounds);
    void paintSpokes(const ActivityIndicator& indicator, const Rect& bounds);

    QPainter& m_painter;
    double m_time;
};

}  // namespace ui
