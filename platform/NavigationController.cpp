/*
 * Holds a stack of screens and shows the top one's view filling its own view, with the navigation
 * bar kept above it. Pushes, pops and replacements each change m_stack, then hand the old top to
 * showTop. showTop swaps the views, slides them when animated, and brackets the change with
 * appearance transitions while the stack is on screen. Before the view loads, only the stack
 * changes; loadView then builds the view from the top screen.
 */
#include "platform/NavigationController.h"

#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/ViewAnimation.h"

#include <algorithm>

namespace ui {

std::shared_ptr<NavigationController> NavigationController::create(const std::shared_ptr<ViewController>& root) {
    auto navigation = std::make_shared<NavigationController>();
    // A null root leaves the stack empty.
    if (root) navigation->setViewControllers({root});
    return navigation;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return m_stack.empty() ? nullptr : m_stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    // Follows the chain of presentations to the innermost one.
    if (auto presented = presentedViewController()) {
        while (presented->presentedViewController()) presented = presented->presentedViewController();
        return presented;
    }
    return topViewController();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::appearanceChildren() const {
    // Only the top screen is listed as an appearance child; the screens beneath it are left out.
    if (auto top = topViewController()) return {top};
    return {};
}

bool NavigationController::isOnScreen() const {
    auto view = viewIfLoaded();
    // Counts as on screen when it has appeared or when its loaded view already sits in a window.
    return isAppeared() || (view && view->window());
}

void NavigationController::loadView() {
    setView(View::create(Screen::main().bounds()));
    m_navigationBar = View::create();
    m_navigationBar->setBackgroundColor(Color::rgb(248, 248, 248));
    if (auto top = topViewController()) {
        auto topView = top->view();
        topView->setFrame(viewIfLoaded()->bounds());
        // The top view is added before placeBar, so the bar lies above it.
        viewIfLoaded()->addSubview(topView);
    }
    placeBar();
}

void NavigationController::placeBar() {
    auto view = viewIfLoaded();
    // Before loadView there is no view or bar to place.
    if (!view || !m_navigationBar) return;
    if (m_navigationBarHidden) {
        m_navigationBar->removeFromSuperview();
        return;
    }
    m_navigationBar->setFrame(Rect(0, 0, view->bounds().width(), navigationBarHeight));
    if (m_navigationBar->superview() != view) view->addSubview(m_navigationBar);
    // Brought to the front every time because showTop adds arriving views above the bar.
    view->bringSubviewToFront(m_navigationBar);
}

void NavigationController::setNavigationBarHidden(bool hidden) {
    m_navigationBarHidden = hidden;
    placeBar();
}

void NavigationController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers) {
    // Requires the controller to be owned by a shared_ptr, since each screen's parent link points
    // back to it.
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    for (auto& old : m_stack) {
        // Screens that remain keep their parent and view. Dropped ones lose the parent, and their
        // view leaves the container if it is there.
        if (std::find(controllers.begin(), controllers.end(), old) != controllers.end()) continue;
        old->setParentViewController(nullptr);
        if (auto oldView = old->viewIfLoaded(); oldView && oldView->superview() == viewIfLoaded()) oldView->removeFromSuperview();
    }
    // The old top is captured before the stack is cleared. showTop runs only when the top actually
    // changes, always without animation.
    auto leaving = topViewController();
    m_stack.clear();
    for (auto& controller : controllers) {
        // Null entries are skipped, not stored.
        if (!controller) continue;
        controller->setParentViewController(self);
        m_stack.push_back(controller);
    }
    if (leaving != topViewController()) showTop(leaving, false, Direction::Forward);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    // Null controllers and controllers already on the stack are ignored.
    if (!controller || std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end()) return;
    auto leaving = topViewController();
    controller->setParentViewController(std::static_pointer_cast<NavigationController>(shared_from_this()));
    m_stack.push_back(controller);
    showTop(leaving, animated, Direction::Forward);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    // The root is never popped; with one screen or none this returns null.
    if (m_stack.size() < 2) return nullptr;
    auto leaving = m_stack.back();
    m_stack.pop_back();
    // The parent link is cleared only after the transition has started.
    showTop(leaving, animated, Direction::Back);
    leaving->setParentViewController(nullptr);
    return leaving;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (m_stack.size() < 2) return {};
    auto leaving = m_stack.back();
    // Every screen above the root is returned, in stack order.
    std::vector<std::shared_ptr<ViewController>> popped(m_stack.begin() + 1, m_stack.end());
    m_stack.resize(1);
    // Only the screen on top is seen leaving; the ones between go quietly.
    for (auto& controller : popped) {
        if (controller == leaving) continue;
        if (auto view = controller->viewIfLoaded()) view->removeFromSuperview();
    }
    // The parents of all popped screens are cleared only after the transition starts.
    showTop(leaving, animated, Direction::Back);
    for (auto& controller : popped) controller->setParentViewController(nullptr);
    return popped;
}

// Puts the new top screen's view in place of `leaving`'s, sliding when animated.
void NavigationController::showTop(const std::shared_ptr<ViewController>& leaving, bool animated,
                                   Direction direction) {
    auto container = viewIfLoaded();
    auto arriving = topViewController();
    // Nothing to do while the view is not loaded or the top has not changed.
    if (!container || arriving == leaving) return;  // the view is built from the stack when it loads

    // Computed once and captured, so finish ends exactly the transitions begun here.
    const bool onScreen = isOnScreen();
    // view() loads the arriving view if needed, so its viewDidLoad comes before any appearance
    // call.
    auto arrivingView = arriving ? arriving->view() : nullptr;
    auto leavingView = leaving ? leaving->viewIfLoaded() : nullptr;
    if (onScreen) {
        if (leaving) leaving->beginAppearanceTransition(false, animated);
        if (arriving) arriving->beginAppearanceTransition(true, animated);
    }

    const Rect bounds = container->bounds();
    if (arrivingView) {
        // A push puts the arriving view on top. A pop puts it beneath the leaving view, which then
        // slides off to reveal it, unless the leaving view is not in the container.
        if (direction == Direction::Forward || !leavingView || leavingView->superview() != container)
            container->addSubview(arrivingView);
        else
            container->insertSubviewBelow(arrivingView, leavingView);
        arrivingView->setFrame(bounds);
    }
    // Keeps the bar above the view just added.
    placeBar();

    // Holding shared_from_this keeps the controller alive until the slide completes. The leaving
    // view is removed only if it is still in this container.
    auto finish = [self = shared_from_this(), leaving, arriving, leavingView, onScreen, container]() {
        if (leavingView && leavingView->superview() == container) leavingView->removeFromSuperview();
        if (!onScreen) return;
        if (leaving) leaving->endAppearanceTransition();
        if (arriving) arriving->endAppearanceTransition();
    };
    // Without animation, or with no arriving view, the change and its appearance calls finish at
    // once.
    if (!animated || !arrivingView) {
        finish();
        return;
    }
    const double width = bounds.width();
    if (direction == Direction::Forward) {
        // With a 375-point width, a pushed view starts at x = 375 and slides to 0. A popped view
        // slides from 0 to x = 375.
        arrivingView->setFrame(bounds.offsetBy(width, 0));
        animate(transitionDuration, [&] { arrivingView->setFrame(bounds); }, [finish](bool) { finish(); });
    } else {
        animate(transitionDuration, [&] { if (leavingView) leavingView->setFrame(bounds.offsetBy(width, 0)); },
                [finish](bool) { finish(); });
    }
}

}  // namespace ui
