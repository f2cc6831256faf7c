// The login screen without the service: its layout on each device, the role buttons, the
// pre-filled form, the back control and the keyboard.
#include "LoginScreenFixture.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "shell/core/CheckButton.h"

namespace {

// Looks up a bundled image by name, so the role icons can be compared with it.
std::shared_ptr<ui::Image> image(const char* name) { return ui::Image::named(QString::fromLatin1(name)); }

// The back control is bound by its action only; find it by its title.
std::shared_ptr<ui::Button> backButton(LoginViewController& login) {
    // Only the root view's direct subviews are searched, and the first button with that title
    // wins. It returns null when none matches, which the back-control test asserts against before
    // using it.
    for (const auto& view : login.view()->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view); button && button->currentTitle() == "返回")
            return button;
    return nullptr;
}

}  // namespace

class LoginScreen : public LoginScreenFixture {};

TEST_F(LoginScreen, OpensWithTheStudentRoleChecked) {
    auto login = openLogin();
    auto student = login->checkButton1();
    auto other = login->checkButton2();
    // Asserted so that the dereferences below never run on a missing role button.
    ASSERT_TRUE(student && other);
    EXPECT_EQ(student->superview(), login->view());
    EXPECT_EQ(other->superview(), login->view());
    EXPECT_EQ(student->label()->text(), "学员");
    EXPECT_EQ(other->label()->text(), "教练/驾校");
    // The tags, style and value are checked as they stand. Both roles share the same style and
    // value, so only their tags and labels tell them apart.
    EXPECT_EQ(student->tag(), 11);
    EXPECT_EQ(other->tag(), 12);
    for (const auto& role : {student, other}) {
        EXPECT_EQ(role->style(), 2);
        EXPECT_EQ(role->value(), QJsonValue(2));
    }
    EXPECT_TRUE(student->isChecked());
    EXPECT_FALSE(other->isChecked());
    // The checked role shows select_down and the unchecked one shows select_up.
    EXPECT_EQ(student->icon()->image(), image("select_down.png"));
    EXPECT_EQ(other->icon()->image(), image("select_up.png"));
    EXPECT_TRUE(login->username.lock()->text().isEmpty());
    EXPECT_TRUE(login->password.lock()->text().isEmpty());
    EXPECT_TRUE(login->password.lock()->isSecureTextEntry());
}

TEST_F(LoginScreen, ATapOnARoleChecksItAndATapOnTheCheckedOneChangesNothing) {
    auto login = openLogin();
    auto student = login->checkButton1();
    auto other = login->checkButton2();
    struct Step {
        std::shared_ptr<CheckButton> tapped;
        bool studentChecked;
    };
    // Each step names the button tapped and whether the student role is checked afterwards.
    // Tapping the other role twice in a row leaves it checked, and so does tapping the student
    // role twice. The roles behave as a pair where exactly one is on, and a tap never turns the
    // checked one off.
    const Step steps[] = {{other, false}, {other, false}, {student, true}, {student, true}, {other, false}};
    for (const Step& step : steps) {
        // A tap returns the view that took the touch. Equality proves the button itself was hit,
        // not a view lying over it.
        EXPECT_EQ(tap(*step.tapped), step.tapped);
        EXPECT_EQ(student->isChecked(), step.studentChecked);
        EXPECT_EQ(other->isChecked(), !step.studentChecked);
        EXPECT_EQ(student->icon()->image(), image(step.studentChecked ? "select_down.png" : "select_up.png"));
        EXPECT_EQ(other->icon()->image(), image(step.studentChecked ? "select_up.png" : "select_down.png"));
    }
}

