// End to end against the demo service: the demo student signs in through the login screen, is
// handed the own coach as the hub hands it (the subject-coach request), books two free hours of
// tomorrow with that coach, sees them pending in the own list and deletes one.
#include "BookingScreenFixture.h"
#include "DemoServiceSuite.h"

#include "booking/YueCheRecordCellTableViewCell.h"
#include "platform/SwipeGestureRecognizer.h"
#include "platform/TableView.h"
#include "platform/TouchSimulator.h"
#include "platform/View.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/TevTools.h"
#include "shell/core/YuCheRecordModel.h"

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
