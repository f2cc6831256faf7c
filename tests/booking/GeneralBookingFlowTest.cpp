// End to end against the demo service: the demo student signs in through the login screen, is
// handed the own coach as the hub hands it (the subject-coach request), books two free hours of
// tomorrow with that coach, sees them pending in the own list and deletes one. Then what the
// screens show when someone else acts between their load and the student's tap.
#include "BookingScreenFixture.h"
#include "DemoServiceSuite.h"
#include "OtherAccount.h"
#include "StudentSignIn.h"

#include "booking/YueCheRecordCellTableViewCell.h"
#include "platform/SwipeGestureRecognizer.h"
#include "platform/TableView.h"
#include "platform/TouchSimulator.h"
#include "platform/View.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/TevTools.h"
#include "shell/core/YuCheRecordModel.h"

#include <QRegularExpression>

class GeneralBookingFlow : public DemoServiceSuite<BookingScreenFixture> {
protected:
    // The screen on top of the window's presentation chain.
    std::shared_ptr<ui::ViewController> topScreen() const {
        std::shared_ptr<ui::ViewController> top = m_below;
        while (top->presentedViewController()) top = top->presentedViewController();
        return top;
    }

    // The student's coach for the subject being learned, as the hub asks for it before the
    // general booking opens.
    std::shared_ptr<KM2Model> ownCoach(const UserModel& student) {
        std::shared_ptr<KM2Model> coach;
        ServiceRequest request(QStringLiteral("/app/UserService/"), student.Status() == "5" ? 8 : 7);
        request.addItem(
            {{"type", "1"}, {"orgid", student.OrgID()}, {"SysRegId", student.ID()}, {"bmbiaoid", student.BMBiaoID()}});
        request.send(nullptr, [&coach](const ServiceReply& reply) {
            if (!reply.code().isOneOf({u"700", u"800"})) return;
            const QJsonArray assignments = reply.payloadList(QStringLiteral("data"));
            coach = KM2Model::km2WithDict(assignments.isEmpty() ? QJsonObject() : assignments.last().toObject());
        });
        settle();
        return coach;
    }

    QStringList slotStates(const FreedCarViewController& general) const {
        QStringList states;
        for (const auto& button : general.slotButtons())
            states << (!button->isEnabled()                                       ? "taken"
                       : general.slotFlag(static_cast<int>(states.size())) == "1" ? "picked"
                                                                                  : "free");
        return states;
    }

    // The own bookings of a day as "HH:mm status".
    static QStringList ownDay(const FreedCarViewController& general, const QString& day) {
        QStringList rows;
        const QString prefix = QDate::fromString(day, "yyyy-MM-dd").toString("yyyy/M/d ");
        for (const auto& booking : general.mDateSource)
            if (booking->SDT().startsWith(prefix))
                rows << TevTools::getTimeStr(booking->SDT()) + " " +
                            (booking->IFTongyi().isNull() || booking->IFTongyi() == " " ? "pending"
                                                                                        : booking->IFTongyi());
        return rows;
    }
};

TEST_F(GeneralBookingFlow, TheDemoStudentBooksTwoHoursSeesThemPendingAndDeletesOne) {
    auto login = openLogin({375, 667});
    logIn(login, "13800000001", "xueche123", false);
    ASSERT_TRUE(settle());
    ASSERT_EQ(SignInStore::accountType(), "1");
    letNoticesGo();

    const auto student = UserModel::newWithDict(SignInStore::record());
    auto coach = ownCoach(*student);
    ASSERT_TRUE(coach);
    ASSERT_EQ(coach->JiaoLianName(), "王建国");

    auto general = std::dynamic_pointer_cast<FreedCarViewController>(
        ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("freedCar"));
    ASSERT_TRUE(general);
    general->setKmModel(coach);
    general->setRegID(student->ID());
    general->setUserModel(student);
    topScreen()->presentViewController(general, false);
    ASSERT_TRUE(settle());
    letNoticesGo();

    // Tomorrow the demo student holds 9:00 (pending) and 10:00 (approved), and 14:00 was rejected,
    // which gives the hour back; 李四 holds 11:00 and 15:00 with the same coach, which the screen
    // shows taken as well.
    const QString tomorrow = daysFromToday(1);
    ASSERT_EQ(general->currentTime, tomorrow);
    EXPECT_EQ(slotStates(*general),
              (QStringList{"free", "taken", "taken", "taken", "free", "free", "free", "taken", "free", "free"}));

    tap(*general->sixteenBtn.lock());
    tap(*general->eightBtn.lock());
    tap(*findButton(general->view(), "提交预约"));
    ASSERT_TRUE(general->STAlertView && general->STAlertView->superview());
    tap(*findButton(general->contentView, "确定"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(noticesWithKind().contains("success: 约车申请提交成功"));
    EXPECT_TRUE(general->timeArray.isEmpty());
    EXPECT_EQ(slotStates(*general),
              (QStringList{"taken", "taken", "taken", "taken", "free", "free", "free", "taken", "taken", "free"}));
    ui::RunLoop::main().advance(2);

    tap(*general->lookYyBtn.lock());
    ASSERT_TRUE(settle());
    letNoticesGo();
    EXPECT_EQ(ownDay(*general, tomorrow),
              (QStringList{"08:00 pending", "09:00 pending", "10:00 1", "14:00 0", "16:00 pending"}));

    // The 16:00 booking goes by a swipe on its row.
    auto table = general->lookYyTable.lock();
    int row = -1;
    for (size_t index = 0; index < general->mDateSource.size(); ++index)
        if (general->mDateSource[index]->SDT() ==
            QDate::fromString(tomorrow, "yyyy-MM-dd").toString("yyyy/M/d") + " 16:00:00")
            row = static_cast<int>(index);
    ASSERT_GE(row, 0);
    table->scrollRectToVisible(table->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)), false);
    m_window->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    ui::TouchSimulator(m_window).swipe(*cell, ui::SwipeGestureRecognizer::Left);
    ASSERT_TRUE(cell->deleteConfirmationButton());
    tap(*cell->deleteConfirmationButton());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(noticesWithKind().contains("success: 删除成功！"));
    letNoticesGo();

    // Opening the tab again shows the service's list: one of the two left, still pending.
    tap(*general->wantYyBtn.lock());
    tap(*general->lookYyBtn.lock());
    ASSERT_TRUE(settle());
    EXPECT_EQ(ownDay(*general, tomorrow), (QStringList{"08:00 pending", "09:00 pending", "10:00 1", "14:00 0"}));
}

