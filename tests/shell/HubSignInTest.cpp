// What the hub reads of the sign-in store when it loads: the login line, the account type, the
// staff role, the student and the school's identifier; the rating entry hidden for a coach; the
// store read again when a sign-in is refused and when the hub shows again; and a student of the
// demo data signing in through the login screen and landing on a new hub with its news and
// banner, against the real service, and after the service's restart signed out everywhere.
#include "HubFixture.h"

#include "DemoServiceSuite.h"
#include "ServiceProcess.h"
#include "StudentSignIn.h"
#include "enrolment/StuViewController.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "shell/LoginViewController.h"
#include "shell/MainNewsTableViewDS.h"
#include "shell/core/CheckButton.h"
#include "shell/core/SignInStore.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"

#include <QJsonObject>

class HubSignIn : public HubFixture {};

TEST_F(HubSignIn, TheLoginLineShowsWhoIsSignedIn) {
    struct Case {
        const char* who;
        const char* type;
        QJsonObject record;
        QString line;
        QString coachType;
        bool student;
    };
    const Case cases[] = {
        {"nobody", nullptr, {}, "请进行登录", QString(), false},
        {"a student", "1", {{"phone", "13800000001"}, {"Name", "张三"}}, "13800000001", QString(), true},
        {"a coach", "2", {{"UserName", "wangjg"}, {"Type", "2"}, {"OrgID", "31"}}, "wangjg", "2", false},
        {"a school manager",
         "2",
         {{"UserName", "xinhua_admin"}, {"Type", "1"}, {"OrgID", "31"}},
         "xinhua_admin",
         "1",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        defaults().removePersistentDomain();
        TevTools::setOrgId(QString());
        if (c.type) signIn(QString::fromLatin1(c.type), c.record);
        auto hub = showHub();
        ASSERT_TRUE(hub);
        EXPECT_EQ(hub->loginDesc.lock()->text(), c.line);
        EXPECT_EQ(hub->type(), c.type ? QString::fromLatin1(c.type) : QString());
        EXPECT_EQ(hub->coachType(), c.coachType);
        EXPECT_EQ(hub->model() != nullptr, c.student);
        EXPECT_EQ(TevTools::getOrgID(), c.coachType.isNull() ? QString() : QStringLiteral("31"));
    }
}

TEST_F(HubSignIn, TheRatingEntryHidesWhileACoachIsSignedIn) {
    auto hub = showHub();
    ASSERT_TRUE(hub);
    auto rating = hub->pingJiaView.lock();

    signIn(QStringLiteral("2"), {{"UserName", "wangjg"}, {"Type", "2"}});
    hub->hiddenView();
    EXPECT_TRUE(rating->isHidden()) << "the store is read when it runs, not at load";

    signIn(QStringLiteral("1"), {{"phone", "13800000001"}});
    hub->hiddenView();
    EXPECT_FALSE(rating->isHidden());
}

namespace {

const QJsonObject kAuthenticatedStudent{{"ID", "5"},     {"OrgID", "3"},    {"BMBiaoID", "8"}, {"phone", "13800000001"},
                                        {"Name", "张三"}, {"Status", "4"}, {"IFRegERP", "1"}};

// The learning page's booking entry: the button that holds the booking icon.
std::shared_ptr<ui::View> bookingEntry(const ViewController& hub) { return hub.yyImgW.lock()->item()->superview(); }

}  // namespace

// The rating entry's request is refused as a sign-in the service no longer knows: the hub on
// screen stops acting for the student at once, without a new hub.
TEST_F(HubSignIn, ARefusedSignInLeavesTheHubAsAVisitorsAtOnce) {
    m_server.answer("/app/UserService/", {401, R"({"err":"701","msg":"登录已失效,请重新登录"})"});
    signIn(QStringLiteral("1"), kAuthenticatedStudent);
    auto hub = showHub({375, 667});
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->loginDesc.lock()->text(), "13800000001");

    showPage(*hub, 1);
    tap(*hub->pingJiaView.lock());
    waitFor([&] { return notices().contains("登录已失效,请重新登录"); }, "the refusal");
    EXPECT_TRUE(SignInStore::accountType().isNull()) << "the store has forgotten the sign-in";
    EXPECT_EQ(hub->loginDesc.lock()->text(), "请进行登录");
    EXPECT_TRUE(hub->type().isNull());
    EXPECT_EQ(hub->model(), nullptr);
    EXPECT_EQ(hub->presentedViewController(), nullptr);
    letOverlaysGo();

    // The gates of a visitor: no popup, and no request sent for a student who is gone.
    const int sent = m_server.requestCount();
    tap(*bookingEntry(*hub));
    EXPECT_EQ(notices(), QStringList({"您还没有登录!"}));
    EXPECT_TRUE(!hub->STAlertView() || !hub->STAlertView()->superview()) << "no booking popup";
    letOverlaysGo();
    tap(*hub->pingJiaView.lock());
    EXPECT_EQ(notices(), QStringList({"您还没有登录"}));
    EXPECT_EQ(m_server.requestCount(), sent);
}

