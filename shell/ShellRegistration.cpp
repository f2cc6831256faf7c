#include "shell/ShellRegistration.h"

#include "shell/MainAccountView.h"
#include "shell/MainLearnCarView.h"
#include "shell/NewsRegistration.h"
#include "shell/ViewController.h"
#include "shell/WidgetAndLoginRegistration.h"

void registerShellClasses() {
    registerWidgetAndLoginClasses();
    registerNewsClasses();
    ViewController::registerClass();
    MainAccountView::registerClass();
    MainLearnCarView::registerClass();
}
