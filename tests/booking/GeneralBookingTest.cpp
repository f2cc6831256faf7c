// The general booking's booking page against a scripted server: the day query and its marks, the
// day steps, picks and the confirm overlay, the submission and its items, the replies the service
// would never send, and the per-device layout.
#include "BookingScreenFixture.h"

#include "WrittenBody.h"

#include "platform/DatePickerSheet.h"
#include "platform/KeyframeAnimation.h"
#include "platform/LayerAnimations.h"
#include "platform/LayoutConstraint.h"
#include "platform/ProgressOverlay.h"
#include "platform/Renderer.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "shell/core/OverlayShortcuts.h"

namespace {

// The single path that both the day query and the booking submission post to. SetUp and each test
// set the reply for it before the request they expect.
const QString bookingPath = QStringLiteral("/App/YuYueService/");

// Builds a day reply in the shape the screen reads: err "1100", the message that the success
// notice later shows, and one Info entry per start whose SDT and EDT both hold that start. With an
// empty list, Info is an empty array, so every slot comes back free. For example, {"2015/6/2
// 8:00:00"} gives one entry, and that entry marks the first slot taken.
QByteArray dayReply(const QStringList& starts) {
    QJsonArray info;
    for (const QString& start : starts) info.append(QJsonObject{{"SDT", start}, {"EDT", start}});
    return QJsonDocument(QJsonObject{{"err", "1100"}, {"msg", "获取数据成功"}, {"Info", info}}).toJson();
}

// The button of the overlay's box titled `title`.
std::shared_ptr<ui::Button> overlayButton(const HourSlotBookingController& screen, const QString& title) {
    for (const auto& view : screen.contentView->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view); button && button->currentTitle() == title)
            return button;
    return nullptr;
}

// Relies on the message label being the box's second subview. at() throws when the box holds fewer
// than two views, and the cast yields null when that view is not a Label.
std::shared_ptr<ui::Label> overlayMessage(const HourSlotBookingController& screen) {
    const auto& views = screen.contentView->subviews();
    return std::dynamic_pointer_cast<ui::Label>(views.at(1));
}

}  // namespace

// SetUp points the app at the scripted server before any screen opens, so every request in these
// tests reaches m_server. It also answers the booking path with an empty day, so the query sent on
// opening frees all ten slots.
class GeneralBooking : public BookingScreenFixture {
protected:
    void SetUp() override {
        BookingScreenFixture::SetUp();
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
        m_server.answerJson(bookingPath, dayReply({}));
    }

    // Opens the general screen at the given size (375x667 unless told otherwise) and waits for the
    // day query it sends on opening. It then lets the notices go, so later notice checks see only
    // what the test itself causes. The request counts passed to waitForRequests are totals since
    // the test began, which is why later waits add up.
    std::shared_ptr<FreedCarViewController> openAndSettle(ui::Size screen = {375, 667}) {
        auto general = openGeneral(screen);
        EXPECT_TRUE(waitForRequests(m_server, 1));
        letNoticesGo();
        return general;
    }

    // Slots count from 0. The tests show slot 0 picking "08:00-08:59" and slot 9 picking
    // "17:00-17:59", one slot per hour.
    void tapSlot(FreedCarViewController& general, int slot) { tap(*general.slotButtons()[static_cast<size_t>(slot)]); }

    // Slots as "free", "picked" or "taken".
    static QStringList slotStates(const FreedCarViewController& general) {
        QStringList states;
        int slot = 0;
        for (const auto& button : general.slotButtons()) {
            const bool green = button->backgroundColor() == HourSlotBookingController::pickedSlotColor();
            EXPECT_TRUE(green || button->backgroundColor() == HourSlotBookingController::freeSlotColor());
            states << (!button->isEnabled() ? "taken" : green ? "picked" : "free");
            // A taken slot wears the picked colour, so only isEnabled tells it apart from a pick.
            if (!button->isEnabled()) {
                EXPECT_TRUE(green);
            }
            // A taken slot counts as not picked, so its flag must differ from "1".
            EXPECT_EQ(general.slotFlag(slot++) == "1", states.last() == "picked");
        }
        return states;
    }

    ScriptedServer m_server;
};

