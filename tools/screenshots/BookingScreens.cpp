#include "BookingScreens.h"

#include "booking/FreedCarViewController.h"
#include "booking/YuCheFinishViewController.h"
#include "platform/Button.h"
#include "platform/RunLoop.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TouchSimulator.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "shell/core/KM2Model.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/UserModel.h"

#include <QJsonArray>
#include <stdexcept>

namespace {

std::shared_ptr<ui::Button> findButton(const std::shared_ptr<ui::View>& root, const QString& title) {
    if (auto button = std::dynamic_pointer_cast<ui::Button>(root); button && button->currentTitle() == title) return button;
    for (const auto& child : root->subviews())
        if (auto found = findButton(child, title)) return found;
    return nullptr;
}

std::shared_ptr<ui::ViewController> topScreen(const std::shared_ptr<ui::Window>& window) {
    auto top = window->rootViewController();
    while (top->presentedViewController()) top = top->presentedViewController();
    return top;
}

template <class Screen>
std::shared_ptr<Screen> instantiate(const QString& identifier) {
    auto screen = std::dynamic_pointer_cast<Screen>(
        ui::Storyboard::named(QStringLiteral("Main"))->instantiateViewControllerWithIdentifier(identifier));
    if (!screen) throw std::runtime_error("the scene " + identifier.toStdString() + " makes another class");
    return screen;
}

// The demo student's login, as the login screen sends it, and the sign-in it keeps.
void signInDemoStudent(const ScreenshotSteps& steps) {
    ServiceRequest login(QStringLiteral("/app/UserService/"), 3);
    login.addItem({{QStringLiteral("Phone"), QStringLiteral("13800000001")}, {QStringLiteral("PSD"), QStringLiteral("xueche123")}});
    bool signedIn = false;
    login.send(nullptr, [&signedIn](const ServiceReply& reply) {
        if (!reply.code().is(u"300")) return;
        SignInStore::saveRecord(reply.payloadObject(QStringLiteral("userInfo")));
        SignInStore::setAccountType(QStringLiteral("1"));
        signedIn = true;
    });
    steps.settle();
    if (!signedIn) throw std::runtime_error("the demo student could not sign in");
}

// The student's coach for the subject being learned, as the hub asks for it.
std::shared_ptr<KM2Model> ownCoach(const UserModel& student, const ScreenshotSteps& steps) {
    std::shared_ptr<KM2Model> coach;
    ServiceRequest request(QStringLiteral("/app/UserService/"), student.Status() == QLatin1String("5") ? 8 : 7);
    request.addItem({{QStringLiteral("type"), QStringLiteral("1")},
                     {QStringLiteral("orgid"), student.OrgID()},
                     {QStringLiteral("SysRegId"), student.ID()},
                     {QStringLiteral("bmbiaoid"), student.BMBiaoID()}});
    request.send(nullptr, [&coach](const ServiceReply& reply) {
        const QJsonArray assignments = reply.payloadList(QStringLiteral("data"));
        if (!assignments.isEmpty()) coach = KM2Model::km2WithDict(assignments.last().toObject());
    });
    steps.settle();
    if (!coach) throw std::runtime_error("the demo student has no coach");
    return coach;
}

}  // namespace

void shootBookingScreens(const std::shared_ptr<ui::Window>& window, const ScreenshotSteps& steps) {
    ui::TouchSimulator finger(window);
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

    // On a short screen the submit button lies below the fold.
    auto submit = findButton(general->view(), QStringLiteral("提交预约"));
    general->scrollerView.lock()->scrollRectToVisible(submit->frame(), false);
    window->layoutIfNeeded();
    finger.tap(*submit);
    if (!general->contentView) throw std::runtime_error("the confirm overlay did not open");
    ui::RunLoop::main().advance(1.0);
    steps.shoot(QStringLiteral("booking-confirm.png"));
    finger.tap(*findButton(general->contentView, QStringLiteral("取消")));
    ui::RunLoop::main().advance(1.0);

    finger.tap(*general->lookYyBtn.lock());
    steps.settle();
    steps.shoot(QStringLiteral("booking-own.png"));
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
    finger.tap(*free->tenBtn.lock());
    finger.tap(*free->elevenBtn.lock());
    steps.shoot(QStringLiteral("booking-free.png"));
    free->dismissViewController(false);
}
