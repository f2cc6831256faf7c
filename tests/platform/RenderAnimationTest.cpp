// Running animations as a person sees them: the renderer samples view animations, key-frame
// animations and transitions at the run loop's time, and shows the model values once they end.
#include "RenderPixels.h"

#include "platform/ActivityIndicator.h"
#include "platform/KeyframeAnimation.h"
#include "platform/LayerAnimations.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/Transition.h"
#include "platform/View.h"
#include "platform/ViewAnimation.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

using namespace ui;
using namespace render_test;

namespace {

// A 200 by 100 stage holds a 20 by 20 red block at (0, 40). The manual clock makes the renderer
// sample animations exactly at the times the test advances to.
class RenderAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock();
        block->setBackgroundColor(Color::red());
        stage->addSubview(block);
    }

    // The leftmost and topmost red pixel of the stage, or -1.
    Point redOrigin() const {
        // Renders afresh on each call, so the result reflects the run loop's current time.
        const QImage image = Renderer().render(*stage);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isRed(image.pixelColor(x, y))) {
                    // Rows are scanned top to bottom, so y is the first red row and x is the first
                    // red pixel in it. For a red rectangle, as here, that is the top-left corner.
                    int left = x;
                    while (left > 0 && isRed(image.pixelColor(left - 1, y))) --left;
                    return {double(left), double(y)};
                }
        // (-1, -1) means no red was drawn anywhere.
        return {-1, -1};
    }
    int redCount() const { return countPixels(Renderer().render(*stage), stage->bounds(), 1, isRed); }

    std::shared_ptr<View> stage = View::create(Rect(0, 0, 200, 100));
    std::shared_ptr<View> block = View::create(Rect(0, 40, 20, 20));
};

TEST_F(RenderAnimation, AMoveSampledHalfWayDrawsTheViewBetweenItsOldAndNewPlaces) {
    // Only the drawing is interpolated; the frame itself takes the new value inside the animation
    // block.
    animate(1.0, [&] { block->setFrame(Rect(100, 40, 20, 20)); });
    EXPECT_EQ(block->frame().x(), 100) << "the model value changes at once";
    EXPECT_EQ(redOrigin().x, 0) << "the picture starts where the view was";

    RunLoop::main().advance(0.5);
    // Ease-in-ease-out is half-way at half time.
    EXPECT_NEAR(redOrigin().x, 50, 1);
    EXPECT_EQ(redOrigin().y, 40);

    RunLoop::main().advance(0.5);
    // A full second of a one-second animation shows the model's place.
    EXPECT_EQ(redOrigin().x, 100);
}

TEST_F(RenderAnimation, AFadeSampledHalfWayIsHalfTransparent) {
    animate(1.0, [&] { block->setAlpha(0); });
    RunLoop::main().advance(0.5);
    const QImage image = Renderer().render(*stage);
    // Half of full opacity is about 255 / 2 ≈ 128, allowed off by 3 for rounding and easing.
    EXPECT_NEAR(pixelAt(image, {10, 50}, 1).alpha(), 128, 3);
    RunLoop::main().advance(0.5);
    // Once the fade ends, no opaque pixel is left: the block's alpha is 0 and the fixture sets no
    // background on the stage.
    EXPECT_EQ(countPixels(Renderer().render(*stage), stage->bounds(), 1, isOpaque), 0);
}

TEST_F(RenderAnimation, AKeyframeAnimationShowsItsTransformAtTheClocksTimeThenTheModels) {
    // Centred at (100, 50), so that at the half-way scale of 2 the 40 by 40 square spans 80 to 120
    // by 30 to 70 and stays wholly on the stage.
    block->setFrame(Rect(90, 40, 20, 20));
    auto pop = KeyframeAnimation::create();
    pop->setValues({Transform::identity(), Transform::scale(3, 3)});
    pop->setDuration(1.0);
    LayerAnimations::add(block, pop);

    EXPECT_EQ(redCount(), 20 * 20);
    RunLoop::main().advance(0.5);
    // Identity to scale 3 is half-way at scale 2: 20 × 2 = 40, so 1,600 red pixels, allowed two
    // pixels' worth along each of the four 40-pixel edges (2 × 4 × 40 = 320).
    EXPECT_NEAR(redCount(), 40 * 40, 2 * 4 * 40) << "scale 2 half-way";
    EXPECT_EQ(block->transform(), Transform::identity()) << "no model value changes";
    // 0.5 + 0.6 passes the one-second duration, so the animation is over.
    RunLoop::main().advance(0.6);
    EXPECT_EQ(redCount(), 20 * 20) << "a finished animation leaves the view as the model says";
}

