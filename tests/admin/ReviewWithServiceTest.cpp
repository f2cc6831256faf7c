// The booking reviews and the manager's view against the real service with its demo data: the
// demo coach signs in with the service's login, approves and rejects on the general review, and
// the lists follow; a rejection naming another coach's booking is refused and changes nothing.
#include "AdminFixture.h"
#include "DemoServiceSuite.h"

#include "admin/CoachFreeCarViewController.h"
#include "admin/LookYyRecoredViewController.h"
#include "admin/ShenHeYuCheViewModelTableViewCell.h"
#include "admin/SlideMenuView1Controller.h"
#include "admin/coachGeneralYyCarController.h"
#include "platform/Button.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/YuCheRecordModel.h"

#include <QDateTime>

class ReviewWithService : public DemoServiceSuite<AdminFixture> {
protected:
    // The school login as the login screen sends it; stores what a login stores.
    void login(const QString& nameKey, const QString& name, const QString& passwordKey, const QString& password) {
        ServiceRequest request(QStringLiteral("/APP/UserService/"), 6);
        request.addItem({{nameKey, name}, {passwordKey, password}});
        bool answered = false;
        request.send(nullptr, [&](const ServiceReply& reply) {
            answered = true;
            ASSERT_TRUE(reply.code().is(u"600"));
            SignInStore::saveLogin(QStringLiteral("2"), reply.object());
        });
        waitFor([&] { return answered; }, "the login");
        m_account = SignInStore::record();
        TevTools::setOrgId(m_account.value("OrgID").toString());
    }
    std::shared_ptr<SlideLayoutViewController> openSignedInShell() {
        m_hubStandIn = ui::ViewController::create();
        m_window = SlideShell::buildWindow(m_hubStandIn, m_account.value("Type").toString());
        settle();
        return shell();
    }
    std::shared_ptr<coachGeneralYyCarController> generalReviewOf(const QString& day) {
        auto review = std::dynamic_pointer_cast<coachGeneralYyCarController>(
            ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("coachGeneralCar"));
        review->setCurrentTime(day);
        shell()->closeWithViewController(review);
        settle();
        return review;
    }
    static QStringList hoursOf(const BookingReviewController& review) {
        QStringList hours;
        for (const auto& record : review.mDateSource()) hours << TevTools::getTimeStr(record->SDT());
        return hours;
    }
    void tick(ui::TableView& table, int row) {
        table.scrollRectToVisible(table.rectForRowAtIndexPath({0, row}), false);
        table.layoutIfNeeded();
        tap(*table.cellForRowAtIndexPath({0, row}));
    }
    QJsonObject m_account;
};

TEST_F(ReviewWithService, TheDemoCoachApprovesTomorrowsPendingHourAndTheListsFollow) {
    login("Phone", "13800000002", "PSD", "jiaolian123");
    openSignedInShell();
    const QString tomorrow = TevTools::getDateStr(TevTools::getCurrentDate(), 1);
    auto review = generalReviewOf(tomorrow);
    ASSERT_EQ(hoursOf(*review), QStringList({"09:00"}));

    tick(*review->daichuliTableView.lock(), 0);
    review->approvePending();
    waitFor([&] { return notices().contains("审核成功"); }, "the approval");
    settle();
    EXPECT_TRUE(review->mDateSource().empty());

    tap(*review->shenheTongguoBtn.lock());
    settle();
    QStringList approved = hoursOf(*review);
    approved.sort();
    EXPECT_EQ(approved, QStringList({"09:00", "10:00"}));
    for (const auto& record : review->mDateSource()) EXPECT_EQ(record->IFTongyi(), "1");

    // Rejected after all: it moves to the rejected tab.
    tap(*review->checkBtn1.lock());
    review->rejectApproved();
    waitFor([&] { return notices().contains("审核成功"); }, "the rejection");
    settle();
    EXPECT_TRUE(review->mDateSource().empty());
    tap(*review->shenheJujueBtn.lock());
    settle();
    approved = hoursOf(*review);
    approved.sort();
    EXPECT_EQ(approved, QStringList({"09:00", "10:00", "14:00"}));
}

TEST_F(ReviewWithService, ARejectionOfAnotherCoachsBookingIsRefusedAndChangesNothing) {
    login("Phone", "13800000002", "PSD", "jiaolian123");
    openSignedInShell();
    // Today's free review, the shell's first screen: one pending hour.
    auto review = visible<CoachFreeCarViewController>();
    ASSERT_NE(review, nullptr);
    ASSERT_EQ(review->mDateSource().size(), 1u);
    // Another coach's sign-in on this phone, with the list still on screen.
    QJsonObject other = m_account;
    other.insert("JiaoLianID", "999");
    SignInStore::saveRecord(other);
    tick(*review->daiChuliTableView.lock(), 0);
    review->rejectPending();
    waitFor([&] { return notices().contains("审核失败可能已经结算"); }, "the refusal");
    settle();
    ASSERT_EQ(review->mDateSource().size(), 1u);
    EXPECT_NE(review->mDateSource()[0]->IFTongyi(), "0");
    SignInStore::saveRecord(m_account);
}

TEST_F(ReviewWithService, TheManagerPicksTheDemoCoachAndSeesTodaysBookingsAndRatings) {
    login("userName", "xinhua_admin", "psd", "guanli123");
    openSignedInShell();
    auto menu = std::dynamic_pointer_cast<SlideMenuView1Controller>(shell()->menuViewController());
    ASSERT_GE(menu->tableView()->numberOfRowsInSection(0), 1);
    shell()->open();
    ui::RunLoop::main().advance(SlideLayoutViewController::animationSeconds);
    menu->tableView()->layoutIfNeeded();
    tap(*menu->tableView()->cellForRowAtIndexPath({0, 0}));
    settle();
    auto records = visible<LookYyRecoredViewController>();
    ASSERT_NE(records, nullptr);
    EXPECT_FALSE(records->coachId().isEmpty());
    EXPECT_EQ(records->tableViewA.lock()->numberOfRowsInSection(0), 2);  // today's two general hours

    tap(*records->pjBtn.lock());
    settle();
    // The demo coach was rated an hour and two hours before the service started: both today,
    // except in the first hours after midnight.
    const QDateTime now = QDateTime::currentDateTime();
    int ratedToday = 0;
    for (int hours : {1, 2})
        if (now.addSecs(-3600 * hours).date() == now.date()) ++ratedToday;
    EXPECT_GE(records->tableViewD.lock()->numberOfRowsInSection(0), ratedToday);
}
