/*
 * Maps points between the phone's screen and the app's windows, offsetting by each window's frame
 * and bounds origins.
 */
#include "sim/ScreenPoint.h"

#include "platform/Application.h"
#include "platform/Window.h"

namespace ui {

std::shared_ptr<Window> ScreenPoint::windowAt(Point point) {
    const auto windows = Application::shared().windows();
    // Walked from last to first, so the later window wins a point two windows cover.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if ((*it)->hitTest(inWindow(**it, point))) return *it;
    }
    return nullptr;
}

Point ScreenPoint::inWindow(const Window& window, Point point) {
    // A window stands on the screen at its frame, untransformed.
    return point - window.frame().origin + window.bounds().origin;
}

Rect ScreenPoint::onScreen(const View& view, const Rect& rect) {
    Rect inRoot = view.convertRectTo(rect, nullptr);
    auto window = view.window();
    if (!window) return inRoot;
    // With the frame at 0,0 and the bounds at 0,0, the rectangle stays as in root coordinates.
    return inRoot.offsetBy(window->frame().x() - window->bounds().x(), window->frame().y() - window->bounds().y());
}

}  // namespace ui
