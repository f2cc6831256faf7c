// View geometry, coordinate conversion, the hierarchy and the layout pass.
#include "platform/LayoutConstraint.h"
#include "platform/TextField.h"
#include "platform/TextFieldDelegate.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ui;

namespace {

// Points and rects are compared with a 1e-9 tolerance because transforms and conversions produce
// floating values.
void expectPoint(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

}  // namespace

// Frame {10, 20, 100, 50} has centre (60, 45). Scaled by (0.5, 2) it is 50 by 100 about that
// centre, so its origin is (60 - 25, 45 - 50) = (35, -5). Under a scale of 2, setFrame of 40 by 40
// gives centre (20, 20), and the frame becomes 80 by 80, from -20.
TEST(ViewsGeometry, FrameIsTheTransformedBoundsAroundTheCenter) {
    auto view = View::create({10, 20, 100, 50});
    expectPoint(view->center(), {60, 45});

    view->setTransform(Transform::scale(0.5, 2));
    // Scaled about the centre: half as wide, twice as high, centre unmoved.
    expectRect(view->frame(), {35, -5, 50, 100});
    expectRect(view->bounds(), {0, 0, 100, 50});

    view->setTransform(Transform::translation(5, -5));
    expectRect(view->frame(), {15, 15, 100, 50});

    // With a transform in place, setFrame still sets centre and bounds size from the frame.
    view->setTransform(Transform::scale(2, 2));
    view->setFrame({0, 0, 40, 40});
    expectPoint(view->center(), {20, 20});
    EXPECT_EQ(view->bounds().size, (Size{40, 40}));
    expectRect(view->frame(), {-20, -20, 80, 80});
}

// Leaf (20, 20) is scrolled (30, 60); minus the bounds origin's 30 it is scaled (30, 30); then in
// root it is 150 + 2 * (30 - 50) = 110 on each axis. Leaf (5, 0) gives x = 150 + 2 * (15 - 50) =
// 80.
TEST(ViewsGeometry, ConversionGoesThroughTransformsAndBoundsOrigins) {
    auto root = View::create({0, 0, 320, 480});
    auto scaled = View::create({100, 100, 100, 100});  // centre (150, 150)
    scaled->setTransform(Transform::scale(2, 2));
    auto scrolled = View::create({0, 0, 100, 100});
    scrolled->setBounds({0, 30, 100, 100});  // content shifted up by 30
    auto leaf = View::create({10, 40, 20, 20});
    root->addSubview(scaled);
    scaled->addSubview(scrolled);
    scrolled->addSubview(leaf);

    struct Case {
        Point inLeaf;
        Point inRoot;
    };
    // leaf (0,0) is scrolled (10,40) → scaled (10,10) → root 150 + 2*(10-50) = 70.
    const Case cases[] = {{{0, 0}, {70, 70}}, {{20, 20}, {110, 110}}, {{5, 0}, {80, 70}}};
    for (const Case& c : cases) {
        expectPoint(leaf->convertPointTo(c.inLeaf, nullptr), c.inRoot);
        expectPoint(leaf->convertPointTo(c.inLeaf, root.get()), c.inRoot);
        expectPoint(leaf->convertPointFrom(c.inRoot, nullptr), c.inLeaf);
    }
    // Between two views of one tree, neither an ancestor of the other.
    auto sibling = View::create({0, 0, 50, 50});
    root->addSubview(sibling);
    // The sibling sits at the root's origin with no transform, so its coordinates equal the
    // root's.
    expectPoint(leaf->convertPointTo({0, 0}, sibling.get()), {70, 70});
    expectPoint(sibling->convertPointTo({70, 70}, leaf.get()), {0, 0});
    // The leaf's 20 by 20 bounds double under the scale to 40 by 40 at (70, 70).
    expectRect(leaf->convertRectTo(leaf->bounds(), nullptr), {70, 70, 40, 40});
}

TEST(ViewsGeometry, SubviewOrderOperationsKeepEachViewOnce) {
    auto parent = View::create();
    auto a = View::create(), b = View::create(), c = View::create();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->addSubview(c);
    auto order = [&] {
        std::string s;
        for (auto& v : parent->subviews()) s += v == a ? "a" : v == b ? "b" : "c";
        return s;
    };
    // Inserting a view that is already a subview moves it: from abc, c below a gives cab, not a
    // second c.
    parent->insertSubviewBelow(c, a);
    EXPECT_EQ(order(), "cab");
    parent->insertSubviewAbove(c, b);
    EXPECT_EQ(order(), "abc");
    parent->insertSubviewAbove(a, b);
    EXPECT_EQ(order(), "bac");
    parent->bringSubviewToFront(b);
    EXPECT_EQ(order(), "acb");
    parent->sendSubviewToBack(b);
    EXPECT_EQ(order(), "bac");

    // Moving a view to another parent takes it out of the first.
    auto other = View::create();
    // addSubview on another parent removes a from the first one's list.
    other->addSubview(a);
    EXPECT_EQ(order(), "bc");
    EXPECT_EQ(a->superview(), other);
}

// The child is added from the constructor, before the panel has a shared_ptr, yet it still records
// its superview and next responder.
TEST(ViewsGeometry, SubviewsAddedWhileTheirParentIsConstructedKnowTheirSuperview) {
    class Panel : public View {
    public:
        Panel() : View({0, 0, 100, 100}), child(View::create({10, 10, 10, 10})) { addSubview(child); }
        std::shared_ptr<View> child;
    };
    auto panel = std::make_shared<Panel>();
    EXPECT_EQ(panel->child->superview(), panel);
    EXPECT_EQ(panel->child->nextResponder(), panel.get());
    expectPoint(panel->child->convertPointTo({0, 0}, nullptr), {10, 10});

    // A subview that outlives its parent no longer points at it.
    auto child = panel->child;
    // With the panel destroyed, the child's superview and next responder both become null instead
    // of pointing at the freed panel.
    panel.reset();
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->nextResponder(), nullptr);
}

