// The booking reviews against a scripted service: the tab loads and their exact bodies, the rows,
// ticking and select-all (in both twins), the approval and rejection bodies in reverse list order
// with settled rows left out, the refusal without a ticked row, the service's words for a refused
// decision, and the reload of the tab acted on; against a service that holds a reply back: a list
// that arrives for a tab no longer shown, and the tab emptied by a decision while its reload is out.
#include "AdminFixture.h"
#include "TurnTakingServer.h"

#include "WrittenBody.h"

#include "admin/CoachFreeCarViewController.h"
#include "admin/ShenHeYuCheViewModelTableViewCell.h"
#include "admin/coachGeneralYyCarController.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/ProgressOverlay.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "shell/core/AppConfig.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/YuCheRecordModel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace {

// Every list load and every decision goes to this one path; the tests tell them apart by the
// body's top-level type (7 a load, 5 an approval, 12 a rejection, as asserted below).
const QString kPath = QStringLiteral("/App/YuYueService/");

// Three bookings of the day: A and B unsettled, C settled; B a practice-companion booking.
const char* kThreeRows = R"({"err":"700","yuyueInfo":[
  {"ID":"101","SDT":"2015/9/17 8:00:00","EDT":"2015/9/17 8:59:00","OrgID":"3","JiaoLianID":"21","JiaoLianName":"王建亮",
   "YuyueName":"张三","YuyueMobile":"13800000001","type":"1","IFTongyi":" ","ifjs":"0"},
  {"ID":"102","SDT":"2015/9/17 9:00:00","EDT":"2015/9/17 9:59:00","OrgID":"3","JiaoLianID":"21","JiaoLianName":"王建亮",
   "YuyueName":"李四","YuyueMobile":"13800000004","type":"3","IFTongyi":"1"},
  {"ID":"103","SDT":"2015/9/17 14:00:00","EDT":"2015/9/17 14:59:00","OrgID":"3","JiaoLianID":"21","JiaoLianName":"王建亮",
   "YuyueName":"王五","YuyueMobile":"13700000000","type":"2","IFTongyi":"0","ifjs":"1"}]})";

}  // namespace

// Every test starts with the scripted server answering the bookings' path with kThreeRows; a test
// may replace that answer, or switch the base address to a TurnTakingServer that replies in a
// given order.
class BookingReview : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        m_server.answerJson(kPath, kThreeRows);
    }

    // A review of 2015-09-17 pushed on a coach's shell by the menu's handler, its load in.
    template <class Review>
    std::shared_ptr<Review> openReview(const char* identifier) {
        // Role "2" signs in a coach, whose record carries JiaoLianID 21, the value the loads send
        // as jiaoLianId.
        openShell("2");
        auto review = pushReview<Review>(identifier);
        settle();
        return review;
    }
    // The same on a shell already open; its pending load is sent, not yet in.
    template <class Review>
    std::shared_ptr<Review> pushReview(const char* identifier) {
        auto review = std::dynamic_pointer_cast<Review>(
            ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier(identifier));
        // The day is fixed so the load bodies carry the 2015-09-17 search bounds checked below.
        review->setCurrentTime("2015-09-17");
        shell()->closeWithViewController(review);
        return review;
    }
    // Pumps the app's events until the service has had `count` requests: a request whose reply
    // is held brings the loop no event that would let runUntil look again.
    static void waitAtService(TurnTakingServer& service, int count) {
        // Twenty seconds at most; on expiry the loop stops and the EXPECT below reports the
        // shortfall, so the test does not hang.
        QDeadlineTimer deadline(20000);
        while (service.requestCount() < count && !deadline.hasExpired()) {
            // Events run in 5 ms slices with a 1 ms sleep between, so the count is polled without
            // the loop spinning flat out.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        EXPECT_EQ(service.requestCount(), count) << "the requests at the service";
    }
    // Every reply let in, the held ones too.
    void settleAll(TurnTakingServer& service) {
        // Releases the held replies first; settle waits for no request in flight, which cannot
        // happen while a reply is held.
        service.release();
        settle();
    }

    // The body of the request to the bookings' path at `index`, keys in the order written.
    WrittenBody writtenTo(int index) const {
        // The raw bodies are kept because QJsonObject sorts its keys, and these checks need the
        // order in which the keys were written; value(index) past the end gives an empty array.
        QList<QByteArray> bodies;
        for (const auto& request : m_server.requests())
            if (request.path == kPath) bodies << request.body;
        return WrittenBody::read(bodies.value(index));
    }

    static std::shared_ptr<ShenHeYuCheViewModelTableViewCell> row(ui::TableView& table, int index) {
        // The row is scrolled into view without animation, and the table laid out, before its cell
        // is asked for, so the cell returned is the one on screen with its frame set.
        table.scrollRectToVisible(table.rectForRowAtIndexPath({0, index}), false);
        table.layoutIfNeeded();
        return std::dynamic_pointer_cast<ShenHeYuCheViewModelTableViewCell>(table.cellForRowAtIndexPath({0, index}));
    }
    void touchRow(ui::TableView& table, int index) {
        m_window->layoutIfNeeded();
        tap(*row(table, index));
    }
    QList<QJsonObject> itemsOf(const QJsonObject& body) {
        QList<QJsonObject> items;
        // Items are the elements of the body's data array; a body without one gives an empty list.
        for (const auto& item : body.value("data").toArray()) items << item.toObject();
        return items;
    }
};