// Opening shows tomorrow with the booking tab active (clickStatus "0") and sends exactly one day
// query. The query has body type 11, and its first item spans tomorrow from 00:00:01 to 23:59:59.
TEST_F(GeneralBooking, OpensOnTomorrowWithTheCoachAndAsksForTheStudentsDay) {
    auto general = openAndSettle();
    const QString tomorrow = daysFromToday(1);
    EXPECT_EQ(general->timeLable.lock()->text(), tomorrow);
    EXPECT_EQ(general->currentTime, tomorrow);
    EXPECT_EQ(general->coachNameLable.lock()->text(), "王建国");
    EXPECT_EQ(general->phoneLable.lock()->text(), "13900000001");
    EXPECT_EQ(general->carNoLable.lock()->text(), "皖A1234学");
    EXPECT_TRUE(general->lookYyView.lock()->isHidden());
    EXPECT_EQ(general->wantYyBtn.lock()->backgroundColor(), FreedCarViewController::activeTabColor());
    EXPECT_EQ(general->clickStatus, "0");
    EXPECT_EQ(general->lookYyTable.lock()->rowHeight(), 140);

    ASSERT_EQ(m_server.requestCount(), 1);
    const auto request = m_server.requests().first();
    EXPECT_EQ(request.path, bookingPath);
    EXPECT_EQ(bodyOf(request).value("type"), QJsonValue(11));
    // The comparison is exact, so the two spaces before each time and the trailing space after
    // 23:59:59 are part of what the screen must send.
    EXPECT_EQ(firstItem(request), (QJsonObject{{"orgid", "1"},
                                               {"SysRegId", "1"},
                                               {"SearcheSDT", tomorrow + "  00:00:01"},
                                               {"SearcheEDT", tomorrow + "  23:59:59 "},
                                               {"type", "1"}}));
    // Every slot has a non-empty title, and the buttons carry the titles in slot order.
    for (const QString& title : HourSlotBookingController::slotTitles()) EXPECT_FALSE(title.isEmpty());
    int slot = 0;
    for (const auto& button : general->slotButtons())
        EXPECT_EQ(button->currentTitle(), HourSlotBookingController::slotTitles()[static_cast<size_t>(slot++)]);
}

// The reply's dates differ from the shown day, yet slots are marked, so only the hour counts. 8:00
// takes slot 0 and 14:00 takes slot 6. 8:30 is not on a full hour, and 7:00 and 18:00 fall outside
// 08:00–17:59, so all three mark nothing. "nonsense" is skipped, and the reply still counts as a
// success.
TEST_F(GeneralBooking, MarksTakenTheFullHoursTheDayReplyLists) {
    m_server.answerJson(bookingPath, dayReply({"2015/6/2 8:00:00", "2015/6/2 14:00:00", "2015/6/2 8:30:00",
                                               "2015/6/2 18:00:00", "2015/6/2 7:00:00", "nonsense"}));
    auto general = openGeneral();
    ASSERT_TRUE(waitForRequests(m_server, 1));
    EXPECT_EQ(noticesWithKind(), QStringList{"success: 获取数据成功"});
    EXPECT_EQ(slotStates(*general),
              (QStringList{"taken", "free", "free", "free", "free", "free", "taken", "free", "free", "free"}));
    // A taken slot cannot be picked.
    tapSlot(*general, 0);
    // Tapping the taken slot adds no pick and leaves its flag at "0".
    EXPECT_TRUE(general->timeArray.isEmpty());
    EXPECT_EQ(general->clickEightBtnStr(), "0");
}

