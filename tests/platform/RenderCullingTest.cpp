// Only what can show is painted: views wholly outside the picture, outside a clipping superview
// (the pages of a paging scroll view that are not shown) or outside the painter's clip are passed
// over, while everything that shows even in part is drawn, whatever its superviews' frames say.
// Each case is checked twice: by how often the views were drawn and by the pixels they left.
#include "RenderPixels.h"

#include "platform/DrawingContext.h"
#include "platform/DrawingView.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/ScrollView.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace ui;
using namespace render_test;

namespace {

// A red block that counts how often the renderer asked it to draw itself.
class CountingView : public DrawingView {
public:
    explicit CountingView(const Rect& frame) : DrawingView(frame) { setBackgroundColor(Color::red()); }
    static std::shared_ptr<CountingView> create(const Rect& frame) { return std::make_shared<CountingView>(frame); }

    void drawRect(DrawingContext& context, const Rect& rect) const override {
        ++draws;
        context.strokeRect(rect.insetBy(1, 1), 2, Color::red());  // inside the bounds
    }
    mutable int draws = 0;
};

class RenderCulling : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().useManualClock(); }

    // A 100 x 100 point stage, transparent, at two pixels a point.
    static constexpr double kScale = 2;
    std::shared_ptr<View> stage = View::create(Rect(0, 0, 100, 100));

    QImage render() const { return Renderer().render(*stage, kScale); }
    static int redIn(const QImage& image, const Rect& rect) { return countPixels(image, rect, kScale, isRed); }
    static int pixels(const Rect& rect) { return int(rect.width() * kScale * rect.height() * kScale); }

    // A paging scroll view filling the stage with three pages side by side, each a plain
    // (unclipped) page view holding one counting block.
    struct Pages {
        std::shared_ptr<ScrollView> scroll;
        std::vector<std::shared_ptr<CountingView>> blocks;
    };
    Pages addPages() {
        Pages pages;
        pages.scroll = ScrollView::create(Rect(0, 0, 100, 100));
        pages.scroll->setPagingEnabled(true);
        pages.scroll->setContentSize({300, 100});
        for (int page = 0; page < 3; ++page) {
            auto pageView = View::create(Rect(100 * page, 0, 100, 100));
            auto block = CountingView::create(Rect(20, 20, 60, 60));
            pageView->addSubview(block);
            pages.scroll->addSubview(pageView);
            pages.blocks.push_back(block);
        }
        stage->addSubview(pages.scroll);
        return pages;
    }
};

TEST_F(RenderCulling, OnlyTheShownPageOfAPagingScrollViewIsDrawn) {
    Pages pages = addPages();
    QImage image = render();
    EXPECT_EQ(pages.blocks[0]->draws, 1);
    EXPECT_EQ(pages.blocks[1]->draws, 0) << "the next page lies outside the scroll view's clip";
    EXPECT_EQ(pages.blocks[2]->draws, 0);
    EXPECT_EQ(redIn(image, Rect(20, 20, 60, 60)), pixels(Rect(20, 20, 60, 60)));
    EXPECT_EQ(redIn(image, stage->bounds()), pixels(Rect(20, 20, 60, 60)));

    // Scrolled a page on: the second page is drawn where the first was, and only it.
    pages.scroll->setContentOffset({100, 0});
    image = render();
    EXPECT_EQ(pages.blocks[0]->draws, 1);
    EXPECT_EQ(pages.blocks[1]->draws, 1);
    EXPECT_EQ(pages.blocks[2]->draws, 0);
    EXPECT_EQ(redIn(image, stage->bounds()), pixels(Rect(20, 20, 60, 60)));
}

TEST_F(RenderCulling, PagesPartlyShownWhileTheScrollMovesAreBothDrawn) {
    Pages pages = addPages();
    // Half a page on: the first block shows from 0 to 30, the second from 70 to 100.
    pages.scroll->setContentOffset({50, 0});
    QImage image = render();
    EXPECT_EQ(pages.blocks[0]->draws, 1);
    EXPECT_EQ(pages.blocks[1]->draws, 1);
    EXPECT_EQ(pages.blocks[2]->draws, 0);
    EXPECT_EQ(redIn(image, Rect(0, 20, 30, 60)), pixels(Rect(0, 20, 30, 60)));
    EXPECT_EQ(redIn(image, Rect(70, 20, 30, 60)), pixels(Rect(70, 20, 30, 60)));
    EXPECT_EQ(redIn(image, stage->bounds()), 2 * pixels(Rect(0, 20, 30, 60)));

    // An animated scroll to the last page, seen half-way: each block is drawn when some of it
    // lies in the stage at the offset reached by then.
    pages.scroll->setContentOffset({100, 0});
    pages.scroll->setContentOffset({200, 0}, true);
    RunLoop::main().advance(ScrollView::kAnimationDuration / 2);
    const double offset = pages.scroll->contentOffset().x;
    ASSERT_GT(offset, 100);
    ASSERT_LT(offset, 200);
    const int before[] = {pages.blocks[0]->draws, pages.blocks[1]->draws, pages.blocks[2]->draws};
    image = render();
    int shownPixels = 0;
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const Rect onStage = Rect(100 * page + 20 - offset, 20, 60, 60).intersected(stage->bounds());
        const bool shows = onStage.width() > 0;
        EXPECT_EQ(pages.blocks[size_t(page)]->draws, before[page] + (shows ? 1 : 0));
        if (shows) shownPixels += countPixels(image, onStage, kScale, [](const QColor&) { return true; });
    }
    EXPECT_GT(shownPixels, 0);
    // At a fractional offset a block's side edges fall inside a pixel column: allow one column
    // of 120 pixels for each of the (at most two) edges inside the stage.
    EXPECT_NEAR(redIn(image, stage->bounds()), shownPixels, 2 * 60 * kScale);
    RunLoop::main().advance(ScrollView::kAnimationDuration);
    ASSERT_EQ(pages.scroll->contentOffset().x, 200);
    const int middle = pages.blocks[1]->draws, last = pages.blocks[2]->draws;
    image = render();
    EXPECT_EQ(pages.blocks[1]->draws, middle);
    EXPECT_EQ(pages.blocks[2]->draws, last + 1);
    EXPECT_EQ(redIn(image, stage->bounds()), pixels(Rect(20, 20, 60, 60)));
}

