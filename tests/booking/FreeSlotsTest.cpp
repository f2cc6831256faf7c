// The free booking's slot screen against a scripted server: today as the first day, the price by
// the subject chosen for booking, the coach's day query and its marks, the totals, the submission
// with the free booking's values, and the per-device layout.
#include "BookingScreenFixture.h"

#include "platform/LayoutConstraint.h"
#include "platform/Renderer.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "shell/core/SignInStore.h"

namespace {

const QString bookingPath = QStringLiteral("/App/YuYueService/");

// Searches only the direct subviews of the overlay's content view for a button with this current
// title, so the overlay must already be open through submit(); it returns null when no such button
// is there, and the caller at 313 dereferences the result without a check.
std::shared_ptr<ui::Button> overlayButton(const HourSlotBookingController& screen, const QString& title) {
    for (const auto& view : screen.contentView->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view); button && button->currentTitle() == title)
            return button;
    return nullptr;
}

}  // namespace

// Each test starts against a scripted server that answers the day query with an empty "700" list,
// so every slot is offered unless a test scripts taken hours before opening. The signed-in account
// is type "1".
class FreeSlots : public BookingScreenFixture {
protected:
    void SetUp() override {
        BookingScreenFixture::SetUp();
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
        // Tests that need taken hours or a failing reply replace this answer before the next
        // request goes out.
        m_server.answerJson(bookingPath, R"({"err":"700","yuyueInfo":[]})");
        SignInStore::setAccountType(QStringLiteral("1"));
        // The record's Name, phone and ID come back in the submission at 319 as YuyueName,
        // YuyueMobile and SysRegID.
        SignInStore::saveRecord(QJsonObject{{"ID", "1"}, {"Name", "张三"}, {"phone", "13800000001"}});
    }

    // On the first open it waits for one request. When requests were already counted, as on the
    // second pass of a loop, it waits only for the count reached so far. It then clears the
    // notices so later checks see only their own.
    std::shared_ptr<YuCheFinishViewController> openAndSettle(const QString& km2 = "80", const QString& km3 = "100",
                                                             ui::Size screen = {375, 667}) {
        auto free = openFree(km2, km3, screen);
        EXPECT_TRUE(waitForRequests(m_server, m_server.requestCount() > 0 ? m_server.requestCount() : 1));
        letNoticesGo();
        return free;
    }

    ScriptedServer m_server;
};

// Only slot 7, the 15:00 hour (slots run 8:00 to 17:00), is disabled. The 9:30 entry marks no slot
// because it does not start on an hour.
TEST_F(FreeSlots, OpensOnTodayAndAsksForTheCoachsDay) {
    m_server.answerJson(bookingPath,
                        R"({"err":"700","yuyueInfo":[{"SDT":"2015/6/1 15:00:00"},{"SDT":"2015/6/1 9:30:00"}]})");
    auto free = openFree();
    ASSERT_TRUE(waitForRequests(m_server, 1));
    EXPECT_EQ(noticesWithKind(), QStringList{"success: 获取数据成功"});
    EXPECT_EQ(free->timeLable.lock()->text(), today());
    EXPECT_EQ(free->coachNameLable.lock()->text(), "教练:陈明");
    EXPECT_EQ(free->locationDescLable.lock()->text(), "所属地区:合肥市");
    EXPECT_EQ(free->jiaxiaoNameLable.lock()->text(), "所属驾校:合肥通达驾校");
    const auto request = m_server.requests().first();
    EXPECT_EQ(request.path, bookingPath);
    // The day query sends a numeric type 7, while the submission at 316 sends the string "1". The
    // search bounds are compared exactly, spaces included.
    EXPECT_EQ(bodyOf(request).value("type"), QJsonValue(7));
    EXPECT_EQ(firstItem(request), (QJsonObject{{"orgid", "2"},
                                               {"jiaoLianId", "4"},
                                               {"SearcheSDT", today() + "  00:00:01"},
                                               {"SearcheEDT", today() + "  23:59:59 "},
                                               {"type", "2"}}));
    const auto buttons = free->slotButtons();
    for (int slot = 0; slot < HourSlotBookingController::slotCount; ++slot)
        EXPECT_EQ(buttons[static_cast<size_t>(slot)]->isEnabled(), slot != 7) << slot;

    letNoticesGo();
    // Stepping back from today is refused with an error notice, and the day label stays on today.
    free->backTime();
    EXPECT_EQ(noticesWithKind(), QStringList{"error: 不能小于" + today() + "!"});
    EXPECT_EQ(free->timeLable.lock()->text(), today());
    letNoticesGo();

    // A "701" reply still moves the day forward, with the notice "没有查到记录" and every slot offered
    // again.
    m_server.answerJson(bookingPath, R"({"err":"701","msg":"x"})");
    free->goAhead();
    ASSERT_TRUE(waitForRequests(m_server, 2));
    EXPECT_EQ(noticesWithKind(), QStringList{"error: 没有查到记录"});
    EXPECT_EQ(free->timeLable.lock()->text(), daysFromToday(1));
    for (const auto& button : free->slotButtons()) EXPECT_TRUE(button->isEnabled());
}