// Someone else acts between what the student's screen loaded and the student's next tap: the coach
// approves a booking the student is deleting, another student books the hour the student picked.
// The screen tells the student the service's answer and shows the list or the day as it is now.
class ChangedMeanwhile : public GeneralBookingFlow {
protected:
    void SetUp() override {
        GeneralBookingFlow::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(signInStudentWithService(QStringLiteral("13800000001"), QStringLiteral("xueche123")));
        m_student = UserModel::newWithDict(SignInStore::record());
        m_coach = ownCoach(*m_student);
        ASSERT_TRUE(m_coach);
        ASSERT_TRUE(m_otherStudent.signIn(RequestIndex::StudentLoginRequest(), QStringLiteral("13800000004"),
                                          QStringLiteral("xueche456")));
        ASSERT_TRUE(m_coachAccount.signIn(RequestIndex::SchoolLoginRequest(), QStringLiteral("13800000002"),
                                          QStringLiteral("jiaolian123")));
    }

    // The general booking as the hub opens it for the signed-in demo student; tomorrow shows.
    std::shared_ptr<FreedCarViewController> openOwnGeneral() {
        auto general = present<FreedCarViewController>("freedCar", {375, 667}, [this](FreedCarViewController& screen) {
            screen.setKmModel(m_coach);
            screen.setRegID(m_student->ID());
            screen.setUserModel(m_student);
        });
        EXPECT_TRUE(settle());
        letNoticesGo();
        return general;
    }

    // The free booking's slot screen for the student's own coach, on tomorrow.
    std::shared_ptr<YuCheFinishViewController> openFreeWithOwnCoach() {
        auto hours =
            present<YuCheFinishViewController>("yueCheFinish", {375, 667}, [this](YuCheFinishViewController& screen) {
                screen.setCityName(QStringLiteral("合肥市"));
                screen.setSchoolName(QStringLiteral("合肥新华驾校"));
                screen.setCoachID(m_coach->JiaoLianID());
                screen.setCoachName(m_coach->JiaoLianName());
                screen.setOrgId(m_coach->OrgID());
                screen.setYuyueMobile(m_student->phone());
                screen.setSysRegId(m_student->ID());
                screen.setKm2Money(QStringLiteral("80"));
                screen.setKm3Money(QStringLiteral("100"));
            });
        EXPECT_TRUE(settle());
        hours->goAhead();
        EXPECT_TRUE(settle());
        letNoticesGo();
        return hours;
    }

    // The other demo student (李四) books an hour of tomorrow with the student's coach, as the free
    // booking sends it; whether the service accepted it.
    bool otherStudentBooks(const QString& start, const QString& end) {
        const QString day = daysFromToday(1);
        const ServiceItem item{{"jiaoLianMobile", ""},
                               {"YuyueName", m_otherStudent.field("Name")},
                               {"jiaoLianID", m_coach->JiaoLianID()},
                               {"EDT", day + "  " + end},
                               {"type", "2"},
                               {"YuyueMobile", m_otherStudent.field("phone")},
                               {"jiaoLianName", m_coach->JiaoLianName()},
                               {"CarNo", ""},
                               {"YuyueDT", day},
                               {"SDT", day + " " + start},
                               {"OrgID", m_coach->OrgID()},
                               {"SysRegID", m_otherStudent.field("ID")},
                               {"IFTongyi", ""},
                               {"Remark", ""},
                               {"IFTo", ""},
                               {"km", ""}};
        return RequestIndex::BookingSubmitRequest().succeeded(
            m_otherStudent.send(RequestIndex::BookingSubmitRequest(), {item}));
    }

