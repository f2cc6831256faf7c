// The progress overlay keeps in front of everything else on its view, also of a screen presented
// after it and of a window shown after it; and overlays take turns there, so that only one box
// shows at a time: a notice waits for the notice before it to have had its time, replaces a
// progress message at once, and a progress message shows its box again once the notices are over.
#include "ScreensJournal.h"

#include "platform/Application.h"
#include "platform/ProgressOverlay.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

using ui::ProgressOverlay;

namespace {

// Time a fade takes: tests advance by it after a hide so the fade-out has finished and a hiding
// overlay is gone.
constexpr double kFade = ProgressOverlay::animationDuration;
// How long each notice stays up before it starts hiding; tests step to just under it (kNotice -
// 0.01) or just past it to land on either side of that moment.
constexpr double kNotice = 0.7;

class OverlayTurns : public ::testing::Test {
protected:
    void SetUp() override {
        // With the manual clock, time passes only through advance(), so notice timers and fades
        // end exactly where each test puts them.
        ui::RunLoop::main().useManualClock();
        ui::Screen::main().setSize({375, 667});
        // The hub is the window's root controller, so a test can present another screen from it.
        hub = screens_test::JournalingController::create("hub", journal);
        window = ui::Window::create();
        window->setRootViewController(hub);
        window->makeKeyAndVisible();
    }

    // Notices are removed from their superview once hidden, so a test can see one has gone by its
    // superview() becoming null.
    std::shared_ptr<ProgressOverlay> notice(const QString& text) {
        auto overlay = ProgressOverlay::create();
        overlay->setLabelText(text);
        overlay->setRemovesFromSuperviewOnHide(true);
        ProgressOverlay::showNoticeOnView(window, overlay, kNotice);
        return overlay;
    }
    // Progress messages dim the background, so a test can check that their dimming stays beneath a
    // notice shown before them.
    std::shared_ptr<ProgressOverlay> progress(const QString& text) {
        auto overlay = ProgressOverlay::showOnView(window, true);
        overlay->setLabelText(text);
        overlay->setRemovesFromSuperviewOnHide(true);
        overlay->setDimsBackground(true);
        return overlay;
    }
    // The overlays on the window whose box shows now.
    std::vector<QString> boxesShown() const {
        std::vector<QString> texts;
        // Only overlays whose box shows and whose alpha is above zero count, so a notice still
        // waiting (alpha 0) or a progress message with its box hidden is left out.
        for (const auto& overlay : ProgressOverlay::overlaysOnView(*window))
            if (overlay->isBoxShown() && overlay->alpha() > 0) texts.push_back(overlay->labelText());
        return texts;
    }
    // Moves the manual clock forward, running every timer and animation step that falls due in
    // that span.
    static void advance(double seconds) { ui::RunLoop::main().advance(seconds); }

