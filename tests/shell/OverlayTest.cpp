// The overlay shortcuts over the real overlay view: progress messages stay until hidden, notices
// hide themselves after 0.7 s and keep that whole time, overlays stack and hideHUD takes the
// latest progress message still showing.
#include "NoticeReading.h"
#include "ShellFixture.h"

#include "platform/ActivityIndicator.h"
#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ProgressOverlay.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/core/OverlayShortcuts.h"

#include <functional>

using ui::ProgressOverlay;

class ShellOverlay : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        showWindow();
    }

    // Time in these tests passes only through this call. Each test moves the main run loop on by
    // exact amounts, so edges such as 0.69 s against 0.71 s can be checked without real waiting.
    static void advance(double seconds) { ui::RunLoop::main().advance(seconds); }
};

// The message is built so that it covers the whole window, dims what lies behind it and runs a
// busy indicator; the frame check is what lets it take every touch, as the hit-test test further
// down shows.
TEST_F(ShellOverlay, AProgressMessageStaysUntilHidden) {
    auto message = OverlayShortcuts::showMessage("正在加载数据");
    ASSERT_NE(message, nullptr);
    ASSERT_EQ(overlays().size(), 1u);
    EXPECT_EQ(overlays()[0], message);
    EXPECT_EQ(message->labelText(), "正在加载数据");
    EXPECT_TRUE(message->dimsBackground());
    EXPECT_EQ(message->mode(), ProgressOverlay::Mode::BusyIndicator);
    EXPECT_TRUE(message->indicator()->isAnimating());
    EXPECT_EQ(message->frame(), m_window->bounds());

    // A progress message has no timer of its own: a full minute later it is still up and not
    // fading.
    advance(60);
    ASSERT_EQ(overlays().size(), 1u);
    EXPECT_FALSE(message->isHiding());

    OverlayShortcuts::hideHUD();
    EXPECT_TRUE(message->isHiding());
    // isHiding turns true as soon as hideHUD is called, but the view only leaves the window after
    // the fade lasting animationDuration.
    advance(ProgressOverlay::animationDuration);
    EXPECT_TRUE(overlays().empty());
    EXPECT_EQ(message->superview(), nullptr);
}

TEST_F(ShellOverlay, ANoticeHidesItselfAfterSevenTenths) {
    OverlayShortcuts::showSuccess("数据加载成功");
    ASSERT_EQ(overlays().size(), 1u);
    auto notice = overlays()[0];
    EXPECT_FALSE(notice->dimsBackground());

    // The two steps add up to 0.71 s, so the notice is checked 0.01 s before the 0.7 s mark and
    // 0.01 s after it.
    advance(0.69);
    EXPECT_FALSE(notice->isHiding());
    advance(0.02);
    EXPECT_TRUE(notice->isHiding());
    advance(ProgressOverlay::animationDuration);
    EXPECT_TRUE(overlays().empty());
}

TEST_F(ShellOverlay, HidingLeavesANoticeItsWholeTime) {
    // One case per kind of notice: a reply that comes in while it shows does not cut it short.
    void (*const kinds[])(const QString&) = {&OverlayShortcuts::showSuccess, &OverlayShortcuts::showError};
    // Each pass ends with no overlays left, so the second kind of notice starts from a clean
    // window.
    for (auto showNotice : kinds) {
        showNotice("登录成功");
        auto notice = overlays().back();
        advance(0.2);
        OverlayShortcuts::hideHUD();
        EXPECT_FALSE(notice->isHiding());
        // Together with the 0.2 s already gone this stops 0.01 s short of noticeSeconds; the 0.02
        // s step after it crosses the mark. With 0.7 s: 0.2 + 0.49 = 0.69, then 0.71.
        advance(OverlayShortcuts::noticeSeconds - 0.2 - 0.01);
        EXPECT_FALSE(notice->isHiding()) << "still up just before its time";
        advance(0.02);
        EXPECT_TRUE(notice->isHiding());
        advance(ProgressOverlay::animationDuration);
        EXPECT_TRUE(overlays().empty());
    }
}

TEST_F(ShellOverlay, NoticesCarryTheirIcons) {
    const std::pair<void (*)(const QString&), const char*> cases[] = {
        {&OverlayShortcuts::showError, "OverlayIcons.bundle/error.png"},
        {&OverlayShortcuts::showSuccess, "OverlayIcons.bundle/success.png"},
    };
    for (const auto& [showNotice, iconPath] : cases) {
        showNotice("提示");
        auto notice = overlays().back();
        // Frames are laid out first so that the icon's position can be compared with the box
        // below.
        notice->layoutIfNeeded();
        EXPECT_EQ(notice->mode(), ProgressOverlay::Mode::CustomView);
        EXPECT_EQ(notice->labelText(), "提示");
        // The custom view must be an image view holding an image of non-zero size, so an icon file
        // that failed to load is caught as well as a wrong path.
        auto icon = std::dynamic_pointer_cast<ui::ImageView>(notice->customView());
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->image(), nullptr);
        EXPECT_TRUE(icon->image()->path().endsWith(iconPath)) << icon->image()->path().toStdString();
        EXPECT_FALSE(icon->image()->size().isEmpty());
        // The icon's frame is converted from box coordinates into the overlay's own, the space the
        // box's frame is given in, and its centre must fall inside the box.
        EXPECT_TRUE(
            notice->box()->frame().contains(notice->box()->convertRectTo(icon->frame(), notice.get()).center()));
    }
}

