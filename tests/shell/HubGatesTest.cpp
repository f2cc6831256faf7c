// The hub's role gates against a scripted service: each gate's notice for each login state and
// subject, one popup however often the booking entry is tapped, the popup's choice and
// description line, the subject-coach request's type and body, and the next screen opened with
// the last coach record of the reply (an empty record for an empty list).
#include "HubFixture.h"

#include "admin/AdminRegistration.h"
#include "admin/SlideLayoutViewController.h"
#include "booking/BookingRegistration.h"
#include "booking/FreedCarViewController.h"
#include "booking/StuPingJiaViewController.h"
#include "platform/KeyframeAnimation.h"
#include "platform/Label.h"
#include "platform/LayerAnimations.h"
#include "shell/core/CheckButton.h"
#include "shell/core/KM2Model.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"

#include <QJsonDocument>

#include <algorithm>

namespace {

// Each recorded request path is compared to this exactly, in itemsTo, so only requests sent with
// this spelling and letter case are counted.
const QString kUserService = QStringLiteral("/app/UserService/");

// Builds a student record with fixed ID 5, OrgID 3 and BMBiaoID 8. A null status leaves the Status
// key out. IFRegERP "1" is added only when authenticated, otherwise the key is absent. The rating
// test expects SysRegId, orgid and bmbiaoid in its request to come from these fields.
QJsonObject student(const char* status, bool authenticated) {
    QJsonObject record{{"ID", "5"}, {"OrgID", "3"}, {"BMBiaoID", "8"}, {"phone", "13800000001"}, {"Name", "张三"}};
    if (status) record.insert("Status", status);
    if (authenticated) record.insert("IFRegERP", "1");
    return record;
}

}  // namespace

// Adds the admin and booking classes so the scenes the gates open can be built. Scripts the user
// service with a two-coach list.
class HubGates : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        registerAdminClasses();
        registerBookingClasses();
        // Two coach records. The general booking must carry the last one, JiaoLianID 21, to its
        // screen. Tests that need another reply answer this path again after SetUp.
        m_server.answerJson(kUserService, R"({"err":"700","data":[{"JiaoLianID":"20","JiaoLianName":"甲"},)"
                                          R"({"JiaoLianID":"21","JiaoLianName":"王建国","CarNo":"皖A1234学"}]})");
    }
    // A null type signs nobody in. Every hub here is shown on a 375x667 screen.
    std::shared_ptr<ViewController> hubFor(const QString& type, const QJsonObject& record) {
        if (!type.isNull()) signIn(type, record);
        return showHub({375, 667});
    }
    // Parses the body of each request to `path`, in the order sent, so last() is the newest. A
    // body that is not a JSON object gives an empty object.
    QList<QJsonObject> itemsTo(const QString& path) const {
        QList<QJsonObject> items;
        for (const auto& request : m_server.requests())
            if (request.path == path) items << QJsonDocument::fromJson(request.body).object();
        return items;
    }
    std::shared_ptr<ui::ViewController> presented(const ViewController& hub) { return hub.presentedViewController(); }
};

// For each login state, the rating entry shows its notice and presents no scene.
TEST_F(HubGates, TheRatingEntrysNoticeFollowsTheLoginState) {
    struct Case {
        const char* name;
        QString type;
        QJsonObject record;
        const char* notice;
    };
    const Case cases[] = {
        {"nobody", QString(), {}, "您还没有登录"},
        {"a coach", "2", {{"Type", "2"}, {"OrgID", "3"}}, "已经是教练角色，不能进行评价!"},
        {"a student not at subject two or three", "1", student("3", true),
         "您还没有学到科目二或者科目三，无法进行操作"},
    };
    // Each case clears the stored defaults first, so an earlier case's sign-in cannot carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults().removePersistentDomain();
        auto hub = hubFor(c.type, c.record);
        hub->clickPingJia();
        // On failure, prints every notice shown, joined with "|".
        EXPECT_TRUE(notices().contains(c.notice)) << notices().join("|").toStdString();
        EXPECT_EQ(hub->presentedViewController(), nullptr);
        // Lets this case's notice go before the next hub is set up.
        letOverlaysGo();
    }
}