TEST_F(RenderCulling, ViewsOutsideThePictureOrAClippingSuperviewAreNotDrawn) {
    struct Case {
        const char* name;
        Rect frame;  // of the block, in the stage
        bool shows;
    };
    const Case cases[] = {
        {"inside", Rect(10, 10, 20, 20), true},
        {"partly past the right edge", Rect(90, 10, 20, 20), true},
        {"partly above the top", Rect(10, -10, 20, 20), true},
        {"a hair inside the bottom", Rect(10, 99.5, 20, 20), true},
        {"wholly right of the picture", Rect(101, 10, 20, 20), false},
        {"wholly below the picture", Rect(10, 100, 20, 20), false},
        {"wholly left of the picture", Rect(-30, 10, 20, 20), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage = View::create(Rect(0, 0, 100, 100));
        auto block = CountingView::create(c.frame);
        stage->addSubview(block);
        const QImage image = render();
        EXPECT_EQ(block->draws, c.shows ? 1 : 0);
        const Rect shown = c.frame.intersected(stage->bounds());
        EXPECT_EQ(redIn(image, stage->bounds()), c.shows ? pixels(shown) : 0);
    }

    // Inside a clipping superview but outside its bounds: cut away, so not drawn.
    stage = View::create(Rect(0, 0, 100, 100));
    auto clip = View::create(Rect(0, 0, 50, 50));
    clip->setClipsToBounds(true);
    auto cutAway = CountingView::create(Rect(60, 0, 20, 20));
    auto straddling = CountingView::create(Rect(40, 40, 20, 20));
    clip->addSubview(cutAway);
    clip->addSubview(straddling);
    stage->addSubview(clip);
    const QImage image = render();
    EXPECT_EQ(cutAway->draws, 0);
    EXPECT_EQ(straddling->draws, 1);
    EXPECT_EQ(redIn(image, stage->bounds()), pixels(Rect(40, 40, 10, 10)));
}

TEST_F(RenderCulling, ASubviewReachingOutOfAnUnclippedOffScreenSuperviewIsStillDrawn) {
    // The superview lies wholly right of the picture; its subview reaches back into it. Without a
    // clip nothing stops the subview from showing, so it must be drawn.
    auto outside = View::create(Rect(150, 0, 100, 100));
    auto reaching = CountingView::create(Rect(-130, 10, 40, 40));  // at 20...60 on the stage
    auto away = CountingView::create(Rect(10, 10, 40, 40));        // stays outside with it
    outside->addSubview(reaching);
    outside->addSubview(away);
    stage->addSubview(outside);
    const QImage image = render();
    EXPECT_EQ(reaching->draws, 1);
    EXPECT_EQ(away->draws, 0);
    EXPECT_EQ(redIn(image, stage->bounds()), pixels(Rect(20, 10, 40, 40)));

    // The same superview clipping: its subviews are cut to it and none shows.
    outside->setClipsToBounds(true);
    const QImage clipped = render();
    EXPECT_EQ(reaching->draws, 1);
    EXPECT_EQ(away->draws, 0);
    EXPECT_EQ(redIn(clipped, stage->bounds()), 0);
}

TEST_F(RenderCulling, ThePaintersClipLimitsWhatIsDrawn) {
    auto left = CountingView::create(Rect(0, 0, 40, 100));
    auto right = CountingView::create(Rect(60, 0, 40, 100));
    stage->addSubview(left);
    stage->addSubview(right);
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(kScale, kScale);
        painter.setClipRect(QRectF(0, 0, 50, 100));
        Renderer().paint(*stage, painter);
    }
    EXPECT_EQ(left->draws, 1);
    EXPECT_EQ(right->draws, 0) << "wholly outside the painter's clip";
    EXPECT_EQ(redIn(image, stage->bounds()), pixels(Rect(0, 0, 40, 100)));
}

}  // namespace
