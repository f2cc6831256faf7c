/*
 * Holds the single application object: it launches through the delegate, keeps weak lists of
 * visible windows and the key window, records opened addresses and counts network activity.
 * Windows report themselves through windowDidBecomeVisible and windowDidBecomeKey, which are what
 * windows() and keyWindow() read.
 */
#include "platform/Application.h"

#include "platform/ApplicationDelegate.h"
#include "platform/Storyboard.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <algorithm>

namespace ui {

Application& Application::shared() {
    static Application application;
    return application;
}

bool Application::launch(const std::shared_ptr<ApplicationDelegate>& delegate, const QString& mainStoryboard) {
    // The delegate is stored even when it is null, and launch then returns false.
    m_delegate = delegate;
    if (!delegate) return false;
    if (!mainStoryboard.isEmpty()) {
        auto window = Window::create();
        window->setRootViewController(Storyboard::named(mainStoryboard)->instantiateInitialViewController());
        delegate->setWindow(window);
    }
    const bool launched = delegate->didFinishLaunching(*this);
    // Any window the delegate holds is made key only after didFinishLaunching, so the delegate may
    // replace or set it there.
    if (auto window = delegate->window()) window->makeKeyAndVisible();
    delegate->didBecomeActive(*this);
    return launched;
}

void Application::terminate() {
    if (m_delegate) m_delegate->willTerminate(*this);
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> result;
    for (const auto& weak : m_windows)
        if (auto window = weak.lock(); window && window->isVisible()) result.push_back(window);
    return result;
}

std::shared_ptr<Window> Application::keyWindow() const {
    auto window = m_keyWindow.lock();
    return window && window->isVisible() ? window : nullptr;
}

std::shared_ptr<Window> Application::lastWindow() const {
    auto list = windows();
    return list.empty() ? nullptr : list.back();
}

bool Application::openURL(const QString& url) {
    if (url.isEmpty()) return false;
    m_lastOpenedURL = url;
    if (onOpenURL) onOpenURL(url);
    return true;
}

void Application::beginNetworkActivity() {
    // Only the change from 0 to 1 notifies, so a second begin shows nothing new.
    if (++m_networkActivities == 1 && onNetworkActivityIndicatorChanged) onNetworkActivityIndicatorChanged(true);
}

void Application::endNetworkActivity() {
    if (m_networkActivities == 0) return;  // an end without its begin changes nothing
    // After two begins, the first end leaves the count at 1, and only the second end hides the
    // indicator.
    if (--m_networkActivities == 0 && onNetworkActivityIndicatorChanged) onNetworkActivityIndicatorChanged(false);
}

void Application::windowDidBecomeVisible(const std::shared_ptr<Window>& window) {
    // Removes expired entries and any earlier entry for this window, so showing it again moves it
    // to the end.
    std::erase_if(m_windows, [&](const std::weak_ptr<Window>& w) { return w.expired() || w.lock() == window; });
    m_windows.push_back(window);
}

void Application::windowDidBecomeKey(const std::shared_ptr<Window>& window) { m_keyWindow = window; }

}  // namespace ui
