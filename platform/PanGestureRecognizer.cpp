#include "platform/PanGestureRecognizer.h"

#include "platform/Touch.h"
#include "platform/View.h"

#include <cmath>

namespace ui {

namespace {
// A finger that rests this long before lifting throws nothing.
constexpr double kRestingTime = 0.1;
}  // namespace

std::shared_ptr<PanGestureRecognizer> PanGestureRecognizer::create(std::function<void(GestureRecognizer&)> target) {
    auto recognizer = std::make_shared<PanGestureRecognizer>();
    if (target) recognizer->addTarget(std::move(target));
    return recognizer;
}

Point PanGestureRecognizer::vectorInView(Point rootVector, const View* view) const {
    if (!view || !touch()) return rootVector;
    auto root = touch()->root();
    return view->convertPointFrom(rootVector, root.get()) - view->convertPointFrom(Point{}, root.get());
}

Point PanGestureRecognizer::translationInView(const View* view) const {
    if (!touch()) return {};
    return vectorInView(touch()->locationInView(nullptr) - m_origin, view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    if (!touch()) return;
    // The origin moves so that the finger's current point reads as `translation`.
    Point zero = vectorInView(Point{}, view);
    Point unit = vectorInView(Point{1, 0}, view) - zero;
    Point unitY = vectorInView(Point{0, 1}, view) - zero;
    // Solve rootVector from its image in the view (a linear map): invert the 2x2 matrix.
    double det = unit.x * unitY.y - unitY.x * unit.y;
    Point rootVector = translation;
    if (det != 0) {
        rootVector = {(translation.x * unitY.y - unitY.x * translation.y) / det,
                      (unit.x * translation.y - translation.x * unit.y) / det};
    }
    m_origin = touch()->locationInView(nullptr) - rootVector;
}

Point PanGestureRecognizer::velocityInView(const View* view) const { return vectorInView(m_velocity, view); }

void PanGestureRecognizer::began() {
    m_origin = touch()->locationInView(nullptr);
    m_lastPoint = m_origin;
    m_lastTime = touch()->timestamp();
    m_velocity = {};
}

void PanGestureRecognizer::trackVelocity() {
    Point point = touch()->locationInView(nullptr);
    double dt = touch()->timestamp() - m_lastTime;
    // Moves within one instant (a scripted drag on a stopped clock) keep the last known speed.
    if (dt > 0) {
        m_velocity = {(point.x - m_lastPoint.x) / dt, (point.y - m_lastPoint.y) / dt};
        m_lastTime = touch()->timestamp();
    }
    m_lastPoint = point;
}

void PanGestureRecognizer::moved() {
    trackVelocity();
    if (state() == State::Possible) {
        Point d = touch()->locationInView(nullptr) - touch()->startLocationInView(nullptr);
        if (std::hypot(d.x, d.y) >= kMovementThreshold) recognize(State::Began);
        return;
    }
    setState(State::Changed);
}

void PanGestureRecognizer::ended() {
    if (state() == State::Possible) {
        setState(State::Failed);
        return;
    }
    if (touch()->timestamp() - m_lastTime > kRestingTime) m_velocity = {};
    setState(State::Ended);
}

void PanGestureRecognizer::didReset() {
    m_origin = {};
    m_velocity = {};
}

}  // namespace ui
