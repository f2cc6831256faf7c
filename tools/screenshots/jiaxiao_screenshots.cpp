// jiaxiao-screenshots: the README's pictures of the hub's three pages and of the login screen,
// then of the booking screens (BookingScreens.cpp: booking-general.png, booking-confirm.png,
// booking-own.png, booking-free.png, booking-free-confirm.png; ratings.png, rating-form.png,
// free-coaches.png).
//
//   build/service/jiaxiao-service --demo &        (the app's built service address)
//   build/app/jiaxiao-screenshots docs/screenshots [--device 375x667]
//
// It runs the app in this process on the manual clock, waits for the service's replies, taps the
// bottom buttons and the login row through the platform's touch path, as a finger would, and
// renders the screen at two pixels a point after each step: hub-news.png, hub-learning.png,
// hub-account.png and login.png. The sign-in store and the picture cache are fresh folders, so
// the pictures show a visitor who has not signed in.
#include "ScreenshotSetup.h"

#include "BookingScreens.h"

#include "admin/AdminRegistration.h"
#include "admin_screenshots.h"
#include "booking/BookingRegistration.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ImageCache.h"
#include "platform/LocationManager.h"
#include "platform/Screen.h"
#include "platform/TouchSimulator.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/ViewController.h"
#include "shell/core/AppConfig.h"
#include "shell/core/ShellCoreRegistration.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Every request of these screens must be answered: an unanswered one leaves an empty page.
void settle() { settleScreen(3, true); }

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const ScreenshotSetup setup(app, QStringLiteral("Renders the hub's pages and the login screen to PNG files."));
    const QDir& folder = setup.folder();

    try {
        registerShellCoreClasses();
        registerShellClasses();
        registerAdminClasses();
        registerBookingClasses();
        if (!ui::Application::shared().launch(AppDelegate::create(), QStringLiteral("Main")))
            fail(QStringLiteral("the app did not finish launching"));
        auto window = ui::Application::shared().keyWindow();
        auto hub = std::dynamic_pointer_cast<ViewController>(window->rootViewController());
        if (!hub) fail(QStringLiteral("the first screen is not the hub"));
        ui::TouchSimulator finger(window);

        settle();
        shoot(folder, QStringLiteral("hub-news.png"));
        finger.tap(*hub->mBtnStudy());
        settle();
        shoot(folder, QStringLiteral("hub-learning.png"));
        finger.tap(*hub->mBtnAccount());
        settle();
        shoot(folder, QStringLiteral("hub-account.png"));
        finger.tap(*hub->loginView.lock());
        settle();
        shoot(folder, QStringLiteral("login.png"));
        const ScreenshotSteps steps{settle, [&folder](const QString& name) { shoot(folder, name); }};
        shootBookingScreens(window, steps);
        shootStudentScreens(window, steps);
        hub->dismissViewController(false);
        shootAdministration(
            hub, [&](const QString& name) { shoot(folder, name); }, settle);
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
    }
    ui::Application::shared().setDelegate(nullptr);
    return 0;
}
