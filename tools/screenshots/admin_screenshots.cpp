// The administration screens for jiaxiao-screenshots: the demo coach's and school manager's slide
// shell closed and open, the general review's tabs with rows, the manager's records of a coach's
// day and the student roster. Each account signs in with the demo service's real login request.
#include "admin_screenshots.h"

#include "admin/SlideContentViewController.h"
#include "admin/SlideLayoutViewController.h"
#include "admin/SlideMenuView1Controller.h"
#include "admin/SlideMenuViewController.h"
#include "admin/SlideShell.h"
#include "admin/coachGeneralYyCarController.h"
#include "platform/Button.h"
#include "platform/RunLoop.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/TouchSimulator.h"
#include "platform/Window.h"
#include "shell/ViewController.h"
#include "shell/core/JiaXiaoModel.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/TevTools.h"

#include <stdexcept>

namespace {

// The school login as the login screen sends it, and the sign-in it stores.
QString signIn(const QString& nameKey, const QString& name, const QString& passwordKey, const QString& password) {
    ServiceRequest request(RequestIndex::SchoolLoginRequest());
    request.setProgressText({});
    request.addItem({{nameKey, name}, {passwordKey, password}});
    bool answered = false;
    QString role;
    request.send(nullptr, [&](const ServiceReply& reply) {
        answered = true;
        if (!RequestIndex::SchoolLoginRequest().succeeded(reply)) return;
        SignInStore::saveLogin(QStringLiteral("2"), reply.object());
        auto account = JiaXiaoModel::newWithDict(SignInStore::record());
        TevTools::setOrgId(account->OrgID());
        role = account->Type();
    });
    ui::RunLoop::main().runUntil([&] { return answered; }, 20);
    if (role.isNull()) throw std::runtime_error("the demo staff login failed: is the service running with --demo?");
    return role;
}

void openMenu(const std::shared_ptr<SlideLayoutViewController>& shell) {
    shell->open();
    ui::RunLoop::main().advance(SlideLayoutViewController::animationSeconds + 0.05);
}

}  // namespace

void shootAdministration(const std::shared_ptr<ui::ViewController>& hub, const Shot& shoot,
                         const std::function<void()>& settle) {
    // The booking entry's popup, on a hub that reads the student's sign-in the booking screens left.
    if (SignInStore::isStudent()) {
        auto studentHub = std::dynamic_pointer_cast<ViewController>(
            ui::Storyboard::named(QStringLiteral("Main"))
                ->instantiateViewControllerWithIdentifier(QStringLiteral("mainView")));
        hub->presentViewController(studentHub, false);
        settle();
        studentHub->showYY();
        ui::RunLoop::main().advance(0.5);
        shoot(QStringLiteral("popup.png"));
        studentHub->cancleAlertAction(nullptr);
        ui::RunLoop::main().advance(0.5);
        hub->dismissViewController(false);
    }

    // The coach: today's free review, the menu, then tomorrow's general review.
    const QString coachRole = signIn(QStringLiteral("Phone"), QStringLiteral("13800000002"), QStringLiteral("PSD"),
                                     QStringLiteral("jiaolian123"));
    auto coachWindow = SlideShell::buildWindow(hub, coachRole);
    auto shell = std::dynamic_pointer_cast<SlideLayoutViewController>(TevTools::getSlideLayoutViewController());
    settle();
    shoot(QStringLiteral("shell-coach-closed.png"));
    openMenu(shell);
    shoot(QStringLiteral("shell-coach-open.png"));
    auto menu = std::dynamic_pointer_cast<SlideMenuViewController>(shell->menuViewController());
    ui::TouchSimulator finger(coachWindow);
    menu->tableView()->layoutIfNeeded();
    finger.tap(*menu->tableView()->cellForRowAtIndexPath({0, 5}));
    settle();
    openMenu(shell);
    finger.tap(*menu->tableView()->cellForRowAtIndexPath({0, 1}));
    settle();
    shoot(QStringLiteral("review-pending.png"));
    auto review =
        std::dynamic_pointer_cast<coachGeneralYyCarController>(shell->contentViewController()->topViewController());
    finger.tap(*review->shenheTongguoBtn.lock());
    settle();
    shoot(QStringLiteral("review-approved.png"));
    finger.tap(*review->shenheJujueBtn.lock());
    settle();
    shoot(QStringLiteral("review-rejected.png"));
    coachWindow->setHidden(true);

    // The school manager: the shell, its coaches, and a coach's day.
    const QString managerRole = signIn(QStringLiteral("userName"), QStringLiteral("xinhua_admin"),
                                       QStringLiteral("psd"), QStringLiteral("guanli123"));
    auto managerWindow = SlideShell::buildWindow(hub, managerRole);
    shell = std::dynamic_pointer_cast<SlideLayoutViewController>(TevTools::getSlideLayoutViewController());
    settle();
    shoot(QStringLiteral("shell-manager-closed.png"));
    openMenu(shell);
    shoot(QStringLiteral("shell-manager-open.png"));
    auto coaches = std::dynamic_pointer_cast<SlideMenuView1Controller>(shell->menuViewController());
    ui::TouchSimulator managerFinger(managerWindow);
    coaches->tableView()->layoutIfNeeded();
    managerFinger.tap(*coaches->tableView()->cellForRowAtIndexPath({0, 0}));
    settle();
    shoot(QStringLiteral("records.png"));
    managerWindow->setHidden(true);

    // The roster of the manager's school, presented by the hub.
    hub->presentViewController(ui::Storyboard::named(QStringLiteral("Main"))
                                   ->instantiateViewControllerWithIdentifier(QStringLiteral("JxStuMsgView")),
                               false);
    settle();
    shoot(QStringLiteral("roster.png"));
    hub->dismissViewController(false);
}