// Status 5 against the hub's subject two would fail a subject check. The rating entry still sends
// its request, so no check is made.
TEST_F(HubGates, TheRatingEntrySendsTypeEightWithoutTheSubjectCheck) {
    // Learning subject three while subject two is chosen on the hub.
    m_server.answerJson(kUserService, R"({"err":"800","data":[]})");
    auto hub = hubFor("1", student("5", true));
    hub->clickPingJia();
    EXPECT_EQ(progressMessage(), "正在加载获取教练信息");
    waitFor([&] { return hub->presentedViewController() != nullptr; }, "the ratings list");
    // The newest request to the user service is the one the tap sent.
    const QJsonObject body = itemsTo(kUserService).last();
    EXPECT_EQ(body.value("type"), QJsonValue(8));
    EXPECT_EQ(body.value("data").toArray().at(0).toObject(),
              (QJsonObject{{"type", "1"}, {"orgid", "3"}, {"SysRegId", "5"}, {"bmbiaoid", "8"}}));
    auto ratings = std::dynamic_pointer_cast<StuPingJiaViewController>(hub->presentedViewController());
    ASSERT_NE(ratings, nullptr);
    ASSERT_NE(ratings->kmModel(), nullptr);
    EXPECT_TRUE(ratings->kmModel()->JiaoLianID().isNull());
}

TEST_F(HubGates, TheBookingEntryShowsOnePopupWhoseChoiceSetsTheTypeAndTheLine) {
    auto hub = hubFor("1", student("4", true));
    showPage(*hub, 1);
    // A second call while the popup is up must not add another one. The loop below counts the
    // hub's subviews that are the popup itself.
    hub->showYY();
    hub->showYY();
    int popups = 0;
    for (const auto& view : hub->view()->subviews()) popups += view == hub->STAlertView();
    EXPECT_EQ(popups, 1);
    // The popup is the front-most subview.
    EXPECT_EQ(hub->view()->subviews().back(), hub->STAlertView());
    auto opening =
        std::dynamic_pointer_cast<ui::KeyframeAnimation>(ui::LayerAnimations::animations(*hub->STAlertView()).at(0));
    ASSERT_NE(opening, nullptr);
    // The opening keyframe animation starts at a scale of 0.01 and lasts 0.4 seconds.
    EXPECT_EQ(opening->keyTimes(), (std::vector<double>{0.2, 0.5, 0.75, 1.0}));
    EXPECT_EQ(opening->values().front(), ui::Transform::scale(0.01, 0.01));
    EXPECT_DOUBLE_EQ(opening->duration(), 0.4);
    // Runs the clock past the opening animation, so the taps below land on a fully opened popup.
    ui::RunLoop::main().advance(0.4);

    // The popup opens with general booking (checkButton2) chosen and the opening description line.
    EXPECT_TRUE(hub->checkButton2()->isChecked());
    EXPECT_EQ(hub->bz()->text(), "(普通预约:驾校学员正常学车预约教练)");
    tap(*hub->checkButton1());
    EXPECT_EQ(hub->yyType(), "1");
    EXPECT_EQ(hub->bz()->text(), "(一车一人,教练一对一进行学车培训指导)");
    EXPECT_TRUE(hub->checkButton1()->isChecked());
    EXPECT_FALSE(hub->checkButton2()->isChecked());
    // Tapping the already checked button does not uncheck it.
    tap(*hub->checkButton1());  // the checked one: nothing changes
    EXPECT_TRUE(hub->checkButton1()->isChecked());
    tap(*hub->checkButton2());
    EXPECT_EQ(hub->yyType(), "0");
    // After a tap back to general booking, the line differs from the opening line checked above.
    // yyType returns to "0".
    EXPECT_EQ(hub->bz()->text(), "(驾校学员正常学车预约教练)");

    // Cancel starts the closing animation. After 0.4 seconds the popup has left the view tree.
    hub->cancleAlertAction(nullptr);
    ui::RunLoop::main().advance(0.4);
    EXPECT_EQ(hub->STAlertView()->superview(), nullptr);
}