TEST_F(LoginScreen, FitsEachDevice) {
    struct Case {
        ui::Size screen;
        double logoTop, logo, mainLogo, loginLabel, leftLogin;
        ui::Rect student, other;
        double roleFontSize;
    };
    // Only 320-wide screens get new constants. At 320x480 the label and login-button offsets are
    // 130 and 100, while at 320x568 they are 110 and 80. Both narrow screens move the role buttons
    // up to y 300 with a 15-point font. Wider screens keep y 397 and 20 points.
    const Case cases[] = {
        {{320, 480}, 50, 100, 100, 130, 100, {55, 300, 150, 30}, {150, 300, 150, 30}, 15},
        {{320, 568}, 50, 100, 100, 110, 80, {55, 300, 150, 30}, {150, 300, 150, 30}, 15},
        // Other screens keep the scene's layout.
        {{375, 667}, 147, 100, 100, 110, 80, {55, 397, 150, 30}, {180, 397, 150, 30}, 20},
        {{414, 736}, 147, 100, 100, 110, 80, {55, 397, 150, 30}, {180, 397, 150, 30}, 20},
    };
    for (const Case& c : cases) {
        // The size is folded into one number for the trace. For example, 320x568 shows as 320568.
        SCOPED_TRACE(c.screen.width * 1000 + c.screen.height);
        auto login = openLogin(c.screen);
        EXPECT_EQ(login->logoView_top.lock()->constant(), c.logoTop);
        EXPECT_EQ(login->logo_Hrozontal.lock()->constant(), c.logo);
        EXPECT_EQ(login->mainView_logo_Hrozontal.lock()->constant(), c.mainLogo);
        EXPECT_EQ(login->loginLable_horizontal.lock()->constant(), c.loginLabel);
        EXPECT_EQ(login->leftLoginHorizontal.lock()->constant(), c.leftLogin);
        EXPECT_EQ(login->checkButton1()->frame(), c.student);
        EXPECT_EQ(login->checkButton2()->frame(), c.other);
        for (const auto& role : {login->checkButton1(), login->checkButton2()})
            EXPECT_EQ(role->label()->font(), ui::Font::named("Arial", c.roleFontSize));

        // The constants move what they pin, and the form reads top to bottom without overlaps,
        // inside the screen.
        EXPECT_EQ(login->logoView_top.lock()->item()->frame().y(), c.logoTop);
        const ui::Rect button = login->loginBtn.lock()->frame();
        EXPECT_EQ(button.x(), c.leftLogin);
        const ui::Rect name = login->username.lock()->frame();
        const ui::Rect password = login->password.lock()->frame();
        // Strict comparisons: fields, roles and button that merely touch edges would fail.
        EXPECT_LT(name.maxY(), password.y());
        EXPECT_LT(password.maxY(), c.student.y());
        EXPECT_LT(c.student.maxY(), button.y());
        EXPECT_LE(button.maxY(), c.screen.height);
        EXPECT_GE(name.x(), 0);
        EXPECT_LE(name.maxX(), c.screen.width);
        EXPECT_LE(login->loginLable_horizontal.lock()->item()->frame().maxX(), c.screen.width);
    }
}

TEST_F(LoginScreen, PrefillsTheLastAccountsNameAndRoleButNeverThePassword) {
    struct Case {
        const char* name;
        QString type;
        QJsonObject record;
        QString shown;
        bool schoolRole;
    };
    // The student record has phone and UserName equal, so either field would give the same
    // prefill. The coach record's UserName differs from its Mobile, so that case shows which field
    // a coach's prefill reads.
    const QJsonObject student{{"phone", "13800000001"}, {"UserName", "13800000001"}, {"Name", "张三"}};
    const QJsonObject coach{{"UserName", "wangjianguo"}, {"Mobile", "13800000002"}, {"Type", "2"}};
    const Case cases[] = {
        {"student", "1", student, "13800000001", false},
        {"coach or school", "2", coach, "wangjianguo", true},
        {"a student without a phone", "1", QJsonObject{{"Name", "张三"}}, QString(), false},
        {"nobody", QString(), QJsonObject(), QString(), false},
        {"an unknown type", "3", coach, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the stored defaults, so each case starts with no remembered account.
        defaults().removePersistentDomain();
        // A null type stands for nobody having signed in, so no account is stored.
        if (!c.type.isNull()) signIn(c.type, c.record);
        auto login = openLogin();
        EXPECT_EQ(login->username.lock()->text(), c.shown);
        EXPECT_TRUE(login->password.lock()->text().isEmpty());
        // A type of 3 prefills nothing and falls back to the student role, like having no account.
        EXPECT_EQ(login->checkButton1()->isChecked(), !c.schoolRole);
        EXPECT_EQ(login->checkButton2()->isChecked(), c.schoolRole);
    }
}

TEST_F(LoginScreen, TheBackControlPutsTheKeyboardAwayAndDismissesTheScreen) {
    auto login = openLogin();
    fill(login->username.lock(), "1380000");
    auto back = backButton(*login);
    ASSERT_NE(back, nullptr);

    // One tap must both end editing and start the dismissal; the run loop then advances by the
    // presentation duration so the animated dismissal has finished before both links are checked
    // cleared.
    EXPECT_EQ(tap(*back), back);
    EXPECT_FALSE(login->username.lock()->isFirstResponder());
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    EXPECT_EQ(m_below->presentedViewController(), nullptr);
    EXPECT_EQ(login->presentingViewController(), nullptr);
}

TEST_F(LoginScreen, ATouchOnTheBackgroundPutsTheKeyboardAway) {
    auto login = openLogin();
    for (const auto& field : {login->username.lock(), login->password.lock()}) {
        fill(field, "abc");
        // On the default 320x568 screen this point hits no control. Ending editing there keeps the
        // typed text, as the next check shows.
        ui::TouchSimulator(m_window).tap(ui::Point{300, 200});  // beside the logo
        EXPECT_FALSE(field->isFirstResponder());
        EXPECT_EQ(field->text(), "abc");
    }
}
