// The shell core's helpers that every screen uses: the device sizes and their constraint tables,
// the weak-self action binder, opening scenes by identifier, the sign-in store, and classes
// registered with each outlet and action named once.
#include "ShellFixture.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/LayoutConstraint.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/LoginViewController.h"
#include "shell/NewsDetailController.h"
#include "shell/ShellRegistration.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/ShellCoreRegistration.h"
#include "shell/core/SignInStore.h"
#include "shell/core/WeakAction.h"

#include <QFile>
#include <QJsonDocument>

namespace {

// The item is created once for all calls; each call makes a new width constraint on it with the
// given constant.
std::shared_ptr<ui::LayoutConstraint> widthConstraint(double constant) {
    // Because the item is static, it outlives every constraint made from it during the test run.
    static const auto item = ui::View::create();
    return ui::LayoutConstraint::create(QStringLiteral("width"), item, ui::LayoutConstraint::Attribute::Width,
                                        constant);
}

// A view that counts what reaches it through bound actions.
class CoreHelpersCounter : public ui::View {
public:
    // tapped counts into the integer whose address the caller passes here.
    explicit CoreHelpersCounter(int* taps = nullptr) : m_taps(taps) {}
    void tapped() { ++*m_taps; }
    // The sender is recorded so a test can check that the button itself reached the member.
    void buttonTapped(ui::Button* sender) { lastButton = sender; }
    ui::Button* lastButton = nullptr;

    // These weak members are registered below: header as a required outlet, headerTop as an
    // optional one.
    std::weak_ptr<ui::View> header;
    std::weak_ptr<ui::LayoutConstraint> headerTop;

private:
    int* m_taps = nullptr;
};

}  // namespace

using ShellCoreHelpers = ShellFixture;

TEST(ShellDeviceSize, TheFourPhoneSizesAndTheRest) {
    using Kind = DeviceSize::Kind;
    // 375 x 812 maps to Phone375, the same as 375 x 667, while a width of 320 needs a height of
    // exactly 480 or 568; 320 x 500 falls to Other.
    const struct {
        double width, height;
        Kind kind;
    } cases[] = {
        {320, 480, Kind::Phone320x480}, {320, 568, Kind::Phone320x568}, {375, 667, Kind::Phone375},
        {414, 736, Kind::Phone414},     {375, 812, Kind::Phone375},     {320, 500, Kind::Other},
        {768, 1024, Kind::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceSize::of(c.width, c.height).kind(), c.kind) << c.width << "x" << c.height;
    EXPECT_TRUE(DeviceSize::of(320, 480).isNarrow());
    EXPECT_TRUE(DeviceSize::of(414, 736).isWide());
    // A tablet size is neither narrow nor wide.
    EXPECT_FALSE(DeviceSize::of(768, 1024).isNarrow() || DeviceSize::of(768, 1024).isWide());
}

TEST_F(ShellCoreHelpers, DeviceSizeConstantsAreSetForTheSizeThatHasOne) {
    // current() reads the main screen, so the screen size set here decides its kind.
    ui::Screen::main().setSize({320, 480});
    EXPECT_EQ(DeviceSize::current().kind(), DeviceSize::Kind::Phone320x480);

    // The table has no 320 x 480 entry, so that size and Other leave every constant at its
    // starting value of 7.
    const DeviceSize::PerSize table{.at320x568 = 401, .at375 = 525, .at414 = 530};
    const struct {
        double width, height, expected;
    } cases[] = {{320, 480, 7}, {320, 568, 401}, {375, 667, 525}, {414, 736, 530}, {768, 1024, 7}};
    for (const auto& c : cases) {
        auto first = widthConstraint(7);
        auto second = widthConstraint(7);
        std::weak_ptr<ui::LayoutConstraint> gone = widthConstraint(7);  // already released: skipped
        // Every live constraint in the list gets the same constant from the table.
        DeviceSize::of(c.width, c.height).setConstants({first, second, gone}, table);
        EXPECT_EQ(first->constant(), c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(second->constant(), c.expected) << c.width << "x" << c.height;
    }
}

TEST(ShellWeakAction, ActsWhileTheTargetLivesAndIgnoresCallsAfterwards) {
    int taps = 0;
    auto counter = std::make_shared<CoreHelpersCounter>(&taps);
    // The same weak binding serves both as a recognizer's action and as a plain callable.
    auto tap = ui::TapGestureRecognizer::create(weakAction(*counter, &CoreHelpersCounter::tapped));
    std::function<void(ui::GestureRecognizer&)> call = weakAction(*counter, &CoreHelpersCounter::tapped);
    // Called directly, the binding receives the recognizer as its sender.
    call(*tap);
    EXPECT_EQ(taps, 1);

    // A control event reaches a member that takes the button itself.
    auto button = ui::Button::create(ui::Rect(0, 0, 40, 40));
    button->addTarget(ui::ControlEvent::TouchUpInside, weakAction(*counter, &CoreHelpersCounter::buttonTapped));
    button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(counter->lastButton, button.get());

    // Destroying the counter turns every bound action into a no-op: taps stays at 1, and no call
    // reaches the freed object.
    counter.reset();
    call(*tap);
    button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 1);
}

TEST_F(ShellCoreHelpers, OutletsAndActionsAreNamedAfterTheirMembers) {
    // Each outlet and action is named once, and the registry keys it by that member name.
    UI_REGISTER_CLASS(CoreHelpersCounter)
    UI_OUTLETS(CoreHelpersCounter, header)
    UI_OPTIONAL_OUTLETS(CoreHelpersCounter, headerTop)
    UI_ACTIONS(CoreHelpersCounter, tapped, buttonTapped);
    const auto* entry = ui::ClassRegistry::shared().find(QStringLiteral("CoreHelpersCounter"));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->binding.outlet(QStringLiteral("header")), nullptr);
    EXPECT_TRUE(entry->binding.outlet(QStringLiteral("header"))->required);
    ASSERT_NE(entry->binding.outlet(QStringLiteral("headerTop")), nullptr);
    EXPECT_FALSE(entry->binding.outlet(QStringLiteral("headerTop"))->required);
    EXPECT_NE(entry->binding.action(QStringLiteral("tapped")), nullptr);
    EXPECT_NE(entry->binding.action(QStringLiteral("buttonTapped")), nullptr);
    // Only the two outlets are counted; the actions are kept in a separate list.
    EXPECT_EQ(entry->binding.outlets().size(), 2u);
}

