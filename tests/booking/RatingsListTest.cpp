// The student's own ratings: what it asks for, how each rating's row reads, ticking and the
// cancellation's identifier list, the replies' notices and the layout on each phone.
#include "StudentScreenFixture.h"

#include "DemoServiceSuite.h"
#include "NoticeReading.h"

#include "booking/CustomStar.h"
#include "booking/StuPingJiaViewController.h"
#include "booking/StuPjCellModelTableViewCell.h"
#include "booking/StuPjViewController.h"
#include "platform/Button.h"
#include "platform/HttpClient.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/ProgressOverlay.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "shell/core/CheckButton.h"
#include "shell/core/KM2Model.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/StuPingJiaModel.h"
#include "shell/core/UserModel.h"

namespace {

// One path serves fetching, submitting and cancelling. The body's type picks the action: 4 fetches
// the list and 2 cancels.
const QString kRatingPath = QStringLiteral("/app/PingJiaService/");

// err "400" is the list's success code. The three ratings cover a full detail pair (5 stars,
// answer 1), zeros (0, 0) and a single detail (3 stars only). Rows follow the array's order.
const QByteArray kThreeRatings = R"({"err":"400","msg":"数据加载成功","pingjiaInfo":[
    {"ID":"31","JiaoLianName":"王建国","Remark":"教练很耐心,讲解清楚","PingjiaDT":"2026/12/13 9:00:00",
     "pingjiaDetail":[{"value":"5"},{"value":"1"}]},
    {"ID":"32","JiaoLianName":"王建国","Remark":"","PingjiaDT":"2026/12/12 10:30:00",
     "pingjiaDetail":[{"value":"0"},{"value":"0"}]},
    {"ID":"33","JiaoLianName":"王建国","Remark":"准时到场","PingjiaDT":"2026/12/11 15:00:00",
     "pingjiaDetail":[{"value":"3"}]}]})";

}  // namespace

class RatingsList : public ScriptedStudentFixture {
protected:
    // Opens the list and waits for its ratings.
    std::shared_ptr<StuPingJiaViewController> openList(ui::Size screen = {375, 667}) {
        // Counting first lets the wait below see the list's own fetch, even after earlier requests
        // in the same test.
        const qsizetype before = m_server.requestCount();
        auto list = present<StuPingJiaViewController>(
            QStringLiteral("stuPingJiaView"), screen,
            [](StuPingJiaViewController& screenController) { screenController.setKmModel(ownCoach()); });
        EXPECT_TRUE(waitUntil([&] { return m_server.requestCount() > before; }));
        settle();
        // Lays the window out so that the table has cells for the fetched rows.
        m_window->layoutIfNeeded();
        return list;
    }

