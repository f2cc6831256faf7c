#include "platform/LayoutConstraint.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Attribute = ui::LayoutConstraint::Attribute;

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
