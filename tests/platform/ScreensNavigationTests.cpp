/*
 * Checks a navigation stack against the lifecycle journal. The fixture wraps a journaling root
 * screen in a navigation controller and shows it as the root of a visible window, so the root's
 * appear calls have already run when each test starts. Tests push and pop screens with or without
 * animation; animated ones are finished by advancing the manual run-loop clock by the transition
 * duration. The journal entries, the stack contents and the view tree are compared after each
 * step. Later tests cover popping to the root, a stack that is not on screen, the navigation bar,
 * and presenting over or from a stack.
 */
#include "ScreensJournal.h"

#include "platform/NavigationController.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

using screens_test::Journal;
using screens_test::JournalingController;

namespace {

// One push or pop animation ends after this much manual-clock time; until then only the will-calls
// have run and the leaving view stays attached.
constexpr double kDuration = ui::NavigationController::transitionDuration;

// A navigation stack with the screen "root", shown as a visible window's root.
class ScreensNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        // The manual clock has to be set before anything is shown, so that animations finish only
        // when a test calls advance.
        ui::RunLoop::main().useManualClock();
        // RootScreenAppearsWithTheStack expects this size as the root view's frame.
        ui::Screen::main().setSize({320, 568});
        root = JournalingController::create("root", journal);
        navigation = ui::NavigationController::create(root);
        window = ui::Window::create();
        window->setRootViewController(navigation);
        // Showing the window is what loads the root and runs its appear calls, so tests that count
        // entries clear the journal first.
        window->makeKeyAndVisible();
    }

    // Shared by every screen the fixture creates, so one journal records all of their lifecycle
    // calls in order.
    Journal journal;
    std::shared_ptr<JournalingController> root;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

TEST_F(ScreensNavigation, RootScreenAppearsWithTheStack) {
    // No entry carries the " animated" suffix, because showing the window is not animated.
    EXPECT_EQ(journal, (Journal{"root viewDidLoad", "root viewWillAppear", "root viewDidAppear"}));
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(root->navigationController(), navigation);
    EXPECT_EQ(root->view()->superview(), navigation->view());
    EXPECT_EQ(root->view()->frame(), ui::Rect(0, 0, 320, 568));
}

TEST_F(ScreensNavigation, AnimatedPushSlidesTheNewScreenInAndKeepsThePhonesOrder) {
    // Drops the root's load and appear entries so that only the push's calls are compared.
    journal.clear();
    auto detail = JournalingController::create("detail", journal);
    navigation->pushViewController(detail, true);

    EXPECT_EQ(navigation->topViewController(), detail);
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>>{root, detail}));
    // Before the clock moves, only the load and the two will-calls have run, yet the new view
    // already has its final frame.
    EXPECT_EQ(journal, (Journal{"detail viewDidLoad", "root viewWillDisappear animated", "detail viewWillAppear animated"}));
    EXPECT_EQ(detail->view()->frame(), navigation->view()->bounds());

    // After the full duration the did-calls run, leaving view first, and the root's view is taken
    // off the stack's view.
    ui::RunLoop::main().advance(kDuration);
    EXPECT_EQ(journal, (Journal{"detail viewDidLoad", "root viewWillDisappear animated", "detail viewWillAppear animated",
                                "root viewDidDisappear animated", "detail viewDidAppear animated"}));
    EXPECT_EQ(root->view()->superview(), nullptr);
    EXPECT_EQ(detail->view()->superview(), navigation->view());
}

