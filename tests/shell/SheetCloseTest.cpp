// TevTools::cancleView: a sheet slides out downwards, leaves its host 0.3 s later, and its screen
// hears index 0 at once.
#include "ShellFixture.h"

#include "platform/ActionSheet.h"
#include "platform/CityPickerSheet.h"
#include "platform/LayerAnimations.h"
#include "platform/Transition.h"
#include "platform/View.h"
#include "shell/core/ActionSheetDelegate.h"
#include "shell/core/TevTools.h"

namespace {

// Records every answer it hears and, at the moment of each call, the sheet's alpha and whether the
// sheet still has a superview. This lets a test tell that the answer comes after the fade to 0 but
// before the sheet leaves its host.
class RecordingScreen : public ActionSheetDelegate {
public:
    void actionSheet(const std::shared_ptr<ui::View>& sheet, int index) override {
        answers.push_back({sheet, index});
        sheetAlphaWhenTold = sheet->alpha();
        sheetInHostWhenTold = sheet->superview() != nullptr;
    }
    std::vector<std::pair<std::shared_ptr<ui::View>, int>> answers;
    // -1 is a value alpha cannot take after a close, so it shows that no answer has arrived yet.
    double sheetAlphaWhenTold = -1;
    bool sheetInHostWhenTold = false;
};

// A view that is also an ActionSheet. Its delegate is held weakly, so actionSheetDelegate returns
// null when no screen was set or the screen is gone.
class Sheet : public ui::View, public ui::ActionSheet {
public:
    using ui::View::View;
    std::shared_ptr<ActionSheetDelegate> actionSheetDelegate() const override { return delegate.lock(); }
    // Weak, so the sheet never keeps its screen alive.
    std::weak_ptr<ActionSheetDelegate> delegate;
};

}  // namespace

class ShellSheetClose : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // A screen-sized host; a sheet must sit in one for its removal to be observable.
        m_host = ui::View::create({0, 0, 320, 568});
    }

    std::shared_ptr<ui::View> m_host;
};

TEST_F(ShellSheetClose, TheScreenHearsZeroAtOnceAndTheSheetLeavesAfterItsSlide) {
    auto screen = std::make_shared<RecordingScreen>();
    auto sheet = std::make_shared<Sheet>(ui::Rect{0, 300, 320, 268});
    sheet->delegate = screen;
    m_host->addSubview(sheet);

    // The answer is expected synchronously, before any run-loop time passes.
    TevTools::cancleView(sheet);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0].first, sheet);
    EXPECT_EQ(screen->answers[0].second, 0);
    // The sheet is already faded to 0 when its screen is told, yet still in its host.
    EXPECT_EQ(screen->sheetAlphaWhenTold, 0);
    EXPECT_TRUE(screen->sheetInHostWhenTold);

    // The close adds exactly one animation to the sheet's layer: the slide out.
    auto animations = ui::LayerAnimations::animations(*sheet);
    ASSERT_EQ(animations.size(), 1u);
    auto transition = std::dynamic_pointer_cast<ui::Transition>(animations[0]);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->type(), ui::Transition::Type::Push);
    EXPECT_EQ(transition->subtype(), ui::Transition::Subtype::FromBottom);
    EXPECT_DOUBLE_EQ(transition->duration(), 0.3);
    EXPECT_EQ(transition->timingFunction(), ui::TimingFunction::EaseInEaseOut);

    // 0.29 s is just short of the 0.3 s slide, so the sheet is still in its host; 0.02 s more
    // makes 0.31 s and crosses the removal.
    ui::RunLoop::main().advance(0.29);
    EXPECT_EQ(sheet->superview(), m_host);
    ui::RunLoop::main().advance(0.02);
    EXPECT_EQ(sheet->superview(), nullptr);
    // Removal does not tell the screen a second time.
    EXPECT_EQ(screen->answers.size(), 1u);
}

TEST_F(ShellSheetClose, ASheetWithoutScreenOnlySlidesOut) {
    // A plain view with no ActionSheet side, and a Sheet whose delegate was never set; each must
    // fade and leave without a screen to answer.
    const std::shared_ptr<ui::View> sheets[] = {ui::View::create({0, 300, 320, 268}),
                                                std::make_shared<Sheet>(ui::Rect{0, 300, 320, 268})};
    for (const auto& sheet : sheets) {
        m_host->addSubview(sheet);
        TevTools::cancleView(sheet);
        EXPECT_EQ(sheet->alpha(), 0);
        // Exactly the slide's 0.3 s is enough for removal.
        ui::RunLoop::main().advance(0.3);
        EXPECT_EQ(sheet->superview(), nullptr);
    }
}

TEST_F(ShellSheetClose, ASheetThatIsNotShowingStillTellsItsScreen) {
    auto screen = std::make_shared<RecordingScreen>();
    auto sheet = std::make_shared<Sheet>(ui::Rect{0, 300, 320, 268});
    sheet->delegate = screen;
    // The sheet was never added to a host; the screen is still answered, and the later removal
    // runs on a view with no superview.
    TevTools::cancleView(sheet);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0].second, 0);
    ui::RunLoop::main().advance(0.3);
}

TEST_F(ShellSheetClose, ASheetShownAgainWhileSlidingOutStays) {
    auto sheet = std::make_shared<Sheet>(ui::Rect{0, 300, 320, 268});
    m_host->addSubview(sheet);
    TevTools::cancleView(sheet);
    // 0.1 s into the slide the sheet is shown again; at 0.4 s in total it is expected still in its
    // host, so the delayed removal does not apply to a sheet whose alpha is back up.
    ui::RunLoop::main().advance(0.1);
    sheet->setAlpha(1);  // what showing a sheet does
    ui::RunLoop::main().advance(0.3);
    EXPECT_EQ(sheet->superview(), m_host);
}

TEST_F(ShellSheetClose, ThePlatformsCityPickerHearsOfItToo) {
    auto screen = std::make_shared<RecordingScreen>();
    // The platform's own picker, with the recording screen as its delegate.
    auto picker = ui::CityPickerSheet::create("定位城市", screen);
    picker->showInView(m_host);
    // Lets the show slide finish before the close starts.
    ui::RunLoop::main().advance(0.3);
    TevTools::cancleView(picker);
    ASSERT_EQ(screen->answers.size(), 1u);
    // The picker answers with its own closeIndex rather than the 0 a plain sheet gives.
    EXPECT_EQ(screen->answers[0].second, ui::CityPickerSheet::closeIndex);
    ui::RunLoop::main().advance(0.3);
    EXPECT_EQ(picker->superview(), nullptr);
}
