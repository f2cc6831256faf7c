/*
 * Holds the PickerView's model and touch handling: row counts and selections are read from the
 * data source lazily and cached, while heights, widths and titles are asked of the delegate on
 * every read. Touches record which wheel was hit and how far the finger has moved. The painter
 * reads this to draw the drag. On lift, the touch becomes a tap or a turn by whole rows, and only
 * a real change of row reaches the delegate's didSelectRow.
 */
#include "platform/PickerView.h"

#include "platform/PickerViewDataSource.h"
#include "platform/PickerViewDelegate.h"
#include "platform/Touch.h"

#include <algorithm>
#include <cmath>

namespace ui {

double PickerViewDelegate::rowHeightForComponent(PickerView&, int) { return PickerView::kDefaultRowHeight; }

double PickerViewDelegate::widthForComponent(PickerView& picker, int) {
    // The max of 1 keeps a picker with no components from dividing by zero.
    return picker.bounds().width() / std::max(1, picker.numberOfComponents());
}

std::shared_ptr<PickerView> PickerView::create(const Rect& frame) { return std::make_shared<PickerView>(frame); }

PickerView::PickerView(const Rect& frame) : View(frame) { setBackgroundColor(Color::white()); }

PickerView::~PickerView() = default;

// Only marks the cache stale; the data source is first asked on the next read.
void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    m_needsReload = true;
}

void PickerView::ensureLoaded() const {
    if (m_needsReload) asArgument().reloadAllComponents();
}

// Negative row counts become 0. The old selection is clamped into the new rows: 7 with 5 rows
// becomes 4, and -1 with 3 rows becomes 0. An empty wheel gets -1.
void PickerView::loadComponent(int component) const {
    auto source = m_dataSource.lock();
    const int rows = source ? std::max(0, source->numberOfRowsInComponent(asArgument(), component)) : 0;
    m_rowCounts[component] = rows;
    int& selected = m_selected[component];
    selected = rows == 0 ? -1 : std::clamp(selected, 0, rows - 1);
}

void PickerView::reloadAllComponents() {
    // Cleared before the data source is asked, so a data source that reads the picker during the
    // reload does not start another one.
    m_needsReload = false;
    auto source = m_dataSource.lock();
    const int components = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
    m_rowCounts.assign(components, 0);
    // Resizing rather than reassigning keeps the selections of components that still exist; new
    // components start at row 0 before clamping.
    m_selected.resize(components, 0);
    for (int c = 0; c < components; ++c) loadComponent(c);
}

void PickerView::reloadComponent(int component) {
    // A pending full reload takes precedence over a single component.
    if (m_needsReload) return reloadAllComponents();
    // Out-of-range components are ignored.
    if (component >= 0 && component < static_cast<int>(m_rowCounts.size())) loadComponent(component);
}

int PickerView::numberOfComponents() const {
    ensureLoaded();
    return static_cast<int>(m_rowCounts.size());
}

int PickerView::numberOfRowsInComponent(int component) const {
    ensureLoaded();
    if (component < 0 || component >= static_cast<int>(m_rowCounts.size())) return 0;
    return m_rowCounts[component];
}

double PickerView::rowHeightForComponent(int component) const {
    auto delegate = m_delegate.lock();
    return delegate ? delegate->rowHeightForComponent(asArgument(), component) : kDefaultRowHeight;
}

double PickerView::widthForComponent(int component) const {
    auto delegate = m_delegate.lock();
    return delegate ? delegate->widthForComponent(asArgument(), component) : bounds().width() / std::max(1, numberOfComponents());
}

QString PickerView::titleForRow(int row, int component) const {
    auto delegate = m_delegate.lock();
    return delegate ? delegate->titleForRow(asArgument(), row, component) : QString();
}

void PickerView::selectRow(int row, int component, bool) {
    // numberOfRowsInComponent gives 0 for an unknown component, which also keeps the index below
    // within range. The animated flag has no effect.
    if (row < 0 || row >= numberOfRowsInComponent(component)) return;
    m_selected[component] = row;
}

int PickerView::selectedRowInComponent(int component) const {
    ensureLoaded();
    if (component < 0 || component >= static_cast<int>(m_selected.size())) return -1;
    return m_selected[component];
}

// Hit-tests by centring the wheels as a group, as the painter does. In a 320-wide picker with two
// 100-wide wheels the group starts at x = 60, so x = 50 is inside the bounds but still gives -1.
int PickerView::componentAtPoint(Point point) const {
    const int components = numberOfComponents();
    if (components == 0 || !bounds().contains(point)) return -1;
    double total = 0;
    for (int c = 0; c < components; ++c) total += widthForComponent(c);
    // The wheels are centred as a group.
    double x = bounds().midX() - total / 2;
    for (int c = 0; c < components; ++c) {
        const double width = widthForComponent(c);
        if (point.x >= x && point.x < x + width) return c;
        x += width;
    }
    return -1;
}

void PickerView::touchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    const Point p = touches.front()->locationInView(this);
    // -1 means the touch missed every wheel, and the moves and end that follow are ignored.
    m_dragComponent = componentAtPoint(p);
    m_dragStartY = p.y;
    m_dragOffset = 0;
}

void PickerView::touchesMoved(const Touches& touches) {
    if (m_dragComponent < 0 || touches.empty()) return;
    m_dragOffset = touches.front()->locationInView(this).y - m_dragStartY;
}

void PickerView::touchesEnded(const Touches& touches) {
    const int component = m_dragComponent;
    // Drag state is cleared first, so every early return below leaves the picker undragged.
    m_dragComponent = -1;
    m_dragOffset = 0;
    if (component < 0 || touches.empty()) return;
    const int rows = numberOfRowsInComponent(component);
    if (rows == 0) return;
    const double height = rowHeightForComponent(component);
    if (height <= 0) return;
    const double y = touches.front()->locationInView(this).y;
    const double moved = y - m_dragStartY;
    const int current = m_selected[component];
    // A tap picks the row it lands on; a drag turns the wheel with the finger, so rows move up
    // (later rows come to the middle) as the finger goes up.
    const int steps = std::abs(moved) < kTapMovement ? static_cast<int>(std::lround((y - bounds().midY()) / height))
                                                     : -static_cast<int>(std::lround(moved / height));
    const int row = std::clamp(current + steps, 0, rows - 1);
    // No change of row, for instance when clamped at either end, tells the delegate nothing.
    if (row == current) return;
    m_selected[component] = row;
    if (auto delegate = m_delegate.lock()) delegate->didSelectRow(*this, row, component);
}

void PickerView::touchesCancelled(const Touches&) {
    // A cancelled touch drops the drag without changing the selection.
    m_dragComponent = -1;
    m_dragOffset = 0;
}

}  // namespace ui