    // Lays out before asking, so the cell reflects the latest data. The cast gives null when the
    // row's cell is of another type.
    std::shared_ptr<StuPjCellModelTableViewCell> row(StuPingJiaViewController& list, int index) {
        m_window->layoutIfNeeded();
        return std::dynamic_pointer_cast<StuPjCellModelTableViewCell>(
            list.pjTableView.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
    }

    // Counts the star images that are not hidden, so the result runs from 0 to 5.
    static int starsShown(const StuPjCellModelTableViewCell& cell) {
        int shown = 0;
        for (const auto& star : {cell.startImg1, cell.startImg2, cell.startImg3, cell.startImg4, cell.startImg5})
            if (!star.lock()->isHidden()) ++shown;
        return shown;
    }

    // The tick lives in the button's normal background image. Any image other than the two known
    // ones is flagged, and only the "_on" image counts as ticked.
    static bool isTicked(const StuPjCellModelTableViewCell& cell) {
        auto image = cell.isClickBtn.lock()->backgroundImageForState(ui::ControlState::Normal);
        EXPECT_TRUE(image == ui::Image::named("exam_submit") || image == ui::Image::named("exam_submit_on"));
        return image == ui::Image::named("exam_submit_on");
    }

    // Taps the cancel control and waits for what it sent, if it sent anything.
    void cancelTicked(StuPingJiaViewController& list) {
        // There is no wait for a request: settle covers a cancellation and its reply, and also the
        // case where the tap sends nothing.
        tap(*buttonTitled(*list.view(), QStringLiteral("取消评价")));
        settle();
    }
};

TEST_F(RatingsList, ShowsTheCoachAndTheStudentsRatings) {
    m_server.answerJson(kRatingPath, kThreeRatings);
    auto list = openList();
    EXPECT_EQ(list->coachName.lock()->text(), "王建国");
    EXPECT_EQ(list->coachPhone.lock()->text(), "13900000001");
    EXPECT_EQ(list->carNo.lock()->text(), "皖A1234学");

    ASSERT_EQ(m_server.requestCount(), 1);
    const auto request = m_server.requests().first();
    EXPECT_EQ(request.path, kRatingPath);
    // The fetch is type 4, with an item holding only the lower-case orgid and SysRegID.
    EXPECT_EQ(bodyOf(request).value("type"), QJsonValue(4));
    EXPECT_EQ(itemOf(request), (QJsonObject{{"orgid", "1"}, {"SysRegID", "11"}}));
    // The success notice carries the reply's msg.
    EXPECT_EQ(notices(), QStringList{"success: 数据加载成功"});

    auto table = list->pjTableView.lock();
    EXPECT_EQ(table->rowHeight(), 160);
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    struct Row {
        int stars;
        QString answer, remark, date;
    };
    // Answer "1" reads "是" and "0" reads "否". A rating with no second detail shows an empty
    // answer.
    const Row rows[] = {{5, "是", "教练很耐心,讲解清楚", "2026/12/13 9:00:00"},
                        {0, "否", "", "2026/12/12 10:30:00"},
                        // One detail only: the stars, and no answer.
                        {3, "", "准时到场", "2026/12/11 15:00:00"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto cell = row(*list, i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(starsShown(*cell), rows[i].stars);
        EXPECT_EQ(cell->isEatLable.lock()->text(), rows[i].answer);
        EXPECT_EQ(cell->pjContentLable.lock()->text(), rows[i].remark);
        EXPECT_EQ(cell->pjDate.lock()->text(), rows[i].date);
        EXPECT_FALSE(isTicked(*cell));
    }
    // With one detail only, value1 holds the stars and value2 stays a null string, not an empty
    // one.
    EXPECT_EQ(list->mSourceData()[2]->value1(), "3");
    EXPECT_TRUE(list->mSourceData()[2]->value2().isNull());
}

TEST_F(RatingsList, AStarCountOutsideZeroToFiveLeavesTheStarsAsTheyWere) {
    m_server.answerJson(kRatingPath, R"({"err":"400","pingjiaInfo":[
        {"ID":"41","pingjiaDetail":[{"value":"7"},{"value":"1"}]},
        {"ID":"42","pingjiaDetail":[{"value":"2"},{"value":"9"}]}]})");
    auto list = openList();
    // 7 is out of range, so the cell keeps the five stars it was loaded with. The second rating's
    // 2 stars show normally.
    EXPECT_EQ(starsShown(*row(*list, 0)), 5) << "the nib's stars";
    EXPECT_EQ(starsShown(*row(*list, 1)), 2);
    EXPECT_EQ(row(*list, 1)->isEatLable.lock()->text(), "") << "an answer other than 0 and 1 shows nothing";
}

// Numeric IDs and detail values are stored as text: 31 becomes "31". The answer 1 is stored
// already turned into "是".
TEST_F(RatingsList, FieldsSentAsNumbersReadAsTheirText) {
    m_server.answerJson(kRatingPath, R"({"err":"400","pingjiaInfo":[
        {"ID":31,"JiaoLianID":21,"OrgID":1,"SysRegID":11,"CarNo":"皖A1234学","Remark":"准时到场",
         "PingjiaDT":"2026/12/13 9:00:00","pingjiaDetail":[{"value":4},{"value":1}]}]})");
    auto list = openList();
    ASSERT_EQ(list->mSourceData().size(), 1u);
    const StuPingJiaModel& rating = *list->mSourceData()[0];
    EXPECT_EQ(rating.ID(), "31");
    EXPECT_EQ(rating.JiaoLianID(), "21");
    EXPECT_EQ(rating.OrgID(), "1");
    EXPECT_EQ(rating.SysRegID(), "11");
    EXPECT_EQ(rating.value1(), "4");
    EXPECT_EQ(rating.value2(), "是");
    EXPECT_EQ(starsShown(*row(*list, 0)), 4);
    EXPECT_EQ(row(*list, 0)->isEatLable.lock()->text(), "是");

    // The identifier goes out with a cancellation.
    clearNotices();
    // Tapping the row ticks it, so its ID becomes the cancellation's list.
    tap(*row(*list, 0));
    // Set after the list has loaded, so only the cancellation gets this reply.
    m_server.answerJson(kRatingPath, R"({"err":"200","msg":"取消成功"})");
    cancelTicked(*list);
    const auto sent = requestsTo(m_server, kRatingPath);
    // sent[0] is the fetch and sent[1] the cancellation.
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(itemOf(sent[1]), (QJsonObject{{"ids", "31"}}));
}

