// Page 0 is rebuilt at every appearance of the hub: after a screen presented over it is
// dismissed, the news and the banner are fetched again, and the page holds exactly one news table
// and one banner, whose page timer is the only one running; a notice that is up while the page
// loads keeps its whole time.
#include "HubFixture.h"

#include "platform/Timer.h"
#include "shell/LoginViewController.h"
#include "shell/core/OverlayShortcuts.h"

class HubNewsPage : public HubFixture {
protected:
    template <class T>
    static std::vector<std::shared_ptr<T>> onPages(const ViewController& hub) {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& subview : hub.mScrollView.lock()->subviews())
            if (auto typed = std::dynamic_pointer_cast<T>(subview)) found.push_back(typed);
        return found;
    }
};

TEST_F(HubNewsPage, ComingBackFromTheLoginScreenBuildsOneNewTableAndBanner) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    const auto firstTable = hub->mNewsTableView();
    const auto firstBanner = hub->mGuideView();
    ui::RunLoop::main().advance(0.1);  // the banner's timer starts on the next pass of the loop
    ASSERT_TRUE(firstBanner->myTimer() && firstBanner->myTimer()->isValid());
    EXPECT_EQ(firstTable->frame(), ui::Rect(0, 0, 320, 568 - 64 - 60));
    EXPECT_EQ(firstBanner->frame(), ui::Rect(0, 0, 320, 142));

    showPage(*hub, 2);
    tap(*hub->loginView.lock());
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    auto login = std::dynamic_pointer_cast<LoginViewController>(hub->presentedViewController());
    ASSERT_TRUE(login);
    EXPECT_EQ(requestsTo(newsPath), 1);
    EXPECT_EQ(requestsTo(bannerPath), 1);

    login->finishView();
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    EXPECT_EQ(hub->presentedViewController(), nullptr);
    waitForPageZero(*hub);
    ui::RunLoop::main().advance(0.1);

    EXPECT_EQ(requestsTo(newsPath), 2);
    EXPECT_EQ(requestsTo(bannerPath), 2);
    EXPECT_NE(hub->mNewsTableView(), firstTable);
    EXPECT_NE(hub->mGuideView(), firstBanner);

    const auto tables = onPages<MainNewsTableView>(*hub);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables.front(), hub->mNewsTableView());
    // The scene's own empty banner lies there too; it never fetches and never runs a timer.
    std::vector<std::shared_ptr<HomeView>> banners;
    for (const auto& banner : onPages<HomeView>(*hub))
        if (banner != hub->mGuideScroll.lock()) banners.push_back(banner);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners.front(), hub->mGuideView());

    EXPECT_FALSE(firstBanner->myTimer()->isValid()) << "the replaced banner's timer stops";
    ASSERT_TRUE(hub->mGuideView()->myTimer());
    EXPECT_TRUE(hub->mGuideView()->myTimer()->isValid());
    EXPECT_EQ(firstBanner->superview(), nullptr);
    EXPECT_EQ(firstTable->superview(), nullptr);
    EXPECT_EQ(hub->mNewsTableView()->superViewController(), hub);
}

// A login ends in "登录成功" and a new hub, whose news and banner replies come in while the
// notice shows: neither reply, whichever comes first, takes the notice down before its time.
TEST_F(HubNewsPage, TheLoginNoticeKeepsItsWholeTimeWhilePageZeroLoads) {
    for (const bool bannerFirst : {true, false}) {
        SCOPED_TRACE(bannerFirst ? "the banner's reply first" : "the news reply first");
        OverlayShortcuts::showSuccess(QStringLiteral("登录成功"));
        auto loggedIn = overlays().back();

        std::shared_ptr<HomeView> banner;
        std::shared_ptr<MainNewsTableView> table;
        const auto loadBanner = [&] {
            banner = HomeView::create(ui::Rect(0, 0, 320, 142));
            m_window->addSubview(banner);
            waitFor([&] { return banner->scrollView() != nullptr; }, "the banner");
        };
        const auto loadNews = [&] {
            table = MainNewsTableView::create(m_window->bounds());
            m_window->insertSubview(table, 0);
            waitFor([&] { return table->mTBDataSource() != nullptr; }, "the news");
        };
        if (bannerFirst) {
            loadBanner();
            loadNews();
        } else {
            loadNews();
            loadBanner();
        }
        EXPECT_TRUE(progressMessage().isNull()) << "the banner's progress message is gone";
        EXPECT_EQ(notices().first(), "登录成功");

        ui::RunLoop::main().advance(OverlayShortcuts::noticeSeconds - 0.01);
        EXPECT_FALSE(loggedIn->isHiding()) << "still up just before its time";
        ui::RunLoop::main().advance(0.02);
        EXPECT_TRUE(loggedIn->isHiding());

        banner->removeFromSuperview();
        if (banner->myTimer()) banner->myTimer()->invalidate();
        table->removeFromSuperview();
        letOverlaysGo();
        ASSERT_TRUE(overlays().empty());
    }
}
