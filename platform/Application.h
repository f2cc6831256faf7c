#pragma once
// The application object: its delegate, its windows in the order they were shown, the key window,
// the addresses it was asked to open (a dialled number shows in the simulator; tests read it) and
// the network activity indicator of the status line.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class ApplicationDelegate;
class Window;

class Application {
public:
    static Application& shared();

    std::shared_ptr<ApplicationDelegate> delegate() const { return m_delegate; }
    void setDelegate(const std::shared_ptr<ApplicationDelegate>& delegate) { m_delegate = delegate; }

    // Starts the application as the phone does: a window whose root is the main storyboard's
    // initial scene (when a storyboard is named) goes to the delegate, the delegate hears
    // didFinishLaunching, then its window is made key and visible and it hears didBecomeActive.
    bool launch(const std::shared_ptr<ApplicationDelegate>& delegate, const QString& mainStoryboard = {});
    // Tells the delegate that the application ends (the simulator calls it on closing).
    void terminate();

    // Living, visible windows, in the order they were last made visible.
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const;
    // The last of windows(): where notices and overlays go.
    std::shared_ptr<Window> lastWindow() const;

    // Records the address and tells onOpenURL; returns false for an empty address.
    bool openURL(const QString& url);
    const QString& lastOpenedURL() const { return m_lastOpenedURL; }
    std::function<void(const QString& url)> onOpenURL;

    // The network activity indicator: each download that shows it holds it from begin to end, and
    // it stays up while any of them runs, so the first to end does not take it down under another.
    void beginNetworkActivity();
    void endNetworkActivity();
    bool isNetworkActivityIndicatorVisible() const { return m_networkActivities > 0; }
    // Told each time the indicator appears or goes (the simulator's status line shows it).
    std::function<void(bool visible)> onNetworkActivityIndicatorChanged;

    // Called by Window.
    void windowDidBecomeVisible(const std::shared_ptr<Window>& window);
    void windowDidBecomeKey(const std::shared_ptr<Window>& window);

private:
    Application() = default;

    std::shared_ptr<ApplicationDelegate> m_delegate;
    // Weak: whoever made a window keeps it; a released window leaves the list by itself.
    std::vector<std::weak_ptr<Window>> m_windows;
    std::weak_ptr<Window> m_keyWindow;
    QString m_lastOpenedURL;
    int m_networkActivities = 0;
};

}  // namespace ui
