#pragma once
// A window: the root of a view tree that the screen shows, with its root view controller. A new
// window is hidden and as large as the main screen; makeKeyAndVisible shows it, puts it last in
// the application's window list and makes it the key window.
#include "platform/View.h"

namespace ui {

class ViewController;

class Window : public View {
public:
    // An empty frame means the main screen's bounds.
    static std::shared_ptr<Window> create(const Rect& frame = {});
    using View::View;
    const char* className() const override { return "Window"; }

    // The root screen's view fills the window, beneath anything else in it. On a visible window the
    // old root hears that it disappears and the new one that it appears.
    std::shared_ptr<ViewController> rootViewController() const { return m_rootViewController; }
    void setRootViewController(const std::shared_ptr<ViewController>& controller);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    // Shown by makeKeyAndVisible and not hidden since.
    bool isVisible() const { return m_shown && !isHidden(); }

private:
    std::shared_ptr<ViewController> m_rootViewController;
    bool m_shown = false;
};

}  // namespace ui