// A reply with no data changes nothing the screen already knew about taken slots. Only the picks
// are gone, cleared as soon as the query is sent.
TEST_F(FreeSlots, ADayReplyWithoutDataKeepsTheTakenSlots) {
    m_server.answerJson(bookingPath, R"({"err":"700","yuyueInfo":[{"SDT":"2015/6/1 8:00:00"}]})");
    auto free = openAndSettle();
    ASSERT_FALSE(free->eightBtn.lock()->isEnabled());
    tap(*free->nineBtn.lock());
    // Status 200 with an empty body is the failing reply that yields "联网失败..".
    m_server.answer(bookingPath, {200, ""});
    free->goAhead();
    EXPECT_TRUE(free->timeArray.isEmpty()) << "the picks go when the query is sent";
    ASSERT_TRUE(waitForRequests(m_server, 2));
    EXPECT_EQ(noticesWithKind(), QStringList{"error: 联网失败.."});
    EXPECT_FALSE(free->eightBtn.lock()->isEnabled());
    EXPECT_EQ(free->nineBtn.lock()->backgroundColor(), HourSlotBookingController::freeSlotColor());
}

namespace {

// The slots as "taken" (not offered), "picked" or "free".
QStringList slotStates(const HourSlotBookingController& screen) {
    // A disabled button reads "taken" whatever its colour, so the colour is checked only for
    // enabled slots.
    QStringList states;
    for (const auto& button : screen.slotButtons())
        states << (!button->isEnabled()                                                        ? "taken"
                   : button->backgroundColor() == HourSlotBookingController::pickedSlotColor() ? "picked"
                                                                                               : "free");
    return states;
}

}  // namespace

