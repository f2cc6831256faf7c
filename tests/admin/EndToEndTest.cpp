// End to end through the hub against the demo service: the demo student books two general hours
// through the booking entry and its popup; the demo coach opens the shell and approves one and
// rejects the other on the general review; the student's own bookings then show "同意" and "拒绝";
// the school manager picks the coach and the day and sees both bookings. The student rates the
// coach through the rating entry and the manager sees the rating. Every account signs in on the
// login screen with the service's real login.
#include "DemoServiceSuite.h"
#include "HubFixture.h"
#include "ViewSearch.h"

#include "admin/AdminRegistration.h"
#include "admin/LookYyRecoredViewController.h"
#include "admin/SlideContentViewController.h"
#include "admin/SlideLayoutViewController.h"
#include "admin/SlideMenuView1Controller.h"
#include "admin/SlideMenuViewController.h"
#include "admin/coachGeneralYyCarController.h"
#include "booking/BookingRegistration.h"
#include "booking/CustomStar.h"
#include "booking/FreedCarViewController.h"
#include "booking/StuPingJiaViewController.h"
#include "booking/StuPjViewController.h"
#include "platform/Button.h"
#include "platform/DatePickerSheet.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/LoginViewController.h"
#include "shell/core/CheckButton.h"
#include "shell/core/KM2Model.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/StuPingJiaModel.h"
#include "shell/core/TevTools.h"
#include "shell/core/YuCheRecordModel.h"

class EndToEnd : public DemoServiceSuite<HubFixture> {
protected:
    void SetUp() override {
        DemoServiceSuite<HubFixture>::SetUp();
        if (IsSkipped()) return;
        registerAdminClasses();
        registerBookingClasses();
    }

    // The screen on top of the key window's stack of presentations.
    static std::shared_ptr<ui::ViewController> topOf(const std::shared_ptr<ui::ViewController>& root) {
        auto top = root;
        while (top->presentedViewController()) top = top->presentedViewController();
        return top;
    }

    // Signs in on the login screen, presented over `from`, and returns the new hub it presents.
    std::shared_ptr<ViewController> signInFrom(const std::shared_ptr<ui::ViewController>& from, const QString& name,
                                               const QString& secret, bool staff) {
        auto login = ScenePresenter::instantiate<LoginViewController>(*from, QStringLiteral("loginStord"));
        from->presentViewController(login, false);
        auto window = login->view()->window();
        window->layoutIfNeeded();
        ui::TouchSimulator finger(window);
        finger.tap(staff ? *login->checkButton2() : *login->checkButton1());
        // The screen fills in the last account's name; the field's clear button empties it.
        login->username.lock()->setText(QString());
        finger.tap(*login->username.lock());
        ui::TouchSimulator::type(name);
        finger.tap(*login->password.lock());
        ui::TouchSimulator::type(secret);
        finger.tap(*login->loginBtn.lock());
        waitFor([&] { return login->presentedViewController() != nullptr; }, "the new hub");
        ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
        auto hub = std::dynamic_pointer_cast<ViewController>(login->presentedViewController());
        EXPECT_NE(hub, nullptr);
        waitForPageZero(*hub);
        return hub;
    }