TEST_F(BookingReview, EachTabLoadsTheDayWithItsFilterAndOnlyTheOtherTabsShowProgress) {
    // The fixture's scripted server answers this load and every later one with the same three
    // rows.
    auto review = openReview<coachGeneralYyCarController>("coachGeneralCar");
    // The values must match exactly, including the double space inside both bounds and the
    // trailing space after 23:59:59.
    const QJsonObject expected{{"orgid", "3"},
                               {"jiaoLianId", "21"},
                               {"iftongyi", ""},
                               {"searchesdt", "2015-09-17  00:00:01"},
                               {"Searcheedt", "2015-09-17  23:59:59 "},
                               {"YuyueName", ""},
                               {"type", "1"}};
    // lastItem is the first element of the last body's data array; the empty iftongyi belongs to
    // the tab shown first, which the last step below confirms.
    EXPECT_EQ(lastItem(kPath), expected);
    // The load's type sits at the body's top level as a number, not a string.
    EXPECT_EQ(bodiesTo(kPath).last().value("type"), QJsonValue(7));
    EXPECT_EQ(review->clickType(), "0");
    EXPECT_EQ(review->mDateSource().size(), 3u);
    EXPECT_TRUE(review->shenheTongguoView.lock()->isHidden());
    // The shown tab's button carries this green; each step checks that the green moves to the
    // tapped tab.
    EXPECT_EQ(review->daichuliBtn.lock()->backgroundColor(), ui::Color::rgb(61, 162, 30));

    // Each step gives a tab button as a member pointer, the iftongyi its load must send and the
    // clickType it must set: "1"/"1", "0"/"2", then ""/"0".
    struct Step {
        std::weak_ptr<ui::Button> coachGeneralYyCarController::*tab;
        const char* filter;
        const char* clickType;
    };
    const Step steps[] = {{&coachGeneralYyCarController::shenheTongguoBtn, "1", "1"},
                          {&coachGeneralYyCarController::shenheJujueBtn, "0", "2"},
                          {&coachGeneralYyCarController::daichuliBtn, "", "0"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.clickType);
        const int before = bodiesTo(kPath).size();
        tap(*((*review).*step.tab).lock());
        // Read right after the tap, before settle: only the steps with a non-empty filter expect
        // the loading message.
        EXPECT_EQ(progressMessage(), QString(step.filter).isEmpty() ? QString() : QStringLiteral("正在加载数据"));
        settle();
        // Each tap sends exactly one load.
        EXPECT_EQ(bodiesTo(kPath).size(), before + 1);
        EXPECT_EQ(lastItem(kPath).value("iftongyi").toString(), step.filter);
        EXPECT_EQ(review->clickType(), step.clickType);
        EXPECT_EQ(((*review).*step.tab).lock()->backgroundColor(), ui::Color::rgb(61, 162, 30));
    }
    // The tab shown: its button loads nothing.
    const int before = bodiesTo(kPath).size();
    tap(*review->daichuliBtn.lock());
    settle();
    // Counted after settle, so a load sent late would still show.
    EXPECT_EQ(bodiesTo(kPath).size(), before);
}

TEST_F(BookingReview, RowsShowTheBookingTheApprovalAndTheSettlement) {
    auto review = openReview<CoachFreeCarViewController>("coachFreeCar");
    auto table = review->daiChuliTableView.lock();
    // The pending table lists all three rows of kThreeRows, approved and refused ones too.
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    struct Expected {
        const char* date;
        const char* kind;
        const char* status;
        const char* settled;
        bool checkShown;
        bool settlementShown;
    };
    // Row by row: type 1, 3 and 2 give the three kinds; IFTongyi " ", "1" and "0" give the three
    // statuses; ifjs 0, missing and 1 give unsettled, unsettled and settled. The date is SDT
    // joined to EDT's zero-padded hour and minute, so "8:59:00" shows as 08:59. The tick box is
    // hidden only on the settled row, and the settlement line only on the pending one.
    const Expected rows[] = {
        {"2015/9/17 8:00:00-08:59", "普通预约", "待处理", "未结算", true, false},
        {"2015/9/17 9:00:00-09:59", "陪练", "同意", "未结算", true, true},
        {"2015/9/17 14:00:00-14:59", "自由预约", "拒绝", "已结算", false, true},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto cell = row(*table, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->yuyueDate.lock()->text(), rows[i].date);
        EXPECT_EQ(cell->yueCheType.lock()->text(), rows[i].kind);
        EXPECT_EQ(cell->statusLable.lock()->text(), rows[i].status);
        EXPECT_EQ(cell->ifJsDescLable.lock()->text(), rows[i].settled);
        EXPECT_EQ(!cell->isCheckBtn.lock()->isHidden(), rows[i].checkShown);
        EXPECT_EQ(!cell->ifJsDescLable.lock()->isHidden(), rows[i].settlementShown);
        EXPECT_EQ(cell->coachNameLable.lock()->text(), "王建亮");
        // Every row has the controller's fixed rowHeight, and the card must fit inside it.
        EXPECT_EQ(cell->bounds().height(), BookingReviewController::rowHeight);
        expectCardFitsItsRow(*cell);
        // Only rows with a visible tick box are checked for the unticked image.
        if (rows[i].checkShown) {
            EXPECT_EQ(cell->isCheckBtn.lock()->backgroundImageForState(ui::ControlState::Normal),
                      ui::Image::named("exam_submit"));
        }
    }
}

