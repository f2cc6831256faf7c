// The desktop's input as the phone's: a mouse press and release tap the frontmost window's view
// under the pointer, a drag scrolls, the wheel scrolls (a page at a time where the content pages)
// and zooms maps, and keys and the input method type into the field that has the keyboard.
#include "platform/Button.h"
#include "platform/MapView.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/ViewAnimation.h"
#include "platform/Window.h"
#include "sim/KeyboardRouter.h"
#include "sim/PhoneScreen.h"
#include "sim/TouchRouter.h"
#include "sim/WheelScroller.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// Every test gets a 320x480 screen on a manual clock and one key window that holds a single
// button; `taps` counts the button's TouchUpInside actions, and `touches` sends each press to the
// frontmost window that covers the point.
class RenderSimInput : public ::testing::Test {
protected:
    void SetUp() override {
        // With the manual clock, only advance() moves time, so drags, scroll animations and view
        // animations step by exactly the amounts the tests give.
        RunLoop::main().useManualClock();
        // The screen is sized before the window is created; the phone-screen tests read the size
        // back from Screen::main() and expect 320x480.
        Screen::main().setSize({320, 480});
        window = Window::create();
        window->makeKeyAndVisible();
        button->addTarget(ControlEvent::TouchUpInside, [this](Control&) { ++taps; });
        window->addSubview(button);
    }
    void TearDown() override {
        // Takes the keyboard back from whatever field a test focused, so no first responder
        // carries over into the next test.
        if (auto* first = Responder::firstResponder()) first->resignFirstResponder();
        // Leaves the screen at 320x568 for whatever runs after this suite.
        Screen::main().setSize({320, 568});
    }

    std::shared_ptr<Window> window;
    // The button spans x 100 to 220 and y 200 to 240, so (160, 220) is its centre and (20, 20)
    // lies well outside it.
    std::shared_ptr<Button> button = Button::create(Rect(100, 200, 120, 40));
    int taps = 0;
    TouchRouter touches;
};

TEST_F(RenderSimInput, APressAndReleaseTapTheViewUnderThePointer) {
    touches.press({160, 220});
    touches.release({160, 220});
    EXPECT_EQ(taps, 1);
    touches.press({20, 20});
    touches.release({20, 20});
    EXPECT_EQ(taps, 1) << "a press beside the button taps nothing";
}

TEST_F(RenderSimInput, TheFrontmostWindowTakesThePressWhereItCoversTheScreen) {
    // The banner covers y 180 to 240, which overlaps the lower part of the first window's button;
    // the screen point (160, 220) becomes (160, 40) in the banner, inside `covering`.
    auto banner = Window::create(Rect(0, 180, 320, 60));
    auto covering = Button::create(Rect(0, 0, 320, 60));
    int coveringTaps = 0;
    covering->addTarget(ControlEvent::TouchUpInside, [&](Control&) { ++coveringTaps; });
    banner->addSubview(covering);
    banner->makeKeyAndVisible();

    touches.press({160, 220});
    touches.release({160, 220});
    EXPECT_EQ(coveringTaps, 1) << "the later window, in its own coordinates";
    EXPECT_EQ(taps, 0);

    // Once the banner is hidden, the same point goes to the first window's button again.
    banner->setHidden(true);
    touches.press({160, 220});
    touches.release({160, 220});
    EXPECT_EQ(taps, 1) << "a hidden window takes nothing";
}

TEST_F(RenderSimInput, ADragScrollsTheContentUnderThePointer) {
    auto list = ScrollView::create(Rect(0, 0, 320, 480));
    list->setContentSize({320, 2000});
    window->addSubview(list);
    touches.press({160, 400});
    // Ten moves of 20 points each, 16 ms apart, carry the finger from y 380 up to 200, 180 points
    // in all; the check only asks for more than 100.
    for (double y = 380; y >= 200; y -= 20) {
        RunLoop::main().advance(0.016);
        touches.move({160, y});
    }
    EXPECT_GT(list->contentOffset().y, 100) << "the content follows the finger up";
    touches.release({160, 200});
}

TEST_F(RenderSimInput, TheWheelScrollsByNotchesWithinTheContent) {
    auto list = ScrollView::create(Rect(0, 0, 320, 480));
    // A content height of 560 in a 480-point frame leaves 0 to 80 as the range of the vertical
    // offset.
    list->setContentSize({320, 560});  // 80 points to scroll
    window->addSubview(list);
    // turn() returns whether anything moved; a positive dy means scrolling up, which is not
    // possible at offset 0.
    EXPECT_FALSE(WheelScroller::turn({160, 240}, {0, 1})) << "already at the top";
    EXPECT_TRUE(WheelScroller::turn({160, 240}, {0, -0.5}));
    EXPECT_DOUBLE_EQ(list->contentOffset().y, WheelScroller::kPointsPerNotch / 2);
    // Three notches would pass the end, so the offset stops at the 80-point limit; a further notch
    // then moves nothing and returns false.
    EXPECT_TRUE(WheelScroller::turn({160, 240}, {0, -3}));
    EXPECT_DOUBLE_EQ(list->contentOffset().y, 80) << "no further than the end";
    EXPECT_FALSE(WheelScroller::turn({160, 240}, {0, -1}));
}

