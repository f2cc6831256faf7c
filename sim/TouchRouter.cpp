/*
 * Turns mouse events into one touch sequence. A press picks the window under the point and keeps a
 * dispatcher for it. Moves and releases go to that same window until the next press. The window is
 * held weakly, so events after it is destroyed are dropped.
 */
#include "sim/TouchRouter.h"

#include "platform/TouchDispatcher.h"
#include "platform/Window.h"
#include "sim/ScreenPoint.h"

namespace ui {

TouchRouter::TouchRouter() = default;
TouchRouter::~TouchRouter() = default;

bool TouchRouter::isTouching() const { return m_dispatcher && m_dispatcher->isTouching(); }

void TouchRouter::press(Point point) {
    // A press while a touch is still down cancels the old touch first.
    cancel();
    auto window = ScreenPoint::windowAt(point);
    if (!window) return;
    if (window != m_window.lock() || !m_dispatcher) {
        m_window = window;
        m_dispatcher = std::make_unique<TouchDispatcher>(window);
    }
    m_dispatcher->touchDown(ScreenPoint::inWindow(*window, point));
}

void TouchRouter::move(Point point) {
    auto window = m_window.lock();
    if (!window || !isTouching()) return;
    m_dispatcher->touchMove(ScreenPoint::inWindow(*window, point));
}

void TouchRouter::release(Point point) {
    auto window = m_window.lock();
    if (!window || !isTouching()) return;
    m_dispatcher->touchUp(ScreenPoint::inWindow(*window, point));
}

void TouchRouter::cancel() {
    if (isTouching()) m_dispatcher->touchCancel();
}

}  // namespace ui
