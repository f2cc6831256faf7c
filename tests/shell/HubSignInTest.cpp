// What the hub reads of the sign-in store when it loads: the login line, the account type, the
// staff role, the student and the school's identifier; the rating entry hidden for a coach; and a
// student of the demo data signing in through the login screen and landing on a new hub with
// its news and banner, against the real service.
#include "HubFixture.h"

#include "DemoServiceSuite.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "shell/LoginViewController.h"
#include "shell/MainNewsTableViewDS.h"
#include "shell/core/CheckButton.h"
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
