/*
 * Drives the booking and student screens for the pictures. A demo student is signed in through the
 * login request, and each screen is made from the "Main" storyboard, given what its opener would
 * give it, and presented over whatever the window shows. A simulated finger then taps through it,
 * and the shared settle and shoot steps take the pictures. shootBookingScreens saves the sign-in
 * record that shootStudentScreens reads back, so it runs first. Anything that does not turn up
 * throws std::runtime_error naming what was missing.
 */
#include "BookingScreens.h"

#include "booking/CoachTableViewCell.h"
#include "booking/CustomStar.h"
#include "booking/FreedCarViewController.h"
#include "booking/GeneralViewController.h"
#include "booking/HourSlotBookingController.h"
#include "booking/StuPingJiaViewController.h"
#include "booking/StuPjViewController.h"
#include "booking/YuCheFinishViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PickerView.h"
#include "platform/RunLoop.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "platform/TouchSimulator.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "shell/core/CheckButton.h"
#include "shell/core/JXView.h"
#include "shell/core/KM2Model.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/UserModel.h"

#include <QJsonArray>
#include <stdexcept>

namespace {

// Searches depth-first, the view itself before its subviews in order, and returns the first button
// whose current title equals the title exactly. Returns nullptr when none matches.
std::shared_ptr<ui::Button> findButton(const std::shared_ptr<ui::View>& root, const QString& title) {
    if (auto button = std::dynamic_pointer_cast<ui::Button>(root); button && button->currentTitle() == title)
        return button;
    for (const auto& child : root->subviews())
        if (auto found = findButton(child, title)) return found;
    return nullptr;
}

// Follows the chain of presented screens to the last one, so new screens are stacked over whatever
// is showing.
std::shared_ptr<ui::ViewController> topScreen(const std::shared_ptr<ui::Window>& window) {
    auto top = window->rootViewController();
    while (top->presentedViewController()) top = top->presentedViewController();
    return top;
}

// The storyboard's result is cast to Screen. A scene that makes another class throws instead of
// returning null.
template <class Screen>
std::shared_ptr<Screen> instantiate(const QString& identifier) {
    auto screen = std::dynamic_pointer_cast<Screen>(
        ui::Storyboard::named(QStringLiteral("Main"))->instantiateViewControllerWithIdentifier(identifier));
    if (!screen) throw std::runtime_error("the scene " + identifier.toStdString() + " makes another class");
    return screen;
}

// The demo student's login, as the login screen sends it, and the sign-in it keeps.
void signInDemoStudent(const ScreenshotSteps& steps) {
    // The progress text is cleared so the request shows none of its own.
    ServiceRequest login(RequestIndex::StudentLoginRequest());
    login.setProgressText({});
    login.addItem({{QStringLiteral("Phone"), QStringLiteral("13800000001")},
                   {QStringLiteral("PSD"), QStringLiteral("xueche123")}});
    bool signedIn = false;
    // The reply handler runs during steps.settle(), while signedIn is still alive. A reply that
    // fails the login request's own check leaves signedIn false, and the throw below follows.
    login.send(nullptr, [&signedIn](const ServiceReply& reply) {
        if (!RequestIndex::StudentLoginRequest().succeeded(reply)) return;
        SignInStore::saveLogin(QStringLiteral("1"), reply.object());
        signedIn = true;
    });
    steps.settle();
    if (!signedIn) throw std::runtime_error("the demo student could not sign in");
}

// The student's coach for the subject being learned, as the hub asks for it.
std::shared_ptr<KM2Model> ownCoach(const UserModel& student, const ScreenshotSteps& steps) {
    std::shared_ptr<KM2Model> coach;
    // A student whose Status is "5" is asked about Subject Three; every other status asks about
    // Subject Two.
    ServiceRequest request(RequestIndex::SubjectCoachRequest(
        student.Status() == QLatin1String("5") ? RequestIndex::Subject::Three : RequestIndex::Subject::Two));
    request.setProgressText({});
    request.addItem({{QStringLiteral("type"), QStringLiteral("1")},
                     {QStringLiteral("orgid"), student.OrgID()},
                     {QStringLiteral("SysRegId"), student.ID()},
                     {QStringLiteral("bmbiaoid"), student.BMBiaoID()}});
    request.send(nullptr, [&coach](const ServiceReply& reply) {
        const QJsonArray assignments = reply.payloadList(QStringLiteral("data"));
        // When several assignments come back, the last one is used.
        if (!assignments.isEmpty()) coach = KM2Model::km2WithDict(assignments.last().toObject());
    });
    steps.settle();
    if (!coach) throw std::runtime_error("the demo student has no coach");
    return coach;
}

// The screen's confirm overlay over its picks, pictured once its pop has ended, and then cancelled.
void shootConfirm(HourSlotBookingController& screen, const std::shared_ptr<ui::Window>& window,
                  ui::TouchSimulator& finger, const ScreenshotSteps& steps, const QString& name) {
    // On a short screen the submit button lies below the fold.
    auto submit = findButton(screen.view(), QStringLiteral("提交预约"));
    // Scrolls without animation, then lays out, so the button's frame is on screen where the
    // finger taps.
    screen.scrollerView.lock()->scrollRectToVisible(submit->frame(), false);
    window->layoutIfNeeded();
    finger.tap(*submit);
    // contentView is set only when the overlay opens. The one-second advance on the manual clock
    // lets its pop finish before the picture.
    if (!screen.contentView) throw std::runtime_error("the confirm overlay of " + name.toStdString() + " did not open");
    ui::RunLoop::main().advance(1.0);
    steps.shoot(name);
    finger.tap(*findButton(screen.contentView, QStringLiteral("取消")));
    // Advancing again lets the overlay close before the caller's next tap.
    ui::RunLoop::main().advance(1.0);
}

}  // namespace