TEST_F(FreeSlots, HoursThatHaveBegunAreNotOffered) {
    setClock(QTime(12, 0));  // the 12:00 hour begins this very minute
    // At 12:00 the hours 8 through 12 (slots 0 to 4) have begun. The reply also takes 15:00 (slot
    // 7), giving the five, two, one, two pattern checked below.
    m_server.answerJson(bookingPath,
                        QByteArray(R"({"err":"700","yuyueInfo":[{"SDT":")") + today().toUtf8() + R"( 15:00:00"}]})");
    auto free = openFree();
    ASSERT_TRUE(waitForRequests(m_server, 1));
    EXPECT_EQ(slotStates(*free),
              (QStringList{"taken", "taken", "taken", "taken", "taken", "free", "free", "taken", "free", "free"}));
    letNoticesGo();
    // Tapping a taken slot adds no pick.
    tap(*free->eightBtn.lock());
    EXPECT_TRUE(free->timeArray.isEmpty());

    // An hour that begins while its day shows is no longer picked.
    setClock(QTime(13, 30));
    // At 13:30 the 13:00 tap is ignored, and the 14:00 tap is the only pick. The 13:00 slot then
    // reads taken, and its flag is "0".
    tap(*free->thirteenBtn.lock());
    tap(*free->fourteenBtn.lock());
    EXPECT_EQ(free->timeArray, QStringList{"14:00-14:59"});
    EXPECT_EQ(slotStates(*free)[5], "taken");
    EXPECT_EQ(free->clickThirteenBtnStr(), "0");

    // Tomorrow every hour is offered.
    m_server.answerJson(bookingPath, R"({"err":"700","yuyueInfo":[]})");
    // The next day is not today, so no hour counts as begun and the empty reply leaves all ten
    // free.
    free->goAhead();
    ASSERT_TRUE(waitForRequests(m_server, 2));
    EXPECT_EQ(slotStates(*free), QStringList(10, "free"));
}

TEST_F(FreeSlots, SteppingBackToTodayShowsItsBegunHoursEvenWithoutAReply) {
    setClock(QTime(9, 30), -3);  // the device's clock, not the machine's, says which day is today
    m_server.answerJson(bookingPath, R"({"err":"700","yuyueInfo":[]})");
    // The opening day is the device's today, not the machine's.
    auto free = openFree();
    EXPECT_EQ(free->currentTime, today());
    free->goAhead();
    ASSERT_TRUE(waitForRequests(m_server, 2));
    ASSERT_EQ(slotStates(*free), QStringList(10, "free"));
    letNoticesGo();
    // The reply to the step back fails, so the marks for 8:00 and 9:00 (begun at 9:30) come from
    // the clock alone.
    m_server.answer(bookingPath, {200, ""});
    free->backTime();
    ASSERT_TRUE(waitForRequests(m_server, 3));
    EXPECT_EQ(noticesWithKind(), QStringList{"error: 联网失败.."});
    EXPECT_EQ(slotStates(*free).mid(0, 3), (QStringList{"taken", "taken", "free"}));
}

// The dismissal is animated, so the run loop advances by the presentation duration before
// checking.
TEST_F(FreeSlots, BackDismissesTheScreen) {
    auto free = openAndSettle();
    tap(*findButton(free->view(), "返回"));
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    EXPECT_EQ(m_below->presentedViewController(), nullptr);
}

TEST_F(FreeSlots, ThePriceFollowsTheSubjectChosenForBooking) {
    struct Case {
        QString subject, km2, km3, label, total;
    };
    // The subject picks the price: "3" uses km3 and "2" uses km2. An empty price shows "暂无价格" and
    // totals 0. A price with text keeps it and has "元" appended in the label, yet still totals 3 ×
    // 70 = 210. For subject 2 at 80, the total is 3 × 80 = 240.
    const Case cases[] = {
        {"3", "80", "100", "价格:100元", "共计3小时,共计300元"},
        {"2", "80", "100", "价格:80元", "共计3小时,共计240元"},
        {"2", "", "100", "暂无价格", "共计3小时,共计0元"},
        {"3", "80", "", "暂无价格", "共计3小时,共计0元"},
        {"2", "70元/小时", "", "价格:70元/小时元", "共计3小时,共计210元"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.subject + " " + c.km2 + " " + c.km3).toStdString());
        SignInStore::setBookingSubject(c.subject);
        auto free = openAndSettle(c.km2, c.km3);
        EXPECT_EQ(free->price.lock()->text(), c.label);
        free->clickTenBtn();
        free->clickElevenBtn();
        free->clickFifteenBtn();
        free->submit();
        EXPECT_EQ(free->totalHours, c.total);
        // The run loop moves on so the overlay settles. The screen is then dismissed so the next
        // case opens fresh on the same base screen.
        ui::RunLoop::main().advance(1.0);
        m_below->dismissViewController(false);
    }
}

// Picking 10:00 and then 11:00 sends 11:00 first in the data array. The overlay total is 2 × 80 =
// 160 because subject 2 uses km2.
TEST_F(FreeSlots, SubmitsTheFreeBookingNewestPickFirst) {
    SignInStore::setBookingSubject("2");
    auto free = openAndSettle();
    const QString day = today();
    tap(*free->tenBtn.lock());
    tap(*free->elevenBtn.lock());
    free->submit();
    ASSERT_TRUE(free->STAlertView && free->STAlertView->superview());
    // The overlay text is the content view's second subview.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(free->contentView->subviews().at(1))->text(),
              "所属地区:合肥市 \n 选择的驾校:合肥通达驾校 \n 选择的教练:陈明 \n 所选预约时间:" + day +
                  "  10:00-10:59 11:00-11:59 \n 共计:共计2小时,共计160元 ");

    m_server.answerJson(bookingPath, R"({"err":"100"})");
    tap(*overlayButton(*free, "确定"));
    ASSERT_TRUE(ui::RunLoop::main().runUntil([&] { return m_server.requestCount() >= 2; }, 20));
    const auto submission = m_server.requests().at(1);
    EXPECT_EQ(bodyOf(submission).value("type"), QJsonValue("1"));
    const QJsonArray items = bodyOf(submission).value("data").toArray();
    ASSERT_EQ(items.size(), 2);
    // SDT has one space before its time and EDT two. The item must match field for field, empty
    // strings included.
    const QJsonObject eleven{{"jiaoLianMobile", ""},
                             {"YuyueName", "张三"},
                             {"jiaoLianID", "4"},
                             {"EDT", day + "  11:59"},
                             {"type", "2"},
                             {"YuyueMobile", "13800000001"},
                             {"jiaoLianName", "陈明"},
                             {"CarNo", ""},
                             {"YuyueDT", day},
                             {"SDT", day + " 11:00"},
                             {"OrgID", "2"},
                             {"SysRegID", "1"},
                             {"IFTongyi", ""},
                             {"Remark", ""},
                             {"IFTo", ""},
                             {"km", ""}};
    // The two items differ only in their start and end times.
    QJsonObject ten = eleven;
    ten["EDT"] = day + "  10:59";
    ten["SDT"] = day + " 10:00";
    EXPECT_EQ(items[0].toObject(), eleven);
    EXPECT_EQ(items[1].toObject(), ten);

    // On "100" the price is set again and the day asked anew, the picks empty.
    m_server.answerJson(bookingPath, R"({"err":"700","yuyueInfo":[]})");
    ASSERT_TRUE(waitForRequests(m_server, 3));
    EXPECT_TRUE(noticesWithKind().contains("success: 约车申请提交成功"));
    EXPECT_TRUE(free->timeArray.isEmpty());
    EXPECT_EQ(bodyOf(m_server.requests().at(2)).value("type"), QJsonValue(7));
    // Subject 2 sets the price label back to km2's 80 after the submission.
    EXPECT_EQ(free->price.lock()->text(), "价格:80元");
}

