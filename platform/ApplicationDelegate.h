#pragma once
// The application's delegate: told when launching has finished and when the application changes
// state. It keeps the main window (made from the main storyboard at launch, when there is one).
#include "platform/Responder.h"

#include <memory>

namespace ui {

class Application;
class Window;

class ApplicationDelegate : public Responder {
public:
    // Returns whether launching succeeded.
    virtual bool didFinishLaunching(Application&) { return true; }
    virtual void didBecomeActive(Application&) {}
    virtual void willResignActive(Application&) {}
    virtual void didEnterBackground(Application&) {}
    virtual void willEnterForeground(Application&) {}
    virtual void willTerminate(Application&) {}

    virtual std::shared_ptr<Window> window() const { return m_window; }
    virtual void setWindow(const std::shared_ptr<Window>& window) { m_window = window; }

private:
    std::shared_ptr<Window> m_window;
};

}  // namespace ui