TEST_F(RatingsList, RepliesAfterTheListWentShowNoNotice) {
    struct Case {
        const char* name;
        QByteArray reply;
    };
    const Case lists[] = {{"ratings", kThreeRatings}, {"none yet", R"({"err":"401","msg":"没有评价"})"}};
    for (const Case& c : lists) {
        SCOPED_TRACE(c.name);
        m_server.answerJson(kRatingPath, c.reply);
        const int before = m_server.requestCount();
        // Presented directly rather than through openList, which would wait and settle before the
        // dismissal below.
        auto list = present<StuPingJiaViewController>(
            QStringLiteral("stuPingJiaView"), {375, 667},
            [](StuPingJiaViewController& screenController) { screenController.setKmModel(ownCoach()); });
        // The list is dismissed before its fetch's reply is handled.
        m_below->dismissViewController(false);
        ASSERT_TRUE(waitUntil([&] { return m_server.requestCount() > before; }));
        settle();
        EXPECT_EQ(notices(), QStringList());
        // The dismissed list still stores what arrived: 3 ratings for the list reply and none for
        // code 401.
        EXPECT_EQ(list->mSourceData().size(), c.reply == kThreeRatings ? 3u : 0u) << "the list still takes it";
    }

    const Case cancellations[] = {{"cancelled", R"({"err":"200","msg":"取消成功"})"},
                                  {"refused", R"({"err":"201","msg":"取消失败"})"}};
    for (const Case& c : cancellations) {
        SCOPED_TRACE(c.name);
        m_server.answerJson(kRatingPath, kThreeRatings);
        auto list = openList();
        clearNotices();
        tap(*row(*list, 0));
        clearNotices();
        m_server.answerJson(kRatingPath, c.reply);
        const int before = m_server.requestCount();
        // The cancel is tapped and the list dismissed at once, so the reply arrives with the list
        // gone.
        tap(*buttonTitled(*list->view(), QStringLiteral("取消评价")));
        m_below->dismissViewController(false);
        ASSERT_TRUE(waitUntil([&] { return m_server.requestCount() > before; }));
        settle();
        EXPECT_EQ(notices(), QStringList());
    }
}

