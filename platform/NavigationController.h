#pragma once
// A stack of screens shown one at a time: push and pop, with or without sliding, and a navigation
// bar along the top that can be hidden (a hidden bar is not drawn). As on the phone, the screens
// extend under the bar; they fill the navigation controller's view.
//
// Lifecycle order of a push (a pop mirrors it): [new viewDidLoad] old viewWillDisappear,
// new viewWillAppear, (slide), old viewDidDisappear, new viewDidAppear. The screens hear these
// only while the stack is on screen (appeared, or its view in a window).
#include "platform/ViewController.h"

#include <vector>

namespace ui {

class NavigationController : public ViewController {
public:
    static constexpr double transitionDuration = 0.3;
    static constexpr double navigationBarHeight = 64;  // the bar with the status bar above it

    // Subclasses are made with std::make_shared and given their root with setViewControllers({root}).
    static std::shared_ptr<NavigationController> create(const std::shared_ptr<ViewController>& root);
    const char* className() const override { return "NavigationController"; }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    // Replaces the stack at once, without animation or lifecycle calls for screens that stay.
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers);
    std::shared_ptr<ViewController> topViewController() const;
    // The top screen, or what is presented over the stack.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Returns the screen taken off, or null when only the root is left.
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);

    bool isNavigationBarHidden() const { return m_navigationBarHidden; }
    void setNavigationBarHidden(bool hidden);
    // The bar's view (loaded with the controller's view).
    std::shared_ptr<View> navigationBar() const { return m_navigationBar; }

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;

private:
    enum class Direction { Forward, Back };

    bool isOnScreen() const;
    void showTop(const std::shared_ptr<ViewController>& leaving, bool animated, Direction direction);
    void placeBar();

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::shared_ptr<View> m_navigationBar;
    bool m_navigationBarHidden = false;
};

}  // namespace ui