TEST_F(BookingReview, TickingEveryRowTurnsSelectAllToItsReverseAndUntickingOneTurnsItBack) {
    // Alike in both twins: the general review also hears, at each touch of a new row, that the
    // row touched before is no longer the table's selected one.
    openShell("2");
    // Both controllers are pushed in turn on one shell, and each gets its three-row load from the
    // fixture's server.
    for (const char* identifier : {"coachFreeCar", "coachGeneralCar"}) {
        SCOPED_TRACE(identifier);
        auto review = pushReview<BookingReviewController>(identifier);
        settle();
        // reviewTab gives one tab's table, select-all button and label, so the same steps run on
        // either controller.
        const ReviewTab pending = review->reviewTab(BookingReviewController::Pending);
        auto& table = *pending.table;
        for (int i = 0; i < 3; ++i) {
            touchRow(table, i);
            // The label turns to 反选 only at the third touch, once all three rows are ticked, the
            // settled one included.
            EXPECT_EQ(pending.selectAllLabel->text(), i < 2 ? "全选" : "反选");
        }
        // select1Status "0" goes with every row ticked and "-1" with not all; each record's
        // isChecked uses the same two strings.
        EXPECT_EQ(review->select1Status(), "0");
        EXPECT_EQ(pending.selectAllButton->currentImage(), ui::Image::named("select_down"));
        EXPECT_EQ(row(table, 0)->isCheckBtn.lock()->backgroundImageForState(ui::ControlState::Normal),
                  ui::Image::named("exam_submit_on"));
        // A second touch on row 1 unticks it, so the list is no longer all ticked.
        touchRow(table, 1);
        EXPECT_EQ(pending.selectAllLabel->text(), "全选");
        EXPECT_EQ(review->select1Status(), "-1");
        EXPECT_EQ(review->mDateSource()[1]->isChecked(), "-1");
    }
}

TEST_F(BookingReview, SelectAllThenApproveSendsTheUnsettledRowsNewestFirst) {
    auto review = openReview<coachGeneralYyCarController>("coachGeneralCar");
    // The general review's select-all ticks every record, the settled one too.
    tap(*review->checkBtn.lock());
    EXPECT_EQ(review->checkLable.lock()->text(), "反选");
    for (const auto& record : review->mDateSource()) EXPECT_EQ(record->isChecked(), "0");

    const int before = bodiesTo(kPath).size();
    review->approvePending();
    // The approval's progress message is up as soon as approvePending returns.
    EXPECT_EQ(progressMessage(), "正在审核,稍等..");
    // The reload goes out only after the approval's reply, so the wait is for two more bodies and
    // nothing in flight.
    waitFor([&] { return bodiesTo(kPath).size() == before + 2 && ui::HttpClient::shared().requestsInFlight() == 0; },
            "the approval and the reload");
    // The scripted reply is no approval: the failure notice, then the same tab again.
    EXPECT_TRUE(notices().contains("审核失败可能已经结算"));
    settle();
    const auto bodies = bodiesTo(kPath);
    ASSERT_EQ(bodies.size(), before + 2);  // the approval, then the pending tab's reload
    const QJsonObject approval = bodies[before];
    // An approval carries type 5 at the top level.
    EXPECT_EQ(approval.value("type"), QJsonValue(5));
    const auto items = itemsOf(approval);
    // Three rows are ticked but only two items are sent: 103 has ifjs 1, is settled and is left
    // out.
    ASSERT_EQ(items.size(), 2);
    // Items run in reverse list order, 102 before 101. Each copies the row's ID, EDT, OrgID, SDT
    // and JiaoLianID and adds iftongyi "1"; type is "1" here although row 102's own type is "3".
    EXPECT_EQ(items[0], (QJsonObject{{"id", "102"},
                                     {"edt", "2015/9/17 9:59:00"},
                                     {"type", "1"},
                                     {"orgID", "3"},
                                     {"sdt", "2015/9/17 9:00:00"},
                                     {"iftongyi", "1"},
                                     {"jiaoLianID", "21"}}));
    EXPECT_EQ(items[1].value("id").toString(), "101");
    const WrittenBody written = writtenTo(before);
    // written.keys is the top-level key order as written: type, then data.
    EXPECT_EQ(written.keys, QStringList({"type", "data"}));
    // Both items keep this written key order, which differs from QJsonObject's sorted order.
    EXPECT_EQ(written.itemKeys(),
              QList<QStringList>(2, QStringList({"id", "edt", "type", "orgID", "sdt", "iftongyi", "jiaoLianID"})));
    // The reload after the decision is the pending tab's own load, with an empty iftongyi.
    EXPECT_EQ(itemsOf(bodies[before + 1])[0].value("iftongyi").toString(), "");
    // After the reload the select-all label is back to 全选.
    EXPECT_EQ(review->checkLable.lock()->text(), "全选");
}

