#pragma once
// Between the simulator's screen (points, top-left of the phone's screen at 0, 0) and the
// application's windows: which window a point falls to, and where that is inside it.
#include "platform/Geometry.h"

#include <memory>

namespace ui {

class Window;

class ScreenPoint {
public:
    // The frontmost visible window with a view that takes touches at `point`, or null.
    static std::shared_ptr<Window> windowAt(Point point);
    // `point` in `window`'s own coordinates (the root coordinates its touches use).
    static Point inWindow(const Window& window, Point point);
    // A rectangle of `view` (its own coordinates) on the screen.
    static Rect onScreen(const class View& view, const Rect& rect);
};

}  // namespace ui
