/*
 * Recognizes a tap: moving farther than kAllowedMovement from the start fails it, and lifting the
 * finger before that ends it as recognized.
 */
#include "platform/TapGestureRecognizer.h"

#include "platform/Touch.h"

#include <cmath>

namespace ui {

std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::create(std::function<void(GestureRecognizer&)> target) {
    auto recognizer = std::make_shared<TapGestureRecognizer>();
    if (target) recognizer->addTarget(std::move(target));
    return recognizer;
}

void TapGestureRecognizer::moved() {
    // The straight-line distance in root coordinates: a move of 6 and 8 is exactly 10, so it is
    // still a tap.
    Point d = touch()->locationInView(nullptr) - touch()->startLocationInView(nullptr);
    if (std::hypot(d.x, d.y) > kAllowedMovement) setState(State::Failed);
}

void TapGestureRecognizer::ended() { recognize(State::Ended); }

}  // namespace ui
