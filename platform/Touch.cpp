/*
 * Keeps a touch's start, current and previous points in root coordinates, converting them to a
 * view's coordinates only when asked.
 */
#include "platform/Touch.h"

#include "platform/View.h"

namespace ui {

Touch::Touch(const std::shared_ptr<View>& root, const std::shared_ptr<View>& view, Point location, double timestamp)
    : m_root(root), m_view(view), m_start(location), m_location(location), m_previous(location),
      m_timestamp(timestamp) {}

Point Touch::convert(Point rootPoint, const View* view) const {
    // A null view means root coordinates, returned unchanged.
    if (!view) return rootPoint;
    auto root = m_root.lock();
    return view->convertPointFrom(rootPoint, root.get());
}

Point Touch::locationInView(const View* view) const { return convert(m_location, view); }
Point Touch::previousLocationInView(const View* view) const { return convert(m_previous, view); }
Point Touch::startLocationInView(const View* view) const { return convert(m_start, view); }

void Touch::moveTo(Point location, double timestamp, Phase phase) {
    // The old current point becomes the previous one, so previousLocationInView trails by one
    // move; the start point never changes.
    m_previous = m_location;
    m_location = location;
    m_timestamp = timestamp;
    m_phase = phase;
}

}  // namespace ui