TEST_F(HubGates, TheGeneralBookingChecksTheSubjectThenOpensWithTheLastCoach) {
    // Status 5 conflicts with the hub's subject two, so confirming gives the subject notice and
    // sends no request. Status 4 passes, below.
    auto wrongSubject = hubFor("1", student("5", true));
    wrongSubject->showYY();
    wrongSubject->hideAlertAction(nullptr);
    EXPECT_TRUE(notices().contains("与当前学习的科目不符请重新选择"));
    EXPECT_TRUE(itemsTo(kUserService).isEmpty());
    letOverlaysGo();

    auto hub = hubFor("1", student("4", true));
    hub->showYY();
    hub->hideAlertAction(nullptr);
    waitFor([&] { return hub->presentedViewController() != nullptr; }, "the general booking");
    // The general booking asks for the coach list with type 7.
    EXPECT_EQ(itemsTo(kUserService).last().value("type"), QJsonValue(7));
    auto booking = std::dynamic_pointer_cast<FreedCarViewController>(hub->presentedViewController());
    ASSERT_NE(booking, nullptr);
    // "21" is the last of the two records in the fixture's reply, not the first ("20").
    EXPECT_EQ(booking->kmModel->JiaoLianID(), "21");
    EXPECT_EQ(booking->regID, "5");
    // The booking screen shares the hub's own user model object.
    EXPECT_EQ(booking->userModel, hub->model());
}