    // Confirms the picks in the screen's overlay.
    void submitPicks(HourSlotBookingController& screen) {
        screen.submit();
        ASSERT_TRUE(screen.contentView);
        tap(*findButton(screen.contentView, "确定"));
        ASSERT_TRUE(settle());
    }

    QStringList errorNotices() const { return noticesWithKind().filter(QRegularExpression("^error: ")); }

    std::shared_ptr<UserModel> m_student;
    std::shared_ptr<KM2Model> m_coach;
    OtherAccount m_otherStudent;
    OtherAccount m_coachAccount;
};

TEST_F(ChangedMeanwhile, ADeletionRefusedBecauseTheCoachApprovedSaysSoAndListsTheApproval) {
    auto general = openOwnGeneral();
    tap(*general->lookYyBtn.lock());
    ASSERT_TRUE(settle());
    letNoticesGo();
    const QString tomorrow = daysFromToday(1);
    ASSERT_TRUE(ownDay(*general, tomorrow).contains("09:00 pending"));
    const QString start = QDate::fromString(tomorrow, "yyyy-MM-dd").toString("yyyy/M/d") + " 9:00:00";
    int row = -1;
    for (size_t index = 0; index < general->mDateSource.size(); ++index)
        if (general->mDateSource[index]->SDT() == start) row = static_cast<int>(index);
    ASSERT_GE(row, 0) << "the pending 9:00 booking";
    const QString booking = general->mDateSource[static_cast<size_t>(row)]->ID();
    auto table = general->lookYyTable.lock();
    table->scrollRectToVisible(table->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)), false);
    m_window->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    ui::TouchSimulator(m_window).swipe(*cell, ui::SwipeGestureRecognizer::Left);
    ASSERT_TRUE(cell->deleteConfirmationButton());

    // The coach approves it while the student's finger is on the delete button.
    ASSERT_TRUE(RequestIndex::BookingApproveRequest().succeeded(
        m_coachAccount.send(RequestIndex::BookingApproveRequest(),
                            {{{"id", booking}, {"iftongyi", "1"}, {"jiaoLianID", m_coach->JiaoLianID()}}})));
    tap(*cell->deleteConfirmationButton());
    ASSERT_TRUE(settle());

    EXPECT_EQ(errorNotices(), QStringList{"error: 预约已审核,不能删除"});
    EXPECT_TRUE(ownDay(*general, tomorrow).contains("09:00 1")) << "the list as the service has it now";
    table->scrollRectToVisible(table->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)), false);
    m_window->layoutIfNeeded();
    auto approved = std::dynamic_pointer_cast<YueCheRecordCellTableViewCell>(
        table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    ASSERT_TRUE(approved);
    EXPECT_EQ(approved->statusLable.lock()->text(), "同意");
    EXPECT_EQ(general->editingStyleForRowAtIndexPath(*table, ui::IndexPath::forRow(row, 0)),
              ui::TableViewCell::EditingStyle::None);
}

TEST_F(ChangedMeanwhile, AnHourAnotherStudentTookShowsTakenAfterTheGeneralBookingIsRefused) {
    auto general = openOwnGeneral();
    ASSERT_EQ(slotStates(*general)[4], "free") << "12:00 tomorrow";
    tap(*general->twelveBtn.lock());
    ASSERT_EQ(general->timeArray, QStringList{"12:00-12:59"});

    ASSERT_TRUE(otherStudentBooks("12:00", "12:59"));
    submitPicks(*general);

    const QStringList errors = errorNotices();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().endsWith("12点的时段已被预约,约车申请提交失败")) << qPrintable(errors.first());
    EXPECT_EQ(slotStates(*general)[4], "taken") << "the day as the service has it now";
    EXPECT_TRUE(general->timeArray.isEmpty());
}

TEST_F(ChangedMeanwhile, AnHourAnotherStudentTookShowsTakenAfterTheFreeBookingIsRefused) {
    auto hours = openFreeWithOwnCoach();
    ASSERT_EQ(hours->currentTime, daysFromToday(1));
    ASSERT_TRUE(hours->thirteenBtn.lock()->isEnabled()) << "13:00 tomorrow is free";
    tap(*hours->thirteenBtn.lock());
    ASSERT_EQ(hours->timeArray, QStringList{"13:00-13:59"});

    ASSERT_TRUE(otherStudentBooks("13:00", "13:59"));
    submitPicks(*hours);

    const QStringList errors = errorNotices();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().endsWith("13点的时段已被预约,约车申请提交失败")) << qPrintable(errors.first());
    EXPECT_FALSE(hours->thirteenBtn.lock()->isEnabled()) << "the day as the service has it now";
    EXPECT_EQ(hours->clickThirteenBtnStr(), "0");
    EXPECT_TRUE(hours->timeArray.isEmpty());
}