    screens_test::Journal journal;
    std::shared_ptr<screens_test::JournalingController> hub;
    std::shared_ptr<ui::Window> window;
};

TEST_F(OverlayTurns, AnOverlayStaysInFrontOfViewsAddedOrBroughtForwardAfterIt) {
    auto overlay = progress("正在加载数据");
    auto later = ui::View::create({0, 0, 10, 10});
    window->addSubview(later);
    EXPECT_EQ(window->subviews().back(), overlay);
    window->bringSubviewToFront(later);
    EXPECT_EQ(window->subviews().back(), overlay);
    window->insertSubview(overlay, 0);
    EXPECT_EQ(window->subviews().back(), overlay);
    window->sendSubviewToBack(overlay);
    EXPECT_EQ(window->subviews().back(), overlay);
    // Among themselves, views that keep in front keep their order.
    auto second = progress("正在提交");
    window->addSubview(ui::View::create());
    // The plain view added after the second overlay goes beneath both overlays, leaving the first
    // one second from the top.
    EXPECT_EQ(window->subviews()[window->subviews().size() - 2], overlay);
    EXPECT_EQ(window->subviews().back(), second);
    // Bringing the first overlay forward still works among the views that keep in front, and puts
    // it on top of the second.
    window->bringSubviewToFront(overlay);
    EXPECT_EQ(window->subviews().back(), overlay);
}

TEST_F(OverlayTurns, AScreenPresentedAfterANoticeGoesBeneathIt) {
    auto shown = notice("登录成功");
    auto next = screens_test::JournalingController::create("next", journal);
    hub->presentViewController(next, true);
    // Waiting the presentation's duration lets the presented screen's view reach the window before
    // the order is checked.
    advance(ui::ViewController::presentationDuration);
    ASSERT_EQ(next->view()->superview(), window);
    EXPECT_EQ(window->subviews().back(), shown);
}

TEST_F(OverlayTurns, AWindowShownLaterTakesTheOverlaysAlong) {
    auto shown = notice("您还没有登录");
    auto message = progress("正在加载数据");
    auto later = ui::Window::create();
    later->makeKeyAndVisible();
    EXPECT_EQ(shown->superview(), later);
    EXPECT_EQ(message->superview(), later);
    // Moving to the later window leaves none of the overlays on the first.
    EXPECT_TRUE(ProgressOverlay::overlaysOnView(*window).empty());
    // The notice stays above the progress message.
    EXPECT_EQ(ProgressOverlay::overlaysOnView(*later), (std::vector<std::shared_ptr<ProgressOverlay>>{message, shown}));
}

TEST_F(OverlayTurns, ANoticeWaitsForTheOneBeforeItToHaveHadItsTime) {
    auto first = notice("约车申请提交成功");
    auto second = notice("获取数据成功");
    EXPECT_EQ(boxesShown(), std::vector<QString>{"约车申请提交成功"});
    EXPECT_TRUE(second->willHide()) << "a notice waiting counts as one on its way";
    // Just before the first notice's time is up, the second is still waiting unseen.
    advance(kNotice - 0.01);
    EXPECT_EQ(boxesShown(), std::vector<QString>{"约车申请提交成功"});
    EXPECT_EQ(second->alpha(), 0);
    // This step crosses kNotice by 0.01 seconds, so the first notice's time is over.
    advance(0.02);
    // The first has had its time: it gives way at once, not fading under the next one.
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(boxesShown(), std::vector<QString>{"获取数据成功"});
    // The second notice's own time plus its fade: after that, nothing is left on the window.
    advance(kNotice + kFade);
    EXPECT_TRUE(ProgressOverlay::overlaysOnView(*window).empty());
}

TEST_F(OverlayTurns, ANoticeReplacesAProgressMessageFadingOutAtOnce) {
    auto message = progress("正在加载数据");
    // A second lets the progress message finish appearing before it is hidden.
    advance(1);
    ProgressOverlay::hideTopmostOverlayOnView(*window, true);
    EXPECT_EQ(message->superview(), window) << "alone, it fades out";
    notice("登录成功");
    EXPECT_EQ(message->superview(), nullptr);
    EXPECT_EQ(boxesShown(), std::vector<QString>{"登录成功"});
}

TEST_F(OverlayTurns, AProgressMessageShownDuringANoticeWaitsWithItsBoxHidden) {
    auto action = notice("审核失败可能已经结算");
    auto reload = progress("正在获取数据..");
    EXPECT_EQ(window->subviews().back(), action) << "the reload's dimming does not darken the notice";
    EXPECT_TRUE(reload->dimsBackground());
    EXPECT_EQ(boxesShown(), std::vector<QString>{"审核失败可能已经结算"});
    auto result = notice("获取数据成功");
    ProgressOverlay::hideTopmostOverlayOnView(*window, true);
    EXPECT_TRUE(reload->isHiding());
    EXPECT_EQ(reload->superview(), nullptr) << "hidden under a notice, it goes at once";
    EXPECT_EQ(boxesShown(), std::vector<QString>{"审核失败可能已经结算"});
    // Past the first notice's time, the waiting notice takes its place.
    advance(kNotice + 0.01);
    EXPECT_EQ(boxesShown(), std::vector<QString>{"获取数据成功"});
    EXPECT_EQ(action->superview(), nullptr);
    // The second notice's time plus its fade, after which it is removed.
    advance(kNotice + kFade);
    EXPECT_EQ(result->superview(), nullptr);
}

TEST_F(OverlayTurns, AProgressMessageShowsItsBoxAgainOnceTheNoticesAreOver) {
    auto message = progress("正在加载约车信息..");
    auto notice = this->notice("约车申请提交成功");
    EXPECT_EQ(boxesShown(), std::vector<QString>{"约车申请提交成功"});
    // Exactly at the end of its time the notice begins to fade.
    advance(kNotice);
    EXPECT_TRUE(notice->isHiding());
    EXPECT_FALSE(message->isBoxShown()) << "while the notice fades out, it is still the only box";
    // The extra 0.01 makes sure the fade has finished before the progress box is checked.
    advance(kFade + 0.01);
    EXPECT_EQ(boxesShown(), std::vector<QString>{"正在加载约车信息.."});
    EXPECT_FALSE(message->isHiding());
}

TEST_F(OverlayTurns, OnlyTheLatestProgressMessageShowsItsBox) {
    auto below = progress("正在加载数据");
    auto above = progress("正在提交");
    EXPECT_EQ(boxesShown(), std::vector<QString>{"正在提交"});
    ProgressOverlay::hideTopmostOverlayOnView(*window, true);
    EXPECT_EQ(above->superview(), nullptr) << "the message beneath takes its place at once";
    EXPECT_EQ(boxesShown(), std::vector<QString>{"正在加载数据"});
    ProgressOverlay::hideTopmostOverlayOnView(*window, true);
    EXPECT_TRUE(below->isHiding());
    advance(kFade);
    EXPECT_TRUE(ProgressOverlay::overlaysOnView(*window).empty());
}

}  // namespace
