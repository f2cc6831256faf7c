// The hub's pages: the bottom buttons select a page at once on touch-down, the chosen button's
// title stays green once the finger lifts, and a drag switches the buttons and the title as soon
// as half of the next page is in view, before the finger lifts.
#include "HubFixture.h"

#include "platform/Label.h"
#include "platform/TouchDispatcher.h"

class HubPages : public HubFixture {};

TEST_F(HubPages, TouchingStudyShowsTheLearningPageAtOnceAndKeepsItsTitleGreen) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    auto pages = hub->mScrollView.lock();
    EXPECT_EQ(hub->mTitle.lock()->text(), "新闻");
    EXPECT_TRUE(hub->mBtnNews()->isHighlighted()) << "the news button starts highlighted";

    ui::TouchSimulator finger(m_window);
    const ui::Point study = finger.centerOf(*hub->mBtnStudy());
    finger.dispatcher().touchDown(study);
    // No animation: the page is there before any time passes.
    EXPECT_EQ(pages->contentOffset().x, 320);
    EXPECT_EQ(hub->mTitle.lock()->text(), "学车");
    finger.dispatcher().touchUp(study);

    const std::shared_ptr<ui::Button> buttons[] = {hub->mBtnNews(), hub->mBtnStudy(), hub->mBtnAccount()};
    const ui::Color expectedNormal[] = {ui::Color::white(), green(), ui::Color::white()};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(buttons[i]->titleForState(ui::ControlState::Normal).toStdString());
        EXPECT_FALSE(buttons[i]->isHighlighted()) << "the lifted finger leaves no button pressed";
        EXPECT_EQ(buttons[i]->currentTitleColor(), expectedNormal[i]);
        EXPECT_EQ(buttons[i]->titleColorForState(ui::ControlState::Highlighted), green());
    }
    EXPECT_EQ(pages->contentOffset().x, 320) << "the page stays after the finger lifts";
}

TEST_F(HubPages, EachButtonShowsItsPageAndTitle) {
    auto hub = showHub({375, 667});
    ASSERT_TRUE(hub);
    struct Case {
        int page;
        const char* title;
    };
    // From the last page back to the first, then forwards, so every jump lands somewhere new.
    for (const Case& c : {Case{2, "个人中心"}, Case{0, "新闻"}, Case{1, "学车"}, Case{2, "个人中心"}}) {
        SCOPED_TRACE(c.title);
        showPage(*hub, c.page);
        EXPECT_EQ(hub->mScrollView.lock()->contentOffset().x, 375 * c.page);
        EXPECT_EQ(hub->mTitle.lock()->text(), c.title);
    }
}

TEST_F(HubPages, DraggingSwitchesToTheNextPageAtHalfItsWidthBeforeTheFingerLifts) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    auto pages = hub->mScrollView.lock();
    const double width = pages->frame().width();
    ui::TouchSimulator finger(m_window);
    auto& touches = finger.dispatcher();
    auto& loop = ui::RunLoop::main();

    // Below the banner, on the news rows: only the page scroll view moves sideways there.
    const double y = 450;
    double x = 300;
    touches.touchDown({x, y});
    for (int step = 0; step < 4; ++step) {
        loop.advance(0.02);
        x -= 5;
        touches.touchMove({x, y});
    }
    ASSERT_TRUE(pages->isDragging()) << "the drag has begun";
    // From here on the offset follows the finger point for point.
    const double offsetNow = pages->contentOffset().x;
    auto dragTo = [&](double offset) {
        loop.advance(0.02);
        touches.touchMove({x - (offset - offsetNow), y});
        ASSERT_DOUBLE_EQ(pages->contentOffset().x, offset);
    };

    dragTo(0.49 * width);
    EXPECT_EQ(hub->mTitle.lock()->text(), "新闻");
    EXPECT_EQ(hub->mBtnNews()->currentTitleColor(), green());
    EXPECT_EQ(hub->mBtnStudy()->currentTitleColor(), ui::Color::white());

    dragTo(0.5 * width);
    EXPECT_EQ(hub->mTitle.lock()->text(), "学车");
    EXPECT_EQ(hub->mBtnStudy()->currentTitleColor(), green());
    EXPECT_EQ(hub->mBtnNews()->currentTitleColor(), ui::Color::white());
    EXPECT_TRUE(hub->mBtnStudy()->isHighlighted());

    // Back under half again: the selection follows.
    dragTo(0.3 * width);
    EXPECT_EQ(hub->mTitle.lock()->text(), "新闻");
    touches.touchCancel();
}
