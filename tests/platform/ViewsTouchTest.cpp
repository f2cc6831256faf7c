// Touch delivery: hit testing, controls tracking a finger, gesture recognisers before views.
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/PageControl.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/RunLoop.h"
#include "platform/SwipeGestureRecognizer.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Touch.h"
#include "platform/TouchDispatcher.h"
#include "platform/TouchSimulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// A view that notes which touch phases reach it.
class TouchLog : public View {
public:
    using View::View;
    // Phases are kept in arrival order, so a test can compare the whole sequence at once, for
    // example {"began", "cancelled"} when a recogniser takes the touch.
    std::vector<std::string> phases;
    void touchesBegan(const Touches&) override { phases.push_back("began"); }
    void touchesMoved(const Touches&) override { phases.push_back("moved"); }
    void touchesEnded(const Touches&) override { phases.push_back("ended"); }
    void touchesCancelled(const Touches&) override { phases.push_back("cancelled"); }
};

// Each test gets a fresh 320x480 root view and a simulated finger that delivers touches into that
// root.
class ViewsTouch : public ::testing::Test {
protected:
    // With a manual clock, any times in these tests come from the simulator's durations or
    // explicit advances rather than the wall clock, so velocities can be checked exactly.
    void SetUp() override { RunLoop::main().useManualClock(); }
    std::shared_ptr<View> root = View::create({0, 0, 320, 480});
    // This member is declared after root and initialised in declaration order, so the simulator
    // receives an already created root.
    TouchSimulator finger{root};
};

}  // namespace

TEST_F(ViewsTouch, TapThroughAScaledSuperviewReachesTheSubviewUnderTheFinger) {
    // A 200x200 panel centred at (160, 240), shown at half size: it covers (110, 190)-(210, 290).
    auto panel = View::create({60, 140, 200, 200});
    // The half-size scale is applied about the panel's centre. The frame's centre is (60+100,
    // 140+100) = (160, 240), and half of 200 is 100, so the panel shows 160±50 by 240±50.
    panel->setTransform(Transform::scale(0.5, 0.5));
    // On screen, left's panel-local x range 0..100 maps to 110..160 and right's range 100..200
    // maps to 160..210.
    auto left = View::create({0, 0, 100, 200});
    auto right = View::create({100, 0, 100, 200});
    root->addSubview(panel);
    panel->addSubview(left);
    panel->addSubview(right);

    // Screen x 120 maps to panel-local (120-110)*2 = 20, which is in left. Screen x 200 maps to
    // (200-110)*2 = 180, which is in right.
    EXPECT_EQ(finger.tap({120, 240}), left);
    EXPECT_EQ(finger.tap({200, 240}), right);
    // Inside the panel's untransformed frame but outside what is shown: the root takes it.
    EXPECT_EQ(finger.tap({70, 240}), root);
    // Aiming at the view itself still lands on right through the scaled superview.
    EXPECT_EQ(finger.tap(*right), right);
}

TEST_F(ViewsTouch, HitTestingPassesHiddenTransparentAndNonInteractiveViews) {
    // The case name is shown through SCOPED_TRACE on failure. spoil sets one property that should
    // take the view out of hit testing.
    struct Case {
        const char* name;
        std::function<void(View&)> spoil;
    };
    const Case cases[] = {
        {"hidden", [](View& v) { v.setHidden(true); }},
        {"alpha 0", [](View& v) { v.setAlpha(0); }},
        {"alpha below 0.01", [](View& v) { v.setAlpha(0.005); }},
        {"no interaction", [](View& v) { v.setUserInteractionEnabled(false); }},
    };
    // Fresh views are built for each case, so one spoilt property cannot carry over into the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto behind = View::create({0, 0, 320, 480});
        auto front = View::create({0, 0, 320, 480});
        auto frontChild = View::create({10, 10, 100, 100});
        auto host = View::create({0, 0, 320, 480});
        host->addSubview(behind);
        // Front is added last, so it is on top. Unspoilt, (50, 50) would land on frontChild, which
        // covers 10..110.
        host->addSubview(front);
        front->addSubview(frontChild);
        // Only front is spoilt, not frontChild, to show that the property removes the whole
        // subtree from hit testing.
        c.spoil(*front);
        // Neither the spoilt view nor its (healthy) subview takes the touch.
        EXPECT_EQ(host->hitTest({50, 50}), behind);
    }
    // Alpha at the threshold still takes touches.
    auto host = View::create({0, 0, 100, 100});
    auto faint = View::create({0, 0, 100, 100});
    // 0.01 is the boundary: 0.005 was passed over above, but exactly 0.01 still takes the touch.
    faint->setAlpha(0.01);
    host->addSubview(faint);
    EXPECT_EQ(host->hitTest({50, 50}), faint);
}

