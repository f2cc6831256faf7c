// The slide shell: its rest states after open, close, a tap and a drag, the drag's limits and
// its direction rule, the school manager's shell that no drag moves, and menu choices that push
// without animation on a stack that only grows.
#include "AdminFixture.h"

#include "admin/CoachFreeCarViewController.h"
#include "admin/LookYyRecoredViewController.h"
#include "admin/SlideMenuView1Controller.h"
#include "admin/SlideMenuViewController.h"
#include "platform/Button.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/TableView.h"
#include "platform/View.h"

namespace {

constexpr double kOpenScale = 1 - 0.65 / 3;

}  // namespace

class SlideShellScreens : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        m_server.answerJson("/App/YuYueService/", R"({"err":"700","yuyueInfo":[]})");
        m_server.answerJson("/app/jiaoLianService/",
                            R"({"err":"400","Info":[{"JiaoLianID":"21","JiaoLianName":"王建亮"}]})");
    }

    // The rest state: the content side's centre and scale, the menu's scale and whether the
    // visible screen takes touches.
    void expectClosed(double menuScale) {
        auto side = content()->view();
        EXPECT_EQ(side->center(), ui::Point(W / 2, H / 2));
        EXPECT_EQ(side->transform(), ui::Transform::scale(1, 1));
        EXPECT_TRUE(content()->visibleViewController()->view()->isUserInteractionEnabled());
        EXPECT_DOUBLE_EQ(menuTable()->transform().a, menuScale);
    }
    void expectOpen() {
        auto side = content()->view();
        EXPECT_DOUBLE_EQ(side->center().x, 1.15 * W);
        EXPECT_DOUBLE_EQ(side->center().y, H / 2);
        EXPECT_NEAR(side->transform().a, kOpenScale, 1e-12);
        EXPECT_NEAR(side->transform().d, kOpenScale, 1e-12);
        EXPECT_FALSE(content()->visibleViewController()->view()->isUserInteractionEnabled());
        EXPECT_DOUBLE_EQ(menuTable()->transform().a, 1.0);
    }
    static std::shared_ptr<ui::TableView> menuTable() {
        if (auto coach = std::dynamic_pointer_cast<SlideMenuViewController>(shell()->menuViewController()))
            return coach->tableView();
        return std::dynamic_pointer_cast<SlideMenuView1Controller>(shell()->menuViewController())->tableView();
    }
    void advance() { ui::RunLoop::main().advance(SlideLayoutViewController::animationSeconds); }
};

TEST_F(SlideShellScreens, ACoachsShellStartsClosedOnTodaysFreeReviewWithItsPartsInTheSlots) {
    auto layout = openShell("2");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(m_window->rootViewController(), layout);
    EXPECT_TRUE(m_window->isKeyWindow());
    EXPECT_EQ(m_window->frame(), ui::Rect(0, 0, W, H));
    EXPECT_EQ(layout->openStr(), "1");
    EXPECT_EQ(TevTools::getmenuViewController(), layout->menuViewController());
    EXPECT_EQ(TevTools::getSlideContentViewController(), layout->contentViewController());
    EXPECT_EQ(TevTools::getNIVicontroller(), layout->contentViewController());
    // The menu below, the content side above it.
    const auto& subviews = layout->view()->subviews();
    ASSERT_EQ(subviews.size(), 2u);
    EXPECT_EQ(subviews[0], layout->menuViewController()->view());
    EXPECT_EQ(subviews[1], content()->view());
    EXPECT_TRUE(content()->isNavigationBarHidden());

    auto review = visible<CoachFreeCarViewController>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->currentTime(), TevTools::getCurrentDate());
    EXPECT_EQ(content()->view()->center(), ui::Point(W / 2, H / 2));
    EXPECT_EQ(content()->view()->transform(), ui::Transform::identity());
    // The coach menu's table starts unscaled.
    EXPECT_EQ(menuTable()->transform(), ui::Transform::identity());
}

