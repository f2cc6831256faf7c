// CheckButton and RadioGroup: a tap toggles the button and its image, the delegate hears of it
// afterwards, and a group lives exactly as long as its members.
#include "ShellFixture.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TouchSimulator.h"
#include "shell/core/CheckButton.h"
#include "shell/core/CheckButtonDelegate.h"
#include "shell/core/RadioGroup.h"

namespace {

std::shared_ptr<ui::Image> image(const char* name) { return ui::Image::named(QString::fromLatin1(name)); }

// Remembers, for every tap it hears of, whether the button was checked by then.
class RecordingDelegate : public CheckButtonDelegate {
public:
    void checkButtonClicked() override { checkedWhenTold.push_back(button.lock()->isChecked()); }
    std::weak_ptr<CheckButton> button;
    std::vector<bool> checkedWhenTold;
};

}  // namespace

class WidgetsCheckButton : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        m_host = ui::View::create({0, 0, 320, 568});
    }

    std::shared_ptr<CheckButton> addButton(const ui::Rect& frame) {
        auto button = CheckButton::create(frame);
        m_host->addSubview(button);
        return button;
    }

    void tap(const ui::View& view) { ui::TouchSimulator(m_host).tap(view); }

    std::shared_ptr<ui::View> m_host;
};

TEST_F(WidgetsCheckButton, ATapChecksAndTheNextUnchecksWithTheStylesImages) {
    struct Case {
        int style;
        const char* checkedImage;
        const char* uncheckedImage;
    };
    const Case cases[] = {{2, "select_down.png", "select_up.png"},
                          {0, "checked.png", "unchecked.png"},
                          {1, "checked.png", "unchecked.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto button = addButton({20, 100, 150, 30});
        button->setStyle(c.style);
        auto delegate = std::make_shared<RecordingDelegate>();
        delegate->button = button;
        button->setDelegate(delegate);
        ASSERT_FALSE(button->isChecked());
        EXPECT_EQ(button->icon()->image(), image(c.uncheckedImage));

        tap(*button);
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(button->icon()->image(), image(c.checkedImage));

        tap(*button->label());  // the label is part of the button's face
        EXPECT_FALSE(button->isChecked());
        EXPECT_EQ(button->icon()->image(), image(c.uncheckedImage));

        EXPECT_EQ(delegate->checkedWhenTold, std::vector<bool>({true, false})) << "told after each toggle";
        button->removeFromSuperview();
    }
}

TEST_F(WidgetsCheckButton, AStyleWithoutAPairKeepsTheImagesItHad) {
    auto button = addButton({20, 100, 150, 30});
    button->setStyle(2);
    button->setChecked(true);
    button->setStyle(7);
    EXPECT_EQ(button->style(), 7);
    EXPECT_EQ(button->icon()->image(), image("select_down.png"));
    button->setChecked(false);
    EXPECT_EQ(button->icon()->image(), image("select_up.png"));
    // Going back to a style with a pair shows that pair's image of the current state at once.
    button->setStyle(0);
    EXPECT_EQ(button->icon()->image(), image("unchecked.png"));
}

TEST_F(WidgetsCheckButton, IconAndLabelShareTheFrame) {
    auto button = addButton({55, 397, 150, 30});
    EXPECT_EQ(button->icon()->frame(), ui::Rect(10, 0, 20, 20));
    EXPECT_EQ(button->label()->frame(), ui::Rect(44, 0, 106, 20));
    EXPECT_EQ(button->label()->font(), ui::Font::named("Arial", 20));
    EXPECT_EQ(button->label()->textColor(), ui::Color::lightGray());
    EXPECT_EQ(button->label()->textAlignment(), ui::TextAlignment::Left);

    // The touch lands on the button wherever its face is: on the icon, on the label, between.
    for (ui::Point point : {ui::Point{66, 405}, ui::Point{150, 405}, ui::Point{200, 420}}) {
        EXPECT_EQ(ui::TouchSimulator(m_host).tap(point), button);
    }
}

TEST_F(WidgetsCheckButton, ADelegateThatIgnoresTapsStillLetsTheButtonToggle) {
    auto button = addButton({20, 100, 150, 30});
    button->setValue(2);
    button->label()->setText("学员");
    auto group = RadioGroup::create();
    group->add(button);
    ASSERT_EQ(button->delegate(), group);

    tap(*button);
    EXPECT_TRUE(button->isChecked());
    // The group only knows what was checked when the button joined.
    EXPECT_TRUE(group->text().isNull());
    EXPECT_TRUE(group->value().isNull());
}

class WidgetsRadioGroup : public WidgetsCheckButton {};

TEST_F(WidgetsRadioGroup, TakesTextAndValueOnlyFromACheckedButton) {
    auto first = addButton({20, 100, 150, 30});
    first->label()->setText("科目二");
    first->setValue(2);
    first->setChecked(true);
    auto second = addButton({20, 140, 150, 30});
    second->label()->setText("科目三");
    second->setValue(3);
    auto third = addButton({20, 180, 150, 30});
    third->label()->setText("陪练");
    third->setValue(4);

    auto group = RadioGroup::create();
    group->add(first);
    EXPECT_EQ(group->text(), "科目二");
    EXPECT_EQ(group->value(), QJsonValue(2));
    group->add(second);
    EXPECT_EQ(group->text(), "科目二") << "an unchecked member leaves them as they were";
    EXPECT_EQ(group->value(), QJsonValue(2));
    third->setChecked(true);
    group->add(third);
    EXPECT_EQ(group->text(), "陪练");
    EXPECT_EQ(group->value(), QJsonValue(4));

    EXPECT_EQ(group->children(), std::vector<std::shared_ptr<CheckButton>>({first, second, third}));
    for (const auto& member : group->children()) EXPECT_EQ(member->delegate(), group);
}

TEST_F(WidgetsRadioGroup, LivesAsLongAsItsMembersAndNoLonger) {
    std::weak_ptr<RadioGroup> group;
    std::weak_ptr<CheckButton> member;
    {
        auto first = addButton({20, 100, 150, 30});
        auto second = addButton({20, 140, 150, 30});
        auto made = RadioGroup::create();
        made->add(first);
        made->add(second);
        group = made;
        member = first;
    }
    // The screen kept no reference to the group: its members hold it.
    ASSERT_FALSE(group.expired());
    ASSERT_EQ(group.lock()->children().size(), 2u);

    m_host->subviews().front()->removeFromSuperview();
    EXPECT_TRUE(member.expired()) << "the group must not keep a member alive";
    EXPECT_FALSE(group.expired());
    EXPECT_EQ(group.lock()->children().size(), 1u);

    m_host.reset();  // the screen goes, and its buttons with it
    EXPECT_TRUE(group.expired()) << "group and members keep each other alive";
}
