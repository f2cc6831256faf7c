/*
 * Builds the slide shell's window. The coach type picks one of two menus and a root screen; the
 * root goes into a content controller, and content and menu go into the layout controller. The
 * parts are stored in TevTools' slots before the shell becomes the window's root. The window is
 * made key and visible before anything is placed in it.
 */
#include "admin/SlideShell.h"

#include "admin/CoachDayScreen.h"
#include "admin/SlideContentViewController.h"
#include "admin/SlideLayoutViewController.h"
#include "admin/SlideMenuView1Controller.h"
#include "admin/SlideMenuViewController.h"
#include "admin/SlideScreens.h"
#include "platform/Screen.h"
#include "platform/Window.h"
#include "shell/core/TevTools.h"

namespace SlideShell {

std::shared_ptr<ui::Window> buildWindow(const std::shared_ptr<ui::ViewController>& hub, const QString& coachType) {
    auto window = ui::Window::create(ui::Screen::main().bounds());
    window->makeKeyAndVisible();

    // Only the exact string "1" selects the manager branch; any other value, empty included,
    // builds the coach menu.
    const bool manager = coachType == QLatin1String("1");
    std::shared_ptr<SlideBaseViewController> menu;
    std::shared_ptr<ui::ViewController> root;
    if (manager) {
        auto managerMenu = std::make_shared<SlideMenuView1Controller>();
        managerMenu->setSuperViewController(hub);
        menu = managerMenu;
        root = SlideScreens::instantiate(hub, QStringLiteral("lookYyRecords"));
    } else {
        auto coachMenu = std::make_shared<SlideMenuViewController>();
        coachMenu->setSuperViewController(hub);
        menu = coachMenu;
        root = SlideScreens::instantiate(hub, QStringLiteral("coachFreeCar"));
        // The cast is null when the "coachFreeCar" scene is not a CoachDayScreen, and then no date
        // is set.
        if (auto review = std::dynamic_pointer_cast<CoachDayScreen>(root))
            review->setCurrentTime(TevTools::getCurrentDate());
    }
    auto content = SlideContentViewController::initWithRootViewController(root);
    auto shell = SlideLayoutViewController::initWithContentViewController(content, menu);
    if (!manager) shell->setOpenStr(QStringLiteral("1"));

    // Each branch fills only its own menu slot; the other slot keeps whatever it held before.
    if (manager)
        TevTools::setSlideMenuView1Controller(menu);
    else
        TevTools::setSlideMenuViewController(menu);
    TevTools::setSlideLayoutViewController(shell);
    TevTools::setSlideContentViewController(content);
    window->setRootViewController(shell);
    return window;
}

}  // namespace SlideShell
