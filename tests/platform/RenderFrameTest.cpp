// What every view shows, whatever its kind: its background where its frame says, through its
// transform and its superview's bounds origin, within its superview's clip, faded by alpha, with
// its border inside its bounds and rounded corners.
#include "RenderPixels.h"

#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/View.h"

#include <gtest/gtest.h>

using namespace ui;
using namespace render_test;

namespace {

class RenderFrame : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().useManualClock(); }

    // A 100 x 100 point stage, transparent, holding what a test puts on it.
    std::shared_ptr<View> stage = View::create(Rect(0, 0, 100, 100));

    std::shared_ptr<View> redBlock(const Rect& frame) {
        auto view = View::create(frame);
        view->setBackgroundColor(Color::red());
        return view;
    }
    QImage render() const { return Renderer().render(*stage); }
    int redIn(const QImage& image, const Rect& rect) const { return countPixels(image, rect, 1, isRed); }
};

TEST_F(RenderFrame, HiddenAndTransparentViewsDrawNothingOfThemselvesOrTheirSubviews) {
    struct Case {
        const char* name;
        bool hidden;
        double alpha;
        bool drawn;
    };
    const Case cases[] = {
        {"shown", false, 1, true},
        {"hidden", true, 1, false},
        {"alpha 0", false, 0, false},
        {"hidden with alpha 0", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage = View::create(Rect(0, 0, 100, 100));
        auto parent = redBlock(Rect(10, 10, 50, 50));
        parent->addSubview(redBlock(Rect(40, 40, 40, 40)));  // reaches past its parent, unclipped
        parent->setHidden(c.hidden);
        parent->setAlpha(c.alpha);
        stage->addSubview(parent);
        const QImage image = render();
        const int opaque = countPixels(image, stage->bounds(), 1, isOpaque);
        if (c.drawn) {
            EXPECT_EQ(opaque, 50 * 50 + 40 * 40 - 10 * 10);
        } else {
            EXPECT_EQ(opaque, 0);
        }
    }
}

TEST_F(RenderFrame, AlphaFadesAViewAndEverythingInIt) {
    auto parent = redBlock(Rect(0, 0, 50, 50));
    auto child = View::create(Rect(60, 0, 20, 20));
    child->setBackgroundColor(Color::blue());
    parent->addSubview(child);
    parent->setAlpha(0.5);
    stage->addSubview(parent);
    const QImage image = render();
    EXPECT_NEAR(pixelAt(image, {25, 25}, 1).alpha(), 128, 2);
    EXPECT_NEAR(pixelAt(image, {70, 10}, 1).alpha(), 128, 2) << "a subview fades with its superview";
}

TEST_F(RenderFrame, AClippingViewShowsNoSubviewOutsideItsBoundsNorPastItsRoundedCorners) {
    auto parent = View::create(Rect(20, 20, 40, 40));
    parent->setClipsToBounds(true);
    parent->addSubview(redBlock(Rect(-20, -20, 80, 80)));  // covers the parent and more on every side
    stage->addSubview(parent);
    QImage image = render();
    EXPECT_EQ(redIn(image, stage->bounds()), 40 * 40);
    EXPECT_EQ(redIn(image, Rect(20, 20, 40, 40)), 40 * 40);

    parent->setCornerRadius(10);
    image = render();
    EXPECT_EQ(pixelAt(image, {20.5, 20.5}, 1).alpha(), 0) << "the rounded corner clips";
    EXPECT_TRUE(isRed(pixelAt(image, {40, 40}, 1)));
    EXPECT_EQ(countPixels(image, Rect(0, 0, 100, 20), 1, isOpaque), 0);

    parent->setClipsToBounds(false);
    image = render();
    EXPECT_EQ(redIn(image, stage->bounds()), 80 * 80) << "without clipping the subview shows whole";
}

TEST_F(RenderFrame, SubviewsMoveWithTheBoundsOriginAsScrolledContentDoes) {
    auto scroller = View::create(Rect(0, 0, 100, 100));
    scroller->setClipsToBounds(true);
    scroller->addSubview(redBlock(Rect(0, 60, 100, 20)));
    scroller->setBounds(Rect(0, 50, 100, 100));  // scrolled down by 50
    stage->addSubview(scroller);
    const QImage image = render();
    EXPECT_EQ(redIn(image, Rect(0, 10, 100, 20)), 100 * 20);
    EXPECT_EQ(redIn(image, stage->bounds()), 100 * 20);
}

TEST_F(RenderFrame, ATransformTurnsTheViewAboutItsCentre) {
    auto view = redBlock(Rect(40, 40, 20, 20));
    view->setTransform(Transform::scale(2, 2));
    stage->addSubview(view);
    QImage image = render();
    EXPECT_EQ(redIn(image, stage->bounds()), 40 * 40);
    EXPECT_EQ(redIn(image, Rect(30, 30, 40, 40)), 40 * 40);

    view->setTransform(Transform::translation(30, -30));
    image = render();
    EXPECT_EQ(redIn(image, Rect(70, 10, 20, 20)), 20 * 20);

    view->setTransform(Transform::scale(0, 0));
    EXPECT_EQ(redIn(render(), stage->bounds()), 0) << "a view scaled to nothing shows nothing";
}

TEST_F(RenderFrame, TheBorderLiesInsideTheBoundsOverTheSubviews) {
    auto box = View::create(Rect(20, 20, 60, 60));
    box->setBorderWidth(4);
    box->setBorderColor(Color::black());
    box->addSubview(redBlock(Rect(0, 0, 60, 60)));
    stage->addSubview(box);
    const QImage image = render();
    EXPECT_EQ(countPixels(image, Rect(20, 20, 60, 60), 1, isDark), 60 * 60 - 52 * 52);
    EXPECT_EQ(redIn(image, stage->bounds()), 52 * 52);
    EXPECT_EQ(countPixels(image, Rect(0, 0, 100, 20), 1, isOpaque), 0) << "nothing of the border outside";
}

TEST_F(RenderFrame, RoundedCornersRoundTheBackgroundWithoutClipping) {
    auto card = redBlock(Rect(10, 10, 80, 80));
    card->setCornerRadius(20);
    card->addSubview(View::create(Rect(-5, -5, 10, 10)));
    card->subviews().front()->setBackgroundColor(Color::blue());
    stage->addSubview(card);
    const QImage image = render();
    EXPECT_EQ(pixelAt(image, {12, 88}, 1).alpha(), 0) << "corners are cut from the background";
    EXPECT_TRUE(isRed(pixelAt(image, {50, 12}, 1)));
    EXPECT_EQ(pixelAt(image, {6, 6}, 1), QColor(Qt::blue)) << "subviews are not clipped by the rounding";
}

}  // namespace
