/*
 * Keeps the page count and current page consistent, lays the dots out as a row centred in the
 * bounds, and turns a finished tap into a one-page step. Changing the count re-clamps the current
 * page. A tap sends ValueChanged only when its step lands on an existing page.
 */
#include "platform/PageControl.h"

#include "platform/Touch.h"

#include <algorithm>

namespace ui {

namespace {
constexpr double kDotDiameter = 7;
}  // namespace

std::shared_ptr<PageControl> PageControl::create(const Rect& frame) { return std::make_shared<PageControl>(frame); }

PageControl::PageControl(const Rect& frame) : Control(frame) {}

// A negative count counts as zero; re-setting the current page pulls it back within the new count,
// to 0 when there are none.
void PageControl::setNumberOfPages(int pages) {
    m_numberOfPages = std::max(0, pages);
    setCurrentPage(m_currentPage);
}

void PageControl::setCurrentPage(int page) { m_currentPage = std::clamp(page, 0, std::max(0, m_numberOfPages - 1)); }

Point PageControl::dotCenter(int page) const {
    const double rowWidth = (m_numberOfPages - 1) * kDotSpacing;
    return {bounds().midX() - rowWidth / 2 + page * kDotSpacing, bounds().midY()};
}

Size PageControl::sizeForNumberOfPages(int pages) const {
    if (pages <= 0) return {};
    // Gaps between dot centres, one dot's width, and one spacing of margin: 3 pages give (2 × 16)
    // + 7 + 16 = 55 wide by 23 high.
    return {(pages - 1) * kDotSpacing + kDotDiameter + kDotSpacing, kDotSpacing + kDotDiameter};
}

void PageControl::touchesEnded(const Touches& touches) {
    // Read before Control handles the end, so the decision rests on the state the touch had while
    // it lasted.
    const bool tracked = isTracking();
    const bool inside = isTouchInside(touches);
    Control::touchesEnded(touches);
    if (!tracked || !inside || areDotsHidden() || m_numberOfPages == 0) return;
    const double x = touches.front()->locationInView(this).x;
    // A tap exactly on the current dot's x counts as left of it and goes back a page.
    const int page = x > dotCenter(m_currentPage).x ? m_currentPage + 1 : m_currentPage - 1;
    if (page < 0 || page >= m_numberOfPages) return;
    m_currentPage = page;
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

}  // namespace ui
