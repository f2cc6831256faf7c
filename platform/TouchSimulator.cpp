/*
 * Drives a TouchDispatcher with synthetic taps, drags and swipes, and types text into the first
 * responder. elapse supplies each event's timestamp. On a manual run loop it advances the clock.
 * On a live one it adds the seconds to an offset that is summed onto the clock's current time.
 * Each gesture resets that offset, so its timestamps start from the present.
 */
#include "platform/TouchSimulator.h"

#include "platform/Responder.h"
#include "platform/RunLoop.h"
#include "platform/SwipeGestureRecognizer.h"
#include "platform/TextInput.h"
#include "platform/View.h"

#include <QTextBoundaryFinder>

#include <cmath>
#include <stdexcept>

namespace ui {

TouchSimulator::TouchSimulator(const std::shared_ptr<View>& root) : m_root(root), m_dispatcher(root) {}

double TouchSimulator::elapse(double seconds) {
    RunLoop& loop = RunLoop::main();
    if (loop.isManual()) {
        // A request of zero seconds leaves the manual clock where it is.
        if (seconds > 0) loop.advance(seconds);
        return loop.now();
    }
    m_liveOffset += seconds;
    // Example: a 10-step, 0.25 s drag on the live clock stamps its moves at now+0.025, now+0.05, …
    // up to now+0.25.
    return loop.now() + m_liveOffset;
}

Point TouchSimulator::centerOf(const View& view) const {
    auto root = m_root.lock();
    // Throws when the root has gone, or when the view belongs to another tree.
    if (!root || !view.isDescendantOf(root.get()))
        throw std::invalid_argument(std::string("TouchSimulator: a ") + view.className() + " outside the root's tree");
    return view.convertPointTo(view.bounds().center(), root.get());
}

std::shared_ptr<View> TouchSimulator::tap(Point location) {
    m_liveOffset = 0;
    const double t = elapse(0);
    auto hit = m_dispatcher.touchDown(location, t);
    // Down and up share one timestamp. A view waiting on a delayed began gets its began and ended
    // together on the lift.
    m_dispatcher.touchUp(location, t);
    return hit;
}

std::shared_ptr<View> TouchSimulator::tap(const View& view) { return tap(centerOf(view)); }

void TouchSimulator::drag(const std::vector<Point>& path, int steps, double duration) {
    if (path.empty()) return;
    m_liveOffset = 0;
    // Zero or negative steps become one move, straight to the end of the path.
    steps = std::max(1, steps);
    // Cumulative lengths: the path (0,0),(3,4),(3,10) gives 0, 5, 11.
    std::vector<double> lengths{0};
    for (size_t i = 1; i < path.size(); ++i) {
        const Point d = path[i] - path[i - 1];
        lengths.push_back(lengths.back() + std::hypot(d.x, d.y));
    }
    // Finds the leg holding the distance and interpolates. With the path above, distance 8 falls
    // on the leg from 5 to 11, so k=0.5 and the point is (3,7). A zero-length leg gives its end
    // point, and a one-point path returns that point.
    auto pointAt = [&](double distance) {
        for (size_t i = 1; i < path.size(); ++i) {
            if (distance <= lengths[i] || i + 1 == path.size()) {
                const double leg = lengths[i] - lengths[i - 1];
                const double k = leg > 0 ? (distance - lengths[i - 1]) / leg : 1;
                return Point{path[i - 1].x + (path[i].x - path[i - 1].x) * k, path[i - 1].y + (path[i].y - path[i - 1].y) * k};
            }
        }
        return path.back();
    };

    m_dispatcher.touchDown(path.front(), elapse(0));
    for (int i = 1; i <= steps; ++i) {
        const double t = elapse(duration / steps);
        // The last step asks for the full length, which lands on the path's last point.
        m_dispatcher.touchMove(pointAt(lengths.back() * i / steps), t);
    }
    // The lift adds no time, so it shares the last move's timestamp.
    m_dispatcher.touchUp(path.back(), elapse(0));
}

void TouchSimulator::drag(Point from, Point to, int steps, double duration) { drag(std::vector<Point>{from, to}, steps, duration); }

void TouchSimulator::swipe(Point from, unsigned direction, double distance) {
    Point to = from;
    // The direction is a bit mask: Right|Down moves by (+100,+100), and Right|Left cancel out.
    if (direction & SwipeGestureRecognizer::Right) to.x += distance;
    if (direction & SwipeGestureRecognizer::Left) to.x -= distance;
    if (direction & SwipeGestureRecognizer::Down) to.y += distance;
    if (direction & SwipeGestureRecognizer::Up) to.y -= distance;
    drag(from, to, 5, 0.1);
}

void TouchSimulator::swipe(const View& view, unsigned direction, double distance) {
    swipe(centerOf(view), direction, distance);
}

bool TouchSimulator::type(const QString& text) {
    auto* input = dynamic_cast<TextInput*>(Responder::firstResponder());
    // False only when no text input holds the keyboard at the start.
    if (!input) return false;
    // One keystroke per character as the user sees it: an emoji goes in whole.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1 && end <= text.size(); end = finder.toNextBoundary()) {
        // An empty span between equal boundaries sends no keystroke.
        if (end == start) continue;
        const QString key = text.mid(start, end - start);
        start = end;
        // The keystroke may move the keyboard elsewhere (a return that ends editing).
        input = dynamic_cast<TextInput*>(Responder::firstResponder());
        // Once the keyboard has gone, the rest of the text is dropped and true is still returned.
        if (!input) return true;
        // Only a lone "\b" deletes. Everything else, "\n" included, goes to insertText.
        if (key == QLatin1String("\b")) {
            input->deleteBackward();
        } else {
            input->insertText(key);
        }
    }
    return true;
}

}  // namespace ui
