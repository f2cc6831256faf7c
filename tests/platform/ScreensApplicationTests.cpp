/*
 * Tests the shared application: its ordered window list and key window, URL opening, the counted
 * network activity indicator, the appearance order of root view controllers, and launching a
 * storyboard from the test resources. Hooks set on the shared application capture test locals by
 * reference, so each test that sets one clears it before returning. Journaling controllers record
 * lifecycle calls as strings so their order can be compared exactly.
 */
#include "platform/Application.h"
#include "platform/ApplicationDelegate.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include "ScreensJournal.h"

#include <gtest/gtest.h>

#include <algorithm>

using screens_test::Journal;
using screens_test::JournalingController;

namespace {

ui::Application& app() { return ui::Application::shared(); }

// Where `window` stands in the application's list, or -1.
int positionOf(const std::shared_ptr<ui::Window>& window) {
    // Copies the current list; std::find compares the shared pointers by address.
    auto windows = app().windows();
    auto it = std::find(windows.begin(), windows.end(), window);
    return it == windows.end() ? -1 : int(it - windows.begin());
}

class ScreensApplication : public ::testing::Test {
protected:
    // The screen size is fixed so a new window's frame can be checked against 414 x 736.
    void SetUp() override {
        ui::RunLoop::main().useManualClock();
        ui::Screen::main().setSize({414, 736});
    }
};

// Windows join the list on makeKeyAndVisible, not on create, and one shown again moves to the end;
// makeKeyWindow changes only the key window. The weak_ptr expiring after reset shows the list does
// not own its windows, and the key window then reads as null.
TEST_F(ScreensApplication, WindowsJoinWhenShownInOrderAndTheLastShownIsKeyAndLast) {
    auto main = ui::Window::create(), shell = ui::Window::create();
    EXPECT_EQ(main->frame(), ui::Rect(0, 0, 414, 736));
    EXPECT_EQ(positionOf(main), -1);  // a new window is hidden

    main->makeKeyAndVisible();
    shell->makeKeyAndVisible();
    EXPECT_LT(positionOf(main), positionOf(shell));
    EXPECT_EQ(app().keyWindow(), shell);
    EXPECT_TRUE(shell->isKeyWindow());
    EXPECT_EQ(app().lastWindow(), shell);

    // Shown again, a window moves to the end.
    main->makeKeyAndVisible();
    EXPECT_LT(positionOf(shell), positionOf(main));
    EXPECT_EQ(app().lastWindow(), main);
    EXPECT_EQ(app().keyWindow(), main);

    // Key without being last.
    shell->makeKeyWindow();
    EXPECT_EQ(app().keyWindow(), shell);
    EXPECT_EQ(app().lastWindow(), main);

    // Hidden or released windows leave the list.
    main->setHidden(true);
    EXPECT_EQ(positionOf(main), -1);
    EXPECT_EQ(app().lastWindow(), shell);
    std::weak_ptr<ui::Window> weak = shell;
    shell.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(app().keyWindow(), nullptr);
}

TEST_F(ScreensApplication, OpenURLRecordsTheAddressAndTellsTheSimulator) {
    std::vector<QString> shown;
    app().onOpenURL = [&](const QString& url) { shown.push_back(url); };
    EXPECT_TRUE(app().openURL("tel://4008001234"));
    EXPECT_EQ(app().lastOpenedURL(), "tel://4008001234");
    // An empty address returns false and neither changes the last URL nor calls the hook.
    EXPECT_FALSE(app().openURL(QString()));
    EXPECT_EQ(app().lastOpenedURL(), "tel://4008001234");
    EXPECT_EQ(shown, std::vector<QString>{"tel://4008001234"});
    app().onOpenURL = nullptr;
}

// The indicator counts begins and ends: two begins need two ends, and the hook hears only when
// visibility flips. An extra end is not counted below zero, so one later begin shows it and one
// end hides it.
TEST_F(ScreensApplication, TheNetworkActivityIndicatorStaysUpWhileAnyActivityRuns) {
    std::vector<bool> told;
    app().onNetworkActivityIndicatorChanged = [&](bool visible) { told.push_back(visible); };
    EXPECT_FALSE(app().isNetworkActivityIndicatorVisible());

    app().beginNetworkActivity();
    EXPECT_TRUE(app().isNetworkActivityIndicatorVisible());
    app().beginNetworkActivity();
    app().endNetworkActivity();
    EXPECT_TRUE(app().isNetworkActivityIndicatorVisible()) << "the other download still runs";
    app().endNetworkActivity();
    EXPECT_FALSE(app().isNetworkActivityIndicatorVisible());
    EXPECT_EQ(told, (std::vector<bool>{true, false})) << "told when it appears and when it goes, only";

    app().endNetworkActivity();  // one end too many
    app().beginNetworkActivity();
    EXPECT_TRUE(app().isNetworkActivityIndicatorVisible()) << "an extra end is not held against a later begin";
    app().endNetworkActivity();
    EXPECT_FALSE(app().isNetworkActivityIndicatorVisible());
    app().onNetworkActivityIndicatorChanged = nullptr;
}

// The root loads as soon as it is set but appears only when the window is shown, and only once. On
// replacement the new one loads first, then will and did steps interleave between old and new, and
// only the new view stays a subview. No " animated" suffix appears, so all these calls pass false.
TEST_F(ScreensApplication, RootOfAVisibleWindowAppearsAndIsReplacedInOrder) {
    Journal journal;
    auto window = ui::Window::create();
    auto first = JournalingController::create("first", journal), second = JournalingController::create("second", journal);
    window->setRootViewController(first);
    EXPECT_EQ(journal, Journal{"first viewDidLoad"});  // not shown yet
    window->makeKeyAndVisible();
    window->makeKeyAndVisible();  // no second appearance
    EXPECT_EQ(journal, (Journal{"first viewDidLoad", "first viewWillAppear", "first viewDidAppear"}));
    EXPECT_EQ(first->view()->frame(), window->bounds());

    journal.clear();
    window->setRootViewController(second);
    EXPECT_EQ(journal, (Journal{"second viewDidLoad", "first viewWillDisappear", "second viewWillAppear",
                                "first viewDidDisappear", "second viewDidAppear"}));
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{second->view()});
}