void shootBookingScreens(const std::shared_ptr<ui::Window>& window, const ScreenshotSteps& steps) {
    ui::TouchSimulator finger(window);
    // Signing in comes first: the record read on the next line is the one this step saves.
    signInDemoStudent(steps);
    const auto student = UserModel::newWithDict(SignInStore::record());

    auto general = instantiate<FreedCarViewController>(QStringLiteral("freedCar"));
    general->setKmModel(ownCoach(*student, steps));
    general->setRegID(student->ID());
    general->setUserModel(student);
    topScreen(window)->presentViewController(general, false);
    steps.settle();
    finger.tap(*general->twelveBtn.lock());
    finger.tap(*general->sixteenBtn.lock());
    steps.shoot(QStringLiteral("booking-general.png"));

    shootConfirm(*general, window, finger, steps, QStringLiteral("booking-confirm.png"));

    finger.tap(*general->lookYyBtn.lock());
    steps.settle();
    steps.shoot(QStringLiteral("booking-own.png"));
    // Dismissed so the next screen is presented over the root again.
    general->dismissViewController(false);

    // A coach of another school, as the coach chooser hands one over.
    auto free = instantiate<YuCheFinishViewController>(QStringLiteral("yueCheFinish"));
    free->setCityName(QStringLiteral("合肥市"));
    free->setSchoolName(QStringLiteral("合肥通达驾校"));
    free->setCoachID(QStringLiteral("4"));
    free->setCoachName(QStringLiteral("陈明"));
    free->setOrgId(QStringLiteral("2"));
    free->setYuyueMobile(student->phone());
    free->setSysRegId(student->ID());
    free->setKm2Money(QStringLiteral("70"));
    free->setKm3Money(QStringLiteral("90"));
    topScreen(window)->presentViewController(free, false);
    steps.settle();
    // Today's hours may have begun, and the coach's days fill up: the first day ahead on which
    // every hour is free, whatever the time of day the pictures are taken.
    const auto allFree = [&free] {
        for (const auto& slot : free->slotButtons())
            if (!slot->isEnabled()) return false;
        return true;
    };
    // day 0 always moves one day ahead, leaving today behind. After that it moves on only while
    // some slot is taken, up to 30 moves. Example: if tomorrow is all free, the loop stops after
    // one goAhead.
    for (int day = 0; day < 30 && (day == 0 || !allFree()); ++day) {
        free->goAhead();
        steps.settle();
    }
    if (!allFree()) throw std::runtime_error("the coach has no free day");
    finger.tap(*free->tenBtn.lock());
    finger.tap(*free->elevenBtn.lock());
    steps.shoot(QStringLiteral("booking-free.png"));

    // Every hour of the day picked: the confirm text at its longest.
    for (const auto& slot : free->slotButtons())
        if (!free->timeArray.contains(slot->currentTitle())) finger.tap(*slot);
    shootConfirm(*free, window, finger, steps, QStringLiteral("booking-free-confirm.png"));
    free->dismissViewController(false);
}