TEST_F(RenderSimInput, TheWheelTurnsSidewaysPagesOneAtATime) {
    auto pages = ScrollView::create(Rect(0, 0, 320, 480));
    // Three pages of 320 points each give the page offsets 0, 320 and 640.
    pages->setContentSize({960, 480});
    pages->setPagingEnabled(true);
    window->addSubview(pages);
    // A vertical turn moves a sideways pager by one page; the move is animated, so the clock is
    // advanced by the animation's duration before the offset is read.
    EXPECT_TRUE(WheelScroller::turn({160, 240}, {0, -1}));
    RunLoop::main().advance(ScrollView::kAnimationDuration);
    EXPECT_DOUBLE_EQ(pages->contentOffset().x, 320);
    EXPECT_TRUE(WheelScroller::turn({160, 240}, {0, -1}));
    RunLoop::main().advance(ScrollView::kAnimationDuration);
    EXPECT_DOUBLE_EQ(pages->contentOffset().x, 640);
    EXPECT_FALSE(WheelScroller::turn({160, 240}, {0, -1})) << "the last page";
}

TEST_F(RenderSimInput, TheWheelZoomsAMapThatLetsTheUserZoom) {
    auto map = MapView::create(Rect(0, 0, 320, 480));
    map->setZoomLevel(12);
    window->addSubview(map);
    // A positive dy zooms in by one level, from 12 to 13; with zoom disabled, the turn is refused
    // and the level stays at 13.
    EXPECT_TRUE(WheelScroller::turn({160, 240}, {0, 1}));
    EXPECT_EQ(map->zoomLevel(), 13);
    map->setZoomEnabled(false);
    EXPECT_FALSE(WheelScroller::turn({160, 240}, {0, 1}));
    EXPECT_EQ(map->zoomLevel(), 13);
}

TEST_F(RenderSimInput, KeysAndTheInputMethodTypeIntoTheFieldWithTheKeyboard) {
    auto field = TextField::create(Rect(20, 40, 280, 40));
    window->addSubview(field);
    KeyboardRouter keyboard;
    const QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // keyPress returns whether the key was consumed; with no first responder, nothing consumes it.
    EXPECT_FALSE(keyboard.keyPress(letter)) << "nothing has the keyboard";

    // (160, 60) lies inside the field, which spans x 20 to 300 and y 40 to 80.
    touches.press({160, 60});
    touches.release({160, 60});
    ASSERT_TRUE(field->isFirstResponder()) << "a tap gives the field the keyboard";
    EXPECT_TRUE(keyboard.keyPress(letter));
    EXPECT_TRUE(keyboard.keyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"))));
    // Ctrl+C carries the control character \x03 as its text; the router declines it and the field
    // still reads "a1".
    EXPECT_FALSE(keyboard.keyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"))));
    EXPECT_EQ(field->text(), QStringLiteral("a1"));
    EXPECT_TRUE(keyboard.keyPress(QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier)));
    EXPECT_EQ(field->text(), QStringLiteral("a"));

    // A pre-edit string without a commit is kept in the router's composing() and is not put into
    // the field.
    QInputMethodEvent composing(QStringLiteral("jiaxiao"), {});
    keyboard.inputMethod(composing);
    EXPECT_EQ(keyboard.composing(), QStringLiteral("jiaxiao"));
    EXPECT_EQ(field->text(), QStringLiteral("a")) << "text being composed is not typed yet";
    // The commit string is inserted at the end of the field's text, and the pending composition is
    // cleared.
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("驾校"));
    keyboard.inputMethod(committed);
    EXPECT_EQ(field->text(), QStringLiteral("a驾校"));
    EXPECT_TRUE(keyboard.composing().isEmpty());
}

TEST_F(RenderSimInput, ThePhoneScreenShowsTheWindowsAndTurnsMouseEventsIntoTouches) {
    button->setBackgroundColorForState(Color::red());
    PhoneScreen screen(Screen::main().bounds().size);
    EXPECT_EQ(screen.size(), QSize(320, 480));
    // frame() renders the windows before grab() copies the result.
    screen.frame();
    const QImage picture = screen.grab().toImage();
    // (110, 210) lies inside the button; the point is scaled by devicePixelRatio because the
    // grabbed image is in device pixels.
    EXPECT_EQ(picture.pixelColor(110 * picture.devicePixelRatio(), 210 * picture.devicePixelRatio()), QColor(Qt::red));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(160, 220), QPointF(160, 220), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(160, 220), QPointF(160, 220), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&screen, &press);
    // The press alone only highlights the button; the tap is counted on release.
    EXPECT_TRUE(button->isHighlighted()) << "held down";
    QApplication::sendEvent(&screen, &release);
    EXPECT_EQ(taps, 1);
}

TEST_F(RenderSimInput, ThePhoneScreenRepaintsAfterInputAndWhileSomethingMovesButOtherwiseStaysStill) {
    PhoneScreen screen(Screen::main().bounds().size);
    // frame() returns whether it painted; the first call always paints, and later calls paint only
    // after input or while something moves.
    EXPECT_TRUE(screen.frame()) << "the first picture";
    EXPECT_FALSE(screen.frame()) << "nothing changed";
    EXPECT_FALSE(screen.frame());

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&screen, &press);
    EXPECT_TRUE(screen.frame()) << "after a touch";
    EXPECT_FALSE(screen.frame());

    // The button moves over one second; halfway through, every frame repaints; after the second
    // half the last frame paints the final position, and the next one is still.
    animate(1.0, [&] { button->setCenter({160, 400}); });
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(screen.frame()) << "an animation is running";
    EXPECT_TRUE(screen.frame());
    RunLoop::main().advance(0.5);
    screen.frame();
    EXPECT_FALSE(screen.frame()) << "it ended";
}

}  // namespace
