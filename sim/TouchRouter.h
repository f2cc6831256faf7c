#pragma once
// The mouse as one finger: a press, drags and the release go through the platform's touch
// dispatcher to the window under the pointer, the one the press landed in keeping the touch to
// its end, as a phone's window keeps a finger.
#include "platform/Geometry.h"

#include <memory>

namespace ui {

class TouchDispatcher;
class Window;

class TouchRouter {
public:
    TouchRouter();
    ~TouchRouter();

    // Points are on the simulator's screen.
    void press(Point point);
    void move(Point point);
    void release(Point point);
    // The window lost the mouse (focus went elsewhere): the touch is cancelled.
    void cancel();
    bool isTouching() const;

private:
    std::weak_ptr<Window> m_window;
    std::unique_ptr<TouchDispatcher> m_dispatcher;
};

}  // namespace ui
