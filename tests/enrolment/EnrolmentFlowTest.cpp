// End to end against the demo service: a visitor enrols online, registers with the code from the
// SMS outbox, signs in, is sent to authentication by the hub, authenticates, signs in again and
// reads the study record; the directory lists the demo city's schools and a school's map pin
// stands in 合肥市.
#include "EnrolmentFixture.h"

#include "DemoServiceSuite.h"
#include "enrolment/JiaXiaoController.h"
#include "enrolment/MapViewController.h"
#include "enrolment/RegisterController.h"
#include "enrolment/ShoolMessageController.h"
#include "enrolment/StuViewController.h"
#include "enrolment/WybmViewController.h"
#include "enrolment/authenticationViewController.h"
#include "platform/Annotation.h"
#include "platform/CityTable.h"
#include "platform/MapView.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "shell/core/JXView.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/TevTools.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QString kPhone = QStringLiteral("13912340001");
const QString kCard = QStringLiteral("34010420000101001X");
const QString kPassword = QStringLiteral("xueche2026");

}  // namespace

class EnrolmentFlow : public DemoServiceSuite<EnrolmentFixture> {
protected:
    // Pumps until a notice beyond those shown so far comes, and gives its text with its kind;
    // then lets it go, as a user waits for it before the next tap.
    QString nextNotice() {
        const auto before = notices().size();
        EXPECT_TRUE(waitForNotice(before)) << "no notice came";
        settle();
        const QString notice = notices().size() > before ? noticesWithKind().at(before) : QString();
        pause();
        return notice;
    }

    // Lets the replies in flight arrive (a hub that appears asks for its news and banner), the
    // notices go and the presentations end.
    void pause() {
        for (int round = 0; round < 2; ++round) {
            settle();
            ui::RunLoop::main().advance(2);
        }
        m_window->layoutIfNeeded();
    }

    // The hub as the app starts it, in a window of its own.
    void showHub() {
        ui::Screen::main().setSize({320, 568});
        m_window = ui::Window::create();
        m_window->setRootViewController(ui::Storyboard::named("Main")->instantiateInitialViewController());
        m_window->makeKeyAndVisible();
        settle();
        pause();
    }

    QString smsCodeFor(const QString& phone) const {
        QFile outbox(s_service->smsOutboxPath());
        if (!outbox.open(QIODevice::ReadOnly)) return {};
        QString code;
        const QRegularExpression line(QRegularExpression::escape(phone) + QStringLiteral(" 您的验证码是 (\\d+)"));
        for (const QString& text : QString::fromUtf8(outbox.readAll()).split('\n'))
            if (auto match = line.match(text); match.hasMatch()) code = match.captured(1);
        return code;
    }

    // Taps the hub's login line (showing `loginLine`) and signs the student in through the real
    // login request; the login presents a new hub.
    void logIn(const QString& loginLine) {
        auto hub = topScreen();
        tap(*buttonTitled(hub->view(), "我的"));
        pause();
        tap(*labelWithText(hub->view(), loginLine)->superview());
        pause();
        auto login = topScreen();
        ASSERT_NE(login, hub) << "the login screen opens";
        auto name = fieldWithPlaceholder(login->view(), "手机号/用户名");
        name->setText(QString());
        fill(name, kPhone);
        fill(fieldWithPlaceholder(login->view(), "密码"), kPassword);
        tap(*buttonTitled(login->view(), "登 录"));
        EXPECT_EQ(nextNotice(), "success: 登录成功");
        pause();
        ASSERT_NE(topScreen(), login) << "a new hub";
    }

    // Shows the page of the hub on top by its bottom button, then taps the entry that shows `text`.
    void openFromHub(const char* page, const QString& text) {
        auto hub = topScreen();
        tap(*buttonTitled(hub->view(), page));
        pause();
        tap(*labelWithText(hub->view(), text)->superview());
        pause();
    }

    // The back button of the screen on top.
    void goBack() {
        tap(*buttonTitled(topScreen()->view(), "返回"));
        pause();
    }
};

