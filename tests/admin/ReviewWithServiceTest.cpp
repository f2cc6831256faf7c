// The booking reviews and the manager's view against the real service with its demo data: the
// demo coach signs in with the service's login, approves and rejects on the general review, and
// the lists follow; a rejection naming another coach's booking is refused with the service's
// words and changes nothing; after the service restarted, the staff's screens forget their rows.
#include "AdminFixture.h"
#include "DemoServiceSuite.h"

#include "admin/CoachFreeCarViewController.h"
#include "admin/CoachPingJiaViewController.h"
#include "admin/JxStuMsgViewController.h"
#include "admin/LookYyRecoredViewController.h"
#include "admin/ShenHeYuCheViewModelTableViewCell.h"
#include "admin/SlideMenuView1Controller.h"
#include "admin/coachGeneralYyCarController.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/YuCheRecordModel.h"

#include <QDateTime>

#include <functional>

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
    // The service's own words, not the app's guess that the booking was settled.
    waitFor([&] { return notices().contains("无权查看或操作他人的信息"); }, "the refusal");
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

// A restart of the service signs everyone out. The next request from the staff's shell is refused
// with 401; from then on no screen the account opened draws a student's name or phone: the review
// tabs, the ratings received, the roster and the manager's view of a coach's day forget their rows.
class SignOutInShell : public ReviewWithService {
protected:
    void SetUp() override {
        ReviewWithService::SetUp();
        if (IsSkipped()) return;
        restartService();
    }
    // A service of its own, which the test can restart without touching the suite's.
    void restartService() {
        m_service = std::make_unique<ServiceProcess>(ServiceProcess::Options{.demo = true});
        AppConfig::overrideServiceBaseAddress(m_service->baseAddress());
    }
    void restartAndReload(const std::function<void()>& reload) {
        restartService();
        letOverlaysGo();
        reload();
        waitFor([&] { return notices().contains("登录已失效,请重新登录"); }, "the refusal of the sign-in");
        settle();
        ASSERT_TRUE(SignInStore::accountType().isNull());
    }

    // What labels under `root` show now: the texts of those with no hidden view on their way up.
    static QStringList shownTexts(const std::shared_ptr<ui::View>& root) {
        QStringList texts;
        if (!root || root->isHidden()) return texts;
        if (auto label = std::dynamic_pointer_cast<ui::Label>(root); label && !label->text().isEmpty())
            texts << label->text();
        for (const auto& child : root->subviews()) texts << shownTexts(child);
        return texts;
    }
    // The demo students' names and phones among them.
    static QStringList studentsIn(const QStringList& texts) {
        static const QStringList students = {"张三",        "李四",        "王五",        "赵六",        "钱七",
                                             "13800000001", "13800000004", "13700000000", "13700000001", "13700000002"};
        QStringList found;
        for (const QString& text : texts)
            for (const QString& student : students)
                if (text.contains(student)) found << text;
        return found;
    }
    static int rowsOf(const std::weak_ptr<ui::TableView>& table) { return table.lock()->numberOfRowsInSection(0); }

    std::unique_ptr<ServiceProcess> m_service;
};

TEST_F(SignOutInShell, TheCoachsScreensForgetTheStudentsTheyShowed) {
    login("Phone", "13800000002", "PSD", "jiaolian123");
    openSignedInShell();
    auto freeReview = visible<CoachFreeCarViewController>();
    ASSERT_NE(freeReview, nullptr);
    auto generalReview = generalReviewOf(TevTools::getDateStr(TevTools::getCurrentDate(), 1));
    auto ratings = std::dynamic_pointer_cast<CoachPingJiaViewController>(
        ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("coachPingJia"));
    // The day of the demo coach's latest rating, an hour before the service started.
    ratings->setCurrentTime(QDateTime::currentDateTime().addSecs(-3600).toString("yyyy-MM-dd"));
    shell()->closeWithViewController(ratings);
    settle();
    // The roster, over the shell, from a month back: the coach's students enrolled days ago.
    auto roster = std::dynamic_pointer_cast<JxStuMsgViewController>(
        ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("JxStuMsgView"));
    ratings->presentViewController(roster, false);
    settle();
    roster->selectTime1(nullptr);
    roster->datePickerDidConfirm(*roster->pickview(),
                                 TevTools::getDateStr(TevTools::getCurrentDate(), -40) + " 00:00:00 +0000");
    roster->search();
    settle();

    ASSERT_EQ(rowsOf(freeReview->daiChuliTableView), 1);
    ASSERT_EQ(rowsOf(generalReview->daichuliTableView), 1);
    ASSERT_GE(rowsOf(ratings->lookPjTableview), 1);
    ASSERT_GE(rowsOf(roster->dateTableView), 2);
    for (const auto& screen :
         std::vector<std::shared_ptr<ui::ViewController>>{freeReview, generalReview, ratings, roster})
        ASSERT_FALSE(studentsIn(shownTexts(screen->view())).isEmpty()) << screen->className();
    generalReview->select1();
    ASSERT_EQ(generalReview->checkLable.lock()->text(), "反选");

    // The general review, under the others, loads its approved tab again: refused.
    restartAndReload([&] { generalReview->showApprovedTab(); });

    for (auto table : {freeReview->daiChuliTableView, freeReview->shenHeOkTableView, freeReview->shenHeNoTableView,
                       generalReview->daichuliTableView, generalReview->shenheTongyiTableView,
                       generalReview->shenhejujueTableView, ratings->lookPjTableview, roster->dateTableView})
        EXPECT_EQ(rowsOf(table), 0);
    EXPECT_EQ(generalReview->checkLable.lock()->text(), "全选");
    for (const auto& screen :
         std::vector<std::shared_ptr<ui::ViewController>>{freeReview, generalReview, ratings, roster})
        EXPECT_EQ(studentsIn(shownTexts(screen->view())), QStringList()) << screen->className();
}

TEST_F(SignOutInShell, TheManagersViewOfACoachsDayForgetsTheStudentsItShowed) {
    login("userName", "xinhua_admin", "psd", "guanli123");
    openSignedInShell();
    auto menu = std::dynamic_pointer_cast<SlideMenuView1Controller>(shell()->menuViewController());
    shell()->open();
    ui::RunLoop::main().advance(SlideLayoutViewController::animationSeconds);
    menu->tableView()->layoutIfNeeded();
    tap(*menu->tableView()->cellForRowAtIndexPath({0, 0}));
    settle();
    auto records = visible<LookYyRecoredViewController>();
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(rowsOf(records->tableViewA), 2);
    ASSERT_FALSE(studentsIn(shownTexts(records->view())).isEmpty());

    // The general bookings' tab, tapped again, loads again: refused.
    restartAndReload([&] { tap(*records->generalBtn.lock()); });

    for (auto table : {records->tableViewA, records->tableViewB, records->tableViewD}) EXPECT_EQ(rowsOf(table), 0);
    EXPECT_EQ(studentsIn(shownTexts(records->view())), QStringList());
}
