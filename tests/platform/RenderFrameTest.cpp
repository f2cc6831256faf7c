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

TEST_F(RenderFrame, ABackgroundUnderOpaqueSubviewsLooksAsIfFilledWhole) {
    // The renderer leaves out the part of a background that opaque subviews cover. The picture
    // must be the one a whole fill gives: the same scene with the background drawn by a view of
    // its own behind a clear twin (which nothing covers, so it is filled whole) is the reference.
    struct Case {
        const char* name;
        double alpha;  // of the view with the background
        double scale;  // pixels a point
        Rect scroll;   // its bounds, scrolled or not
        bool coversAll;
        bool clips = false;  // its subviews to its bounds, whose edges fall inside pixels
    };
    const Case cases[] = {
        {"whole points", 1, 1, Rect(0, 0, 80, 80), false},
        {"two pixels a point", 1, 2, Rect(0, 0, 80, 80), false},
        {"three pixels a point, scrolled a fraction", 1, 3, Rect(0, 0.3, 80, 80), false},
        {"one and a half pixels a point", 1, 1.5, Rect(0, 0, 80, 80), false},
        {"faded: nothing is opaque", 0.5, 2, Rect(0, 0, 80, 80), false},
        {"covered entirely", 1, 2, Rect(0, 0, 80, 80), true},
        {"clipping rows that reach past it", 1, 2, Rect(0, 0, 80, 80), false, true},
        {"clipping, three pixels a point", 1, 3, Rect(0, 0.3, 80, 80), false, true},
    };
    // Opaque rows at whole, half and odd fractions of points, a rounded one and a turned one
    // (which cover nothing for certain), and a clear container whose opaque child covers.
    auto addRows = [](View& into, bool coversAll) {
        auto row = [&](const Rect& frame, const Color& color) {
            auto view = View::create(frame);
            view->setBackgroundColor(color);
            into.addSubview(view);
            return view;
        };
        if (coversAll) {
            row(Rect(0, 0, 80, 40), Color::blue());
            row(Rect(0, 40, 80, 40), Color::green());
            return;
        }
        row(Rect(-5, 0, 90, 20), Color::blue());  // past both sides
        row(Rect(0.5, 20.5, 79, 19.25), Color::green());
        row(Rect(10.3, 42.7, 50.1, 10.6), Color::red());
        row(Rect(5, 55, 30, 10), Color::blue())->setCornerRadius(4);
        row(Rect(45, 55, 30, 10), Color::green())->setTransform(Transform::scale(0.9, 0.9));
        auto container = View::create(Rect(0, 66, 80, 14));
        container->addSubview(View::create(Rect(2, 2, 70, 10)));
        container->subviews().front()->setBackgroundColor(Color::red());
        into.addSubview(container);
    };
    const Color ground = Color::rgb(200, 200, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage = View::create(Rect(0, 0, 100, 100));
        auto filled = View::create(Rect(10.25, 9.5, 80, 80));
        filled->setBackgroundColor(ground);
        filled->setAlpha(c.alpha);
        filled->setBounds(c.scroll);
        filled->setClipsToBounds(c.clips);
        addRows(*filled, c.coversAll);
        stage->addSubview(filled);
        const QImage optimised = Renderer().render(*stage, c.scale);

        stage = View::create(Rect(0, 0, 100, 100));
        auto group = View::create(Rect(10.25, 9.5, 80, 80));
        group->setAlpha(c.alpha);
        auto back = View::create(Rect(0, 0, 80, 80));
        back->setBackgroundColor(ground);
        auto twin = View::create(Rect(0, 0, 80, 80));
        twin->setBounds(c.scroll);
        twin->setClipsToBounds(c.clips);
        addRows(*twin, c.coversAll);
        group->addSubview(back);
        group->addSubview(twin);
        stage->addSubview(group);
        const QImage reference = Renderer().render(*stage, c.scale);

        ASSERT_EQ(optimised.size(), reference.size());
        int differing = 0;
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x)
                if (optimised.pixel(x, y) != reference.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0);
        EXPECT_GT(distinctColours(optimised, 4), 3) << "the scene draws something";
    }
}

}  // namespace