TEST_F(BookingReview, TheRejectionNamesTheTickedRowsNewestFirstInOneItem) {
    auto review = openReview<CoachFreeCarViewController>("coachFreeCar");
    auto table = review->daiChuliTableView.lock();
    touchRow(*table, 0);
    touchRow(*table, 1);
    touchRow(*table, 2);  // settled: ticked, and left out
    const int before = bodiesTo(kPath).size();
    review->rejectPending();
    settle();
    // The first body after the three touches is the rejection.
    const QJsonObject rejection = bodiesTo(kPath)[before];
    // A rejection carries type 12.
    EXPECT_EQ(rejection.value("type"), QJsonValue(12));
    const auto items = itemsOf(rejection);
    ASSERT_EQ(items.size(), 1);
    // Unlike an approval, a rejection sends one item. It holds the ticked unsettled IDs joined by
    // commas, newest first (102,101), iftongyi "0", type "2", and the coach's ID under the key
    // jiaolianID.
    EXPECT_EQ(items[0], (QJsonObject{{"type", "2"}, {"iftongyi", "0"}, {"ids", "102,101"}, {"jiaolianID", "21"}}));
    const WrittenBody written = writtenTo(before);
    EXPECT_EQ(written.keys, QStringList({"type", "data"}));
    EXPECT_EQ(written.itemKeys(), QList<QStringList>({{"type", "iftongyi", "ids", "jiaolianID"}}));
}

TEST_F(BookingReview, NothingTickedOrOnlySettledRowsTickedSendsNothing) {
    auto review = openReview<CoachFreeCarViewController>("coachFreeCar");
    auto table = review->daiChuliTableView.lock();
    // Requests to any path are counted, so nothing at all may be sent.
    const int before = m_server.requestCount();
    review->approvePending();
    review->rejectPending();
    // Only the settled row 103 is ticked; a decision leaves it out, so the approval has nothing to
    // send.
    touchRow(*table, 2);
    review->approvePending();
    // Three refusals in a row: one notice, not three like ones queued.
    EXPECT_EQ(notices(), QStringList({"至少选择一条进行处理"}));
    settle();
    // Nothing is sent even after the replies and overlays are let go.
    EXPECT_EQ(m_server.requestCount(), before);
}