// Notes what it sees at each step of launching.
class LaunchJournal : public ui::ApplicationDelegate {
public:
    // The expected step has no " on screen", so when launching finishes the root exists but has
    // not yet appeared.
    bool didFinishLaunching(ui::Application&) override {
        auto root = window() ? window()->rootViewController() : nullptr;
        steps.push_back(std::string("launched with ") + (root ? root->className() : "no window") +
                        (root && root->isAppeared() ? " on screen" : ""));
        return true;
    }
    void didBecomeActive(ui::Application&) override {
        steps.push_back(std::string("active, key window ") + (ui::Application::shared().keyWindow() == window() ? "mine" : "other"));
    }
    void willTerminate(ui::Application&) override { steps.push_back("terminating"); }
    std::vector<std::string> steps;
};

// Registered under this name so the storyboard can create it; className is what the launch journal
// prints.
class ScreensLaunchRoot : public ui::ViewController {
public:
    const char* className() const override { return "ScreensLaunchRoot"; }
};

// The delegate must hear of launching before the root appears, then become active with its own
// window as key; terminate reports last, and the delegate is cleared so later tests start without
// it.
TEST_F(ScreensApplication, LaunchShowsTheMainStoryboardsInitialSceneAfterTellingTheDelegate) {
    // Launch looks for the ScreensLaunch storyboard under this bundle path.
    ui::Bundle::setMainPath(TEST_RESOURCES_DIR);
    ui::ClassRegistry::shared().registerClass<ScreensLaunchRoot>("ScreensLaunchRoot");
    auto delegate = std::make_shared<LaunchJournal>();
    ASSERT_TRUE(app().launch(delegate, "ScreensLaunch"));
    EXPECT_EQ(app().delegate(), delegate);
    EXPECT_EQ(delegate->steps, (std::vector<std::string>{"launched with ScreensLaunchRoot", "active, key window mine"}));
    EXPECT_TRUE(delegate->window()->rootViewController()->isAppeared());
    app().terminate();
    EXPECT_EQ(delegate->steps.back(), "terminating");
    app().setDelegate(nullptr);
}

}  // namespace
