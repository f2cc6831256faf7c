#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/Screen.h"
#include "platform/ViewController.h"

namespace ui {

std::shared_ptr<Window> Window::create(const Rect& frame) {
    auto window = std::make_shared<Window>(frame.isEmpty() ? Screen::main().bounds() : frame);
    window->setHidden(true);
    return window;
}

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
    if (m_rootViewController == controller) return;
    auto old = m_rootViewController;
    const bool visible = isVisible();
    // The new root loads before the old one hears it is leaving, as in a presentation.
    if (controller) controller->loadViewIfNeeded();
    if (old && visible) old->beginAppearanceTransition(false, false);
    if (old) {
        if (auto oldView = old->viewIfLoaded(); oldView && oldView->superview().get() == this) oldView->removeFromSuperview();
    }
    m_rootViewController = controller;
    if (controller) {
        auto rootView = controller->view();
        rootView->removeFromSuperview();
        insertSubview(rootView, 0);
        rootView->setFrame(bounds());
        if (visible) controller->beginAppearanceTransition(true, false);
    }
    if (old && visible) old->endAppearanceTransition();
    if (controller && visible) controller->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    m_shown = true;
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    auto previous = Application::shared().lastWindow();
    Application::shared().windowDidBecomeVisible(self);
    // What keeps in front of the window shown before (its notices and progress messages) comes
    // along, so that this window, drawn over that one, does not cover it.
    if (previous && previous != self) {
        const auto& below = previous->subviews();
        const std::vector<std::shared_ptr<View>> front(
            below.begin() + static_cast<std::ptrdiff_t>(previous->frontLayerStart()), below.end());
        for (const auto& view : front) addSubview(view);
    }
    Application::shared().windowDidBecomeKey(self);
    if (m_rootViewController && !m_rootViewController->isAppeared()) {
        m_rootViewController->beginAppearanceTransition(true, false);
        m_rootViewController->endAppearanceTransition();
    }
}

void Window::makeKeyWindow() {
    Application::shared().windowDidBecomeKey(std::static_pointer_cast<Window>(shared_from_this()));
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

}  // namespace ui