TEST_F(EnrolmentFlow, AVisitorEnrolsRegistersAuthenticatesAndReadsTheStudyRecord) {
    showHub();

    // Online enrolment at the first school of the demo city, from the learning page.
    openFromHub("学车", "我要报名");
    auto enrol = std::dynamic_pointer_cast<WybmViewController>(topScreen());
    ASSERT_NE(enrol, nullptr);
    chooseFirstSchool(enrol->selectSchoolLable.lock());
    EXPECT_EQ(enrol->selectSchoolLable.lock()->text(), "合肥新华驾校");
    fill(enrol->stuNameTextField.lock(), "赵小明");
    fill(enrol->idCardTextField.lock(), kCard);
    fill(enrol->phoneTextField.lock(), kPhone);
    enrol->touchesBegan({});
    tap(*buttonTitled(enrol->view(), "提交报名"));
    EXPECT_EQ(nextNotice(), "success: 报名成功");
    goBack();

    // Registration from the personal centre, with the code the service sent.
    openFromHub("我的", "注册账号");
    auto regist = std::dynamic_pointer_cast<RegisterController>(topScreen());
    ASSERT_NE(regist, nullptr);
    fill(regist->phone.lock(), kPhone);
    tap(*buttonTitled(regist->view(), "获取验证码"));
    EXPECT_EQ(nextNotice(), "success: 获取验证码成功,请注意查收短信");
    const QString code = smsCodeFor(kPhone);
    ASSERT_FALSE(code.isEmpty()) << "the code is in the outbox";
    fill(regist->checkCode.lock(), code);
    fill(regist->password.lock(), kPassword);
    tap(*buttonTitled(regist->view(), "注 册"));
    EXPECT_EQ(nextNotice(), "success: 恭喜您注册成功!");
    EXPECT_TRUE(defaults().objectForKey("userInfo").isUndefined()) << "registration signs nobody in";
    goBack();

    // Signing in; the hub sends the student, not yet authenticated, to authentication.
    logIn("请进行登录");
    auto hub = topScreen();
    tap(*buttonTitled(hub->view(), "学车"));
    pause();
    tap(*labelWithText(hub->view(), "学员信息")->superview());
    ASSERT_FALSE(notices().isEmpty());
    EXPECT_EQ(noticesWithKind().last(), "error: 您还没有认证");
    pause();
    auto authentication = std::dynamic_pointer_cast<authenticationViewController>(topScreen());
    ASSERT_NE(authentication, nullptr);
    chooseFirstSchool(authentication->selectSchoolLable.lock());
    fill(authentication->idCard, kCard);
    authentication->touchesBegan({});
    tap(*authentication->submitButn);
    EXPECT_EQ(nextNotice(), "success: 认证成功");
    goBack();

    // Signing in again brings the authenticated record; the study record shows the enrolment.
    logIn(kPhone);
    openFromHub("学车", "学员信息");
    auto record = std::dynamic_pointer_cast<StuViewController>(topScreen());
    ASSERT_NE(record, nullptr);
    settle();
    const QString student = record->stuLable.lock()->text();
    EXPECT_TRUE(student.startsWith("合肥新华驾校 \n 姓名: 赵小明  \n 身份证: " + kCard + " \n 手机号: " + kPhone))
        << student.toStdString();
    EXPECT_TRUE(record->KmOneLable.lock()->text().startsWith("模拟通过时间1: 无"));
}

TEST_F(EnrolmentFlow, TheDirectoryListsTheDemoCityAndTheMapPinStandsInHefei) {
    showHub();
    openFromHub("学车", "驾校展示");
    auto directory = std::dynamic_pointer_cast<JiaXiaoController>(topScreen());
    ASSERT_NE(directory, nullptr) << "the hub's tile leads to the directory";
    settle();
    ASSERT_GE(directory->mSourceData.size(), 4u);
    for (const auto& school : directory->mSourceData) EXPECT_TRUE(school->Address().startsWith("合肥市"));

    tap(*directory->priceSuperLable.lock());
    settle();
    EXPECT_EQ(directory->mSourceData.size(), 4u) << "sorted by price, still the same schools";

    m_window->layoutIfNeeded();
    tap(*directory->jxtableView.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)));
    pause();
    auto detail = std::dynamic_pointer_cast<ShoolMessageController>(topScreen());
    ASSERT_NE(detail, nullptr);
    settle();
    ASSERT_NE(detail->model1, nullptr);
    EXPECT_FALSE(detail->phoneLable.lock()->text().isEmpty());
    tap(*detail->location.lock());
    pause();
    auto map = std::dynamic_pointer_cast<MapViewController>(topScreen());
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->mapView->annotations().size(), 1u);
    const auto pin = map->mapView->annotations().front();
    EXPECT_EQ(pin->title(), detail->model->Name());
    const auto city = ui::CityTable::shipped()->nearestCity(pin->coordinate());
    ASSERT_TRUE(city.has_value());
    EXPECT_EQ(city->city->name, "合肥市") << "the pin stands in the demo city";
    EXPECT_LT(pin->coordinate().distanceTo(city->city->coordinate), 30000) << "within the city, not beside it";
}