// Tomorrow is the lower bound, and stepping back from it is refused locally. Stepping forward has
// no upper bound, and each step sends its own day query.
TEST_F(GeneralBooking, RefusesDaysBeforeTomorrowAndStepsForwardWithoutLimit) {
    auto general = openAndSettle();
    const QString tomorrow = daysFromToday(1);
    general->timeBack();
    EXPECT_EQ(noticesWithKind(), QStringList{"error: 不能小于" + tomorrow + "!"});
    EXPECT_EQ(general->timeLable.lock()->text(), tomorrow);
    // The refusal raises a notice that names tomorrow, keeps the label, and sends no request.
    EXPECT_EQ(m_server.requestCount(), 1) << "a refused day asks nothing";
    letNoticesGo();

    // Tomorrow counts as step 1, so steps 2 to 40 add 39 days and reach daysFromToday(40).
    // Together with the opening query, that makes 40 requests.
    for (int step = 2; step <= 40; ++step) general->timeAhead();
    EXPECT_EQ(general->timeLable.lock()->text(), daysFromToday(40));
    EXPECT_EQ(general->currentTime, daysFromToday(40));
    ASSERT_TRUE(waitForRequests(m_server, 40));
    QStringList asked;
    // Collects each query's SearcheSDT to prove the fortieth day was actually asked for.
    for (const auto& request : m_server.requests()) asked << firstItem(request).value("SearcheSDT").toString();
    EXPECT_TRUE(asked.contains(daysFromToday(40) + "  00:00:01"));
    letNoticesGo();

    // Stepping back above the bound is allowed: day 39 is shown and becomes the 41st request.
    general->timeBack();
    EXPECT_EQ(general->timeLable.lock()->text(), daysFromToday(39));
    ASSERT_TRUE(waitForRequests(m_server, 41));
}

// Tapping the date label opens the picker preset to tomorrow. Confirms pass a date followed by "
// 00:00:00 +0000".
TEST_F(GeneralBooking, TheDatePickerTakesTomorrowAndRefusesToday) {
    auto general = openAndSettle();
    tap(*general->timeLable.lock());
    ASSERT_TRUE(general->pickview);
    EXPECT_EQ(general->pickview->date(), QDate::currentDate().addDays(1));

    // Today is refused with the same notice as a step back, and the label keeps tomorrow.
    general->datePickerDidConfirm(*general->pickview, today() + " 00:00:00 +0000");
    EXPECT_EQ(noticesWithKind(), QStringList{"error: 不能小于" + daysFromToday(1) + "!"});
    EXPECT_EQ(general->timeLable.lock()->text(), daysFromToday(1));
    letNoticesGo();

    // A day five ahead is accepted, shown, and queried, which makes it the second request.
    general->datePickerDidConfirm(*general->pickview, daysFromToday(5) + " 00:00:00 +0000");
    EXPECT_EQ(general->timeLable.lock()->text(), daysFromToday(5));
    ASSERT_TRUE(waitForRequests(m_server, 2));
    letNoticesGo();
    general->datePickerDidConfirm(*general->pickview, daysFromToday(1) + " 00:00:00 +0000");
    EXPECT_EQ(general->timeLable.lock()->text(), daysFromToday(1)) << "the first bookable day itself is accepted";
}

// Picks are kept in tap order: tapping slots 1, 0 and 5 gives 09, 08, 13. Tapping a picked slot
// removes it and resets its flag to "0".
TEST_F(GeneralBooking, PicksUnpicksAndADayStepEmptiesThePicks) {
    auto general = openAndSettle();
    tapSlot(*general, 1);
    tapSlot(*general, 0);
    tapSlot(*general, 5);
    EXPECT_EQ(general->timeArray, (QStringList{"09:00-09:59", "08:00-08:59", "13:00-13:59"}));
    EXPECT_EQ(slotStates(*general),
              (QStringList{"picked", "picked", "free", "free", "free", "picked", "free", "free", "free", "free"}));

    // Unpicking and picking again puts it at the end.
    tapSlot(*general, 1);
    EXPECT_EQ(general->timeArray, (QStringList{"08:00-08:59", "13:00-13:59"}));
    EXPECT_EQ(general->clickNineBtnStr(), "0");
    // Picking slot 1 again appends it, so the list order is tap order, not hour order.
    tapSlot(*general, 1);
    EXPECT_EQ(general->timeArray, (QStringList{"08:00-08:59", "13:00-13:59", "09:00-09:59"}));

    // A day step drops every pick and frees every slot. The empty day reply from SetUp keeps all
    // ten free.
    general->timeAhead();
    EXPECT_TRUE(general->timeArray.isEmpty());
    EXPECT_EQ(slotStates(*general), QStringList(10, "free"));
    ASSERT_TRUE(waitForRequests(m_server, 2));
    letNoticesGo();
    tapSlot(*general, 9);
    // A single tap picks again, which shows that the day step also reset every flag.
    EXPECT_EQ(general->timeArray, QStringList{"17:00-17:59"}) << "one tap picks after a day step";
}

