/*
 * Renders the login screen, then the school-list sheet opened over it, at four phone sizes, and
 * saves each capture as a PNG named by screen size in a temporary folder. The scripted server
 * answers the organisation-list request with three names, so the sheet has rows to draw. Nothing
 * is asserted: a wrong layout shows only in the saved images.
 */
#include "ShellFixture.h"
#include "platform/Renderer.h"
#include "platform/Storyboard.h"
#include "platform/Window.h"
#include "platform/ViewController.h"
#include "shell/WidgetAndLoginRegistration.h"
#include "shell/JXView.h"
#include "platform/ActionSheetDelegate.h"
#include "ScriptedServer.h"
#include <QImage>

class LoginScratch : public ShellFixture {};
// Selections on the sheet are ignored, so nothing happens when a row is picked.
struct NoScreen : ui::ActionSheetDelegate { void actionSheet(const std::shared_ptr<ui::View>&, int) override {} };

TEST_F(LoginScratch, Render) {
    registerWidgetAndLoginClasses();
    ScriptedServer server;
    server.answerJson("/app/orgservice/", R"({"err":"400","msg":"ok","OrgInfo":[{"Name":"合肥新华驾校"},{"Name":"合肥通达驾校"},{"Name":"合肥安运驾校"}]})");
    // The sheet's list request must reach the scripted server and not the configured service.
    AppConfig::overrideServiceBaseAddress(server.baseAddress());
    const ui::Size sizes[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}};
    for (auto size : sizes) {
        ui::Screen::main().setSize(size);
        auto window = ui::Window::create();
        auto login = ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("loginStord");
        window->setRootViewController(login);
        window->makeKeyAndVisible();
        ui::RunLoop::main().advance(1);
        ui::Renderer().renderScreen(2).save(QString("/tmp/a1/login-%1x%2.png").arg(size.width).arg(size.height));
        auto screen = std::make_shared<NoScreen>();
        auto sheet = JXView::create("选择驾校列表", screen);
        sheet->showInView(login->view(), QString());
        // This waits, with a limit of 10, until the sheet's list is filled from the reply. The
        // result is not checked, so the sheet is captured even after a timeout.
        ui::RunLoop::main().runUntil([&] { return sheet->comboBoxDatasource().size() > 0; }, 10);
        ui::RunLoop::main().advance(1);
        ui::Renderer().renderScreen(2).save(QString("/tmp/a1/sheet-%1x%2.png").arg(size.width).arg(size.height));
    }
}