TEST_F(ShellCoreHelpers, ScenesOpenFromTheScreensStoryboardOrMain) {
    // Both registrations are needed here: the scene classes come from the shell, the presenter's
    // from the core.
    registerShellCoreClasses();
    registerShellClasses();
    // A screen made in code has no storyboard of its own: the scene comes from "Main".
    auto screen = std::make_shared<LoginViewController>();
    EXPECT_EQ(ScenePresenter::storyboardFor(*screen), ui::Storyboard::named(QStringLiteral("Main")));
    auto detail = ScenePresenter::instantiate<NewsDetailController>(*screen, QStringLiteral("newsdetail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->storyboard(), ui::Storyboard::named(QStringLiteral("Main")));
    // Typed, a scene of another class is a fault, as an unknown identifier is.
    EXPECT_THROW(ScenePresenter::instantiate<LoginViewController>(*screen, QStringLiteral("newsdetail")),
                 ui::LoadError);
    EXPECT_THROW(ScenePresenter::instantiate(*screen, QStringLiteral("noSuchScene")), ui::LoadError);
}

TEST_F(ShellCoreHelpers, TheSignInStoreKeepsNoPassword) {
    EXPECT_TRUE(SignInStore::accountType().isNull());
    EXPECT_TRUE(SignInStore::record().isEmpty());

    SignInStore::setAccountType(QStringLiteral("1"));
    // The record holds the phone and two password fields; only Phone survives into the stored
    // record.
    SignInStore::saveRecord({{QStringLiteral("Phone"), QStringLiteral("13800000001")},
                             {QStringLiteral("PSD"), QStringLiteral("xueche123")},
                             {QStringLiteral("psd"), QStringLiteral("xueche123")}});
    EXPECT_TRUE(SignInStore::isStudent());
    EXPECT_FALSE(SignInStore::isSchoolAccount());
    EXPECT_EQ(SignInStore::record(), QJsonObject({{QStringLiteral("Phone"), QStringLiteral("13800000001")}}));

    // Reads the defaults file straight from disk, so the check covers what was actually written
    // and not just record().
    QFile file(defaults().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    EXPECT_TRUE(onDisk.contains("13800000001"));
    EXPECT_FALSE(onDisk.contains("xueche123"));

    SignInStore::setBookingSubject(QStringLiteral("3"));
    EXPECT_EQ(SignInStore::bookingSubject(), QStringLiteral("3"));
    // clearAll also drops the booking subject, not only the account type and record.
    SignInStore::clearAll();
    EXPECT_TRUE(SignInStore::accountType().isNull());
    EXPECT_TRUE(SignInStore::record().isEmpty());
    EXPECT_TRUE(SignInStore::bookingSubject().isNull());
}