TEST_F(ViewsTouch, LabelsAndImagesLetTouchesThroughToTheViewBehind) {
    auto button = Button::create({0, 0, 200, 50});
    // The label has the same frame as the button and sits above it, yet the tap falls through to
    // the button.
    auto caption = Label::create({0, 0, 200, 50}, "学员");
    root->addSubview(button);
    root->addSubview(caption);
    EXPECT_EQ(finger.tap({100, 25}), button);
}

TEST_F(ViewsTouch, ButtonFiresTouchUpInsideForATapButNotWhenReleasedOutside) {
    // The frame spans x 100..200 and y 100..140.
    auto button = Button::create({100, 100, 100, 40});
    root->addSubview(button);
    std::vector<std::string> events;
    button->addTarget(ControlEvent::TouchDown, [&](Control&) { events.push_back("down"); });
    button->addTarget(ControlEvent::TouchUpInside, [&](Control&) { events.push_back("up inside"); });
    button->addTarget(ControlEvent::TouchUpOutside, [&](Control&) { events.push_back("up outside"); });

    finger.tap(*button);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up inside"}));
    // The highlight lasts only while the finger is down.
    EXPECT_FALSE(button->isHighlighted());

    events.clear();
    // The dispatcher lets the test hold the finger down across single moves, which the one-shot
    // tap cannot do.
    TouchDispatcher& touches = finger.dispatcher();
    touches.touchDown({150, 120});
    EXPECT_TRUE(button->isHighlighted());
    // y 300 is far below the frame's bottom edge at 140.
    touches.touchMove({150, 300});
    EXPECT_FALSE(button->isHighlighted()) << "a finger that leaves the button clears its highlight";
    touches.touchMove({150, 130});
    EXPECT_TRUE(button->isHighlighted()) << "and coming back shows it again";
    touches.touchMove({150, 300});
    // A release away from the frame gives TouchUpOutside instead of TouchUpInside.
    touches.touchUp({150, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up outside"}));

    // Released just past the edge, within the slop, still counts as inside.
    events.clear();
    touches.touchDown({150, 120});
    // The release lands kTouchSlop/2 below the bottom edge (y 140), inside the slop band.
    touches.touchUp({150, 140 + Control::kTouchSlop / 2});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up inside"}));
}

TEST_F(ViewsTouch, DisabledButtonSendsNothingAndHandsTheTouchOn) {
    // The panel sits behind the button and logs every phase that reaches it.
    auto panel = std::make_shared<TouchLog>(Rect{0, 0, 320, 480});
    auto button = Button::create({100, 100, 100, 40});
    root->addSubview(panel);
    panel->addSubview(button);
    int fired = 0;
    button->addTarget(ControlEvent::TouchUpInside, [&](Control&) { ++fired; });
    button->setEnabled(false);
    button->setTitle("确定");
    button->setTitleColor(Color::gray(), ControlState::Disabled);

    finger.tap(*button);
    EXPECT_EQ(fired, 0);
    // The panel sees a full began/ended pair, so the disabled button neither kept the touch nor
    // cancelled it.
    EXPECT_EQ(panel->phases, (std::vector<std::string>{"began", "ended"}));
    // The title and the Disabled colour are still reported after the tap.
    EXPECT_EQ(button->currentTitle(), "确定");
    EXPECT_EQ(button->currentTitleColor(), Color::gray());
}

TEST(ViewsButton, PerStateLooksFallBackToNormal) {
    auto button = Button::create();
    button->setTitle("推荐");
    // Only Highlighted gets a title colour. The call without a state sets the background that the
    // other states fall back to.
    button->setTitleColor(Color::green(), ControlState::Highlighted);
    button->setBackgroundColorForState(Color::lightGray(), ControlState::Highlighted);
    button->setBackgroundColorForState(Color::white());

    struct Case {
        bool highlighted, selected;
        const char* title;
        Color titleColor, background;
    };
    // Selected sets nothing of its own, so it shows the same values as the plain state.
    const Case cases[] = {
        {false, false, "推荐", Color::white(), Color::white()},  // a custom button's default title colour
        {true, false, "推荐", Color::green(), Color::lightGray()},
        {false, true, "推荐", Color::white(), Color::white()},
    };
    for (const Case& c : cases) {
        // Both flags are set on every pass, because the button keeps its state between cases.
        button->setHighlighted(c.highlighted);
        button->setSelected(c.selected);
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(button->currentTitleColor(), c.titleColor);
        EXPECT_EQ(button->backgroundColor(), c.background);
        // The title label follows the current values too, not only the button's accessors.
        EXPECT_EQ(button->titleLabel()->text(), c.title);
        EXPECT_EQ(button->titleLabel()->textColor(), c.titleColor);
    }
    // The Selected title is set while the button is not selected, so turning selection on must
    // pick it up.
    button->setSelected(false);
    button->setTitle("选中", ControlState::Selected);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "选中");
    // A System button defaults to a blue title colour, unlike the white default of the custom
    // button above.
    EXPECT_EQ(Button::create({}, Button::Type::System)->currentTitleColor(), Color::rgb(0, 122, 255));
}

TEST(ViewsButton, AStateWithoutAColourShowsTheButtonsOwnColourAgain) {
    // Only the pressed look has a colour: once the finger lifts, the button's own colour is back.
    auto button = Button::create();
    // This is the button's own colour, separate from the per-state background colours.
    button->setBackgroundColor(Color::black());
    button->setBackgroundColorForState(Color::lightGray(), ControlState::Highlighted);
    EXPECT_EQ(button->backgroundColor(), Color::black());
    button->setHighlighted(true);
    EXPECT_EQ(button->backgroundColor(), Color::lightGray());
    button->setHighlighted(false);
    // Without a colour for the plain state, the lightGray must not stick after the highlight ends.
    EXPECT_EQ(button->backgroundColor(), Color::black());
}

TEST_F(ViewsTouch, TapRecognizerOnAControlWinsAndCancelsTheControlsOwnAction) {
    // A check box toggles itself on touch-up-inside; the screen also puts a tap recogniser on it.
    auto box = Button::create({10, 10, 100, 30});
    root->addSubview(box);
    std::vector<std::string> events;
    box->addTarget(ControlEvent::TouchUpInside, [&](Control&) { events.push_back("control"); });
    // The recogniser sits on the control itself, not on an ancestor.
    box->addGestureRecognizer(TapGestureRecognizer::create([&](GestureRecognizer& g) {
        EXPECT_EQ(g.state(), GestureRecognizer::State::Ended);
        EXPECT_FALSE(box->isHighlighted()) << "the control's touches end before the action";
        events.push_back("tap");
    }));
    finger.tap(*box);
    // The control's TouchUpInside never fires: the recogniser on the same view took the touch.
    EXPECT_EQ(events, (std::vector<std::string>{"tap"}));
}

TEST_F(ViewsTouch, TapRecognizerAboveAControlYieldsToIt) {
    auto page = View::create({0, 0, 320, 480});
    auto button = Button::create({10, 10, 100, 30});
    root->addSubview(page);
    page->addSubview(button);
    std::vector<std::string> events;
    button->addTarget(ControlEvent::TouchUpInside, [&](Control&) { events.push_back("button"); });
    // This recogniser belongs to the button's ancestor.
    page->addGestureRecognizer(TapGestureRecognizer::create([&](GestureRecognizer&) { events.push_back("page tap"); }));

    finger.tap(*button);
    // A control under the finger wins over a tap recogniser further up the tree.
    EXPECT_EQ(events, (std::vector<std::string>{"button"}));
    // (200, 300) lies outside the button's 10..110 by 10..40 frame, so only the page is under the
    // finger.
    finger.tap({200, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"button", "page tap"}));

    // A disabled control is no longer in the way.
    button->setEnabled(false);
    // Disabled, the button no longer blocks the page's recogniser.
    finger.tap(*button);
    EXPECT_EQ(events.back(), "page tap");
}

