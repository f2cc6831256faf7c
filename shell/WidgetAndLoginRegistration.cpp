/*
 * Registers both classes by calling each one's own registerClass, in order.
 */
#include "shell/WidgetAndLoginRegistration.h"

#include "shell/JXView.h"
#include "shell/LoginViewController.h"

void registerWidgetAndLoginClasses() {
    JXView::registerClass();
    LoginViewController::registerClass();
}