TEST_F(SlideShellScreens, OpensAndClosesIn015SecondsWithTheExactGeometry) {
    auto layout = openShell("2");
    layout->open();
    // The model values land at once; the completion follows the animation.
    expectOpen();
    advance();
    expectOpen();

    layout->close();
    expectClosed(0.79);
    advance();
    expectClosed(0.79);
}

TEST_F(SlideShellScreens, TheMenuButtonOpensAndATapOnTheShrunkenSideClosesIt) {
    openShell("2");
    auto review = visible<CoachFreeCarViewController>();
    // The menu button of the review's top bar.
    std::shared_ptr<ui::Button> menuButton;
    for (const auto& view : review->view()->subviews().front()->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) {
            menuButton = button;
            break;
        }
    ASSERT_NE(menuButton, nullptr);
    tap(*menuButton);
    expectOpen();
    advance();

    // While open, a tap on the review's area closes the menu and touches nothing of the review.
    const int requests = m_server.requestCount();
    tapAt({W * 0.95, H * 0.5});
    expectClosed(0.79);
    advance();
    EXPECT_EQ(m_server.requestCount(), requests);

    // While closed, the same tap is the review's own and the shell stays where it is.
    tapAt({W * 0.95, H * 0.5});
    expectClosed(0.79);
}

TEST_F(SlideShellScreens, ADragStopsAtItsLimitsAndTheLastMovementDecidesAtRelease) {
    auto layout = openShell("2");
    const double y = H / 2;
    // The left edge of the content side with its centre at x, scaled as the drag scales it.
    auto edgeAt = [](double x) {
        const double share = (x - W / 2) / W / 3;
        return x - W * (1 - share) / 2;
    };
    struct Case {
        const char* name;
        bool startOpen;
        std::vector<ui::Point> path;
        bool endsOpen;
        double lastEdge;
    };
    const Case cases[] = {
        {"rightwards opens", false, {{40, y}, {240, y}}, true, edgeAt(W / 2 + 200)},
        {"rightwards then back a little closes", false, {{40, y}, {240, y}, {200, y}}, false, edgeAt(W / 2 + 160)},
        // Past the right limit the last movements leave the edge where it was, right of W/2.
        {"far right stops at 1.15 W and opens", false, {{5, y}, {370, y}}, true, edgeAt(1.15 * W)},
        // Past the left limit the edge stays at 0, left of W/2.
        {"far left stops at W/2 and closes", true, {{360, y}, {5, y}}, false, edgeAt(W / 2)},
        {"leftwards then back right opens", true, {{360, y}, {250, y}, {300, y}}, true, edgeAt(1.15 * W - 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.startOpen ? layout->open() : layout->close();
        advance();
        ui::TouchSimulator(m_window).drag(c.path, 24, 0.3);
        EXPECT_NEAR(layout->prevMoveX(), c.lastEdge, 1e-6);
        if (c.endsOpen) {
            EXPECT_EQ(layout->direction(), SlideLayoutViewController::towardsOpen);
            expectOpen();
        } else {
            EXPECT_EQ(layout->direction(), SlideLayoutViewController::towardsClosed);
            expectClosed(0.79);
        }
        advance();
    }
}

TEST_F(SlideShellScreens, ASchoolManagersShellHasNoDragAndItsMenuTableStartsEnlarged) {
    auto layout = openShell("1");
    EXPECT_TRUE(layout->openStr().isNull());
    EXPECT_EQ(TevTools::getmenuView1Controller(), layout->menuViewController());
    ASSERT_NE(visible<LookYyRecoredViewController>(), nullptr);
    EXPECT_EQ(menuTable()->transform(), ui::Transform::scale(1.25, 1.25));

    ui::TouchSimulator(m_window).drag({{20, H / 2}, {360, H / 2}}, 20, 0.3);
    EXPECT_EQ(content()->view()->center(), ui::Point(W / 2, H / 2));
    EXPECT_EQ(content()->view()->transform(), ui::Transform::identity());
    EXPECT_EQ(layout->direction(), 0);

    // Its menu opens by the records screen's menu button, which shrinks the table to 1.
    visible<LookYyRecoredViewController>()->pullLeft();
    expectOpen();
    advance();
    layout->close();
    expectClosed(0.79);
}
