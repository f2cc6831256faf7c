/*
 * Gives the drop-down demo its window and screen at launch, creating each only when not already
 * set, then adds the screen's view and shows the window.
 */
#include "samples/comboBoxAppDelegate.h"

#include "platform/Window.h"
#include "samples/comboBoxViewController.h"

bool comboBoxAppDelegate::didFinishLaunching(ui::Application&) {
    if (!window()) setWindow(ui::Window::create());
    if (!viewController) viewController = std::make_shared<comboBoxViewController>();
    window()->addSubview(viewController->view());
    window()->makeKeyAndVisible();
    return true;
}