TEST_F(RatingsList, RepliesWithoutRatingsKeepTheScreenUsable) {
    struct Case {
        const char* name;
        ScriptedServer::Answer answer;
        QString notice;
    };
    // Any code other than "400", or a body that is not JSON, gives the not-rated-yet notice. An
    // empty body gives the network-failure notice. A "400" whose pingjiaInfo is not an array still
    // reads as loaded, but shows no rows.
    const Case cases[] = {
        {"another code", {200, R"({"err":"401","msg":"没有评价"})"}, "error: 还没有对您的教练进行评价过.."},
        {"not JSON", {502, "Bad Gateway", "text/plain"}, "error: 还没有对您的教练进行评价过.."},
        {"no body", {200, ""}, "error: 联网失败.."},
        {"a list that is no list", {200, R"({"err":"400","pingjiaInfo":"none"})"}, "success: 数据加载成功"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.answer(kRatingPath, c.answer);
        auto list = openList();
        EXPECT_EQ(notices(), QStringList{c.notice});
        EXPECT_EQ(list->pjTableView.lock()->numberOfRowsInSection(0), 0);
        clearNotices();
    }
}

TEST_F(RatingsList, TickedRatingsAreCancelledLastRowFirst) {
    m_server.answerJson(kRatingPath, kThreeRatings);
    auto list = openList();
    clearNotices();
    auto table = list->pjTableView.lock();

    // Ticks go on and off with each tap on a row.
    for (int index : {0, 2, 1, 1}) tap(*row(*list, index));
    EXPECT_TRUE(isTicked(*row(*list, 0)));
    EXPECT_FALSE(isTicked(*row(*list, 1)));
    EXPECT_TRUE(isTicked(*row(*list, 2)));
    // The IDs are joined last row first: rows 2 and 0 give "33,31".
    EXPECT_EQ(list->getClickIds(), "33,31");

    m_server.answerJson(kRatingPath, R"({"err":"200","msg":"取消成功"})");
    cancelTicked(*list);
    auto sent = requestsTo(m_server, kRatingPath);
    ASSERT_GE(sent.size(), 2);
    // The cancellation is type 2 and carries the joined IDs as a single string.
    EXPECT_EQ(bodyOf(sent[1]).value("type"), QJsonValue(2));
    EXPECT_EQ(itemOf(sent[1]), (QJsonObject{{"ids", "33,31"}}));
    // first() is used because the reload's load notice follows the cancellation's.
    EXPECT_EQ(notices().first(), "success: 取消成功!");
    // The list is asked for again.
    ASSERT_EQ(sent.size(), 3);
    // After a successful cancellation the list is fetched again with type 4. A refused one fetches
    // nothing, as a later test shows.
    EXPECT_EQ(bodyOf(sent[2]).value("type"), QJsonValue(4));
}

TEST_F(RatingsList, NothingIsSentWithoutATick) {
    struct Case {
        const char* name;
        QByteArray ratings;
        QStringList notices;
    };
    // With an empty list, the tap first gives a data notice and then the at-least-one notice. With
    // rows but no tick, it gives only the latter.
    const Case cases[] = {
        {"ratings, none ticked", kThreeRatings, {"error: 至少选择一项!"}},
        {"no ratings", R"({"err":"400","pingjiaInfo":[]})", {"error: 数据出现异常", "error: 至少选择一项!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.answerJson(kRatingPath, c.ratings);
        auto list = openList();
        clearNotices();
        const int before = m_server.requestCount();
        cancelTicked(*list);
        // No request goes out either way.
        EXPECT_EQ(m_server.requestCount(), before);
        EXPECT_EQ(notices(), c.notices);
        clearNotices();
    }
}

TEST_F(RatingsList, ARefusedOrLostCancellationKeepsTheTicks) {
    struct Case {
        const char* name;
        ScriptedServer::Answer answer;
        QString notice;
    };
    const Case cases[] = {
        {"refused", {200, R"({"err":"201","msg":"没有找到该评价,取消失败"})"}, "error: 取消失败!"},
        {"no body", {200, ""}, "error: 联网失败.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.answerJson(kRatingPath, kThreeRatings);
        auto list = openList();
        clearNotices();
        // Ticks only the last row, whose tick must survive the failure.
        tap(*row(*list, 2));
        m_server.answer(kRatingPath, c.answer);
        const int before = m_server.requestCount();
        cancelTicked(*list);
        // Only the cancellation itself went out: a failed cancellation does not reload.
        EXPECT_EQ(m_server.requestCount(), before + 1) << "no list is asked for";
        EXPECT_EQ(notices(), QStringList{c.notice});
        // Rows and tick stay as they were, so the student can try again.
        EXPECT_EQ(list->pjTableView.lock()->numberOfRowsInSection(0), 3);
        EXPECT_TRUE(isTicked(*row(*list, 2)));
        clearNotices();
    }
}

// No progress message holds the list while a cancellation is out: a second tap before the reply
// sends nothing, so the student gets one answer for one cancellation.
TEST_F(RatingsList, ASecondTapWhileTheCancellationIsOutSendsNothing) {
    m_server.answerJson(kRatingPath, kThreeRatings);
    auto list = openList();
    clearNotices();
    tap(*row(*list, 2));
    // Counts only type-2 requests, so the list fetch is not included.
    const auto cancellations = [&] {
        int count = 0;
        for (const auto& request : requestsTo(m_server, kRatingPath))
            if (bodyOf(request).value("type") == QJsonValue(2)) ++count;
        return count;
    };
    const auto cancel = buttonTitled(*list->view(), QStringLiteral("取消评价"));

    m_server.answerJson(kRatingPath, R"({"err":"201","msg":"没有找到该评价,取消失败"})");
    // Holds the reply back, so the second tap below comes while the first cancellation is still
    // out.
    m_server.holdReplies();
    const int before = m_server.requestCount();
    tap(*cancel);
    // Waits until the server has the cancellation, so the second tap comes after it was sent.
    ASSERT_TRUE(m_server.awaitRequests(before + 1));
    tap(*cancel);
    // A single request in flight means the second tap sent nothing.
    EXPECT_EQ(ui::HttpClient::shared().requestsInFlight(), 1);
    m_server.releaseReplies();
    settle();
    EXPECT_EQ(cancellations(), 1);
    EXPECT_EQ(notices(), QStringList{"error: 取消失败!"});
    EXPECT_TRUE(isTicked(*row(*list, 2)));

    // The reply is in: the next tap sends again.
    clearNotices();
    // The refusal kept the tick, so this tap has an ID to send, and now that the reply is in it
    // goes out.
    tap(*cancel);
    settle();
    EXPECT_EQ(cancellations(), 2);
}

TEST_F(RatingsList, TheRateControlOpensTheFormForTheCoach) {
    m_server.answerJson(kRatingPath, kThreeRatings);
    auto list = openList();
    clearNotices();
    tap(*buttonTitled(*list->view(), QStringLiteral("评价教练")));
    auto form = std::dynamic_pointer_cast<StuPjViewController>(list->presentedViewController());
    ASSERT_TRUE(form);
    // Pointer equality: the form gets the list's own coach object.
    EXPECT_EQ(form->kmModel(), list->kmModel());
}

TEST_F(RatingsList, FitsEachPhone) {
    struct Case {
        ui::Size screen;
        double cancel, phoneCarNo, coachPhoneName, rowSpacing;
    };
    // The 320-wide phones use tighter constants: 130 for cancel, 1 and 5 for the header rows, 20
    // for row spacing. The wider phones use 135, 16, 16 and 24.
    const Case cases[] = {
        {{320, 480}, 130, 1, 5, 20},
        {{320, 568}, 130, 1, 5, 20},
        {{375, 667}, 135, 16, 16, 24},
        {{414, 736}, 135, 16, 16, 24},
    };
    m_server.answerJson(kRatingPath, kThreeRatings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width * 1000 + c.screen.height);
        auto list = openList(c.screen);
        EXPECT_EQ(list->cancleHContraist.lock()->constant(), c.cancel);
        EXPECT_EQ(list->phoneCarNoHContraist.lock()->constant(), c.phoneCarNo);
        EXPECT_EQ(list->coachPhoneNameHContraist.lock()->constant(), c.coachPhoneName);
        // The car number's constant is 22 on every size.
        EXPECT_EQ(list->carNoHContraist.lock()->constant(), 22);
        EXPECT_LE(list->carNo.lock()->frame().maxX(), c.screen.width);
        auto cell = row(*list, 0);
        // The four spacing constraints in a row all share one value per screen size.
        for (const auto& constraint :
             {cell->isEatHContraist, cell->serviceHContraist, cell->pjHContraist, cell->dateHContraist})
            EXPECT_EQ(constraint.lock()->constant(), c.rowSpacing);
        EXPECT_LE(cell->isClickBtn.lock()->frame().maxX(), c.screen.width);
        clearNotices();
    }
}

// Against the real service with its demo data, one service for the suite: each test counts from
// what it finds.
class RatingsListOnTheService : public DemoServiceSuite<StudentScreenFixture> {};

// Signs in through the login screen, so the list's request uses the demo student's real record.
TEST_F(RatingsListOnTheService, ACancelledRatingLeavesTheListAndTheRestShowUnticked) {
    signInThroughLogin(QStringLiteral("13800000001"), QStringLiteral("xueche123"));
    auto list =
        present<StuPingJiaViewController>(QStringLiteral("stuPingJiaView"), {375, 667},
                                          [](StuPingJiaViewController& screen) { screen.setKmModel(ownCoach()); });
    // settle returns whether everything finished. The test stops here if the fetch never came
    // back.
    ASSERT_TRUE(settle());
    const size_t before = list->mSourceData().size();
    // Needs two ratings, so that one remains after the second is cancelled.
    ASSERT_GE(before, 2u) << "the demo student's ratings";
    // Keeps the second rating's ID to check that it is gone after the reload.
    const QString cancelled = list->mSourceData()[1]->ID();
    clearNotices();

    auto table = list->pjTableView.lock();
    m_window->layoutIfNeeded();
    // Ticks the second row, whose ID then goes out on the cancel tap.
    tap(*table->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)));
    tap(*buttonTitled(*list->view(), QStringLiteral("取消评价")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(notices(), (QStringList{"success: 取消成功!", "success: 数据加载成功"}));
    // The reload's notice waits for the cancellation's to have been read.
    ui::RunLoop::main().advance(ui::ProgressOverlay::animationDuration + 0.05);
    EXPECT_TRUE(noticeReadsOnScreen("取消成功!"));
    // The reload's notice shows only after the cancellation's notice has had its full time on
    // screen.
    ui::RunLoop::main().advance(OverlayShortcuts::noticeSeconds);
    EXPECT_TRUE(noticeReadsOnScreen("数据加载成功"));
    // Exactly one rating fewer after the reload.
    ASSERT_EQ(list->mSourceData().size(), before - 1);
    for (const auto& rating : list->mSourceData()) {
        EXPECT_NE(rating->ID(), cancelled);
        // Every reloaded rating has clickType "-1", which is the unticked state.
        EXPECT_EQ(rating->clickType(), "-1");
    }
    m_window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<StuPjCellModelTableViewCell>(
        table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    // The first cell shows the unticked image, so no tick carries over into the reloaded rows.
    EXPECT_EQ(cell->isClickBtn.lock()->backgroundImageForState(ui::ControlState::Normal),
              ui::Image::named("exam_submit"));
}

// The student's coach for subject two, asked as the hub's rating entry asks for it; null when the
// service did not answer with one.
static std::shared_ptr<KM2Model> askForOwnCoach() {
    // Builds the student from the stored sign-in record. Its OrgID, ID and BMBiaoID go into the
    // request's item.
    const auto student = UserModel::newWithDict(SignInStore::record());
    ServiceRequest request(QStringLiteral("/app/UserService/"), 7);
    request.addItem({{QStringLiteral("type"), QStringLiteral("1")},
                     {QStringLiteral("orgid"), student->OrgID()},
                     {QStringLiteral("SysRegId"), student->ID()},
                     {QStringLiteral("bmbiaoid"), student->BMBiaoID()}});
    // The coach is held in a shared box so that the callback, which captures it by value, can fill
    // it in and the wait loop can read it.
    auto coach = std::make_shared<std::shared_ptr<KM2Model>>();
    auto holder = std::make_shared<int>(0);
    request.send(holder, [coach](const ServiceReply& reply) {
        const QJsonArray data = reply.payloadList(QStringLiteral("data"));
        // Only code "700" with a non-empty data array yields a coach, and then the last entry is
        // used. Any other reply leaves the box null.
        if (reply.code().is(u"700") && !data.isEmpty()) *coach = KM2Model::km2WithDict(data.last().toObject());
    });
    // Runs the main loop until a coach arrives or the limit of 20 is reached, so null comes back
    // when no matching reply came in time.
    ui::RunLoop::main().runUntil([coach] { return *coach != nullptr; }, 20);
    return *coach;
}

TEST_F(RatingsListOnTheService, TheDemoStudentRatesTheOwnCoachAndSeesTheRatingInTheList) {
    signInThroughLogin(QStringLiteral("13800000001"), QStringLiteral("xueche123"));
    const auto coach = askForOwnCoach();
    ASSERT_TRUE(coach) << "the student's coach for subject two";
    EXPECT_EQ(coach->JiaoLianName(), "王建国");

    auto list = present<StuPingJiaViewController>(QStringLiteral("stuPingJiaView"), {375, 667},
                                                  [&](StuPingJiaViewController& screen) { screen.setKmModel(coach); });
    ASSERT_TRUE(settle());
    const size_t before = list->mSourceData().size();
    EXPECT_EQ(list->coachName.lock()->text(), "王建国");
    clearNotices();

    tap(*buttonTitled(*list->view(), QStringLiteral("评价教练")));
    auto form = std::dynamic_pointer_cast<StuPjViewController>(list->presentedViewController());
    ASSERT_TRUE(form);
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    // Finds the fourth star by its tag, 3.
    std::shared_ptr<ui::Button> fourth;
    for (const auto& view : form->statView->subviews())
        if (view->tag() == 3) fourth = std::dynamic_pointer_cast<ui::Button>(view);
    tap(*fourth);
    // Taps the icon, because "是"'s frame overlaps "否"'s.
    tap(*form->checkButton2->icon());
    tap(*form->contentTextView.lock());
    ASSERT_TRUE(ui::TouchSimulator::type(QStringLiteral("倒车入库讲得很清楚")));
    tap(*buttonTitled(*form->view(), QStringLiteral("提交评价")));
    ASSERT_TRUE(settle());
    // The first two notices come from the submission. The list's load notice follows them.
    EXPECT_EQ(notices().mid(0, 2), (QStringList{"success: 感谢您的评价", "success: 提交评价成功!"}));
    // Each notice in its turn, read whole over the new list that slides up over the form.
    ui::RunLoop::main().advance(ui::ProgressOverlay::animationDuration + 0.05);
    EXPECT_TRUE(noticeReadsOnScreen("感谢您的评价"));
    ui::RunLoop::main().advance(OverlayShortcuts::noticeSeconds);
    EXPECT_TRUE(noticeReadsOnScreen("提交评价成功!"));
    ui::RunLoop::main().advance(OverlayShortcuts::noticeSeconds);
    EXPECT_TRUE(noticeReadsOnScreen("数据加载成功"));

    // A new list over the form, with the rating just sent.
    auto fresh = std::dynamic_pointer_cast<StuPingJiaViewController>(form->presentedViewController());
    // Submitting presents a new list over the form, not over the list the form came from.
    ASSERT_TRUE(fresh);
    // The new list has one rating more than before.
    ASSERT_EQ(fresh->mSourceData().size(), before + 1);
    std::shared_ptr<StuPingJiaModel> sent;
    // The new rating is found by its remark, not by its position in the list.
    for (const auto& rating : fresh->mSourceData())
        if (rating->Remark() == "倒车入库讲得很清楚") sent = rating;
    ASSERT_TRUE(sent);
    // The fourth star sends "4", and the yes answer comes back as "是". The rater's name is taken
    // from the signed-in student.
    EXPECT_EQ(sent->value1(), "4");
    EXPECT_EQ(sent->value2(), "是");
    EXPECT_EQ(sent->PingjiaName(), "张三");
}
