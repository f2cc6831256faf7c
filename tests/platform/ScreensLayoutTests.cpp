/*
 * Tests single-attribute layout constraints: pins to the superview's edges or spacing from a
 * sibling, independence from the order they are added in, when a layout pass runs, how a resize
 * reaches pinned subviews, and constraints whose item is detached or gone. Frames change only
 * during layoutIfNeeded; changing a constant or a size only marks views as needing layout, and
 * nothing moves before the pass.
 */
#include "platform/LayoutConstraint.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Attribute = ui::LayoutConstraint::Attribute;

// One constraint: an edge, length or spacing constant, measured from the superview unless
// toSibling is set.
struct Pin {
    Attribute attribute;
    double constant;
    bool toSibling = false;
};

struct LayoutCase {
    const char* name;
    std::vector<Pin> pins;
    ui::Rect expected;
};

// An item (10, 10, 100, 50) in a 320 x 480 superview, beside a sibling at (0, 0, 60, 40).
class ScreensLayout : public ::testing::TestWithParam<LayoutCase> {};

// Each case runs in listed and then reversed order with new views, so the second run cannot
// inherit frames from the first.
TEST_P(ScreensLayout, ConstraintsPlaceTheirItemWhateverTheOrder) {
    for (bool reversed : {false, true}) {
        auto superview = ui::View::create(ui::Rect(0, 0, 320, 480));
        auto sibling = ui::View::create(ui::Rect(0, 0, 60, 40));
        auto item = ui::View::create(ui::Rect(10, 10, 100, 50));
        superview->addSubview(sibling);
        superview->addSubview(item);
        auto pins = GetParam().pins;
        if (reversed) std::reverse(pins.begin(), pins.end());
        for (const Pin& pin : pins)
            item->addConstraint(ui::LayoutConstraint::create("pin", item, pin.attribute, pin.constant,
                                                             pin.toSibling ? sibling : nullptr));
        superview->layoutIfNeeded();
        EXPECT_EQ(item->frame(), GetParam().expected) << (reversed ? "reversed" : "in order");
    }
}