TEST_F(RenderAnimation, AViewMadeInvisibleWithAPushTransitionSlidesAwayBeforeItGoes) {
    block->setFrame(Rect(90, 40, 20, 20));
    auto push = Transition::create(Transition::Type::Push, Transition::Subtype::FromBottom);
    push->setDuration(1.0);
    // The model is made invisible before the transition is added, so the transition shows the
    // block's earlier appearance pushing out.
    block->setAlpha(0);
    LayerAnimations::add(block, push);

    RunLoop::main().advance(0.5);
    const Point origin = redOrigin();
    // A push from the bottom moves the picture vertically only, so x stays at 90.
    EXPECT_EQ(origin.x, 90);
    EXPECT_NE(origin.y, 40) << "half-way it has moved off its place";
    EXPECT_EQ(redCount(), 20 * 20) << "and shows whole";

    RunLoop::main().advance(0.6);
    EXPECT_EQ(redCount(), 0) << "then only its invisible model is left";
}

TEST_F(RenderAnimation, AViewShownWithAPushTransitionSlidesIntoPlace) {
    auto push = Transition::create(Transition::Type::Push, Transition::Subtype::FromTop);
    push->setDuration(1.0);
    LayerAnimations::add(block, push);
    // Sampled before any time passes: the incoming block is already drawn away from its place at y
    // = 40.
    const double start = redOrigin().y;
    RunLoop::main().advance(0.5);
    const double halfWay = redOrigin().y;
    EXPECT_NE(start, 40);
    EXPECT_GT(std::abs(start - 40), std::abs(halfWay - 40)) << "closer to its place as time goes";
    RunLoop::main().advance(0.6);
    EXPECT_EQ(redOrigin().y, 40);
}

TEST_F(RenderAnimation, TheRendererSaysWhenThePictureStillChangesByItselfAndWhetherThatWillEnd) {
    // The screen-wide queries look at what a visible window shows, so the stage is put in a key,
    // visible window.
    auto window = Window::create(Rect(0, 0, 200, 100));
    window->addSubview(stage);
    window->makeKeyAndVisible();
    EXPECT_FALSE(Renderer().isScreenAnimating());

    animate(0.3, [&] { block->setCenter({50, 50}); });
    EXPECT_TRUE(Renderer().isAnimating(*stage));
    EXPECT_TRUE(Renderer().isScreenAnimating());
    // The 0.3-second move has an end, so the screen is finishing animations as well as animating.
    EXPECT_TRUE(Renderer().isScreenFinishingAnimations());
    RunLoop::main().advance(0.3);
    EXPECT_FALSE(Renderer().isScreenAnimating());

    auto spinner = ActivityIndicator::create();
    stage->addSubview(spinner);
    spinner->startAnimating();
    EXPECT_TRUE(Renderer().isScreenAnimating()) << "a spinning indicator keeps the picture moving";
    EXPECT_FALSE(Renderer().isScreenFinishingAnimations()) << "but nothing waits for it to end";
    auto pulse = KeyframeAnimation::create();
    pulse->setValues({Transform::identity(), Transform::scale(2, 2)});
    pulse->setRepeatCount(Animation::repeatForever);
    LayerAnimations::add(block, pulse);
    // A repeat count of repeatForever is not counted as an animation that will end, just like the
    // spinner.
    EXPECT_FALSE(Renderer().isScreenFinishingAnimations()) << "nor for an animation that repeats for ever";

    window->setHidden(true);
    // The spinner and the pulse keep running, but a hidden window contributes no motion.
    EXPECT_FALSE(Renderer().isScreenAnimating()) << "a hidden window shows nothing that moves";
}

}  // namespace