TEST_F(ShellOverlay, OverlaysStackAndHidingTakesTheLatestProgressMessageFirst) {
    auto below = OverlayShortcuts::showMessage("正在加载数据");
    auto above = OverlayShortcuts::showMessage("正在提交");
    OverlayShortcuts::showError("获取教练信息失败");
    ASSERT_EQ(overlays().size(), 3u);
    // overlays() lists them in the order shown, bottom first, so index 2 is the notice shown last.
    auto notice = overlays()[2];

    OverlayShortcuts::hideHUD();
    EXPECT_TRUE(above->isHiding());
    EXPECT_FALSE(below->isHiding());
    EXPECT_FALSE(notice->isHiding()) << "a notice hides itself, in its own time";

    // A second hideHUD while the first message still fades out reaches the message below it, so
    // that no progress message is left blocking the screen.
    OverlayShortcuts::hideHUD();
    EXPECT_TRUE(below->isHiding());
    EXPECT_FALSE(notice->isHiding());
    advance(ProgressOverlay::animationDuration);
    // Both progress messages have finished fading and are gone; only the notice is left.
    EXPECT_EQ(overlays().size(), 1u);

    OverlayShortcuts::hideHUD();  // only the notice is left: nothing happens
    EXPECT_FALSE(notice->isHiding());
    // The notice's own time plus its fade, after which nothing is left on the window.
    advance(OverlayShortcuts::noticeSeconds + ProgressOverlay::animationDuration);
    EXPECT_TRUE(overlays().empty());
    OverlayShortcuts::hideHUD();  // nothing left: nothing happens
    EXPECT_TRUE(overlays().empty());
}

TEST_F(ShellOverlay, AProgressMessageTakesEveryTouchOfTheWindow) {
    // A plain view filling the window, so that (5, 5) falls on it whenever no overlay takes the
    // touch.
    auto behind = ui::View::create({0, 0, 320, 568});
    m_window->addSubview(behind);
    const ui::Point corner{5, 5};
    EXPECT_EQ(m_window->hitTest(corner), behind);

    auto message = OverlayShortcuts::showMessage("正在加载数据");
    auto hit = m_window->hitTest(corner);
    ASSERT_NE(hit, nullptr);
    // The touch may land on the overlay itself or on one of its subviews, such as the box.
    EXPECT_TRUE(hit == message || hit->isDescendantOf(message.get()));

    OverlayShortcuts::hideHUD();
    // The check comes with no time passing: a message that is fading already lets touches through
    // to the view behind it.
    EXPECT_EQ(m_window->hitTest(corner), behind);
}

TEST_F(ShellOverlay, ANoticeTakesNoTouchButAProgressMessageBeneathItDoes) {
    auto behind = ui::View::create({0, 0, 320, 568});
    m_window->addSubview(behind);
    const ui::Point corner{5, 5};
    const ui::Point middle = m_window->bounds().center();

    OverlayShortcuts::showError("最多只能输入30个字符!");
    // Waiting out the fade-in means the notice is fully on screen when the hit tests run.
    advance(ProgressOverlay::animationDuration);
    ASSERT_EQ(notices().size(), 1);
    EXPECT_EQ(m_window->hitTest(corner), behind);
    // The middle of the window is where the notice's box sits.
    EXPECT_EQ(m_window->hitTest(middle), behind) << "its box takes none either";

    auto message = OverlayShortcuts::showMessage("正在加载数据");
    auto hit = m_window->hitTest(middle);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == message || hit->isDescendantOf(message.get())) << "the progress message still holds";
}