TEST_F(GeneralBooking, ConfirmsThePicksAndSubmitsThemNewestFirst) {
    auto general = openAndSettle();
    const QString day = daysFromToday(1);

    // Submitting with no picks raises an error notice and adds no overlay.
    general->submit();
    EXPECT_EQ(noticesWithKind(), QStringList{"error: 至少选择一小时!"});
    EXPECT_FALSE(general->STAlertView && general->STAlertView->superview());
    letNoticesGo();

    tapSlot(*general, 1);
    tapSlot(*general, 0);
    general->submit();
    ASSERT_TRUE(general->STAlertView && general->STAlertView->superview());
    const auto overlay = general->STAlertView;
    // The total counts the picks, so two picks give "共计2小时".
    EXPECT_EQ(general->totalHours, "共计2小时");
    EXPECT_EQ(overlayMessage(*general)->text(),
              "选择的教练:王建国 \n 所选预约时间:" + day + "  09:00-09:59 08:00-08:59 \n 共计:共计2小时 ");
    // Each overlay starts exactly one layer animation.
    EXPECT_EQ(ui::LayerAnimations::animations(*overlay).size(), 1u);
    general->submit();
    // While the overlay is attached, submit returns without building a new one, so the identical
    // pointer proves nothing changed.
    EXPECT_EQ(general->STAlertView, overlay) << "a second submit while the overlay shows does nothing";

    // "取消" closes it after the animation; the picks stay.
    tap(*overlayButton(*general, "取消"));
    // Cancel removes the overlay only once its 1.0 second animation has run. The picks survive,
    // and no request is sent.
    EXPECT_TRUE(overlay->superview());
    ui::RunLoop::main().advance(1.0);
    EXPECT_FALSE(overlay->superview());
    EXPECT_EQ(general->timeArray, (QStringList{"09:00-09:59", "08:00-08:59"}));
    EXPECT_EQ(m_server.requestCount(), 1);

    general->submit();
    // The reply must be set before tapping 确定, since the tap is what sends the submission.
    m_server.answerJson(bookingPath, R"({"err":"100","msg":"约车申请提交成功"})");
    tap(*overlayButton(*general, "确定"));
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return m_server.requestCount() >= 2; }, 20));
    const auto submission = m_server.requests().at(1);
    EXPECT_EQ(submission.path, bookingPath);
    // The submission's type is the string "1", while the day query's type is the number 11.
    EXPECT_EQ(bodyOf(submission).value("type"), QJsonValue("1"));
    const QJsonArray items = bodyOf(submission).value("data").toArray();
    ASSERT_EQ(items.size(), 2);
    // The expected item for the 08:00 pick. SDT has one space before the time, while EDT has two
    // and ends at :59. The last four keys are empty strings.
    const QJsonObject eight{{"jiaoLianMobile", "13900000001"},
                            {"YuyueName", "张三"},
                            {"jiaoLianID", "1"},
                            {"EDT", day + "  08:59"},
                            {"type", "1"},
                            {"YuyueMobile", "13800000001"},
                            {"jiaoLianName", "王建国"},
                            {"CarNo", "皖A1234学"},
                            {"YuyueDT", day},
                            {"SDT", day + " 08:00"},
                            {"OrgID", "1"},
                            {"SysRegID", "1"},
                            {"IFTongyi", ""},
                            {"Remark", ""},
                            {"IFTo", ""},
                            {"km", ""}};
    QJsonObject nine = eight;
    nine["EDT"] = day + "  09:59";
    nine["SDT"] = day + " 09:00";
    // timeArray holds 09 then 08, but the items go 08 then 09: the newest pick is sent first.
    EXPECT_EQ(items[0].toObject(), eight) << "the newest pick first";
    EXPECT_EQ(items[1].toObject(), nine);
    // As written: the type before the items, each item's keys in the booking's order.
    const WrittenBody written = WrittenBody::read(submission.body);
    EXPECT_EQ(written.keys, QStringList({"type", "data"}));
    EXPECT_EQ(written.itemKeys(),
              QList<QStringList>(2, QStringList({"jiaoLianMobile", "YuyueName", "jiaoLianID", "EDT", "type",
                                                 "YuyueMobile", "jiaoLianName", "CarNo", "YuyueDT", "SDT", "OrgID",
                                                 "SysRegID", "IFTongyi", "Remark", "IFTo", "km"})));

    // On "100": the notice, and the day asked again with the picks empty.
    m_server.answerJson(bookingPath, dayReply({day + " 8:00:00", day + " 9:00:00"}));
    ASSERT_TRUE(waitForRequests(m_server, 3));
    EXPECT_TRUE(noticesWithKind().contains("success: 约车申请提交成功"));
    EXPECT_TRUE(general->timeArray.isEmpty());
    EXPECT_EQ(bodyOf(m_server.requests().at(2)).value("type"), QJsonValue(11));
    EXPECT_EQ(slotStates(*general),
              (QStringList{"taken", "taken", "free", "free", "free", "free", "free", "free", "free", "free"}));
    // The overlay leaves once its animation has run, as it does after a cancel.
    ui::RunLoop::main().advance(1.0);
    EXPECT_FALSE(general->STAlertView->superview());
}

