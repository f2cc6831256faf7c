#pragma once
// A finger and a keyboard for tests and the simulator: taps, drags and swipes go through a
// TouchDispatcher (hit testing, gesture recognisers, responders), exactly the path a real finger
// takes; typing goes to the first responder.
//
// Time: on the manual clock the finger's moves are spread over the gesture's duration by
// advancing the clock (so speeds are real and timers due meanwhile run); on the live clock the
// moves carry timestamps spread the same way.
#include "platform/Geometry.h"
#include "platform/TouchDispatcher.h"

#include <QString>
#include <memory>
#include <vector>

namespace ui {

class View;

class TouchSimulator {
public:
    explicit TouchSimulator(const std::shared_ptr<View>& root);

    // A tap at a point of the root; returns the view the finger landed on.
    std::shared_ptr<View> tap(Point location);
    // A tap in the middle of `view`, which must be inside the root's tree.
    std::shared_ptr<View> tap(const View& view);

    // Down at the first point, then `steps` moves spread evenly along the path (by length), ending
    // on its last point, then up. `duration` seconds from the first move to the last.
    void drag(const std::vector<Point>& path, int steps = 10, double duration = 0.25);
    void drag(Point from, Point to, int steps = 10, double duration = 0.25);
    // A quick straight drag of `distance` points in one direction (SwipeGestureRecognizer's
    // Right, Left, Up or Down).
    void swipe(Point from, unsigned direction, double distance = 100);
    void swipe(const View& view, unsigned direction, double distance = 100);

    // Types into the first responder, one character at a time ("\n" is the return key, "\b" the
    // backspace). Returns false when no text field or text view has the keyboard.
    static bool type(const QString& text);

    // The point in the root's coordinates at the middle of `view`.
    Point centerOf(const View& view) const;
    TouchDispatcher& dispatcher() { return m_dispatcher; }

private:
    // Moves time on by `seconds` and returns the timestamp for the next touch event.
    double elapse(double seconds);

    std::weak_ptr<View> m_root;
    TouchDispatcher m_dispatcher;
    double m_liveOffset = 0;
};

}  // namespace ui