    void settle() {
        waitFor([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, "the replies");
        letOverlaysGo();
    }

    static QString hourOf(const YuCheRecordModel& record) { return TevTools::getTimeStr(record.SDT()); }

    // The school manager signs in over `from`, opens the shell, picks `day` and the first coach
    // (王建国) and gets that coach's records screen.
    std::shared_ptr<LookYyRecoredViewController> managerRecords(const std::shared_ptr<ui::ViewController>& from,
                                                                const QString& day) {
        auto manager = signInFrom(from, "xinhua_admin", "guanli123", true);
        manager->showYY();
        settle();
        auto managerShell =
            std::dynamic_pointer_cast<SlideLayoutViewController>(manager->window()->rootViewController());
        auto coaches = std::dynamic_pointer_cast<SlideMenuView1Controller>(managerShell->menuViewController());
        managerShell->open();
        ui::RunLoop::main().advance(SlideLayoutViewController::animationSeconds);
        ui::TouchSimulator managerFinger(manager->window());
        managerFinger.tap(*coaches->lable());
        EXPECT_NE(coaches->pickview(), nullptr);
        if (!coaches->pickview()) return nullptr;
        coaches->datePickerDidConfirm(*coaches->pickview(), day + " 00:00:00 +0000");
        coaches->tableView()->layoutIfNeeded();
        managerFinger.tap(*coaches->tableView()->cellForRowAtIndexPath({0, 0}));  // 王建国
        settle();
        return std::dynamic_pointer_cast<LookYyRecoredViewController>(
            managerShell->contentViewController()->topViewController());
    }
};

TEST_F(EndToEnd, AStudentBooksTheCoachDecidesAndTheManagerSeesIt) {
    auto visitorHub = showHub({375, 667});
    const QString tomorrow = TevTools::getDateStr(TevTools::getCurrentDate(), 1);

    // The student books 12:00 and 13:00 tomorrow through the booking entry and the popup.
    auto student = signInFrom(visitorHub, "13800000001", "xueche123", false);
    student->showYY();
    ui::RunLoop::main().advance(0.4);
    tap(*student->contentView()->subviews().back());  // "确定", general booking checked
    waitFor(
        [&] {
            return std::dynamic_pointer_cast<FreedCarViewController>(student->presentedViewController()) != nullptr;
        },
        "the general booking");
    auto booking = std::dynamic_pointer_cast<FreedCarViewController>(student->presentedViewController());
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    settle();
    EXPECT_EQ(booking->kmModel->JiaoLianName(), "王建国");
    auto bookingWindow = booking->view()->window();
    ui::TouchSimulator(bookingWindow).tap(*booking->twelveBtn.lock());
    ui::TouchSimulator(bookingWindow).tap(*booking->thirteenBtn.lock());
    booking->submitYueche();
    settle();

    // The coach opens the shell and decides on tomorrow's general review.
    auto coachHub = signInFrom(booking, "13800000002", "jiaolian123", true);
    coachHub->showYY();
    settle();
    auto shell = std::dynamic_pointer_cast<SlideLayoutViewController>(coachHub->window()->rootViewController());
    ASSERT_NE(shell, nullptr);
    auto menu = std::dynamic_pointer_cast<SlideMenuViewController>(shell->menuViewController());
    ui::TouchSimulator coachFinger(coachHub->window());
    for (int row : {5, 1}) {  // 普通约车, then tomorrow
        shell->open();
        ui::RunLoop::main().advance(SlideLayoutViewController::animationSeconds);
        menu->tableView()->layoutIfNeeded();
        coachFinger.tap(*menu->tableView()->cellForRowAtIndexPath({0, row}));
        settle();
    }
    auto review =
        std::dynamic_pointer_cast<coachGeneralYyCarController>(shell->contentViewController()->topViewController());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->currentTime(), tomorrow);
    auto rowOf = [&](const QString& hour) {
        for (size_t i = 0; i < review->mDateSource().size(); ++i)
            if (hourOf(*review->mDateSource()[i]) == hour) return int(i);
        return -1;
    };
    auto tickHour = [&](const QString& hour) {
        const int row = rowOf(hour);
        ASSERT_GE(row, 0) << hour.toStdString();
        auto table = review->daichuliTableView.lock();
        table->scrollRectToVisible(table->rectForRowAtIndexPath({0, row}), false);
        table->layoutIfNeeded();
        coachFinger.tap(*table->cellForRowAtIndexPath({0, row}));
    };
    tickHour("12:00");
    review->approvePending();
    settle();
    tickHour("13:00");
    review->rejectPending();
    settle();
    EXPECT_EQ(rowOf("12:00"), -1);
    EXPECT_EQ(rowOf("13:00"), -1);

