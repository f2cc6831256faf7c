/*
 * Tests view property animation blocks and layer animations, with the main run loop on a manual
 * clock so time moves only on advance or runPending. View animations change model values at once,
 * while the shared recorder reports what is shown at a given loop time, moving from old to new
 * values along the curve. Layer animations and transitions never change the model; they report
 * their end through a weakly held delegate, and a replaced one reports on a later turn of the
 * loop.
 */
#include "platform/AnimationDelegate.h"
#include "platform/KeyframeAnimation.h"
#include "platform/LayerAnimations.h"
#include "platform/RunLoop.h"
#include "platform/Transition.h"
#include "platform/View.h"
#include "platform/ViewAnimation.h"
#include "platform/ViewAnimationRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ui::RunLoop& loop() { return ui::RunLoop::main(); }
const ui::ViewAnimationRecorder& recorder() { return ui::ViewAnimationRecorder::shared(); }

class ScreensViewAnimation : public ::testing::Test {
protected:
    // The manual clock is switched on in every SetUp so no expectation depends on wall time.
    void SetUp() override { loop().useManualClock(); }
    // A 100 x 50 view at the origin, so its center starts at (50, 25).
    std::shared_ptr<ui::View> view = ui::View::create(ui::Rect(0, 0, 100, 50));
};