// Each case pairs a bad day reply with a bad submission reply. An empty body raises the network
// notices, leaves the slots as they were, and keeps the picks without asking again. Any other
// non-success day reply, including a numeric err or HTML, raises the "not booked" notice and frees
// the slots. A refused submission of that kind raises the service's msg, or the screen's text when
// msg is empty, and then queries the day again.
TEST_F(GeneralBooking, RepliesWithoutDataOrWithAnotherCodeKeepTheScreenUsable) {
    struct Case {
        const char* name;
        ScriptedServer::Answer day;
        QStringList dayNotices;
        bool slotsFreed;
        ScriptedServer::Answer submission;
        QString submissionNotice;
    };
    const Case cases[] = {
        {"no body", {200, ""}, {"error: 联网失败.."}, false, {200, ""}, "error: 联网提交申请失败.."},
        // A refusal the service explains is told in its words; the screen's text stands in
        // for a reason the service does not give.
        {"another code",
         {200, R"({"err":"1101","msg":"x"})"},
         {"error: 这一天还没有约过"},
         true,
         {200, R"({"err":"101","msg":"还没有分配科目教练,不能普通预约"})"},
         "error: 还没有分配科目教练,不能普通预约"},
        {"another code without a reason",
         {200, R"({"err":"1101"})"},
         {"error: 这一天还没有约过"},
         true,
         {200, R"({"err":"101","msg":""})"},
         "error: 约车申请提交失败"},
        {"not JSON",
         {200, "<html>busy</html>", "text/html"},
         {"error: 这一天还没有约过"},
         true,
         {200, "<html>busy</html>", "text/html"},
         "error: 约车申请提交失败"},
        {"err as a number",
         {200, R"({"err":1100,"Info":[{"SDT":"2015/6/2 9:00:00"}]})"},
         {"error: 这一天还没有约过"},
         true,
         {200, R"({"err":100})"},
         "error: 约车申请提交失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a fresh screen whose tomorrow has 10:00 taken. Slot 2 therefore shows
        // whether the next day's reply freed the slots.
        m_server.answerJson(bookingPath, dayReply({daysFromToday(1) + " 10:00:00"}));
        auto general = openAndSettle();
        // The server outlives the loop, so later request counts are taken relative to this one.
        const int sent = m_server.requestCount();
        ASSERT_EQ(slotStates(*general)[2], "taken");

        // This answers the query for the day after tomorrow, which timeAhead sends.
        m_server.answer(bookingPath, c.day);
        general->timeAhead();
        ASSERT_TRUE(waitForRequests(m_server, sent + 1));
        EXPECT_EQ(noticesWithKind(), c.dayNotices);
        EXPECT_EQ(slotStates(*general)[2], c.slotsFreed ? "free" : "taken");
        letNoticesGo();

        // Slot 3 picks 11:00, the pick the no-reply path keeps.
        tapSlot(*general, 3);
        general->submit();
        m_server.answer(bookingPath, c.submission);
        tap(*overlayButton(*general, "确定"));
        ASSERT_TRUE(waitForRequests(m_server, sent + 2));
        if (c.slotsFreed) {
            // A refusal: the day is asked for again (an hour may have been taken meanwhile),
            // which empties the picks.
            ASSERT_TRUE(waitForRequests(m_server, sent + 3));
            // Request sent+2 is the day query again (type 11), sent after the refused submission.
            EXPECT_EQ(bodyOf(m_server.requests().at(sent + 2)).value("type"), QJsonValue(11));
            // Only the first notice is compared, because the new day query's notice can follow the
            // submission's.
            EXPECT_EQ(noticesWithKind().value(0), c.submissionNotice);
            EXPECT_TRUE(general->timeArray.isEmpty());
        } else {
            EXPECT_EQ(m_server.requestCount(), sent + 2) << "no reply, nothing asked again";
            EXPECT_EQ(noticesWithKind(), QStringList{c.submissionNotice});
            EXPECT_EQ(general->timeArray, QStringList{"11:00-11:59"}) << "the picks stay for another try";
        }
        // Neither path moves the day.
        EXPECT_EQ(general->timeLable.lock()->text(), daysFromToday(2));
        letNoticesGo();
        EXPECT_FALSE(general->STAlertView->superview());
        // The refusal path emptied the picks, so a slot is picked again. Otherwise submit would
        // only raise the "pick at least one hour" notice and build no overlay.
        if (general->timeArray.isEmpty()) tapSlot(*general, 3);
        general->submit();
        EXPECT_TRUE(general->STAlertView->superview()) << "the screen can submit again";
        // Lets the overlay's animation finish before dismissing, so the next case opens a new
        // screen with nothing left running.
        ui::RunLoop::main().advance(1.0);
        m_below->dismissViewController(false);
    }
}

TEST_F(GeneralBooking, BackDismissesTheScreen) {
    auto general = openAndSettle();
    // 返回 dismisses the screen. After the presentation duration, nothing is presented over m_below
    // and the screen's view has left the window.
    tap(*findButton(general->view(), "返回"));
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    EXPECT_EQ(m_below->presentedViewController(), nullptr);
    EXPECT_EQ(general->view()->window(), nullptr);
}

TEST_F(GeneralBooking, TheOverlayTakesTheTouchesAroundItsBox) {
    auto general = openAndSettle();
    tapSlot(*general, 2);
    general->submit();
    // Waits out the 1.0 second animation so the overlay sits at its full size.
    ui::RunLoop::main().advance(1.0);
    // A tap on a slot beside the box lands on the overlay's layer and picks nothing.
    EXPECT_EQ(tap(*general->seventeenBtn.lock()), general->STAlertView);
    EXPECT_EQ(general->timeArray, QStringList{"10:00-10:59"});
    EXPECT_EQ(general->clickSeventeenBtnStr(), "0");
}

TEST_F(GeneralBooking, AnHourThatBeginsWhileItsDayShowsIsNoLongerOffered) {
    auto general = openAndSettle();  // tomorrow, at 07:00 today
    ASSERT_EQ(general->currentTime, daysFromToday(1));
    // The clock moves to 08:30 on the day the screen shows.
    setClock(QTime(8, 30), 1);  // the screen stayed open overnight
    // The 08:00 slot has begun, so the tap cannot pick it and it reads as taken. The 09:00 slot is
    // picked.
    tapSlot(*general, 0);
    tapSlot(*general, 1);
    EXPECT_EQ(general->timeArray, QStringList{"09:00-09:59"});
    EXPECT_EQ(slotStates(*general).mid(0, 2), (QStringList{"taken", "picked"}));

    // The day's next reply frees its slots but not the begun hour.
    general->findYueCheDate();
    ASSERT_TRUE(waitForRequests(m_server, 2));
    EXPECT_EQ(slotStates(*general).mid(0, 2), (QStringList{"taken", "free"}));
}

// The screen is dismissed before the day-after-tomorrow reply arrives. That reply raises no
// notice, yet it still marks 9:00, slot 1, as taken.
TEST_F(GeneralBooking, AReplyAfterTheScreenWentShowsNothing) {
    auto general = openAndSettle();
    m_server.answerJson(bookingPath, dayReply({daysFromToday(2) + " 9:00:00"}));
    general->timeAhead();
    m_below->dismissViewController(false);
    ASSERT_TRUE(waitForRequests(m_server, 2));
    EXPECT_TRUE(noticesWithKind().isEmpty());
    EXPECT_EQ(slotStates(*general)[1], "taken") << "the screen's own state still follows the reply";
}

// The overlay covers the whole screen. The box is 300 high at a quarter of the screen height, for
// example 667 / 4 = 166.75. Its left inset is 40 on 320-wide screens and 60 on wider ones, and its
// width is the screen width minus twice the inset: 375 − 120 = 255, 414 − 120 = 294.
TEST_F(GeneralBooking, TheOverlayBoxFitsTheScreenWidth) {
    struct Case {
        ui::Size screen;
        ui::Rect box;
    };
    const Case cases[] = {
        {{320, 480}, {40, 120, 240, 300}},
        {{320, 568}, {40, 142, 240, 300}},
        {{375, 667}, {60, 166.75, 255, 300}},
        {{414, 736}, {60, 184, 294, 300}},
    };
    for (const Case& c : cases) {
        // The trace names the size as width·1000 + height, so 375x667 reads 375667.
        SCOPED_TRACE(c.screen.width * 1000 + c.screen.height);
        auto general = openAndSettle(c.screen);
        // Picks the 10:00 slot directly, so that submit builds the overlay.
        general->clickTenBtn();
        general->submit();
        EXPECT_EQ(general->STAlertView->frame(), ui::Rect(0, 0, c.screen.width, c.screen.height));
        EXPECT_EQ(general->contentView->frame(), c.box);
        // 确定 sits 90 from the box's right edge and 取消 sits 10 from its left edge. Both are 80x40
        // at y 250, and both move with the box width.
        EXPECT_EQ(overlayButton(*general, "确定")->frame(), ui::Rect(c.box.width() - 90, 250, 80, 40));
        EXPECT_EQ(overlayButton(*general, "取消")->frame(), ui::Rect(10, 250, 80, 40));
        auto animation = std::dynamic_pointer_cast<ui::KeyframeAnimation>(
            ui::LayerAnimations::animations(*general->STAlertView).at(0));
        ASSERT_TRUE(animation);
        // The pop-in animation runs 1.0 second over six keyframes, and the second keyframe scales
        // to 1.3.
        EXPECT_EQ(animation->duration(), 1.0);
        EXPECT_EQ(animation->values().size(), 6u);
        EXPECT_EQ(animation->values()[1], ui::Transform::scale(1.3, 1.3));
        ui::RunLoop::main().advance(1.0);
        m_below->dismissViewController(false);
    }
}

// Checks the layout constants each screen size gets. The 320-wide sizes take the narrower values
// and differ only in timeView (10 against 50). The two wider sizes share one set.
TEST_F(GeneralBooking, FitsEachDevice) {
    struct Case {
        ui::Size screen;
        double timeView, timeLabel, phoneWidth, coachName, phoneLeading, slotWidth, submit, coachLines, wantYy;
        bool scrolls;
    };
    const Case cases[] = {
        {{320, 480}, 10, 150, 100, 10, 30, 140, 100, 10, 140, true},
        {{320, 568}, 50, 150, 100, 10, 30, 140, 100, 10, 140, true},
        {{375, 667}, 120, 180, 120, 10, 30, 162, 100, 14, 172, false},
        {{414, 736}, 120, 180, 120, 10, 30, 162, 100, 14, 172, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width * 1000 + c.screen.height);
        auto general = openAndSettle(c.screen);
        EXPECT_EQ(general->timeViewConstraintV.lock()->constant(), c.timeView);
        EXPECT_EQ(general->timeLablewidthConstraint.lock()->constant(), c.timeLabel);
        EXPECT_EQ(general->phoneLableWidthConstraintH.lock()->constant(), c.phoneWidth);
        EXPECT_EQ(general->coachNameLableConstraintH.lock()->constant(), c.coachName);
        EXPECT_EQ(general->phoneLeadingCoachNameConstraint.lock()->constant(), c.phoneLeading);
        for (const auto& width :
             {general->eightWidthConstraintH, general->nineWIdthConstraint, general->tenWidthConstraint,
              general->elevenWidthConstraint, general->tweleWidthConstraint, general->thirteenWidthConstraint,
              general->fourteenWidthConstraint, general->fifteenWidthConstraint, general->sixteenWidthConstraint,
              general->seventeenWithConstraint})
            EXPECT_EQ(width.lock()->constant(), c.slotWidth);
        EXPECT_EQ(general->subBtnContrainstH.lock()->constant(), c.submit);
        EXPECT_EQ(general->coachPhoneLableConstraint.lock()->constant(), 10);
        for (const auto& line : {general->coachCarNoLableConstraint, general->coachLableVConstrainst})
            EXPECT_EQ(line.lock()->constant(), c.coachLines);
        EXPECT_EQ(general->wantYyWidth.lock()->constant(), c.wantYy);
        auto page = general->scrollerView.lock();
        // Only the 320-wide sizes are checked for scrolling. Their page content is 200 taller than
        // the screen, with no vertical indicator.
        if (c.scrolls) {
            EXPECT_EQ(page->contentSize(), ui::Size(c.screen.width, c.screen.height + 200));
            EXPECT_FALSE(page->showsVerticalScrollIndicator());
        }
        // Every slot lies inside the screen's width, the two columns apart.
        m_window->layoutIfNeeded();
        for (const auto& button : general->slotButtons()) {
            EXPECT_GE(button->frame().x(), 0);
            EXPECT_LE(button->frame().maxX(), c.screen.width);
        }
        EXPECT_LT(general->eightBtn.lock()->frame().maxX(), general->nineBtn.lock()->frame().x());
        // The tabs and the coach's lines stay inside the screen, apart.
        EXPECT_LT(general->wantYyBtn.lock()->frame().maxX(), general->lookYyBtn.lock()->frame().x());
        EXPECT_LE(general->lookYyBtn.lock()->frame().maxX(), c.screen.width);
        EXPECT_LE(general->phoneLable.lock()->frame().maxX(), c.screen.width);
        EXPECT_LT(general->coachNameLable.lock()->frame().maxY(), general->carNoLable.lock()->frame().y());
        // The screen draws at this size: the renderer paints the whole screen, the scene's green bar on top.
        const QImage picture = ui::Renderer().renderScreen(1);
        ASSERT_EQ(picture.size(), QSize(int(c.screen.width), int(c.screen.height)));
        // The pixel two points in from the top-right corner must show the bar colour (61, 162,
        // 30).
        EXPECT_EQ(QColor(picture.pixel(int(c.screen.width) - 2, 2)), QColor(61, 162, 30));
        m_below->dismissViewController(false);
    }
}

// After a successful booking the day is queried again, and the reload's notice must not replace
// the booking's notice before it has been read. This is checked at three screen sizes.
TEST_F(GeneralBooking, TheSubmissionsNoticeReadsWholeAndTheReloadsFollowsIt) {
    // The day asked again right after a booking must not bury the booking's result.
    for (const ui::Size size : {ui::Size{320, 480}, ui::Size{375, 667}, ui::Size{414, 736}}) {
        SCOPED_TRACE(size.width * 1000 + size.height);
        m_server.answerJson(bookingPath, dayReply({}));
        auto general = openAndSettle(size);
        tapSlot(*general, 0);
        general->submit();
        m_server.answerJson(bookingPath, R"({"err":"100","msg":"约车申请提交成功"})");
        // The submission becomes request before+1 and the reload becomes before+2.
        const int before = m_server.requestCount();
        tap(*overlayButton(*general, "确定"));
        ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return m_server.requestCount() > before; }, 20));
        // Set only after the submission went out, so the reload gets an empty day instead of the
        // booking reply.
        m_server.answerJson(bookingPath, dayReply({}));
        ASSERT_TRUE(waitForRequests(m_server, before + 2));
        // The reload's notice already exists at this point. After the progress overlay's
        // animation, though, the text that reads is the booking's. The reload's notice reads only
        // after noticeSeconds more.
        ASSERT_NE(noticeOnScreen("获取数据成功"), nullptr);

        ui::RunLoop::main().advance(ui::ProgressOverlay::animationDuration + 0.05);
        EXPECT_TRUE(noticeReadsOnScreen("约车申请提交成功"));
        ui::RunLoop::main().advance(OverlayShortcuts::noticeSeconds);
        EXPECT_TRUE(noticeReadsOnScreen("获取数据成功"));
        letNoticesGo();
    }
}