TEST_F(ScreensNavigation, PopReturnsTheTopScreenAndShowsTheOneBelow) {
    auto detail = JournalingController::create("detail", journal);
    navigation->pushViewController(detail, false);
    journal.clear();

    // Without animation all four calls run before pop returns, in the order will, will, did, did.
    EXPECT_EQ(navigation->popViewController(false), detail);
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(detail->navigationController(), nullptr);
    EXPECT_EQ(journal, (Journal{"detail viewWillDisappear", "root viewWillAppear", "detail viewDidDisappear",
                                "root viewDidAppear"}));
    EXPECT_EQ(root->view()->superview(), navigation->view());
    EXPECT_EQ(detail->view()->superview(), nullptr);
    // The root is never popped.
    EXPECT_EQ(navigation->popViewController(false), nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ScreensNavigation, AnimatedPopKeepsTheLeavingScreenUntilTheSlideEnds) {
    auto detail = JournalingController::create("detail", journal);
    navigation->pushViewController(detail, false);
    navigation->popViewController(true);
    // During an animated pop the leaving view stays attached, and the revealed root view is
    // inserted as the first subview, below it.
    EXPECT_EQ(detail->view()->superview(), navigation->view());
    EXPECT_EQ(navigation->view()->subviews().front(), root->view());  // revealed beneath
    // Only at the end of the slide is detail removed and the appearance flags switched.
    ui::RunLoop::main().advance(kDuration);
    EXPECT_EQ(detail->view()->superview(), nullptr);
    EXPECT_TRUE(root->isAppeared());
    EXPECT_FALSE(detail->isAppeared());
}

TEST_F(ScreensNavigation, PopToRootTakesEveryScreenAboveTheRootButOnlyTheTopOneIsSeenLeaving) {
    auto a = JournalingController::create("a", journal), b = JournalingController::create("b", journal);
    navigation->pushViewController(a, false);
    navigation->pushViewController(b, false);
    journal.clear();

    // Screens come back bottom to top; a never appeared, so it records nothing and its view is
    // already detached.
    auto popped = navigation->popToRootViewController(false);
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ui::ViewController>>{a, b}));
    EXPECT_EQ(navigation->topViewController(), root);
    // Only b, the visible top screen, is seen leaving.
    EXPECT_EQ(journal, (Journal{"b viewWillDisappear", "root viewWillAppear", "b viewDidDisappear", "root viewDidAppear"}));
    EXPECT_EQ(navigation->view()->subviews().front(), root->view());
    EXPECT_EQ(a->view()->superview(), nullptr);
}

TEST_F(ScreensNavigation, PushOntoAStackThatIsNotOnScreenChangesTheStackWithoutLifecycleCalls) {
    // Uses its own journal, because these screens belong to a stack that is never put in a window.
    Journal own;
    auto first = JournalingController::create("first", own), second = JournalingController::create("second", own);
    auto offscreen = ui::NavigationController::create(first);
    // Even an animated push changes the stack at once when the stack is not on screen, and it
    // records nothing.
    offscreen->pushViewController(second, true);
    EXPECT_EQ(offscreen->topViewController(), second);
    EXPECT_TRUE(own.empty());
    // Loading the stack's view shows its top screen.
    EXPECT_EQ(offscreen->view()->subviews().front(), second->view());
}

TEST_F(ScreensNavigation, AHiddenNavigationBarIsNotInTheViewTree) {
    auto bar = navigation->navigationBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->superview(), navigation->view());
    // The bar is the last subview, so it draws over the screens.
    EXPECT_EQ(navigation->view()->subviews().back(), bar);  // drawn over the screens

    navigation->setNavigationBarHidden(true);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(bar->superview(), nullptr);
    // A push while the bar is hidden must not put the bar back.
    navigation->pushViewController(JournalingController::create("next", journal), false);
    EXPECT_EQ(bar->superview(), nullptr);

    navigation->setNavigationBarHidden(false);
    // Showing the bar again re-adds it as the last subview.
    EXPECT_EQ(navigation->view()->subviews().back(), bar);
}

TEST_F(ScreensNavigation, VisibleScreenIsWhatIsPresentedOverTheStack) {
    auto sheet = JournalingController::create("sheet", journal);
    EXPECT_EQ(navigation->visibleViewController(), root);
    // Presenting from a screen in the stack presents over the whole stack.
    root->presentViewController(sheet, false);
    EXPECT_EQ(sheet->presentingViewController(), navigation);
    EXPECT_EQ(navigation->visibleViewController(), sheet);

    // The screen in the stack can dismiss what it presented.
    root->dismissViewController(false);
    EXPECT_EQ(navigation->visibleViewController(), root);
    EXPECT_TRUE(root->isAppeared());
}

TEST_F(ScreensNavigation, ScreenInAPresentedStackDismissesTheWholeStack) {
    auto hubRoot = JournalingController::create("hub", journal);
    auto hub = ui::NavigationController::create(hubRoot);
    // The hub stack replaces the fixture's stack as the window root, so the fixture's stack can
    // itself be presented.
    window->setRootViewController(hub);
    hubRoot->presentViewController(navigation, false);
    // Screens inside a presented stack report the stack's presenter.
    EXPECT_EQ(root->presentingViewController(), hub);

    // Dismissing from a screen in the presented stack removes the whole stack and returns to the
    // hub.
    root->dismissViewController(false);
    EXPECT_EQ(hub->presentedViewController(), nullptr);
    EXPECT_TRUE(hubRoot->isAppeared());
}

}  // namespace