namespace {

// Notes the layout pass: where its subview was when it laid out.
class Recorder : public View {
public:
    // The journal is held by reference and must outlive the recorder; in the test it is declared
    // before the views, so it is destroyed after them.
    Recorder(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    void layoutSubviews() override {
        std::string note = m_name + " lays out";
        // The note records the first subview's x at the moment layoutSubviews runs, which shows
        // whether constraints were applied before it.
        if (!subviews().empty()) note += " child at x=" + std::to_string(int(subviews().front()->frame().x()));
        m_journal.push_back(note);
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

}  // namespace

// Leading constants of 40 for box and 5 for leaf. The journal shows root laying out with box
// already at 40, then box with leaf at 5. A second pass records nothing, and changing leaf's
// constant to 25 moves the leaf but leaves box at 40.
TEST(ViewsGeometry, LayoutPassAppliesConstraintsTopDownOnlyWhereNeeded) {
    std::vector<std::string> journal;
    auto root = std::make_shared<Recorder>(journal, "root");
    root->setFrame({0, 0, 320, 480});
    auto box = std::make_shared<Recorder>(journal, "box");
    box->setFrame({0, 0, 100, 100});
    auto leaf = View::create({0, 0, 10, 10});
    root->addSubview(box);
    box->addSubview(leaf);
    auto boxLeading = LayoutConstraint::create("boxLeading", box, LayoutConstraint::Attribute::Leading, 40);
    auto leafLeading = LayoutConstraint::create("leafLeading", leaf, LayoutConstraint::Attribute::Leading, 5);
    box->addConstraint(boxLeading);
    leaf->addConstraint(leafLeading);

    root->layoutIfNeeded();
    // Each view's subviews are in place by the time it lays out.
    EXPECT_EQ(journal, (std::vector<std::string>{"root lays out child at x=40", "box lays out child at x=5"}));
    EXPECT_EQ(box->frame().x(), 40);
    EXPECT_EQ(leaf->frame().x(), 5);

    journal.clear();
    root->layoutIfNeeded();
    EXPECT_TRUE(journal.empty()) << "nothing was dirty";

    leafLeading->setConstant(25);
    root->layoutIfNeeded();
    EXPECT_EQ(leaf->frame().x(), 25);
    EXPECT_EQ(box->frame().x(), 40);
}

namespace {

// This delegate refuses every request to end editing, so endEditing(false) keeps the field editing
// while endEditing(true) still resigns it.
class StubbornDelegate : public TextFieldDelegate {
public:
    bool textFieldShouldEndEditing(TextField&) override { return false; }
};

}  // namespace

TEST(ViewsGeometry, EndEditingResignsOnlyInsideTheTreeAndForceOverridesARefusal) {
    auto screen = View::create({0, 0, 320, 480});
    auto form = View::create({0, 0, 320, 200});
    auto field = TextField::create({10, 10, 200, 30});
    auto elsewhere = View::create();
    screen->addSubview(form);
    form->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());

    // A view outside the field's tree resigns nothing and returns false.
    EXPECT_FALSE(elsewhere->endEditing(false));
    EXPECT_TRUE(field->isFirstResponder());

    auto stubborn = std::make_shared<StubbornDelegate>();
    field->setDelegate(stubborn);
    EXPECT_FALSE(screen->endEditing(false));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(screen->endEditing(true));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(field->isEditing());

    // A field leaving the screen takes the keyboard with it.
    field->setDelegate({});
    ASSERT_TRUE(field->becomeFirstResponder());
    // Removing an ancestor of the first responder clears the first responder.
    form->removeFromSuperview();
    EXPECT_EQ(Responder::firstResponder(), nullptr);
}

TEST(ViewsGeometry, ADestroyedFirstResponderLeavesNoKeyboardBehind) {
    {
        auto field = TextField::create();
        ASSERT_TRUE(field->becomeFirstResponder());
    }
    // After the field's only owner goes out of scope, firstResponder() reports null.
    EXPECT_EQ(Responder::firstResponder(), nullptr);
}