// Whatever a screen shown over the hub did to the sign-in shows when the hub is back.
TEST_F(HubSignIn, TheHubReadsTheStoreAgainWhenItShowsAgain) {
    signIn(QStringLiteral("1"), kAuthenticatedStudent);
    auto hub = showHub({375, 667});
    ASSERT_TRUE(hub);
    hub->presentViewController(ui::ViewController::create(), false);

    signIn(QStringLiteral("2"), {{"UserName", "wangjg"}, {"Type", "2"}, {"OrgID", "31"}});
    hub->presentedViewController()->dismissViewController(false);
    EXPECT_EQ(hub->loginDesc.lock()->text(), "wangjg");
    EXPECT_EQ(hub->type(), "2");
    EXPECT_EQ(hub->coachType(), "2");
    EXPECT_EQ(hub->model(), nullptr) << "no student is left over";

    hub->presentViewController(ui::ViewController::create(), false);
    defaults().removePersistentDomain();
    hub->presentedViewController()->dismissViewController(false);
    EXPECT_EQ(hub->loginDesc.lock()->text(), "请进行登录");
    EXPECT_TRUE(hub->type().isNull());
    EXPECT_TRUE(hub->coachType().isNull());
}

// The service restarts, which signs everyone out: the study record says so, and back on the hub
// the student is a visitor, as the store says.
TEST_F(HubSignIn, AfterTheServiceRestartedTheStudyRecordAndTheHubAgreeWithTheStore) {
    if (!ServiceProcess::isAvailable()) GTEST_SKIP() << "built without jiaxiao-service";
    auto service = std::make_unique<ServiceProcess>(ServiceProcess::Options{.demo = true});
    AppConfig::overrideServiceBaseAddress(service->baseAddress());
    ASSERT_TRUE(signInStudentWithService(QStringLiteral("13800000001"), QStringLiteral("xueche123")))
        << service->log().toStdString();
    auto hub = showHub({375, 667});
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->loginDesc.lock()->text(), "13800000001");

    // The same demo city, started again: it knows no sign-in of before.
    service = std::make_unique<ServiceProcess>(ServiceProcess::Options{.demo = true});
    AppConfig::overrideServiceBaseAddress(service->baseAddress());
    showPage(*hub, 1);
    tap(*hub->xyxxWidthContraist.lock()->item());
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    auto record = std::dynamic_pointer_cast<StuViewController>(hub->presentedViewController());
    ASSERT_TRUE(record) << "the study record of a student the hub still knew";
    waitFor([&] { return notices().contains("登录已失效,请重新登录"); }, "the refusal");
    letOverlaysGo();
    for (const auto& block : {record->stuLable.lock(), record->KmOneLable.lock(), record->kmFourLable.lock()})
        EXPECT_FALSE(block->text().contains(QStringLiteral("加载"))) << block->text().toStdString();

    // The back control in the title bar.
    ui::TouchSimulator(m_window).tap(ui::Point{30, 42});
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    waitForPageZero(*hub);
    EXPECT_EQ(hub->presentedViewController(), nullptr);
    EXPECT_EQ(hub->loginDesc.lock()->text(), "请进行登录");
    showPage(*hub, 1);
    tap(*bookingEntry(*hub));
    EXPECT_EQ(notices(), QStringList({"您还没有登录!"})) << "the booking entry of a visitor";
}

class HubEndToEnd : public DemoServiceSuite<HubFixture> {};

TEST_F(HubEndToEnd, ADemoStudentSignsInAndSeesTheNewHubWithNewsAndBanner) {
    auto hub = showHub({375, 667});
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->loginDesc.lock()->text(), "请进行登录");
    showPage(*hub, 2);
    tap(*hub->loginView.lock());
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    auto login = std::dynamic_pointer_cast<LoginViewController>(hub->presentedViewController());
    ASSERT_TRUE(login);
    m_window->layoutIfNeeded();

    tap(*login->username.lock());
    ASSERT_TRUE(ui::TouchSimulator::type(QStringLiteral("13800000001")));
    tap(*login->password.lock());
    ASSERT_TRUE(ui::TouchSimulator::type(QStringLiteral("xueche123")));
    ASSERT_TRUE(login->checkButton1()->isChecked()) << "the student's role is the default";
    tap(*login->loginBtn.lock());

    waitFor([&] { return std::dynamic_pointer_cast<ViewController>(login->presentedViewController()) != nullptr; },
            "the login's reply and the new hub");
    auto next = std::dynamic_pointer_cast<ViewController>(login->presentedViewController());
    ASSERT_TRUE(next);
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    waitForPageZero(*next);
    ui::RunLoop::main().advance(0.1);

    EXPECT_EQ(defaults().stringForKey(QStringLiteral("type")), "1");
    EXPECT_EQ(next->loginDesc.lock()->text(), "13800000001");
    ASSERT_TRUE(next->model());
    EXPECT_EQ(next->model()->Name(), "张三");
    EXPECT_GT(next->mNewsTableView()->mSourceData().size(), 0u) << "the demo's news are listed";
    EXPECT_FALSE(next->mGuideView()->advlists().empty()) << "the demo's banner pictures are up";
    ASSERT_TRUE(next->mGuideView()->myTimer());
    EXPECT_TRUE(next->mGuideView()->myTimer()->isValid());
    EXPECT_EQ(next->mTitle.lock()->text(), "新闻");
}
