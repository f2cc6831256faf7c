/*
 * Checks modal presentation between journaling screens on a visible window whose root, hub, has
 * already appeared. SetUp clears the journal, so each test sees only its own lifecycle calls.
 * Animated presentations and dismissals finish when the manual run-loop clock is advanced by the
 * presentation duration. Unanimated ones are expected to finish before the call returns,
 * completion included. The tests cover lazy view loading, the order of will- and did-calls, which
 * views stay on the window, dismissal from any point in a chain of presented screens, deep chains,
 * and requests that are refused or ignored.
 */
#include "ScreensJournal.h"

#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/ViewAnimationRecorder.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

using screens_test::Journal;
using screens_test::JournalingController;

namespace {

// An animated present or dismiss ends, and its completion runs, once exactly this much
// manual-clock time has passed.
constexpr double kDuration = ui::ViewController::presentationDuration;

// A visible window whose root is the screen "hub".
class ScreensPresentation : public ::testing::Test {
protected:
    void SetUp() override {
        ui::RunLoop::main().useManualClock();
        // Several tests expect this size as the frame of a presented or free-standing view, for
        // example 0, 0, 375, 667.
        ui::Screen::main().setSize({375, 667});
        hub = JournalingController::create("hub", journal);
        window = ui::Window::create();
        window->setRootViewController(hub);
        window->makeKeyAndVisible();
        // Removes hub's load and appear entries, so tests compare only what they cause.
        journal.clear();
    }

    std::shared_ptr<JournalingController> make(const std::string& name) {
        // Every screen made this way writes to the fixture's journal.
        return JournalingController::create(name, journal);
    }

    // hub → first → second → third, each presented by the one before, without animation.
    std::vector<std::shared_ptr<JournalingController>> presentChainOfThree() {
        // chain[2] is the top screen and the only one that has appeared once setup ends.
        std::vector<std::shared_ptr<JournalingController>> chain{make("first"), make("second"), make("third")};
        hub->presentViewController(chain[0], false);
        chain[0]->presentViewController(chain[1], false);
        chain[1]->presentViewController(chain[2], false);
        // Clearing here leaves only the entries caused by the test's own dismissal.
        journal.clear();
        return chain;
    }

