/*
 * Loads the content side's navigation stack with its bar hidden and registers it in TevTools'
 * slot.
 */
#include "admin/SlideBaseNavigationViewController.h"

#include "shell/core/TevTools.h"

void SlideBaseNavigationViewController::viewDidLoad() {
    ui::NavigationController::viewDidLoad();
    setNavigationBarHidden(true);
    TevTools::setNIVicontroller(shared_from_this());
}
