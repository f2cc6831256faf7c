#pragma once
// One finger on the screen, from touch-down to lift-off. Locations are kept in the coordinates of
// the root of the view tree it landed in, and converted on demand, so they stay right while views
// scroll or move under the finger.
#include "platform/Geometry.h"

#include <memory>

namespace ui {

class View;

class Touch {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    Touch(const std::shared_ptr<View>& root, const std::shared_ptr<View>& view, Point location, double timestamp);

    Phase phase() const { return m_phase; }
    // The view the finger first landed on (the hit view); it keeps the touch to the end.
    std::shared_ptr<View> view() const { return m_view.lock(); }
    // The root of the tree the touch is delivered in; locations are kept in its coordinates.
    std::shared_ptr<View> root() const { return m_root.lock(); }
    double timestamp() const { return m_timestamp; }
    int tapCount() const { return 1; }

    // Location in `view`'s coordinates; null means the root's.
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    // Where the finger went down.
    Point startLocationInView(const View* view) const;

    // Driven by the touch dispatcher.
    void moveTo(Point location, double timestamp, Phase phase);

private:
    Point convert(Point rootPoint, const View* view) const;

    std::weak_ptr<View> m_root;
    std::weak_ptr<View> m_view;
    Point m_start;
    Point m_location;
    Point m_previous;
    double m_timestamp;
    Phase m_phase = Phase::Began;
};

}  // namespace ui