    Journal journal;
    std::shared_ptr<JournalingController> hub;
    std::shared_ptr<ui::Window> window;
};

TEST_F(ScreensPresentation, ViewLoadsOnFirstUseAndViewDidLoadRunsOnce) {
    // A screen outside any window, with its own journal, isolates the load from any appear calls.
    Journal own;
    auto screen = JournalingController::create("screen", own);
    EXPECT_FALSE(screen->isViewLoaded());
    EXPECT_TRUE(own.empty());

    // Asking for the view loads it; a second call returns the same view, and loadViewIfNeeded
    // after that adds no second viewDidLoad.
    auto view = screen->view();
    EXPECT_TRUE(screen->isViewLoaded());
    EXPECT_EQ(screen->view(), view);
    screen->loadViewIfNeeded();
    EXPECT_EQ(own, Journal{"screen viewDidLoad"});
    // A plain screen's view is the main screen's size, and the screen is its next responder.
    EXPECT_EQ(view->frame(), ui::Rect(0, 0, 375, 667));
    EXPECT_EQ(view->nextResponder(), screen.get());
}

TEST_F(ScreensPresentation, AnimatedPresentationKeepsThePhonesOrderAndFinishesAfterItsDuration) {
    auto login = make("login");
    bool completed = false;
    // The completion writes to the journal so the test can check it runs after both did-calls.
    hub->presentViewController(login, true, [&] {
        journal.push_back("completion");
        completed = true;
    });

    // Links hold at once; the did-calls wait for the slide.
    EXPECT_EQ(login->presentingViewController(), hub);
    EXPECT_EQ(hub->presentedViewController(), login);
    EXPECT_EQ(journal, (Journal{"login viewDidLoad", "hub viewWillDisappear animated", "login viewWillAppear animated"}));
    // The model frame is final at once; the slide up is only shown.
    EXPECT_EQ(login->view()->frame(), window->bounds());
    // The recorder gives the frame drawn at a point in the animation; halfway through, the top
    // lies strictly between 0 and the screen height of 667, so the view is seen sliding up.
    const double shownTop = ui::ViewAnimationRecorder::shared().frame(*login->view(), kDuration / 2).y();
    EXPECT_GT(shownTop, 0);
    EXPECT_LT(shownTop, 667);

    // Half the duration is not enough; the completion runs only when the second half has elapsed.
    ui::RunLoop::main().advance(kDuration / 2);
    EXPECT_FALSE(completed);
    ui::RunLoop::main().advance(kDuration / 2);
    ASSERT_TRUE(completed);
    EXPECT_EQ(journal, (Journal{"login viewDidLoad", "hub viewWillDisappear animated", "login viewWillAppear animated",
                                "hub viewDidDisappear animated", "login viewDidAppear animated", "completion"}));
}

TEST_F(ScreensPresentation, UnanimatedPresentationAndDismissalRunWholeBeforeReturning) {
    auto login = make("login");
    bool presented = false, dismissed = false;
    // Without animation the whole sequence, completion included, has run by the time present
    // returns.
    hub->presentViewController(login, false, [&] { presented = true; });
    ASSERT_TRUE(presented);
    EXPECT_EQ(journal, (Journal{"login viewDidLoad", "hub viewWillDisappear", "login viewWillAppear",
                                "hub viewDidDisappear", "login viewDidAppear"}));

    journal.clear();
    // login presents nothing itself, so its dismissal removes login from its presenter.
    login->dismissViewController(false, [&] { dismissed = true; });
    ASSERT_TRUE(dismissed);
    EXPECT_EQ(journal, (Journal{"login viewWillDisappear", "hub viewWillAppear", "login viewDidDisappear",
                                "hub viewDidAppear"}));
    EXPECT_EQ(login->presentingViewController(), nullptr);
    EXPECT_EQ(hub->presentedViewController(), nullptr);
}

TEST_F(ScreensPresentation, AnimatedDismissalFromThePresentedScreenReturnsToThePresenter) {
    auto login = make("login");
    hub->presentViewController(login, true);
    ui::RunLoop::main().advance(kDuration);
    journal.clear();

    bool completed = false;
    login->dismissViewController(true, [&] { completed = true; });
    // The will-calls run at once; the did-calls and the unlinking wait for the slide down to end.
    EXPECT_EQ(journal, (Journal{"login viewWillDisappear animated", "hub viewWillAppear animated"}));
    // Still linked while it slides down.
    EXPECT_EQ(login->presentingViewController(), hub);

    // 0.01 short of the duration, nothing has finished; the last 0.01 finishes the dismissal.
    ui::RunLoop::main().advance(kDuration - 0.01);
    EXPECT_FALSE(completed);
    ui::RunLoop::main().advance(0.01);
    ASSERT_TRUE(completed);
    EXPECT_EQ(journal, (Journal{"login viewWillDisappear animated", "hub viewWillAppear animated",
                                "login viewDidDisappear animated", "hub viewDidAppear animated"}));
    EXPECT_EQ(login->presentingViewController(), nullptr);
    EXPECT_EQ(hub->presentedViewController(), nullptr);
}

TEST_F(ScreensPresentation, PresentedScreenFillsTheWindowAndCoversWhatIsBelowUntilDismissed) {
    auto login = make("login");
    hub->presentViewController(login, true);
    // During the slide both views are on the window, with the presented one last and therefore on
    // top.
    ASSERT_EQ(window->subviews().size(), 2u);
    EXPECT_EQ(window->subviews().back(), login->view());
    ui::RunLoop::main().advance(kDuration);
    // Only the presented screen is left on the window.
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{login->view()});
    EXPECT_EQ(login->view()->frame(), ui::Rect(0, 0, 375, 667));
    EXPECT_EQ(login->view()->window(), window);
    // After the slide the hub's view is taken off, so it reports no window.
    EXPECT_EQ(hub->view()->window(), nullptr);

    // Dismissing puts the hub's view back first, below login, until the slide ends.
    login->dismissViewController(true);
    // The hub is back below the screen that slides away.
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<ui::View>>{hub->view(), login->view()}));
    ui::RunLoop::main().advance(kDuration);
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{hub->view()});
}

TEST_F(ScreensPresentation, DismissingFromTheBottomOfAChainOfThreeDismissesEveryScreenAboveIt) {
    auto chain = presentChainOfThree();
    auto first = chain[0], second = chain[1], third = chain[2];
    EXPECT_EQ(third->presentingViewController(), second);
    EXPECT_EQ(second->presentingViewController(), first);
    EXPECT_EQ(first->presentingViewController(), hub);

    bool completed = false;
    // hub presents first, so dismissing from hub takes down the whole chain above it in one
    // animated step.
    hub->dismissViewController(true, [&] { completed = true; });
    ui::RunLoop::main().advance(kDuration);
    ASSERT_TRUE(completed);
    // Only the screen on top is seen leaving; the hub comes back.
    EXPECT_EQ(journal, (Journal{"third viewWillDisappear animated", "hub viewWillAppear animated",
                                "third viewDidDisappear animated", "hub viewDidAppear animated"}));
    for (const auto& screen : {first, second, third}) {
        EXPECT_EQ(screen->presentingViewController(), nullptr) << screen->name();
        EXPECT_EQ(screen->presentedViewController(), nullptr) << screen->name();
    }
    EXPECT_EQ(hub->presentedViewController(), nullptr);
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{hub->view()});
}