TEST_F(ViewsTouch, RecognizerThatKeepsViewTouchesLetsTheViewSeeTheWholeTouch) {
    auto view = std::make_shared<TouchLog>(Rect{0, 0, 320, 480});
    root->addSubview(view);
    // Created without an action; its target is added separately below.
    auto tap = TapGestureRecognizer::create();
    int taps = 0;
    tap->addTarget([&](GestureRecognizer&) { ++taps; });
    view->addGestureRecognizer(tap);

    finger.tap({50, 50});
    EXPECT_EQ(taps, 1);
    // By default the recognised tap cancels the view's touch, so the view sees cancelled instead
    // of ended.
    EXPECT_EQ(view->phases, (std::vector<std::string>{"began", "cancelled"}));

    view->phases.clear();
    // With cancelling turned off, the tap still fires and the view also gets a normal ended.
    tap->setCancelsTouchesInView(false);
    finger.tap({50, 50});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(view->phases, (std::vector<std::string>{"began", "ended"}));

    // A finger that wanders is no tap; the view gets the whole touch.
    view->phases.clear();
    tap->setCancelsTouchesInView(true);
    // A 100-point drag in 4 moves fails as a tap. The count stays at 2, and the view sees the
    // touch through to ended even though cancelling is back on.
    finger.drag({50, 50}, {50, 150}, 4);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(view->phases.front(), "began");
    EXPECT_EQ(view->phases.back(), "ended");
}