// The completion runs once, with true, only when the whole 0.15 s has passed: nothing at 0.14, one
// call at 0.15.
TEST_F(ScreensViewAnimation, BlockSetsFinalValuesAtOnceAndCompletesAfterItsDuration) {
    std::vector<bool> completions;
    ui::animate(
        0.15,
        [&] {
            view->setCenter({200, 300});
            view->setAlpha(0.25);
        },
        [&](bool finished) { completions.push_back(finished); });

    EXPECT_EQ(view->center(), (ui::Point{200, 300}));
    EXPECT_EQ(view->alpha(), 0.25);
    loop().advance(0.14);
    EXPECT_TRUE(completions.empty());
    loop().advance(0.01);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

// The frame moves from x 0 to 100, so the center goes from 50 to 150; with the symmetric curve,
// half the time gives 100, alpha 1 to 0 gives 0.5, and scale 1 to 0.5 gives 0.75.
TEST_F(ScreensViewAnimation, RecorderShowsTheMoveFromOldToNewValuesOverTheDuration) {
    ui::animate(1.0, [&] {
        view->setFrame(ui::Rect(100, 0, 100, 50));
        view->setAlpha(0);
        view->setTransform(ui::Transform::scale(0.5, 0.5));
    });

    EXPECT_EQ(recorder().frame(*view, 0), ui::Rect(0, 0, 100, 50));
    EXPECT_EQ(recorder().alpha(*view, 0), 1.0);
    EXPECT_TRUE(recorder().isAnimating(*view, 0.5));
    // Half way in time is half way in value for an ease-in-ease-out curve.
    EXPECT_NEAR(recorder().center(*view, 0.5).x, 100, 1e-6);
    EXPECT_NEAR(recorder().alpha(*view, 0.5), 0.5, 1e-6);
    EXPECT_NEAR(recorder().transform(*view, 0.5).a, 0.75, 1e-6);
    // Eased: a quarter of the time covers less than a quarter of the way.
    EXPECT_LT(recorder().center(*view, 0.25).x, 75);
    EXPECT_GT(recorder().center(*view, 0.25).x, 50);
    // After the end the model values show.
    EXPECT_FALSE(recorder().isAnimating(*view, 1.0));
    EXPECT_EQ(recorder().frame(*view, 1.0), view->frame());
    EXPECT_EQ(recorder().alpha(*view, 2.0), 0.0);
}

// Only changes made inside the block are animated; one made before the block or after it returns
// shows at once.
TEST_F(ScreensViewAnimation, ChangesOutsideABlockAreNotAnimated) {
    view->setCenter({10, 10});
    EXPECT_FALSE(recorder().isAnimating(*view, 0));
    ui::animate(0.3, [] {});
    view->setAlpha(0.5);
    EXPECT_FALSE(recorder().isAnimating(*view, 0.1));
    EXPECT_EQ(recorder().alpha(*view, 0.1), 0.5);
}

// The second animation starts at loop time 0.5 from the shown 100, not from the model's 150; at
// 1.0 it is half way to 0, hence 50.
TEST_F(ScreensViewAnimation, NewAnimationOfAMovingPropertyStartsFromWhereItIsShown) {
    ui::animate(1.0, [&] { view->setCenter({150, 25}); });  // from x 50
    loop().advance(0.5);                                     // shown at x 100
    ui::animate(1.0, [&] { view->setCenter({0, 25}); });
    EXPECT_NEAR(recorder().center(*view, 0.5).x, 100, 1e-6);
    EXPECT_NEAR(recorder().center(*view, 1.0).x, 50, 1e-6);
}

// Even with zero duration the completion never runs inside animate; it waits for the loop.
TEST_F(ScreensViewAnimation, ZeroDurationChangesAtOnceButStillCompletesOnTheLoop) {
    bool completed = false;
    ui::animate(0, [&] { view->setAlpha(0.1); }, [&](bool) { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_FALSE(recorder().isAnimating(*view, 0));
    loop().runPending();
    EXPECT_TRUE(completed);
}

// Notes every did-stop with the animation's name.
class StopJournal : public ui::AnimationDelegate {
public:
    // names.at throws for an animation that was never named, so an unexpected stop fails the test.
    void animationDidStop(ui::Animation& animation, bool finished) override {
        stops.push_back(names.at(&animation) + (finished ? " finished" : " interrupted"));
    }
    std::map<const ui::Animation*, std::string> names;
    std::vector<std::string> stops;
};

class ScreensLayerAnimation : public ::testing::Test {
protected:
    void SetUp() override { loop().useManualClock(); }

    // Builds a popup scale from 0.01 past 1.1 and 0.9 to identity and registers it with the
    // journal under name; its first key time is 0.2, so the first value holds for the first fifth
    // of the duration.
    std::shared_ptr<ui::KeyframeAnimation> popup(const std::string& name, double duration) {
        auto animation = ui::KeyframeAnimation::create("transform");
        animation->setValues({ui::Transform::scale(0.01, 0.01), ui::Transform::scale(1.1, 1.1),
                              ui::Transform::scale(0.9, 0.9), ui::Transform::identity()});
        animation->setKeyTimes({0.2, 0.5, 0.75, 1.0});
        animation->setDuration(duration);
        animation->setDelegate(journal);
        journal->names[animation.get()] = name;
        return animation;
    }

    std::shared_ptr<ui::View> view = ui::View::create(ui::Rect(0, 0, 200, 150));
    // Kept in a shared_ptr because animations hold their delegate only weakly.
    std::shared_ptr<StopJournal> journal = std::make_shared<StopJournal>();
};

// The stop comes at exactly 0.4 s, after which the key no longer finds the animation, and the
// view's model transform and frame never change.
TEST_F(ScreensLayerAnimation, KeyframeAnimationStopsAfterItsDurationWithoutChangingTheView) {
    auto animation = popup("open", 0.4);
    ui::LayerAnimations::add(view, animation, "popup");

    EXPECT_EQ(view->transform(), ui::Transform::identity());
    EXPECT_EQ(ui::LayerAnimations::animation(*view, "popup"), animation);
    loop().advance(0.39);
    EXPECT_TRUE(journal->stops.empty());
    loop().advance(0.01);
    EXPECT_EQ(journal->stops, std::vector<std::string>{"open finished"});
    EXPECT_EQ(ui::LayerAnimations::animation(*view, "popup"), nullptr);
    EXPECT_EQ(view->transform(), ui::Transform::identity());
    EXPECT_EQ(view->frame(), ui::Rect(0, 0, 200, 150));
}

// valueAt takes seconds from the start; with a 1 s duration they equal the key-time fractions.
TEST_F(ScreensLayerAnimation, KeyframeValuesFollowTheirKeyTimes) {
    auto animation = popup("open", 1.0);
    ui::LayerAnimations::add(view, animation);
    // Before the first key time the first value holds; at each key time its value shows.
    EXPECT_NEAR(animation->valueAt(0.1).a, 0.01, 1e-9);
    EXPECT_NEAR(animation->valueAt(0.2).a, 0.01, 1e-9);
    EXPECT_NEAR(animation->valueAt(0.5).a, 1.1, 1e-9);
    EXPECT_NEAR(animation->valueAt(0.75).a, 0.9, 1e-9);
    EXPECT_NEAR(animation->valueAt(0.625).a, 1.0, 1e-9);  // linear half way between 1.1 and 0.9
    EXPECT_EQ(animation->valueAt(1.0), ui::Transform::identity());

    // Without key times the frames are spread evenly; an eased segment lags at its first quarter.
    auto even = ui::KeyframeAnimation::create();
    even->setValues({ui::Transform::identity(), ui::Transform::scale(2, 2), ui::Transform::identity()});
    even->setDuration(1.0);
    EXPECT_NEAR(even->valueAt(0.5).a, 2.0, 1e-9);
    even->setTimingFunctions({ui::TimingFunction::EaseInEaseOut});
    EXPECT_LT(even->valueAt(0.125).a, 1.25);
}

// Three cycles of 0.5 s end at 1.5 s with a single report, not one per cycle.
TEST_F(ScreensLayerAnimation, RepeatsAndKeptAnimationsStopAtTheEndOfTheLastCycle) {
    auto animation = popup("spin", 0.5);
    animation->setRepeatCount(3);
    animation->setRemovedOnCompletion(false);
    ui::LayerAnimations::add(view, animation, "spin");
    loop().advance(1.49);
    EXPECT_TRUE(journal->stops.empty());
    loop().advance(0.01);
    EXPECT_EQ(journal->stops, std::vector<std::string>{"spin finished"});
    // Kept on the view after it stopped, showing its last value.
    EXPECT_EQ(ui::LayerAnimations::animation(*view, "spin"), animation);
    EXPECT_EQ(animation->valueAt(loop().now()), ui::Transform::identity());
}

// first and second share the key "popup", and unkeyed has none. At 0.5 s second replaces first and
// goes to the end of the list, after unkeyed. At 1.0 s unkeyed ends while the removed first
// reports nothing more; second, added at 0.5, ends at 1.5.
TEST_F(ScreensLayerAnimation, NewerAnimationUnderTheSameKeyReplacesTheOlderOne) {
    auto first = popup("first", 1.0), second = popup("second", 1.0), unkeyed = popup("unkeyed", 1.0);
    ui::LayerAnimations::add(view, first, "popup");
    ui::LayerAnimations::add(view, unkeyed);
    loop().advance(0.5);
    ui::LayerAnimations::add(view, second, "popup");
    // The replaced one hears of it on the next turn of the loop, not inside add().
    EXPECT_TRUE(journal->stops.empty());
    loop().runPending();
    EXPECT_EQ(journal->stops, std::vector<std::string>{"first interrupted"});
    EXPECT_EQ(ui::LayerAnimations::animations(*view), (std::vector<std::shared_ptr<ui::Animation>>{unkeyed, second}));

    loop().advance(0.5);  // the first one's time runs out, but it is gone: no second report
    EXPECT_EQ(journal->stops, (std::vector<std::string>{"first interrupted", "unkeyed finished"}));
    loop().advance(0.5);
    EXPECT_EQ(journal->stops, (std::vector<std::string>{"first interrupted", "unkeyed finished", "second finished"}));
}

// removeAll reports interrupted, and advancing past the 1 s duration adds no finished report.
TEST_F(ScreensLayerAnimation, RemovingStopsUnfinished) {
    auto animation = popup("popup", 1.0);
    ui::LayerAnimations::add(view, animation, "popup");
    ui::LayerAnimations::removeAll(*view);
    loop().advance(2);
    EXPECT_EQ(journal->stops, std::vector<std::string>{"popup interrupted"});
    EXPECT_TRUE(ui::LayerAnimations::animations(*view).empty());
}

// With the symmetric eased curve, half the 0.3 s duration is half the progress; the alpha set to 0
// before adding stays 0, so the transition touches only what is shown.
TEST_F(ScreensLayerAnimation, PushTransitionRunsForItsDurationAndLeavesTheModelAlone) {
    auto transition = ui::Transition::create(ui::Transition::Type::Push, ui::Transition::Subtype::FromBottom);
    transition->setDuration(0.3);
    transition->setTimingFunction(ui::TimingFunction::EaseInEaseOut);
    transition->setDelegate(journal);
    journal->names[transition.get()] = "sheet";
    view->setAlpha(0);
    ui::LayerAnimations::add(view, transition, "sheet");

    EXPECT_EQ(view->alpha(), 0.0);
    EXPECT_NEAR(transition->progressAt(0.15), 0.5, 1e-6);
    loop().advance(0.29);
    EXPECT_TRUE(journal->stops.empty());
    loop().advance(0.01);
    EXPECT_EQ(journal->stops, std::vector<std::string>{"sheet finished"});
    EXPECT_EQ(view->alpha(), 0.0);
}

// The expired weak_ptr shows the animation did not keep its delegate alive, and finishing with no
// delegate must not fail. A view released while its animation runs must then produce no report at
// all, not even an interrupted one.
TEST_F(ScreensLayerAnimation, DelegateIsHeldWeaklyAndAGoneViewStopsNothing) {
    auto animation = popup("popup", 0.4);
    ui::LayerAnimations::add(view, animation, "popup");
    std::weak_ptr<StopJournal> weakJournal = journal;
    journal.reset();
    EXPECT_TRUE(weakJournal.expired());
    loop().advance(0.4);  // no delegate left to tell: nothing happens

    auto other = ui::View::create();
    auto stops = std::make_shared<StopJournal>();
    auto second = ui::KeyframeAnimation::create();
    second->setDelegate(stops);
    stops->names[second.get()] = "second";
    ui::LayerAnimations::add(other, second);
    other.reset();
    loop().advance(1);
    EXPECT_TRUE(stops->stops.empty());
}

}  // namespace
