// Scroll views: dragging, paging, deceleration and animated scrolling on the run loop, with the
// delegate's calls in a phone's order.
#include "platform/Button.h"
#include "platform/RunLoop.h"
#include "platform/ScrollView.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/TouchSimulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// Notes the delegate's calls; consecutive did-scrolls are noted once.
class ScrollJournal : public ScrollViewDelegate {
public:
    // Names of the delegate's calls in the order they came; a run of did-scrolls counts as one
    // entry, so expected lists stay the same however many frames a move takes.
    std::vector<std::string> calls;
    // Counts every did-scroll, including those folded into one "scroll" entry, so a test can tell
    // one did-scroll from several.
    int scrolls = 0;

    void scrollViewDidScroll(ScrollView&) override {
        ++scrolls;
        // Only a did-scroll right after another is folded; one after any other call starts a new
        // "scroll" entry, as in the sequence checked after deceleration.
        if (calls.empty() || calls.back() != "scroll") calls.push_back("scroll");
    }
    void scrollViewWillBeginDragging(ScrollView&) override { calls.push_back("will begin dragging"); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        // The flag tells whether the view will keep moving after the lift; a finger that lifts at
        // rest gets the plain entry.
        calls.push_back(decelerate ? "end dragging, decelerating" : "end dragging");
    }
    void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("end decelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { calls.push_back("end animation"); }
};

using Calls = std::vector<std::string>;

// Each test gets a fresh root, pager and journal, so the delegate calls and offsets of one test
// never reach another.
class ViewsScroll : public ::testing::Test {
protected:
    void SetUp() override {
        // With the manual clock, time moves only through advance(), so deceleration and animations
        // step exactly as the tests tell them to.
        RunLoop::main().useManualClock();
        root->addSubview(pager);
        // Three pages of 320 points side by side, so the offset runs from 0 to 640.
        pager->setContentSize({960, 480});
        pager->setPagingEnabled(true);
        pager->setDelegate(journal);
    }

    std::shared_ptr<View> root = View::create({0, 0, 320, 480});
    std::shared_ptr<ScrollView> pager = ScrollView::create({0, 0, 320, 480});
    std::shared_ptr<ScrollJournal> journal = std::make_shared<ScrollJournal>();
    // Touches are hit-tested from the root, so they reach the pager and anything inside it as a
    // real finger would.
    TouchSimulator finger{root};
};

}  // namespace

// The drag takes 2 seconds, too slow for a flick, so only the distance picks the page: 200 points
// is more than the 160 of half a page.
TEST_F(ViewsScroll, PagingDragReportsInOrderAndSettlesOnTheNearestPage) {
    // 200 points leftwards, slowly: past half a page, so the next page.
    finger.drag({300, 240}, {100, 240}, 10, 2.0);
    // Many did-scrolls during the drag fold into the single "scroll" entry.
    EXPECT_EQ(journal->calls, (Calls{"will begin dragging", "scroll", "end dragging, decelerating"}));
    EXPECT_EQ(pager->contentOffset().x, 200) << "the content follows the finger";
    EXPECT_TRUE(pager->isDecelerating());

    // One animation duration is enough for the settle from 200 to 320 to end.
    RunLoop::main().advance(ScrollView::kAnimationDuration);
    EXPECT_EQ(journal->calls, (Calls{"will begin dragging", "scroll", "end dragging, decelerating", "scroll",
                                     "end decelerating"}));
    EXPECT_EQ(pager->contentOffset(), (Point{320, 0}));
    EXPECT_FALSE(pager->isDecelerating());
}