TEST_F(ShellOverlay, ANoticeLikeOneShowingOrWaitingIsNotAddedAgain) {
    // again runs right after the first showError of each case; notices is how many notice texts
    // must then be listed.
    struct Case {
        const char* name;
        std::function<void()> again;
        int notices;
    };
    const Case cases[] = {
        {"the same text and icon while it shows", [] { OverlayShortcuts::showError("最多只能输入30个字符!"); }, 1},
        {"the same text with the other icon", [] { OverlayShortcuts::showSuccess("最多只能输入30个字符!"); }, 2},
        {"another text", [] { OverlayShortcuts::showError("至少选择一项!"); }, 2},
        {"the same again once it has gone",
         [] {
             // Enough time for the first notice to run out and fade, so the repeat comes once it
             // has gone.
             advance(OverlayShortcuts::noticeSeconds + ProgressOverlay::animationDuration);
             OverlayShortcuts::showError("最多只能输入30个字符!");
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlayShortcuts::showError("最多只能输入30个字符!");
        c.again();
        EXPECT_EQ(notices().size(), c.notices);
        // The notices are waited out between cases, so no count carries over into the next case.
        waitOutNotices();
    }

    // Waiting behind another notice, it is not queued twice either.
    m_window->setBackgroundColor(ui::Color::white());
    OverlayShortcuts::showSuccess("取消成功!");
    // Eight repeats, one per keystroke, while the success notice shows: the error waits behind it
    // once, as the next check shows.
    for (int keystrokes = 0; keystrokes < 8; ++keystrokes) OverlayShortcuts::showError("最多只能输入30个字符!");
    EXPECT_EQ(notices(), QStringList({"取消成功!", "最多只能输入30个字符!"}));
    // The first notice's time and fade, plus 0.05 s, by which point the waiting error has taken
    // its turn.
    advance(ProgressOverlay::animationDuration + OverlayShortcuts::noticeSeconds + 0.05);
    EXPECT_TRUE(noticeReadsOnScreen("最多只能输入30个字符!"));
    advance(OverlayShortcuts::noticeSeconds + ProgressOverlay::animationDuration);
    EXPECT_TRUE(overlays().empty()) << "gone after two notices' time";
}

TEST_F(ShellOverlay, NoViewMeansTheLastWindow) {
    // A second window made key becomes the application's last window, in place of the fixture's.
    auto shellWindow = ui::Window::create();
    shellWindow->makeKeyAndVisible();
    ASSERT_EQ(ui::Application::shared().lastWindow(), shellWindow);

    OverlayShortcuts::showError("您还没有登录");
    EXPECT_EQ(ProgressOverlay::overlaysOnView(*shellWindow).size(), 1u);
    // The notice went to the last window, not to the fixture's window.
    EXPECT_TRUE(overlays().empty());

    auto view = ui::View::create({0, 0, 200, 100});
    // A view passed in gets the overlay even when that view is in no window; the overlay fills the
    // view's bounds.
    auto message = OverlayShortcuts::showMessage("正在加载数据", view);
    EXPECT_EQ(message->superview(), view);
    EXPECT_EQ(message->frame(), view->bounds());
    // Only overlays on the given view are hidden; the notice on the other window keeps running.
    OverlayShortcuts::hideHUDForView(view);
    EXPECT_TRUE(message->isHiding());
    EXPECT_FALSE(ProgressOverlay::overlaysOnView(*shellWindow)[0]->isHiding());
}

TEST_F(ShellOverlay, TheBoxFitsItsTextInsideTheScreen) {
    // Sixty copies of one character, far too long for a single line across the screen.
    auto message = OverlayShortcuts::showMessage(QString(60, QChar(u'长')));
    message->layoutIfNeeded();
    const ui::Rect box = message->box()->frame();
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), m_window->bounds().width());
    // A label taller than one and a half lines shows the text wrapped onto more lines, not a box
    // wider than the screen.
    EXPECT_GT(message->label()->frame().height(), message->label()->font().lineHeight() * 1.5);
    EXPECT_NEAR(box.midX(), m_window->bounds().midX(), 0.01);
    EXPECT_NEAR(box.midY(), m_window->bounds().midY(), 0.01);
}

TEST_F(ShellOverlay, EachNoticeOfARowReadsWholeInItsTurn) {
    // As after a coach's refused approval: the action's notice, the reload's progress message and
    // the reload's success come within moments of each other.
    m_window->setBackgroundColor(ui::Color::white());
    OverlayShortcuts::showError("审核失败可能已经结算");
    OverlayShortcuts::showMessage("正在获取数据..");
    // The fade-in has ended, and the progress message now lies above the notice.
    advance(ProgressOverlay::animationDuration + 0.05);
    EXPECT_TRUE(noticeReadsOnScreen("审核失败可能已经结算")) << "under the reload's progress message";
    OverlayShortcuts::hideHUD();
    OverlayShortcuts::showSuccess("获取数据成功");
    // The success notice waits its turn while the error still reads.
    advance(0.2);
    EXPECT_TRUE(noticeReadsOnScreen("审核失败可能已经结算")) << "with the reload's success waiting";
    // In all, animationDuration + noticeSeconds + 0.05 s have passed since the error, so its time
    // is over and the success now reads.
    advance(OverlayShortcuts::noticeSeconds - 0.2);
    EXPECT_TRUE(noticeReadsOnScreen("获取数据成功"));
    waitOutNotices();
    EXPECT_TRUE(overlays().empty());
}

TEST_F(ShellOverlay, ANoticeReadsWholeOverAScreenPresentedAfterIt) {
    auto below = ui::ViewController::create();
    m_window->setRootViewController(below);
    OverlayShortcuts::showError("您还没有认证");
    auto next = ui::ViewController::create();
    next->view()->setBackgroundColor(ui::Color::white());
    below->presentViewController(next, true);
    // Waiting out the presentation plus 0.05 s, so the new screen is fully in place over the
    // window.
    advance(ui::ViewController::presentationDuration + 0.05);
    ASSERT_EQ(next->view()->superview(), m_window);
    EXPECT_TRUE(noticeReadsOnScreen("您还没有认证"));
}
