/*
 * Routes a wheel turn at a screen point to the views under it. It starts at the hit-tested view
 * and walks up the superviews, and the first map that zooms or scroll view that moves takes the
 * turn; turn returns false if none does. Scroll views move kPointsPerNotch points per notch, or
 * one page per turn when paging is on.
 */
#include "sim/WheelScroller.h"

#include "platform/MapView.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"
#include "sim/ScreenPoint.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

bool zoom(MapView& map, double notches) {
    if (!map.isZoomEnabled() || notches == 0) return false;
    // Only the sign counts: any positive turn raises the zoom level by exactly one, and any
    // negative turn lowers it by one, however many notches.
    map.setZoomLevel(map.zoomLevel() + (notches > 0 ? 1 : -1), true);
    return true;
}

// Scrolls along one axis by whole notches (or a page per notch).
bool scroll(ScrollView& view, double notches, bool horizontal) {
    const Point lowest = view.minimumContentOffset(), highest = view.maximumContentOffset();
    const double low = horizontal ? lowest.x : lowest.y, high = horizontal ? highest.x : highest.y;
    if (high <= low || notches == 0) return false;
    Point offset = view.contentOffset();
    double& position = horizontal ? offset.x : offset.y;
    const double before = position;
    if (view.isPagingEnabled()) {
        const double page = horizontal ? view.bounds().width() : view.bounds().height();
        if (page <= 0) return false;
        // Example: low 0, page 320, offset 650; round(2.03) is 2, a positive turn gives page 1, so
        // the offset becomes 320. An offset between pages first snaps to the nearest page.
        position = (std::round((position - low) / page) - (notches > 0 ? 1 : -1)) * page + low;
    } else {
        position -= notches * WheelScroller::kPointsPerNotch;
    }
    // At either end the clamp leaves the offset unchanged, so the turn reports false and an outer
    // view can take it.
    position = std::clamp(position, low, high);
    if (position == before) return false;
    view.setContentOffset(offset, view.isPagingEnabled());
    return true;
}

bool canScroll(const ScrollView& view, bool horizontal) {
    const Point lowest = view.minimumContentOffset(), highest = view.maximumContentOffset();
    return horizontal ? highest.x > lowest.x : highest.y > lowest.y;
}

}  // namespace

bool WheelScroller::turn(Point point, Point notches) {
    auto window = ScreenPoint::windowAt(point);
    if (!window) return false;
    for (auto view = window->hitTest(ScreenPoint::inWindow(*window, point)); view; view = view->superview()) {
        if (auto* map = dynamic_cast<MapView*>(view.get())) {
            if (zoom(*map, notches.y)) return true;
            continue;
        }
        auto* scrollView = dynamic_cast<ScrollView*>(view.get());
        if (!scrollView || !scrollView->isScrollEnabled()) continue;
        if (notches.x != 0 && scroll(*scrollView, notches.x, true)) return true;
        if (notches.y != 0) {
            // A desktop wheel turns only one way; a view that scrolls only sideways (pages side by
            // side) takes it sideways.
            const bool sideways = !canScroll(*scrollView, false) && canScroll(*scrollView, true);
            if (scroll(*scrollView, notches.y, sideways)) return true;
        }
    }
    return false;
}

}  // namespace ui