// A slow drag turns the page only past half a page, 160 points; a quick one turns it whatever the
// distance, though never beyond the first or last page. For example, 60 points in 0.05 seconds is
// 1200 points per second, which turns the page.
TEST_F(ViewsScroll, PagingPicksThePageByDistanceOrFlick) {
    struct Case {
        const char* name;
        double startPage;
        double distance;  // finger travel, negative leftwards
        double seconds;
        double expectedPage;
    };
    const Case cases[] = {
        {"slow, less than half a page", 0, -150, 2.0, 0},
        {"slow, more than half a page", 0, -170, 2.0, 1},
        {"slow back past half a page", 1, 170, 2.0, 0},
        {"quick flick, short", 0, -60, 0.05, 1},
        {"quick flick backwards", 2, 60, 0.05, 1},
        {"flick before the first page", 0, 60, 0.05, 0},
        {"flick past the last page", 2, -60, 0.05, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own page, set without animation, so earlier cases do not
        // change where it begins.
        pager->setContentOffset({c.startPage * 320, 0});
        // A negative distance moves the finger left, which moves the content offset to the right,
        // toward later pages.
        finger.drag({160, 240}, {160 + c.distance, 240}, 5, c.seconds);
        // A second is left for any settling to end before the offset is checked.
        RunLoop::main().advance(1);
        EXPECT_EQ(pager->contentOffset(), (Point{c.expectedPage * 320, 0}));
    }
}

TEST_F(ViewsScroll, DragEndingOnAPageNeedsNoDeceleration) {
    pager->setContentOffset({320, 0});
    // Clearing drops the did-scroll sent by the setContentOffset above, so only the drag's calls
    // are compared.
    journal->calls.clear();
    // Out and back: the finger lifts where it began, at rest.
    TouchDispatcher& touches = finger.dispatcher();
    touches.touchDown({200, 240});
    RunLoop::main().advance(0.1);
    touches.touchMove({100, 240});
    RunLoop::main().advance(0.1);
    touches.touchMove({200, 240});
    // Half a second without moving leaves the finger with no speed when it lifts.
    RunLoop::main().advance(0.5);
    touches.touchUp({200, 240});
    RunLoop::main().advance(1);
    // The lift comes at rest on page 1, so no settling follows and there is no "end decelerating".
    EXPECT_EQ(journal->calls, (Calls{"will begin dragging", "scroll", "end dragging"}));
}

TEST_F(ViewsScroll, AnimatedScrollEndsAfterItsDurationWithoutDraggingCalls) {
    // The second argument asks for an animated move.
    pager->setContentOffset({640, 0}, true);
    EXPECT_EQ(pager->contentOffset().x, 0) << "an animated scroll moves on the run loop";
    // Halfway through, the offset is strictly between the start and the end.
    RunLoop::main().advance(ScrollView::kAnimationDuration / 2);
    EXPECT_GT(pager->contentOffset().x, 0);
    EXPECT_LT(pager->contentOffset().x, 640);
    // An animated move sends did-scrolls and no dragging calls.
    EXPECT_EQ(journal->calls, (Calls{"scroll"}));
    RunLoop::main().advance(ScrollView::kAnimationDuration / 2);
    EXPECT_EQ(pager->contentOffset().x, 640);
    EXPECT_EQ(journal->calls, (Calls{"scroll", "end animation"}));

    // Without animation: one did-scroll, at once; to where it already is: nothing at all.
    journal->calls.clear();
    journal->scrolls = 0;
    // From 640 to 0 without animation: one did-scroll, sent at once.
    pager->setContentOffset({0, 0});
    pager->setContentOffset({0, 0});
    // An animated move to the offset it already has sends neither a did-scroll nor an end of
    // animation.
    pager->setContentOffset({0, 0}, true);
    RunLoop::main().advance(1);
    // The raw count shows the two calls to the same offset added no did-scroll.
    EXPECT_EQ(journal->scrolls, 1);
    EXPECT_EQ(journal->calls, (Calls{"scroll"}));

    // A new scroll replaces one under way, which then reports no end of its own.
    journal->calls.clear();
    pager->setContentOffset({640, 0}, true);
    RunLoop::main().advance(0.1);
    // This takes over from the move started above, which stops without an "end animation" of its
    // own.
    pager->setContentOffset({320, 0}, true);
    RunLoop::main().advance(1);
    EXPECT_EQ(pager->contentOffset().x, 320);
    // One "end animation" in all: only the move that finished reports its end.
    EXPECT_EQ(journal->calls, (Calls{"scroll", "end animation"}));
}

// The offset moves only as far as needed to bring the rect into the 320-point view. For example, a
// rect from 300 to 400 seen from 0 needs 400 - 320 = 80; a rect at 900 would need 900 but is held
// at 960 - 320 = 640.
TEST_F(ViewsScroll, ScrollRectToVisibleMovesTheLeastAndStaysInTheContent) {
    struct Case {
        Point from;
        Rect rect;
        Point expected;
    };
    const Case cases[] = {
        {{0, 0}, {640, 0, 320, 480}, {640, 0}},  // a page: the hub's bottom buttons
        {{0, 0}, {300, 0, 100, 10}, {80, 0}},    // just enough to show the right edge
        {{640, 0}, {100, 0, 50, 10}, {100, 0}},  // back to the left edge
        {{320, 0}, {400, 10, 50, 10}, {320, 0}}, // already visible
        {{0, 0}, {900, 0, 320, 480}, {640, 0}},  // never past the content
    };
    for (const Case& c : cases) {
        pager->setContentOffset(c.from);
        // False: the move is made without animation, so the offset can be checked at once.
        pager->scrollRectToVisible(c.rect, false);
        // The rect's x names the failing case.
        EXPECT_EQ(pager->contentOffset(), c.expected) << c.rect.x();
    }
}

TEST_F(ViewsScroll, NestedScrollViewsEachTakeTheDragsOfTheirOwnAxis) {
    // The list's content is exactly as wide as the list, so it cannot scroll sideways, only up and
    // down.
    auto list = ScrollView::create({0, 0, 320, 480});
    list->setContentSize({320, 2000});
    // The list lies over the pager's first page, so each drag below starts on the list.
    pager->addSubview(list);

    // A sideways drag of 200 points, slow, so distance alone turns the page.
    finger.drag({250, 240}, {50, 240}, 10, 2.0);
    RunLoop::main().advance(1);
    EXPECT_EQ(pager->contentOffset().x, 320) << "a sideways drag on the list turns the page";
    EXPECT_EQ(list->contentOffset().y, 0);

    pager->setContentOffset({0, 0});
    // An upward drag of 300 points, so the list's offset is at least 300.
    finger.drag({160, 400}, {160, 100}, 10, 2.0);
    // Five seconds lets any coasting end before the offset is read.
    RunLoop::main().advance(5);
    const double scrolled = list->contentOffset().y;
    EXPECT_GE(scrolled, 300) << "an upward drag scrolls the list (and it coasts on a little)";
    EXPECT_EQ(pager->contentOffset().x, 0);

    // A list that may not scroll takes no drag at all.
    list->setScrollEnabled(false);
    finger.drag({160, 400}, {160, 100}, 10, 2.0);
    RunLoop::main().advance(5);
    // The pager cannot take a vertical drag either, so nothing moves.
    EXPECT_EQ(list->contentOffset().y, scrolled);
}

TEST_F(ViewsScroll, AFlickCarriesOnAndComesToRestInsideTheContent) {
    auto list = ScrollView::create({0, 0, 320, 480});
    list->setContentSize({320, 3000});
    auto listJournal = std::make_shared<ScrollJournal>();
    list->setDelegate(listJournal);
    // Added to the root after the pager, so the list lies on top and takes the touches.
    root->addSubview(list);

    finger.drag({160, 400}, {160, 300}, 5, 0.05);  // 2000 points per second upwards
    // While the finger is down the content keeps up with it, so the 100 points are there before
    // the clock moves.
    EXPECT_EQ(list->contentOffset().y, 100);
    RunLoop::main().advance(0.5);
    const double coasting = list->contentOffset().y;
    EXPECT_GT(coasting, 300) << "momentum carries the content on";
    RunLoop::main().advance(10);
    EXPECT_EQ(listJournal->calls.back(), "end decelerating");
    EXPECT_GT(list->contentOffset().y, coasting);
    // The list cannot rest beyond its last screen: 3000 - 480 = 2520.
    EXPECT_LE(list->contentOffset().y, 3000 - 480);

    // Pulled past the top, the content springs back once the finger lifts.
    list->setContentOffset({0, 0});
    listJournal->calls.clear();
    // A slow drag of 200 points downward from the top pulls the content past its edge.
    finger.drag({160, 100}, {160, 300}, 10, 2.0);
    EXPECT_LT(list->contentOffset().y, 0) << "bounces follow the finger past the edge";
    // Past the edge the content moves at half the finger's speed, so it ends between 0 and -200.
    EXPECT_GT(list->contentOffset().y, -200) << "at half speed";
    RunLoop::main().advance(1);
    EXPECT_EQ(list->contentOffset().y, 0);
    EXPECT_EQ(listJournal->calls.back(), "end decelerating");

    list->setBounces(false);
    // Without bounces the same pull finds nothing to move.
    finger.drag({160, 100}, {160, 300}, 10, 2.0);
    EXPECT_EQ(list->contentOffset().y, 0);
}

TEST_F(ViewsScroll, ADragThatStartsOnAButtonScrollsWithoutPressingIt) {
    // The button lies in the pager on the first page, from y 200 to 260.
    auto button = Button::create({20, 200, 280, 60});
    pager->addSubview(button);
    std::vector<std::string> events;
    button->addTarget(ControlEvent::TouchDown, [&](Control&) { events.push_back("down"); });
    button->addTarget(ControlEvent::TouchUpInside, [&](Control&) { events.push_back("up inside"); });

    // The finger moves before the pager passes the touch on, so the button sees nothing and the
    // pager scrolls.
    finger.drag({250, 230}, {50, 230}, 10, 0.1);
    EXPECT_TRUE(events.empty()) << "a quick drag never reaches the button";
    EXPECT_GT(pager->contentOffset().x, 0);

    pager->setContentOffset({0, 0});
    // A tap is held still from down to up, so the button gets both events.
    finger.tap(*button);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up inside"}));

    // A finger held still long enough presses the button; a drag after that cancels the press.
    events.clear();
    TouchDispatcher& touches = finger.dispatcher();
    touches.touchDown({160, 230});
    // After the content touch delay a still finger is passed to the button, which highlights.
    RunLoop::main().advance(ScrollView::kContentTouchDelay);
    EXPECT_TRUE(button->isHighlighted());
    // Moving after the press turns the touch into a scroll and cancels the press, so the lift
    // sends no "up inside".
    touches.touchMove({100, 230});
    EXPECT_FALSE(button->isHighlighted());
    touches.touchUp({100, 230});
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));

    // A scroll view that may not scroll keeps nothing waiting.
    pager->setScrollEnabled(false);
    touches.touchDown({160, 230});
    // With scrolling off, the touch reaches the button at once, with no time on the clock.
    EXPECT_TRUE(button->isHighlighted());
    touches.touchUp({160, 230});
}