TEST_F(BookingReview, ADayWithoutBookingsShowsAnEmptyTableAndTheSuccessNotice) {
    // Set before the shell opens, so every load lists nothing.
    m_server.answerJson(kPath, R"({"err":"700","yuyueInfo":[]})");
    openShell("2");
    // The review checked is the shell's first screen, read as the content's top controller.
    auto review = visible<CoachFreeCarViewController>();
    review->showApprovedTab();
    // Waits on the load alone, without letting overlays go, before the notice is checked.
    waitFor([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, "the load");
    EXPECT_TRUE(notices().contains("获取数据成功"));
    EXPECT_EQ(review->shenHeOkTableView.lock()->numberOfRowsInSection(0), 0);
}

namespace {

// The day's bookings as the service lists them: `count` unsettled ones, IDs from `firstId`, hours
// from `firstHour`, pending unless `approval` says otherwise.
std::string bookings(int count, int firstId, int firstHour = 8, const char* approval = " ") {
    // Example: bookings(2, 102, 9) gives IDs 102 and 103 at 9:00–9:59 and 10:00–10:59, both type 1
    // and ifjs 0, with IFTongyi " " unless approval says otherwise; hours are not zero-padded.
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(QJsonObject{{"ID", QString::number(firstId + i)},
                                {"SDT", QStringLiteral("2015/9/17 %1:00:00").arg(firstHour + i)},
                                {"EDT", QStringLiteral("2015/9/17 %1:59:00").arg(firstHour + i)},
                                {"OrgID", "3"},
                                {"JiaoLianID", "21"},
                                {"JiaoLianName", "王建亮"},
                                {"YuyueName", "张三"},
                                {"YuyueMobile", "13800000001"},
                                {"type", "1"},
                                {"IFTongyi", approval},
                                {"ifjs", "0"}});
    // err "700" is what every load reply in this file carries, kThreeRows included.
    const QJsonObject reply{{"err", "700"}, {"yuyueInfo", rows}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace

TEST_F(BookingReview, APendingListArrivingAfterTheCoachMovedToAnotherTabIsNotApplied) {
    // The pending load shows no overlay, so the coach may switch tabs while it is out; here its
    // reply comes after the approved tab's own.
    TurnTakingServer service({{bookings(3, 101), true}, {bookings(1, 201)}});
    openShell("2");
    // Switched after openShell, so the shell's first screen loaded from the fixture's server and
    // only the review's requests reach this one.
    AppConfig::overrideServiceBaseAddress(service.baseAddress());
    auto review = pushReview<coachGeneralYyCarController>("coachGeneralCar");
    // The pending load has reached the service; its reply waits for release.
    waitAtService(service, 1);
    review->showApprovedTab();
    // The approved list arrives while the pending reply is still held, so the replies come back in
    // reverse order.
    waitFor([&] { return review->mDateSource().size() == 1; }, "the approved list");

    // Releasing now delivers the stale pending list after the approved one.
    settleAll(service);
    EXPECT_EQ(review->clickType(), "1");
    ASSERT_EQ(review->mDateSource().size(), 1u);
    // The review keeps the approved tab and 201; the late three rows reach neither mDateSource nor
    // the pending table.
    EXPECT_EQ(review->mDateSource()[0]->ID(), "201");
    EXPECT_EQ(review->shenheTongyiTableView.lock()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(review->daichuliTableView.lock()->numberOfRowsInSection(0), 0);
}

namespace {

// The booking IDs a decision's body names: each approval item's "id", or the rejection's "ids".
QStringList decidedIds(const QByteArray& body) {
    QStringList ids;
    for (const auto& item : QJsonDocument::fromJson(body).object().value("data").toArray()) {
        const QJsonObject fields = item.toObject();
        // Example: an item {"ids":"102,101"} gives 102 and 101, approval items give one id each,
        // and a body that is not JSON gives an empty list.
        if (fields.contains("ids"))
            ids << fields.value("ids").toString().split(',');
        else
            ids << fields.value("id").toString();
    }
    return ids;
}

}  // namespace

namespace {

// The two decisions a coach makes on the ticked rows, with the code of their success.
struct Decision {
    const char* name;
    void (BookingReviewController::*decide)();
    const char* code;
};
// A decision's success codes are "500" for approve and "1200" for reject; the refusal tests below
// use 501 and 1201.
const Decision kDecisions[] = {{"approve", &BookingReviewController::approvePending, "500"},
                               {"reject", &BookingReviewController::rejectPending, "1200"}};

}  // namespace

TEST_F(BookingReview, WhileTheReloadAfterADecisionIsHeldTheTabShowsTicksAndActsOnTheEmptiedListAlone) {
    // Three rows, the first ticked, a decision, and the reload it sends held: the decided rows
    // leave the table with the list. Neither a touch where a row was, nor 拒绝, nor 全选 finds a
    // row; once the reload is in, its rows are drawn and ticked again.
    openShell("2");
    // Four runs on one shell, each controller with each decision, and each run gets its own
    // TurnTakingServer.
    for (const char* identifier : {"coachFreeCar", "coachGeneralCar"})
        for (const Decision& action : kDecisions) {
            SCOPED_TRACE(std::string(identifier) + ", " + action.name);
            const std::string decided = std::string(R"({"err":")") + action.code + R"("})";
            // In request order: the load of 101–103, the decision's reply, the reload held with
            // 102 and 103 at 9 and 10, and a reply for the second decision.
            TurnTakingServer service({{bookings(3, 101)}, {decided}, {bookings(2, 102, 9), true}, {decided}});
            AppConfig::overrideServiceBaseAddress(service.baseAddress());
            auto review = pushReview<BookingReviewController>(identifier);
            waitFor([&] { return review->mDateSource().size() == 3; }, "the pending list");
            letOverlaysGo();
            const ReviewTab pending = review->reviewTab(BookingReviewController::Pending);
            auto& table = *pending.table;
            ASSERT_FALSE(table.visibleCells().empty());
            // The first row's rectangle in window coordinates, kept so the same spot can be
            // touched after the rows are gone.
            const ui::Rect firstRow = table.convertRectTo(table.rectForRowAtIndexPath({0, 0}), nullptr);
            touchRow(table, 0);
            ((*review).*action.decide)();
            // The list empties as soon as the decision's reply is in, before the reload is
            // answered.
            waitFor([&] { return review->mDateSource().empty(); }, "the decision's reply");
            waitAtService(service, 3);  // the reload, held
            letOverlaysGo();

            EXPECT_EQ(table.numberOfRowsInSection(0), 0) << "rows drawn while the reload is held";
            EXPECT_TRUE(table.visibleCells().empty()) << "rows drawn while the reload is held";
            EXPECT_EQ(pending.selectAllLabel->text(), "全选");
            // Taps whatever now lies at the old row's centre; the label staying 全选 shows that
            // nothing was ticked.
            tapAt(firstRow.center());
            EXPECT_EQ(pending.selectAllLabel->text(), "全选") << "a touch where the ticked row was";
            review->rejectPending();
            EXPECT_EQ(notices(), QStringList({"至少选择一条进行处理"}));
            // select1 is the select-all action; on the emptied list it must bring back no rows.
            review->select1();
            EXPECT_EQ(table.numberOfRowsInSection(0), 0) << "全选 on the emptied list";
            EXPECT_TRUE(table.visibleCells().empty());
            // Three requests: the load, the decision and the held reload; the rejection and the
            // select-all sent nothing.
            EXPECT_EQ(service.requestCount(), 3) << "nothing sent while the reload is held";

            // The held reload of 102 and 103 now lands.
            settleAll(service);
            ASSERT_EQ(table.numberOfRowsInSection(0), 2);
            auto first = row(table, 0);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->statusLable.lock()->text(), "待处理");
            EXPECT_EQ(first->isCheckBtn.lock()->backgroundImageForState(ui::ControlState::Normal),
                      ui::Image::named("exam_submit"));
            EXPECT_EQ(pending.selectAllLabel->text(), "全选");
            touchRow(table, 0);
            // Only 102 is ticked, so the rejection that follows names 102 alone.
            EXPECT_EQ(review->mDateSource()[0]->isChecked(), "0");
            review->rejectPending();
            waitAtService(service, 4);
            // The fourth request, index 3, is that rejection; its IDs come from splitting "ids".
            EXPECT_EQ(decidedIds(service.bodies().value(3)), QStringList{"102"});
            settleAll(service);
        }
}

TEST_F(BookingReview, ARefusedDecisionShowsTheServicesWordsOrElseItsOwn) {
    struct Case {
        const char* name;
        void (BookingReviewController::*decide)();
        const char* reply;
        const char* notice;
    };
    // Each case pairs a decision with a refusing reply and the notice expected: the service's msg
    // when it is not empty, else the fixed fallback text.
    const Case cases[] = {
        {"approval with a reason", &BookingReviewController::approvePending,
         R"({"err":"501","msg":"没有找到该预约,审核失败"})", "没有找到该预约,审核失败"},
        {"approval without one", &BookingReviewController::approvePending, R"({"err":"501"})", "审核失败可能已经结算"},
        {"rejection with a reason", &BookingReviewController::rejectPending,
         R"({"err":"1201","msg":"审核失败,预约已经结算"})", "审核失败,预约已经结算"},
        {"rejection with an empty one", &BookingReviewController::rejectPending, R"({"err":"1201","msg":""})",
         "审核失败可能已经结算"},
    };
    openShell("2");
    for (const char* identifier : {"coachFreeCar", "coachGeneralCar"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(identifier) + ", " + c.name);
            // Three replies: a one-row load, the refusal, and the reload that follows it.
            TurnTakingServer service({{bookings(1, 101)}, {c.reply}, {bookings(1, 101)}});
            AppConfig::overrideServiceBaseAddress(service.baseAddress());
            auto review = pushReview<BookingReviewController>(identifier);
            waitFor([&] { return review->mDateSource().size() == 1; }, "the pending list");
            letOverlaysGo();
            // Ticks the single row through select-all so the decision has something to send.
            review->select1();
            ((*review).*c.decide)();
            // Waits for all three requests and nothing in flight, so the reload after the refusal
            // is back too.
            waitFor([&] { return service.requestCount() == 3 && ui::HttpClient::shared().requestsInFlight() == 0; },
                    "the decision and the reload");
            EXPECT_TRUE(notices().contains(c.notice)) << notices().join(" | ").toStdString();
            // Exactly one notice with that text: the refusal is not shown twice.
            EXPECT_EQ(notices().count(c.notice), 1);
            // When the service gave its own words, the fallback must not appear beside them.
            if (QString(c.notice) != "审核失败可能已经结算") {
                EXPECT_FALSE(notices().contains("审核失败可能已经结算"));
            }
            // This case's overlays are let go before the next review is pushed.
            letOverlaysGo();
        }
}

TEST_F(BookingReview, ARefusedApprovalReadsWholeWhileTheListReloadsAndBeforeTheReloadsSuccess) {
    // The refusal must be read as a refusal: neither the reload's progress message, sent at once,
    // nor its success notice is drawn over it, at any phone size.
    for (const ui::Size size : {ui::Size{320, 480}, ui::Size{375, 667}, ui::Size{414, 736}}) {
        // The trace shows the size as one number, 320 × 480 as 320480.
        SCOPED_TRACE(size.width * 1000 + size.height);
        // Set before openShell, so each size gets a new shell laid out for it.
        ui::Screen::main().setSize(size);
        // A load of two rows, the refusal, and the reload, held.
        TurnTakingServer service({{bookings(2, 101)}, {R"({"err":"501"})"}, {bookings(2, 101), true}});
        openShell("2");
        AppConfig::overrideServiceBaseAddress(service.baseAddress());
        auto review = pushReview<coachGeneralYyCarController>("coachGeneralCar");
        waitFor([&] { return review->mDateSource().size() == 2; }, "the pending list");
        // The load's own notices are gone before the decision, so the refusal's notice is the one
        // checked.
        waitOutNotices();

        review->select1();
        review->approvePending();
        // The progress message must be up before any reply arrives.
        ASSERT_EQ(progressMessage(), "正在审核,稍等..");
        waitFor([] { return noticeOnScreen("审核失败可能已经结算") != nullptr; }, "the refusal");
        waitAtService(service, 3);  // the reload, held
        // Advances the app's clock past the progress overlay's animation, plus 0.05 s, so any
        // overlay the held reload raised has finished coming in before the refusal is checked.
        ui::RunLoop::main().advance(ui::ProgressOverlay::animationDuration + 0.05);
        EXPECT_TRUE(noticeReadsOnScreen("审核失败可能已经结算")) << "while the reload is out";

        service.release();
        waitFor([] { return noticeOnScreen("获取数据成功") != nullptr; }, "the reload's success");
        // 0.2 s after the success notice appears, the refusal must still read whole.
        ui::RunLoop::main().advance(0.2);
        EXPECT_TRUE(noticeReadsOnScreen("审核失败可能已经结算")) << "once the reload is in";
        // The clock has now moved noticeSeconds since the success notice appeared: the refusal is
        // gone and the success notice reads on its own.
        ui::RunLoop::main().advance(OverlayShortcuts::noticeSeconds - 0.2);
        EXPECT_EQ(noticeOnScreen("审核失败可能已经结算"), nullptr);
        EXPECT_TRUE(noticeReadsOnScreen("获取数据成功"));
        // The success notice is waited out before the next size opens a new shell.
        waitOutNotices();
    }
}

TEST_F(BookingReview, ADecisionActsOnTheRowsTheTabShowsWhileItsLoadIsOutOrAfterItFailed) {
    // The pending tab shows 11:00 (301) from its first load; the approved tab then lists 15:00 (9).
    // Back on the pending tab, its load is held or fails: the coach ticks the 11:00 row it still
    // shows and decides. The decision names 301, never the approved tab's 9.
    openShell("2");
    for (const char* identifier : {"coachFreeCar", "coachGeneralCar"})
        for (const Decision& action : kDecisions)
            for (const bool held : {true, false}) {
                SCOPED_TRACE(std::string(identifier) + ", " + action.name + (held ? ", load held" : ", load failed"));
                const std::string decided = std::string(R"({"err":")") + action.code + R"("})";
                // Five replies: the pending load with 301 at 11:00; the approved load with 9 at
                // 15:00, IFTongyi "1"; the pending tab's second load, held with 301 again or an
                // empty body; the decision's reply; and an empty list for the reload after it.
                TurnTakingServer service({{bookings(1, 301, 11)},
                                          {bookings(1, 9, 15, "1")},
                                          {held ? bookings(1, 301, 11) : std::string(), held},
                                          {decided},
                                          {bookings(0, 1)}});
                AppConfig::overrideServiceBaseAddress(service.baseAddress());
                auto review = pushReview<BookingReviewController>(identifier);
                waitFor([&] { return review->mDateSource().size() == 1; }, "the pending list");
                review->showApprovedTab();
                waitFor([&] { return ui::HttpClient::shared().requestsInFlight() == 0; }, "the approved list");
                // mDateSource with a tab reads that tab's list; the approved one holds only
                // booking 9.
                ASSERT_EQ(review->mDateSource(BookingReviewController::Approved).size(), 1u);
                letOverlaysGo();

                // Returning to the pending tab sends the third request, either held or answered
                // with the empty body.
                review->showPendingTab();
                if (held)
                    waitAtService(service, 3);
                else
                    waitFor([&] { return ui::HttpClient::shared().requestsInFlight() == 0; }, "the failed load");
                letOverlaysGo();
                auto& table = *review->reviewTab(BookingReviewController::Pending).table;
                auto shown = row(table, 0);
                ASSERT_TRUE(shown);
                // The row still shows the first load's pending booking, not the approved tab's.
                EXPECT_EQ(shown->stuNameLable.lock()->text(), "张三");
                EXPECT_EQ(shown->statusLable.lock()->text(), "待处理");
                touchRow(table, 0);
                EXPECT_EQ(row(table, 0)->isCheckBtn.lock()->backgroundImageForState(ui::ControlState::Normal),
                          ui::Image::named("exam_submit_on"));
                ((*review).*action.decide)();
                // The decision is the fourth request, its body at index 3.
                waitAtService(service, 4);
                EXPECT_EQ(decidedIds(service.bodies().value(3)), QStringList{"301"});
                // Lets every remaining reply in, the held one too, before the next run.
                settleAll(service);
                letOverlaysGo();
            }
}

TEST_F(BookingReview, AfterEveryLoadTheSelectAllAgreesWithTheRows) {
    // A select-all or a row touched while the tab's reload is out changes ticks that the new
    // list does not have: once the list is in, the label is "全选" again and its next tap ticks
    // every row.
    struct Case {
        const char* name;
        std::vector<TurnTakingServer::Reply> script;
        // What the coach does on the pending tab before its reload, and while it is out.
        std::function<void(BookingReviewController&)> before, meanwhile;
        // The row count the held reload brings, checked against mDateSource after release.
        size_t reloaded;
    };
    // Ticks every row, approves, and waits for the list to empty on the 500 reply; the reload that
    // follows is the held third reply.
    const auto allThenApprove = [](BookingReviewController& review) {
        review.select1();
        review.approvePending();
        waitFor([&] { return review.mDateSource().empty(); }, "the approval's reply");
    };
    const auto selectAll = [](BookingReviewController& review) { review.select1(); };
    // The first case reloads the same two rows, the second reloads none, and the third leaves the
    // pending tab and comes back, so its reload is held while the single row is touched.
    const Case cases[] = {
        {"全选 on the list a decision emptied",
         {{bookings(2, 101)}, {R"({"err":"500"})"}, {bookings(2, 101), true}},
         allThenApprove,
         selectAll,
         2},
        {"全选 on the emptied list, and the reload lists none",
         {{bookings(2, 101)}, {R"({"err":"500"})"}, {bookings(0, 1), true}},
         allThenApprove,
         selectAll,
         0},
        {"the only row touched while the tab's reload is out",
         {{bookings(1, 101)}, {bookings(1, 9, 15, "1")}, {bookings(1, 101), true}},
         [](BookingReviewController& review) {
             review.showApprovedTab();
             waitFor([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, "the approved list");
             letOverlaysGo();
             review.showPendingTab();
         },
         [this](BookingReviewController& review) {
             // Captures this for touchRow, which lays out m_window.
             touchRow(*review.reviewTab(BookingReviewController::Pending).table, 0);
         },
         1},
    };
    openShell("2");
    for (const char* identifier : {"coachFreeCar", "coachGeneralCar"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(identifier) + ", " + c.name);
            TurnTakingServer service(c.script);
            AppConfig::overrideServiceBaseAddress(service.baseAddress());
            auto review = pushReview<BookingReviewController>(identifier);
            // Any row in the list means the first load has arrived.
            waitFor([&] { return !review->mDateSource().empty(); }, "the pending list");
            const ReviewTab pending = review->reviewTab(BookingReviewController::Pending);
            c.before(*review);
            // Each case's before step ends with a third request sent; the script holds its reply.
            waitAtService(service, 3);
            letOverlaysGo();
            c.meanwhile(*review);
            // While the reload is held, every row of the shown list is ticked, or none is left to
            // tick, so the label reads 反选.
            EXPECT_EQ(pending.selectAllLabel->text(), "反选") << "while the reload is out";

            settleAll(service);
            ASSERT_EQ(review->mDateSource().size(), c.reloaded);
            // The select-all is reset in all three places: the label, select1Status "-1" and the
            // select_up image.
            EXPECT_EQ(pending.selectAllLabel->text(), "全选");
            EXPECT_EQ(review->select1Status(), "-1");
            EXPECT_EQ(pending.selectAllButton->currentImage(), ui::Image::named("select_up"));
            // Its next tap ticks every new row; with zero rows the loop checks nothing, but the
            // label still turns.
            review->select1();
            EXPECT_EQ(pending.selectAllLabel->text(), "反选");
            for (const auto& record : review->mDateSource()) EXPECT_EQ(record->isChecked(), "0");
            letOverlaysGo();
        }
}

TEST_F(BookingReview, TheActionButtonsSitUnderTheMiddleOfTheListOnEveryPhone) {
    // The narrow phones keep their own button widths and spacings.
    for (const ui::Size screen : {ui::Size(320, 480), ui::Size(375, 667), ui::Size(414, 736)}) {
        const double width = screen.width;
        ui::Screen::main().setSize(screen);
        // A new shell for each size, opened after the screen is resized.
        openShell("2");
        for (const char* identifier : {"coachFreeCar", "coachGeneralCar"}) {
            SCOPED_TRACE(std::string(identifier) + " at " + std::to_string(int(width)));
            auto review = pushReview<BookingReviewController>(identifier);
            settle();
            for (auto tab : {BookingReviewController::Pending, BookingReviewController::Approved,
                             BookingReviewController::Rejected}) {
                SCOPED_TRACE(tab);
                const ReviewTab views = review->reviewTab(tab);
                // Hidden tabs' panels are shown so that every tab's bar is laid out and measured.
                views.panel->setHidden(false);
                m_window->layoutIfNeeded();
                // The bar under the table holds the tab's action buttons.
                auto bar = views.panel->subviews().back();
                std::vector<ui::Rect> buttons;
                // Only Button subviews count; other views in the bar are skipped.
                for (const auto& view : bar->subviews())
                    if (std::dynamic_pointer_cast<ui::Button>(view)) buttons.push_back(view->frame());
                // The pending tab has two buttons, the other tabs one each.
                ASSERT_EQ(buttons.size(), tab == BookingReviewController::Pending ? 2u : 1u);
                EXPECT_DOUBLE_EQ(bar->frame().width(), width);
                // Widths: 80 at 320 points, 100 at 375 and 414.
                EXPECT_DOUBLE_EQ(buttons.front().width(), width == 320 ? 80 : 100);
                // The buttons' span is centred: the midpoint of the first's left edge and the
                // last's right edge lies within half a point of width/2, which is 160, 187.5 or
                // 207.
                EXPECT_NEAR((buttons.front().minX() + buttons.back().maxX()) / 2, width / 2, 0.5);
            }
        }
        // Overlays are let go before the next size.
        letOverlaysGo();
    }
}
