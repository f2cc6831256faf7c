/*
 * Implements a control's state flags and its touch tracking. A touch-down on an enabled control
 * starts tracking, highlights it and sends TouchDown. Moves keep the highlight only while the
 * finger is within the bounds grown by kTouchSlop. Lift-off ends tracking and sends TouchUpInside
 * or TouchUpOutside; a cancel ends tracking with no action. Each setter returns early on no
 * change, so stateDidChange runs only on real changes.
 */
#include "platform/Control.h"

#include "platform/Touch.h"

namespace ui {

std::shared_ptr<Control> Control::create(const Rect& frame) { return std::make_shared<Control>(frame); }

void Control::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // The highlight is cleared directly rather than through setHighlighted, so a disabled control
    // shows no highlight and subclasses restyle once.
    if (!enabled) m_highlighted = false;
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    stateDidChange();
}

ControlState Control::state() const {
    if (!m_enabled) return ControlState::Disabled;
    if (m_highlighted) return ControlState::Highlighted;
    if (m_selected) return ControlState::Selected;
    return ControlState::Normal;
}

void Control::setContentHorizontalAlignment(HorizontalAlignment alignment) {
    m_horizontalAlignment = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(VerticalAlignment alignment) {
    m_verticalAlignment = alignment;
    setNeedsLayout();
}

void Control::addTarget(ControlEvent event, Action action) {
    // Empty functions are dropped, so every stored action can be called.
    if (action) m_actions[event].push_back(std::move(action));
}

void Control::removeAllTargets() { m_actions.clear(); }

bool Control::hasTargets(ControlEvent event) const {
    auto it = m_actions.find(event);
    return it != m_actions.end() && !it->second.empty();
}

void Control::sendActionsForControlEvents(ControlEvent event) {
    auto it = m_actions.find(event);
    if (it == m_actions.end()) return;
    // An action may remove the control from the screen or change its targets: keep both as they
    // were when the event happened.
    auto self = weak_from_this().lock();
    auto actions = it->second;
    for (auto& action : actions) action(*this);
}

bool Control::isTouchInside(const Touches& touches) const {
    if (touches.empty()) return false;
    // Only the first touch counts. For bounds {0,0,100,40} and slop 25, a lift at (−20, 50) is
    // inside and one at (−30, 20) is not.
    Point p = touches.front()->locationInView(this);
    return bounds().insetBy(-kTouchSlop, -kTouchSlop).contains(p);
}

void Control::touchesBegan(const Touches& touches) {
    // Only touch-down checks m_enabled; later calls go by m_tracking alone.
    if (!m_enabled) return View::touchesBegan(touches);
    m_tracking = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
}

void Control::touchesMoved(const Touches& touches) {
    if (!m_tracking) return View::touchesMoved(touches);
    setHighlighted(isTouchInside(touches));
}

void Control::touchesEnded(const Touches& touches) {
    if (!m_tracking) return View::touchesEnded(touches);
    m_tracking = false;
    // The highlight is dropped before the actions run, so they see the control in its resting
    // state.
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touches) ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchesCancelled(const Touches& touches) {
    if (!m_tracking) return View::touchesCancelled(touches);
    m_tracking = false;
    setHighlighted(false);
}

}  // namespace ui