TEST_F(HubGates, ACoachOrSchoolAccountGetsTheShellAndAVisitorTheNotice) {
    auto visitor = hubFor(QString(), {});
    visitor->showYY();
    EXPECT_TRUE(notices().contains("您还没有登录!"));
    letOverlaysGo();

    // Scripted replies for the services the admin shell calls as it opens.
    m_server.answerJson("/App/YuYueService/", R"({"err":"700","yuyueInfo":[]})");
    m_server.answerJson("/app/jiaoLianService/", R"({"err":"400","Info":[]})");
    // Each case signs in with type "2" and puts the role in the record's Type field.
    for (const char* role : {"2", "1", "7"}) {
        SCOPED_TRACE(role);
        defaults().removePersistentDomain();
        auto hub = hubFor("2", {{"Type", role}, {"OrgID", "3"}, {"JiaoLianID", "21"}});
        hub->showYY();
        // The booking entry replaces the window's root with the slide shell, and the window stays
        // key.
        ASSERT_NE(hub->window(), nullptr);
        EXPECT_TRUE(hub->window()->isKeyWindow());
        auto shell = std::dynamic_pointer_cast<SlideLayoutViewController>(hub->window()->rootViewController());
        ASSERT_NE(shell, nullptr);
        // openStr is empty for role "1" and "1" for roles "2" and "7".
        EXPECT_EQ(shell->openStr(), QString(role) == "1" ? QString() : QStringLiteral("1"));
        // Waits for the shell's own requests, so none spill into the next case.
        waitFor([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, "the first screen");
        letOverlaysGo();
        // Hides this window before the next case makes a new one.
        hub->window()->setHidden(true);
    }
}

TEST_F(HubGates, EveryPopupOpensOnGeneralBookingWhateverTheLastOneChose) {
    struct Case {
        const char* name;
        // What the student did with the first popup, after choosing free booking.
        std::function<void(ViewController&)> leave;
    };
    const Case cases[] = {
        {"cancelled", [](ViewController& hub) { hub.cancleAlertAction(nullptr); }},
        {"went on to the free booking",
         [](ViewController& hub) {
             hub.hideAlertAction(nullptr);
             // Lets the chooser finish presenting before it is dismissed without animation.
             ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
             EXPECT_STREQ(hub.presentedViewController() ? hub.presentedViewController()->className() : "nothing",
                          "GeneralViewController");
             if (auto chooser = hub.presentedViewController()) chooser->dismissViewController(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults().removePersistentDomain();
        auto hub = hubFor("1", student("4", true));
        hub->showYY();
        ui::RunLoop::main().advance(0.4);
        tap(*hub->checkButton1());
        // ASSERT stops the case if the free choice did not take. A later check would then say
        // nothing.
        ASSERT_EQ(hub->yyType(), "1");
        c.leave(*hub);
        // Lets the popup's closing animation run out.
        ui::RunLoop::main().advance(0.4);
        ASSERT_EQ(hub->STAlertView()->superview(), nullptr);
        waitForPageZero(*hub);  // back in view, the hub loads its news page again

        hub->showYY();
        ui::RunLoop::main().advance(0.4);
        // Whatever the last popup chose, and however it was left, a reopened popup starts on
        // general booking with its opening line and yyType "0".
        EXPECT_TRUE(hub->checkButton2()->isChecked());
        EXPECT_FALSE(hub->checkButton1()->isChecked());
        EXPECT_EQ(hub->bz()->text(), "(普通预约:驾校学员正常学车预约教练)");
        EXPECT_EQ(hub->yyType(), "0");
        // A tap on free booking chooses it again.
        tap(*hub->checkButton1());
        EXPECT_EQ(hub->yyType(), "1");
        EXPECT_EQ(hub->bz()->text(), "(一车一人,教练一对一进行学车培训指导)");
        hub->cancleAlertAction(nullptr);
        ui::RunLoop::main().advance(0.4);
    }
}

TEST_F(HubGates, TheReopenedPopupsConfirmGoesOnWithTheGeneralBookingItShows) {
    auto hub = hubFor("1", student("4", true));
    hub->showYY();
    ui::RunLoop::main().advance(0.4);
    tap(*hub->checkButton1());
    hub->cancleAlertAction(nullptr);
    ui::RunLoop::main().advance(0.4);
    hub->showYY();
    ui::RunLoop::main().advance(0.4);
    hub->hideAlertAction(nullptr);
    waitFor([&] { return hub->presentedViewController() != nullptr; }, "the general booking");
    EXPECT_NE(std::dynamic_pointer_cast<FreedCarViewController>(hub->presentedViewController()), nullptr);
    // Exactly one request to the user service. The free choice made before the cancel sent none,
    // and the confirm goes on as general booking.
    EXPECT_EQ(itemsTo(kUserService).size(), 1);
}

TEST_F(HubGates, TheFreeChoicesConfirmOpensTheCoachChooserForEveryStudent) {
    // The free booking's confirm ignores authentication: both states open the chooser.
    for (bool authenticated : {true, false}) {
        SCOPED_TRACE(authenticated ? "authenticated" : "not yet authenticated");
        defaults().removePersistentDomain();
        auto hub = hubFor("1", student("4", authenticated));
        hub->showYY();
        ui::RunLoop::main().advance(0.4);
        tap(*hub->checkButton1());
        hub->hideAlertAction(nullptr);
        auto chooser = hub->presentedViewController();
        EXPECT_STREQ(chooser ? chooser->className() : "nothing", "GeneralViewController");
        // yyType is back at "0" right after the confirm. No authentication notice is shown and no
        // coach request is sent.
        EXPECT_EQ(hub->yyType(), "0");
        EXPECT_FALSE(notices().contains("您还没有认证"));
        EXPECT_TRUE(itemsTo(kUserService).isEmpty());
        // Lets the presentation finish before dismissing the chooser. Then gives the run loop a
        // second before the next case.
        ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
        if (chooser) chooser->dismissViewController(false);
        ui::RunLoop::main().advance(1);
    }
}

TEST_F(HubGates, AStudentNotYetAuthenticatedIsSentToAuthenticationInsteadOfTheCoachRequest) {
    struct Case {
        const char* name;
        std::function<void(ViewController&)> enter;
    };
    const Case cases[] = {
        {"the general booking",
         [](ViewController& hub) {
             hub.showYY();
             hub.hideAlertAction(nullptr);
         }},
        {"the rating entry", [](ViewController& hub) { hub.clickPingJia(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults().removePersistentDomain();
        auto hub = hubFor("1", student("4", false));
        // Both entries must stop at the authentication check before any request to the user
        // service.
        c.enter(*hub);
        EXPECT_TRUE(notices().contains("您还没有认证")) << notices().join("|").toStdString();
        // The opened scene is checked after a second of run-loop time.
        ui::RunLoop::main().advance(1);
        EXPECT_TRUE(itemsTo(kUserService).isEmpty());
        auto opened = hub->presentedViewController();
        EXPECT_STREQ(opened ? opened->className() : "nothing", "authenticationViewController");
        ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
        // Waits for any request the authentication scene starts, so none leak into the next case.
        waitFor([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, "no request left");
        if (auto shown = hub->presentedViewController()) shown->dismissViewController(false);
        letOverlaysGo();
    }
}

TEST_F(HubGates, ThePopupsDescriptionWrapsWithinItsBoxOnEveryPhone) {
    // The four phone sizes tried. Gaps from all of them, every step and every button go into one
    // list.
    const ui::Size phones[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}};
    // The room between the description's last line and the buttons, on every phone and line: a
    // line that wraps at 320 keeps the gap that one line has at 375.
    std::vector<double> gaps;
    for (const ui::Size phone : phones) {
        defaults().removePersistentDomain();
        // Signs in directly, then calls showHub, so the screen size can be chosen instead of
        // hubFor's fixed 375x667.
        signIn("1", student("4", true));
        auto hub = showHub(phone);
        hub->showYY();
        ui::RunLoop::main().advance(0.4);
        // The opening line, then free booking's, then general booking's.
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(QStringLiteral("%1x%2, step %3").arg(phone.width).arg(phone.height).arg(step).toStdString());
            if (step == 1) tap(*hub->checkButton1());
            if (step == 2) tap(*hub->checkButton2());
            m_window->layoutIfNeeded();
            const auto& line = hub->bz();
            // The joined wrapped lines must equal the whole description, so no character is cut
            // off.
            QString shown = line->lines().join(QString());
            EXPECT_EQ(shown, hub->yueCheDesc()) << "every character of the line shows";
            // The frame must be at least as tall as the text needs at the frame's own width.
            EXPECT_GE(line->frame().height(), line->sizeThatFits({line->frame().width(), 0}).height)
                << "the line's height holds all its lines";
            const ui::Rect box = hub->contentView()->frame();
            EXPECT_GE(line->frame().x(), 0);
            EXPECT_LE(line->frame().maxX(), box.width());
            // Every button in the popup's box must sit under the line and inside the box.
            for (const auto& view : hub->contentView()->subviews())
                if (auto button = std::dynamic_pointer_cast<ui::Button>(view)) {
                    EXPECT_GE(button->frame().y(), line->frame().maxY()) << "the buttons stay under the line";
                    EXPECT_LE(button->frame().maxY(), box.height());
                    // The text sits in the middle of the line's frame.
                    const double textBottom =
                        line->frame().center().y + line->sizeThatFits({line->frame().width(), 0}).height / 2;
                    gaps.push_back(button->frame().y() - textBottom);
                }
            // The box, in window coordinates, must end within the phone's height.
            EXPECT_LE(hub->contentView()->convertRectTo(hub->contentView()->bounds(), nullptr).maxY(), phone.height);
        }
        hub->cancleAlertAction(nullptr);
        ui::RunLoop::main().advance(0.4);
    }
    ASSERT_FALSE(gaps.empty());
    // Over every phone, step and button, the smallest gap is at least 4 and the spread is at most
    // 1 point.
    const auto [least, most] = std::minmax_element(gaps.begin(), gaps.end());
    EXPECT_GE(*least, 4) << "the text never touches the buttons";
    EXPECT_LE(*most - *least, 1) << "the same gap on every phone";
}