TEST_F(ViewsTouch, PanReportsTranslationInTheViewsOwnScaleAndASettledVelocity) {
    auto shrunk = View::create({0, 0, 320, 480});
    shrunk->setTransform(Transform::scale(0.5, 0.5));
    root->addSubview(shrunk);
    std::vector<GestureRecognizer::State> states;
    Point translationInRoot, translationInShrunk, velocity;
    // The callback runs for each state change, so the values left afterwards come from the last
    // call, normally Ended.
    auto pan = PanGestureRecognizer::create([&](GestureRecognizer& g) {
        auto& p = static_cast<PanGestureRecognizer&>(g);
        states.push_back(p.state());
        translationInRoot = p.translationInView(root.get());
        translationInShrunk = p.translationInView(shrunk.get());
        velocity = p.velocityInView(root.get());
    });
    shrunk->addGestureRecognizer(pan);

    // 100 points right in 10 moves over 0.25 s: 400 points per second.
    finger.drag({120, 240}, {220, 240}, 10, 0.25);
    // A pan must report at least Began, one Changed and Ended.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), GestureRecognizer::State::Began);
    EXPECT_EQ(states[1], GestureRecognizer::State::Changed);
    EXPECT_EQ(states.back(), GestureRecognizer::State::Ended);
    EXPECT_NEAR(translationInRoot.x, 100, 1e-6);
    // Under the 0.5 scale, 100 screen points become 100 / 0.5 = 200 in the view's own coordinates.
    EXPECT_NEAR(translationInShrunk.x, 200, 1e-6) << "a half-size view sees the finger travel twice as far";
    EXPECT_NEAR(velocity.x, 400, 1e-6);
    EXPECT_NEAR(velocity.y, 0, 1e-6);

    // A finger that rests before lifting throws nothing.
    TouchDispatcher& touches = finger.dispatcher();
    states.clear();
    touches.touchDown({120, 200});
    RunLoop::main().advance(0.05);
    touches.touchMove({170, 200});
    // 50 points in 0.05 s gives 1000 points per second.
    EXPECT_NEAR(velocity.x, 1000, 1e-6);
    RunLoop::main().advance(0.5);
    touches.touchUp({170, 200});
    EXPECT_EQ(states.back(), GestureRecognizer::State::Ended);
    // After a 0.5 s rest, the velocity reported at Ended is zero.
    EXPECT_EQ(velocity.x, 0);

    // A small movement is no pan at all.
    states.clear();
    // 5 points is under the pan's start distance, so the callback never runs, not even once.
    finger.drag({120, 200}, {125, 200}, 2);
    EXPECT_TRUE(states.empty());
}