TEST_F(ScreensPresentation, DismissingFromTheMiddleOfAChainKeepsTheScreensBelow) {
    auto chain = presentChainOfThree();
    auto first = chain[0], second = chain[1];

    // first presents second, so its dismissal removes second and third but first stays presented
    // by hub and appears again.
    first->dismissViewController(false);
    EXPECT_EQ(journal, (Journal{"third viewWillDisappear", "first viewWillAppear", "third viewDidDisappear",
                                "first viewDidAppear"}));
    EXPECT_EQ(first->presentingViewController(), hub);
    EXPECT_EQ(first->presentedViewController(), nullptr);
    EXPECT_EQ(second->presentingViewController(), nullptr);
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{first->view()});
}

TEST_F(ScreensPresentation, NewHubsCanBePresentedOverEverythingForManyLevels) {
    // After each login a new hub goes over the login screen, over the older hub, and so on.
    std::vector<std::shared_ptr<JournalingController>> stack{hub};
    // Each of the 12 levels adds a login and a new hub, which makes 25 screens; the last two are
    // login11 and hub11.
    for (int level = 0; level < 12; ++level) {
        auto login = make("login" + std::to_string(level));
        stack.back()->presentViewController(login, true);
        // Each animated presentation is run to its end before the next one starts.
        ui::RunLoop::main().advance(kDuration);
        auto newHub = make("hub" + std::to_string(level));
        login->presentViewController(newHub, true);
        ui::RunLoop::main().advance(kDuration);
        stack.push_back(login);
        stack.push_back(newHub);
    }
    for (size_t i = 1; i < stack.size(); ++i) EXPECT_EQ(stack[i]->presentingViewController(), stack[i - 1]);
    EXPECT_TRUE(stack.back()->isAppeared());
    // Only the newest hub has appeared; every screen below it has disappeared.
    for (size_t i = 0; i + 1 < stack.size(); ++i) EXPECT_FALSE(stack[i]->isAppeared()) << stack[i]->name();
    // The window shows only the newest hub.
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{stack.back()->view()});

    // A screen near the top can still go back to the one below it.
    journal.clear();
    // hub11 presents nothing, so its dismissal returns only to login11.
    stack.back()->dismissViewController(false);
    EXPECT_EQ(journal, (Journal{"hub11 viewWillDisappear", "login11 viewWillAppear", "hub11 viewDidDisappear",
                                "login11 viewDidAppear"}));
}

TEST_F(ScreensPresentation, PresentingWhileAlreadyPresentingOrTwiceTheSameScreenIsRefused) {
    auto login = make("login"), other = make("other");
    hub->presentViewController(login, false);
    journal.clear();

    bool completed = false;
    // hub is already presenting login, so this request is refused and its completion never runs.
    hub->presentViewController(other, false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(hub->presentedViewController(), login);
    EXPECT_EQ(other->presentingViewController(), nullptr);

    // hub is already in the chain below login, so presenting it again is refused and records
    // nothing.
    login->presentViewController(hub, false);  // already on screen, below
    EXPECT_EQ(login->presentedViewController(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScreensPresentation, SecondDismissalDuringTheSlideIsIgnored) {
    auto login = make("login");
    // Unanimated present, then two animated dismissals requested before any time passes.
    hub->presentViewController(login, false);
    int completions = 0;
    login->dismissViewController(true, [&] { ++completions; });
    // The second request arrives while the first slide is running and is ignored, completion
    // included.
    login->dismissViewController(true, [&] { ++completions; });
    ui::RunLoop::main().advance(kDuration);
    EXPECT_EQ(completions, 1);
    // hub reappears once, which shows that only one dismissal ran.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hub viewDidAppear animated"), 1);
}

TEST_F(ScreensPresentation, DismissingWithNothingPresentedDoesNothing) {
    bool completed = false;
    // hub presents nothing and is not presented, so there is nothing to dismiss and the completion
    // does not run.
    hub->dismissViewController(false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScreensPresentation, ScreenPresentedOutsideAnyWindowStillTakesPartInTheLifecycle) {
    Journal own;
    auto alone = JournalingController::create("alone", own);
    auto sheet = JournalingController::create("sheet", own);
    // Even with no window, presenting links the two screens and runs the sheet's calls through
    // viewDidAppear.
    alone->presentViewController(sheet, false);
    EXPECT_EQ(sheet->presentingViewController(), alone);
    // The sheet's view is attached to no superview but still gets the screen's size.
    EXPECT_EQ(sheet->view()->superview(), nullptr);
    EXPECT_EQ(sheet->view()->frame(), ui::Rect(0, 0, 375, 667));
    EXPECT_EQ(own.back(), "sheet viewDidAppear");
}

}  // namespace