    // The student's own bookings show the decisions.
    review->finish();
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    auto hubOverShell = std::dynamic_pointer_cast<ViewController>(topOf(shell->contentViewController()));
    ASSERT_NE(hubOverShell, nullptr);
    waitForPageZero(*hubOverShell);
    auto studentAgain = signInFrom(hubOverShell, "13800000001", "xueche123", false);
    studentAgain->showYY();
    ui::RunLoop::main().advance(0.4);
    studentAgain->hideAlertAction(nullptr);
    waitFor([&] { return studentAgain->presentedViewController() != nullptr; }, "the general booking");
    auto own = std::dynamic_pointer_cast<FreedCarViewController>(studentAgain->presentedViewController());
    ASSERT_NE(own, nullptr);
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    settle();
    own->clickLookYy();
    settle();
    QStringList seen;
    for (const auto& record : own->mDateSource) {
        if (TevTools::getTimeStr(record->SDT()) == "12:00" && record->IFTongyi() == "1") seen << "同意";
        if (TevTools::getTimeStr(record->SDT()) == "13:00" && record->IFTongyi() == "0") seen << "拒绝";
    }
    seen.sort();
    EXPECT_EQ(seen, QStringList({"同意", "拒绝"}));

    // The school manager picks the coach and the day and sees both bookings.
    auto manager = signInFrom(own, "xinhua_admin", "guanli123", true);
    manager->showYY();
    settle();
    auto managerShell = std::dynamic_pointer_cast<SlideLayoutViewController>(manager->window()->rootViewController());
    auto coaches = std::dynamic_pointer_cast<SlideMenuView1Controller>(managerShell->menuViewController());
    managerShell->open();
    ui::RunLoop::main().advance(SlideLayoutViewController::animationSeconds);
    ui::TouchSimulator managerFinger(manager->window());
    managerFinger.tap(*coaches->lable());
    ASSERT_NE(coaches->pickview(), nullptr);
    coaches->datePickerDidConfirm(*coaches->pickview(), tomorrow + " 00:00:00 +0000");
    coaches->tableView()->layoutIfNeeded();
    managerFinger.tap(*coaches->tableView()->cellForRowAtIndexPath({0, 0}));  // 王建国
    settle();
    auto records = std::dynamic_pointer_cast<LookYyRecoredViewController>(
        managerShell->contentViewController()->topViewController());
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->dateStr(), tomorrow);
    QStringList hours;
    for (const auto& record : records->mSourceData())
        if (auto booking = std::get_if<std::shared_ptr<YuCheRecordModel>>(&record)) hours << hourOf(**booking);
    EXPECT_TRUE(hours.contains("12:00"));
    EXPECT_TRUE(hours.contains("13:00"));
}

TEST_F(EndToEnd, AStudentRatesTheCoachThroughTheRatingEntryAndTheManagerSeesIt) {
    auto visitorHub = showHub({375, 667});
    const QString today = TevTools::getCurrentDate();
    const QString remark = QStringLiteral("侧方停车讲得耐心细致");

    // The rating entry fetches the student's coach for the subject and opens the ratings list.
    auto student = signInFrom(visitorHub, "13800000001", "xueche123", false);
    student->clickPingJia();
    waitFor([&] { return std::dynamic_pointer_cast<StuPingJiaViewController>(topOf(student)) != nullptr; },
            "the ratings list");
    auto list = std::dynamic_pointer_cast<StuPingJiaViewController>(topOf(student));
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    settle();
    EXPECT_EQ(list->coachName.lock()->text(), "王建国");

    // Four stars, "是", a remark, and the form sends the rating.
    tap(*buttonTitled(*list->view(), QStringLiteral("评价教练")));
    auto form = std::dynamic_pointer_cast<StuPjViewController>(list->presentedViewController());
    ASSERT_NE(form, nullptr);
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration);
    for (const auto& view : form->statView->subviews())
        if (view->tag() == 3) tap(*view);
    tap(*form->checkButton2->icon());
    tap(*form->contentTextView.lock());
    ASSERT_TRUE(ui::TouchSimulator::type(remark));
    tap(*buttonTitled(*form->view(), QStringLiteral("提交评价")));
    settle();

    // The manager picks the coach and today and finds the rating on the ratings tab.
    auto records = managerRecords(topOf(student), today);
    ASSERT_NE(records, nullptr);
    records->clickD();
    settle();
    std::shared_ptr<StuPingJiaModel> seen;
    for (const auto& record : records->mSourceData())
        if (auto rating = std::get_if<std::shared_ptr<StuPingJiaModel>>(&record))
            if ((*rating)->Remark() == remark) seen = *rating;
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->value1(), "4");
    EXPECT_EQ(seen->PingjiaName(), "张三");
}