TEST_F(ViewsTouch, SwipeRecognizesOnlyItsDirection) {
    unsigned seen = 0;
    // Only Left and Up are accepted; Right and Down must be ignored.
    auto swipe = SwipeGestureRecognizer::create(SwipeGestureRecognizer::Left | SwipeGestureRecognizer::Up,
                                                [&](GestureRecognizer& g) {
                                                    // Directions are ORed together, so a wrong second
                                                    // recognition in one case would show up in the
                                                    // result.
                                                    seen |= static_cast<SwipeGestureRecognizer&>(g).recognizedDirection();
                                                });
    root->addGestureRecognizer(swipe);
    struct Case {
        unsigned direction;
        double distance;
        unsigned expected;
    };
    const Case cases[] = {
        {SwipeGestureRecognizer::Left, 100, SwipeGestureRecognizer::Left},
        {SwipeGestureRecognizer::Up, 100, SwipeGestureRecognizer::Up},
        {SwipeGestureRecognizer::Right, 100, 0},
        {SwipeGestureRecognizer::Down, 100, 0},
        {SwipeGestureRecognizer::Left, SwipeGestureRecognizer::kMinimumDistance / 2, 0},
    };
    for (const Case& c : cases) {
        // Reset for each case, so each expectation sees only that swipe.
        seen = 0;
        // Half of kMinimumDistance in the last case is too short to count.
        finger.swipe({160, 240}, c.direction, c.distance);
        EXPECT_EQ(seen, c.expected) << "direction " << c.direction << " over " << c.distance;
    }
    // A diagonal drag is no swipe.
    seen = 0;
    // 100 left and 100 up at once have no dominant direction, so the drag is not a swipe.
    finger.drag({160, 240}, {60, 140}, 5, 0.1);
    EXPECT_EQ(seen, 0u);
}

TEST_F(ViewsTouch, PageControlTapMovesOnePageTowardsTheTapAndSaysSo) {
    auto dots = PageControl::create({0, 0, 200, 30});
    root->addSubview(dots);
    dots->setNumberOfPages(3);
    int changes = 0;
    dots->addTarget(ControlEvent::ValueChanged, [&](Control&) { ++changes; });

    // x 190 is right of the 200-wide control's centre, so the tap moves one page forward.
    finger.tap({190, 15});
    EXPECT_EQ(dots->currentPage(), 1);
    finger.tap({190, 15});
    EXPECT_EQ(dots->currentPage(), 2);
    finger.tap({190, 15});
    // At the last page the tap changes nothing and sends no ValueChanged, so the count stays at 2.
    EXPECT_EQ(dots->currentPage(), 2) << "no page past the last";
    EXPECT_EQ(changes, 2);
    // x 10 is left of the centre, so the tap moves one page back.
    finger.tap({10, 15});
    EXPECT_EQ(dots->currentPage(), 1);
    EXPECT_EQ(changes, 3);

    // An out-of-range page is clamped to the last index, 2.
    dots->setCurrentPage(7);
    EXPECT_EQ(dots->currentPage(), 2);
    dots->setNumberOfPages(1);
    dots->setHidesForSinglePage(true);
    EXPECT_TRUE(dots->areDotsHidden());
}
