/*
 * Registers each shell screen and page view with the storyboard by calling that class's own
 * registerClass.
 */
#include "shell/ShellRegistration.h"

#include "shell/HomeView.h"
#include "shell/LoginViewController.h"
#include "shell/MainAccountView.h"
#include "shell/MainLearnCarView.h"
#include "shell/NewsDetailController.h"
#include "shell/ViewController.h"

void registerShellClasses() {
    // The hub and its page views come first, then the login screen, the detail screen and the
    // banner; every call is independent of the others.
    ViewController::registerClass();
    MainAccountView::registerClass();
    MainLearnCarView::registerClass();
    LoginViewController::registerClass();
    NewsDetailController::registerClass();
    HomeView::registerClass();
}
