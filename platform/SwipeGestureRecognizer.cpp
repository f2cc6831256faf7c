/*
 * Recognises a swipe from one touch's travel since its start, measured in the attached view. Each
 * move either fails the gesture, recognises it, or keeps waiting, and a lift fails it. create sets
 * the allowed direction bits and adds the target when one is given.
 */
#include "platform/SwipeGestureRecognizer.h"

#include "platform/Touch.h"
#include "platform/View.h"

#include <cmath>

namespace ui {

std::shared_ptr<SwipeGestureRecognizer> SwipeGestureRecognizer::create(unsigned directions,
                                                                       std::function<void(GestureRecognizer&)> target) {
    auto recognizer = std::make_shared<SwipeGestureRecognizer>();
    recognizer->setDirection(directions);
    if (target) recognizer->addTarget(std::move(target));
    return recognizer;
}

void SwipeGestureRecognizer::moved() {
    // Measured in the attached view, so that a swipe on a scaled view means what the user sees.
    Point d = touch()->locationInView(view()) - touch()->startLocationInView(view());
    // Ties count as horizontal.
    bool horizontal = std::abs(d.x) >= std::abs(d.y);
    double along = horizontal ? std::abs(d.x) : std::abs(d.y);
    double across = horizontal ? std::abs(d.y) : std::abs(d.x);
    unsigned way = horizontal ? (d.x > 0 ? Right : Left) : (d.y > 0 ? Down : Up);

    bool allowed = (m_directions & way) != 0;
    // With only Left allowed, a move of (20, 3) fails because it goes right for more than 15
    // points; (-31, 5) is recognised as Left.
    if (across > kAllowedDeviation || (!allowed && along > kAllowedDeviation)) {
        setState(State::Failed);
        return;
    }
    if (allowed && along >= kMinimumDistance) {
        m_recognized = way;
        recognize(State::Ended);
    }
}

// A lifted finger ends the attempt as failed; recognition happens only in moved().
void SwipeGestureRecognizer::ended() { setState(State::Failed); }

}  // namespace ui