void shootStudentScreens(const std::shared_ptr<ui::Window>& window, const ScreenshotSteps& steps) {
    ui::TouchSimulator finger(window);
    const auto student = UserModel::newWithDict(SignInStore::record());

    auto list = instantiate<StuPingJiaViewController>(QStringLiteral("stuPingJiaView"));
    list->setKmModel(ownCoach(*student, steps));
    topScreen(window)->presentViewController(list, false);
    steps.settle();
    steps.shoot(QStringLiteral("ratings.png"));

    // The form, as the list opens it: four stars, "是" and a remark.
    finger.tap(*findButton(list->view(), QStringLiteral("评价教练")));
    steps.settle();
    auto form = std::dynamic_pointer_cast<StuPjViewController>(topScreen(window));
    if (!form) throw std::runtime_error("the rating form did not open");
    // Taps only the star whose tag is 3.
    for (const auto& star : form->statView->subviews())
        if (star->tag() == 3) finger.tap(*star);
    finger.tap(*form->checkButton2->icon());
    finger.tap(*form->contentTextView.lock());
    ui::TouchSimulator::type(QStringLiteral("讲解清楚，练车准时"));
    // The text view gives up focus before the settle and the picture.
    form->contentTextView.lock()->resignFirstResponder();
    steps.settle();
    steps.shoot(QStringLiteral("rating-form.png"));
    list->dismissViewController(false);
    steps.settle();

    // The coach chooser with the coaches of 合肥通达驾校, chosen on the school sheet.
    auto chooser = instantiate<GeneralViewController>(QStringLiteral("generalViewController"));
    topScreen(window)->presentViewController(chooser, false);
    // Laid out first so the label has a frame to tap.
    window->layoutIfNeeded();
    finger.tap(*chooser->selectSchoolLable.lock());
    steps.settle();
    std::shared_ptr<JXView> sheet;
    // The last JXView among the chooser's subviews is taken as the sheet.
    for (const auto& view : chooser->view()->subviews())
        if (auto found = std::dynamic_pointer_cast<JXView>(view)) sheet = found;
    if (!sheet) throw std::runtime_error("the school sheet did not open");
    int row = 0;
    // Keeps the index of the last row named as the school. With no match it stays 0, so no row is
    // tapped and the first is confirmed.
    for (size_t i = 0; i < sheet->comboBoxDatasource().size(); ++i)
        if (sheet->comboBoxDatasource()[i]->Name() == QStringLiteral("合肥通达驾校")) row = static_cast<int>(i);
    window->layoutIfNeeded();
    auto wheel = sheet->jxPicker.lock();
    // The picker's bounds are converted to window coordinates, and the tap lands row heights below
    // their middle. Example: row 2 with 40-point rows taps 80 points below the centre.
    const ui::Rect band = wheel->convertRectTo(wheel->bounds(), nullptr);
    if (row > 0) finger.tap(ui::Point{band.midX(), band.midY() + wheel->rowHeightForComponent(0) * row});
    finger.tap(*sheet->jxConfirm.lock());
    steps.settle();
    // The photos come by the image loader, which the service's replies do not wait for.
    ui::RunLoop::main().runUntil(
        [&] {
            window->layoutIfNeeded();
            for (const auto& cell : chooser->coachTableView.lock()->visibleCells())
                if (auto coach = std::dynamic_pointer_cast<CoachTableViewCell>(cell);
                    coach && !coach->remoteImageView->image())
                    return false;
            return true;
        },
        20);
    steps.shoot(QStringLiteral("free-coaches.png"));
    chooser->dismissViewController(false);
}