// Both 320-wide phones share one set of layout constants, and the 375- and 414-wide phones share
// another.
TEST_F(FreeSlots, FitsEachDevice) {
    struct Case {
        ui::Size screen;
        double slotWidth, coachName, price, rightColumn, selectTime, goBack;
    };
    const Case cases[] = {
        {{320, 480}, 135, 50, 80, 20, 300, 10},
        {{320, 568}, 135, 50, 80, 20, 300, 10},
        {{375, 667}, 162, 90, 100, 15, 180, 4},
        {{414, 736}, 162, 90, 100, 15, 180, 4},
    };
    for (const Case& c : cases) {
        // The trace key packs the size, so 375x667 shows as 375667.
        SCOPED_TRACE(c.screen.width * 1000 + c.screen.height);
        auto free = openAndSettle("80", "100", c.screen);
        for (const auto& width :
             {free->eightBtnWConstraint, free->nineBtnWContraist, free->tenBtnContraist, free->elevenBtnContraist,
              free->twelveBtnContraist, free->thirteenBtnCOntraist, free->fourteenBtnContraist,
              free->fifteenBtnContraist, free->sixteenBtnContraist, free->seventeenContraist})
            EXPECT_EQ(width.lock()->constant(), c.slotWidth);
        EXPECT_EQ(free->coachNameHContraist.lock()->constant(), c.coachName);
        EXPECT_EQ(free->priceHContraist.lock()->constant(), c.price);
        for (const auto& gap : {free->nineBtnHContraist, free->elevenBtnHContraist, free->thirteenHContraist,
                                free->fifteenHContraist, free->seveneteenHContraist})
            EXPECT_EQ(gap.lock()->constant(), c.rightColumn);
        EXPECT_EQ(free->selectTimeWidthContraist.lock()->constant(), c.selectTime);
        EXPECT_EQ(free->goBackHContraist.lock()->constant(), c.goBack);
        auto page = free->scrollerView.lock();
        // The scroller is 80 taller than the screen, for example 667 + 80 = 747.
        EXPECT_EQ(page->contentSize().height, c.screen.height + 80);
        EXPECT_FALSE(page->showsVerticalScrollIndicator());
        m_window->layoutIfNeeded();
        for (const auto& button : free->slotButtons()) EXPECT_LE(button->frame().maxX(), c.screen.width);
        // The right column keeps its margin from the screen's edge; the columns stay apart.
        EXPECT_EQ(free->nineBtn.lock()->frame().maxX(), c.screen.width - c.rightColumn);
        EXPECT_LT(free->eightBtn.lock()->frame().maxX(), free->nineBtn.lock()->frame().x());
        EXPECT_LE(free->price.lock()->frame().maxX(), c.screen.width);
        // The screen draws at this size: the renderer paints the whole screen, the scene's green bar on top.
        const QImage picture = ui::Renderer().renderScreen(1);
        ASSERT_EQ(picture.size(), QSize(int(c.screen.width), int(c.screen.height)));
        // The pixel is sampled two points in from the top-right corner, inside the bar.
        EXPECT_EQ(QColor(picture.pixel(int(c.screen.width) - 2, 2)), QColor(61, 162, 30));
        // Dismissing here frees the base screen for the next device's open.
        m_below->dismissViewController(false);
    }
}