// Traced against the 320 x 480 superview: Trailing 20 gives x 320 - 20 - 100 = 200; Leading 20
// with Trailing 40 gives width 260; Width 50 with Trailing 10 gives x 260; Top 64 with Bottom 49
// gives height 367; Height 30 with Bottom 0 gives y 450; spacing 8 and 4 from the 60 x 40 sibling
// gives (68, 44); Leading 0 with Trailing 0 overrides Width 10 for the full 320. The last argument
// names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    ScreensLayoutCases, ScreensLayout,
    ::testing::Values(
        LayoutCase{"LeadingMovesKeepingWidth", {{Attribute::Leading, 30}}, ui::Rect(30, 10, 100, 50)},
        LayoutCase{"TrailingMovesKeepingWidth", {{Attribute::Trailing, 20}}, ui::Rect(200, 10, 100, 50)},
        LayoutCase{"LeadingAndTrailingStretch", {{Attribute::Leading, 20}, {Attribute::Trailing, 40}},
                   ui::Rect(20, 10, 260, 50)},
        LayoutCase{"TrailingAndWidthAnchorTheFarEdge", {{Attribute::Width, 50}, {Attribute::Trailing, 10}},
                   ui::Rect(260, 10, 50, 50)},
        LayoutCase{"TopAndBottomStretch", {{Attribute::Top, 64}, {Attribute::Bottom, 49}}, ui::Rect(10, 64, 100, 367)},
        LayoutCase{"BottomAndHeight", {{Attribute::Height, 30}, {Attribute::Bottom, 0}}, ui::Rect(10, 450, 100, 30)},
        LayoutCase{"SpacingFromASibling",
                   {{Attribute::HorizontalSpacing, 8, true}, {Attribute::VerticalSpacing, 4, true}},
                   ui::Rect(68, 44, 100, 50)},
        LayoutCase{"EdgesWinOverALength", {{Attribute::Leading, 0}, {Attribute::Width, 10}, {Attribute::Trailing, 0}},
                   ui::Rect(0, 10, 320, 50)}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// setConstant only marks the item as needing layout; the frame changes at the next pass.
TEST(ScreensLayoutPass, ConstantChangeWaitsForTheNextLayoutPass) {
    auto superview = ui::View::create(ui::Rect(0, 0, 320, 480));
    auto item = ui::View::create(ui::Rect(0, 0, 100, 50));
    superview->addSubview(item);
    auto top = ui::LayoutConstraint::create("top", item, Attribute::Top, 20);
    item->addConstraint(top);
    superview->layoutIfNeeded();
    EXPECT_EQ(item->frame().y(), 20);

    top->setConstant(113);
    EXPECT_EQ(item->frame().y(), 20);
    EXPECT_TRUE(item->needsLayout());
    superview->layoutIfNeeded();
    EXPECT_EQ(item->frame().y(), 113);
    EXPECT_FALSE(item->needsLayout());
}

// A 320 x 200 panel in a window-sized root, holding a bar stretched between its sides, a badge
// spaced from the bar's end (listed before the bar, so it is placed first) and a button pinned to
// the bottom right corner; laid out once.
struct PinnedPanel {
    // In the 320-wide panel the bar spans 20 to 220 (width 200), the badge sits at 220 + 10 = 230,
    // and the corner at (320 - 10 - 40, 200 - 10 - 40) = (270, 150).
    PinnedPanel() {
        root->addSubview(panel);
        for (const auto& view : {badge, bar, corner}) panel->addSubview(view);
        bar->addConstraint(ui::LayoutConstraint::create("barLeft", bar, Attribute::Leading, 20));
        bar->addConstraint(ui::LayoutConstraint::create("barRight", bar, Attribute::Trailing, 100));
        badge->addConstraint(ui::LayoutConstraint::create("badgeGap", badge, Attribute::HorizontalSpacing, 10, bar));
        corner->addConstraint(ui::LayoutConstraint::create("cornerRight", corner, Attribute::Trailing, 10));
        corner->addConstraint(ui::LayoutConstraint::create("cornerBottom", corner, Attribute::Bottom, 10));
        root->layoutIfNeeded();
    }

    std::shared_ptr<ui::View> root = ui::View::create(ui::Rect(0, 0, 414, 736));
    std::shared_ptr<ui::View> panel = ui::View::create(ui::Rect(0, 64, 320, 200));
    std::shared_ptr<ui::View> badge = ui::View::create(ui::Rect(0, 10, 30, 20));
    std::shared_ptr<ui::View> bar = ui::View::create(ui::Rect(0, 10, 50, 20));
    std::shared_ptr<ui::View> corner = ui::View::create(ui::Rect(0, 0, 40, 40));
};

TEST(ScreensLayoutResize, SubviewsPinnedToTheEdgesFollowANewSizeAtTheNextPass) {
    const std::pair<const char*, std::function<void(ui::View&)>> resizes[] = {
        {"setFrame", [](ui::View& v) { v.setFrame(ui::Rect(0, 64, 414, 300)); }},
        {"setBounds", [](ui::View& v) { v.setBounds(ui::Rect(0, 0, 414, 300)); }},
    };
    for (const auto& [how, resize] : resizes) {
        SCOPED_TRACE(how);
        PinnedPanel p;
        ASSERT_EQ(p.bar->frame(), ui::Rect(20, 10, 200, 20));
        ASSERT_EQ(p.badge->frame().x(), 230);
        ASSERT_EQ(p.corner->frame().origin, ui::Point(270, 150));

        // Widened to 414 x 300, the bar becomes 414 - 20 - 100 = 294 wide, the badge moves to 20 +
        // 294 + 10 = 324 and the corner to (364, 250).
        resize(*p.panel);
        EXPECT_EQ(p.corner->frame().origin, ui::Point(270, 150)) << "nothing moves before the layout pass";
        p.root->layoutIfNeeded();  // the pass comes from above, as the renderer's does
        EXPECT_EQ(p.bar->frame(), ui::Rect(20, 10, 294, 20));
        EXPECT_EQ(p.badge->frame().x(), 324) << "spaced from where the bar ends now";
        EXPECT_EQ(p.corner->frame(), ui::Rect(364, 250, 40, 40));
        for (const auto& view : {p.root, p.panel, p.badge, p.bar, p.corner}) EXPECT_FALSE(view->needsLayout());
    }
}

// Changing the panel's position, center or bounds origin without changing its size must mark
// neither it nor its subviews for layout.
TEST(ScreensLayoutResize, MovingWithoutResizingAsksForNoLayout) {
    PinnedPanel p;
    p.panel->setFrame(ui::Rect(30, 100, 320, 200));
    p.panel->setCenter({200, 300});
    p.panel->setBounds(ui::Rect(0, 40, 320, 200));  // a scroll of the content, same size
    for (const auto& view : {p.panel, p.badge, p.bar, p.corner}) EXPECT_FALSE(view->needsLayout());
}

// Laid out on its own, the item applies its width constraint before placing its subviews, so the
// Trailing 0 pin already uses the new width of 200.
TEST(ScreensLayoutPass, AViewItsOwnConstraintsResizeIsLaidOutInOnePass) {
    auto superview = ui::View::create(ui::Rect(0, 0, 320, 480));
    auto item = ui::View::create(ui::Rect(0, 0, 100, 50));
    auto pinned = ui::View::create(ui::Rect(0, 0, 10, 10));
    superview->addSubview(item);
    item->addSubview(pinned);
    pinned->addConstraint(ui::LayoutConstraint::create("right", pinned, Attribute::Trailing, 0));
    auto width = ui::LayoutConstraint::create("width", item, Attribute::Width, 100);
    item->addConstraint(width);
    superview->layoutIfNeeded();

    width->setConstant(200);
    item->layoutIfNeeded();  // the item alone: it applies its own constraints first
    EXPECT_EQ(item->frame().width(), 200);
    EXPECT_EQ(pinned->frame().maxX(), 200);
    EXPECT_FALSE(item->needsLayout()) << "the pass already placed everything against the new width";
}

// With no superview, apply leaves the frame alone; the constraint holds its item weakly, so after
// the item is released item() is null and further calls change nothing.
TEST(ScreensLayoutPass, ConstraintOfADetachedOrDeadItemDoesNothing) {
    auto item = ui::View::create(ui::Rect(5, 5, 10, 10));
    auto constraint = ui::LayoutConstraint::create("left", item, Attribute::Leading, 50);
    constraint->apply();  // no superview to measure from
    EXPECT_EQ(item->frame(), ui::Rect(5, 5, 10, 10));
    item.reset();
    constraint->setConstant(1);
    constraint->apply();
    EXPECT_EQ(constraint->item(), nullptr);
}

}  // namespace
