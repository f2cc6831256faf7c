// jiaxiao-reading-screenshots: the README's pictures of the reading screens: an exam-tips list and
// one of its articles, a mock-exam question, the enrolment guides, one guide and the licence
// classes, and the feedback form.
//
//   build/service/jiaxiao-service --demo &        (the app's built service and exam-site address)
//   build/app/jiaxiao-reading-screenshots docs/screenshots [--device 375x667]
//
// It runs the app in this process on the manual clock and drives it as a finger would, through the
// platform's touch path: the hub's learning-page entries, a row of each list, the mock exam's start
// and first answer, the feedback form typed into. Web pages are shown in real engine views over
// the screen, as in the simulator, and each screen is rendered at two pixels a point once its page
// and the service's replies are in.
#include "ScreenshotSetup.h"

#include "enrolment/BaoMingXuZhiController.h"
#include "enrolment/EnrolmentRegistration.h"
#include "enrolment/FaceBackViewController.h"
#include "enrolment/KaoshiMijiViewController.h"
#include "enrolment/MnViewController.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/HttpClient.h"
#include "platform/ImageCache.h"
#include "platform/LocationManager.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/TouchSimulator.h"
#include "platform/UserDefaults.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/ViewController.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/ShellCoreRegistration.h"
#include "shell/core/SignInStore.h"
#include "shell/core/TevTools.h"
#include "sim/PhoneScreen.h"
#include "sim/Simulator.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

constexpr double kWaitSeconds = 30;

void collectWebViews(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<ui::WebView>>& found) {
    if (auto web = std::dynamic_pointer_cast<ui::WebView>(view)) found.push_back(web);
    for (const auto& child : view->subviews()) collectWebViews(child, found);
}

// Wall time for the engine to draw what it has loaded.
void pump(double seconds) {
    ui::RunLoop::main().runUntil([] { return false; }, seconds);
}

// Lets replies and pages arrive, the screens slide in and the notices fade out.
void settle(ui::PhoneScreen& screen) {
    auto& loop = ui::RunLoop::main();
    for (int round = 0; round < 3; ++round) {
        std::vector<std::shared_ptr<ui::WebView>> pages;
        for (const auto& window : ui::Application::shared().windows()) collectWebViews(window, pages);
        auto quiet = [&] {
            for (const auto& page : pages)
                if (page->isLoading()) return false;
            return ui::HttpClient::shared().requestsInFlight() == 0;
        };
        if (!loop.runUntil(quiet, kWaitSeconds)) fail(QStringLiteral("the service did not answer; is it running?"));
        loop.advance(1.5);
        screen.frame();
    }
    pump(1.5);
    screen.frame();
    pump(0.5);
}

void shoot(ui::PhoneScreen& screen, const QDir& folder, const QString& name) {
    settle(screen);
    const QString path = folder.filePath(name);
    if (!screen.picture(ScreenshotSetup::scale).save(path, "PNG")) fail(QStringLiteral("cannot write ") + path);
    std::printf("wrote %s\n", qPrintable(path));
}

void back(ui::TouchSimulator& finger, const std::shared_ptr<ui::ViewController>& screen) {
    finger.tap({30, 42});
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration + 0.1);
    if (screen->presentingViewController()) fail(QStringLiteral("the back control did not close the screen"));
}

void tapRow(ui::TouchSimulator& finger, const std::shared_ptr<ui::TableView>& table, int row) {
    const ui::Rect rect = table->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    // On a short phone the row may lie below the table's visible part, where a finger cannot reach.
    table->scrollRectToVisible(rect, false);
    table->layoutIfNeeded();
    finger.tap(table->convertPointTo(rect.center(), nullptr));
    ui::RunLoop::main().advance(ui::ViewController::presentationDuration + 0.1);
}

template <class T>
std::shared_ptr<T> presented(const std::shared_ptr<ui::ViewController>& below) {
    auto screen = std::dynamic_pointer_cast<T>(below->presentedViewController());
    if (!screen) fail(QStringLiteral("the expected screen did not open"));
    return screen;
}

void run(ui::PhoneScreen& screen, const QDir& folder) {
    if (!ui::Application::shared().launch(AppDelegate::create(), QStringLiteral("Main")))
        fail(QStringLiteral("the app did not finish launching"));
    auto window = ui::Application::shared().keyWindow();
    auto hub = std::dynamic_pointer_cast<ViewController>(window->rootViewController());
    if (!hub) fail(QStringLiteral("the first screen is not the hub"));
    ui::TouchSimulator finger(window);
    settle(screen);

    // The exam tips of subject two, and the tips for its five exam items.
    auto tips = ScenePresenter::instantiate<KaoshiMijiViewController>(*hub, QStringLiteral("ksmjId"));
    tips->setClickType(QStringLiteral("1"));
    hub->presentViewController(tips, false);
    shoot(screen, folder, QStringLiteral("exam-tips.png"));
    tapRow(finger, tips->ksmjTableview.lock(), 2);
    auto article = presented<ui::ViewController>(tips);
    shoot(screen, folder, QStringLiteral("exam-tip-article.png"));
    back(finger, article);
    back(finger, tips);

    // The mock exam of subject one: started, the first question answered.
    TevTools::setKmType(QStringLiteral("1"));
    ScenePresenter::present(*hub, QStringLiteral("mnksId"), false);
    auto exam = presented<MnViewController>(hub);
    settle(screen);
    auto page = exam->mnWebView.lock();
    page->stringByEvaluatingJavaScriptFromString(QStringLiteral(
        "document.getElementById('start').click();document.querySelectorAll('#options .option')[1].click();"));
    shoot(screen, folder, QStringLiteral("mock-exam.png"));
    back(finger, exam);

    // The enrolment guides and the guide to the path from enrolment to licence.
    ScenePresenter::present(*hub, QStringLiteral("baoMingXuZhi"), false);
    auto guides = presented<BaoMingXuZhiController>(hub);
    shoot(screen, folder, QStringLiteral("guides.png"));
    tapRow(finger, guides->tableView.lock(), 4);
    auto guide = presented<ui::ViewController>(guides);
    shoot(screen, folder, QStringLiteral("guide-page.png"));
    back(finger, guide);
    // The licence classes: the table at the view's width, read by scrolling down.
    tapRow(finger, guides->tableView.lock(), 6);
    auto classes = presented<ui::ViewController>(guides);
    shoot(screen, folder, QStringLiteral("guide-licence-classes.png"));
    back(finger, classes);
    back(finger, guides);

    // The feedback form, filled in.
    ScenePresenter::present(*hub, QStringLiteral("faceBookStord"), false);
    auto feedback = presented<FaceBackViewController>(hub);
    settle(screen);
    finger.tap(*feedback->content.lock());
    ui::TouchSimulator::type(QStringLiteral("希望周末多开放一些练车时段，谢谢！"));
    finger.tap(*feedback->contactWay.lock());
    ui::TouchSimulator::type(QStringLiteral("13800000001"));
    shoot(screen, folder, QStringLiteral("feedback.png"));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Simulator::prepareProcess();
    QApplication app(argc, argv);
    const ScreenshotSetup setup(app, QStringLiteral("Renders the reading screens to PNG files."));
    const QDir& folder = setup.folder();
    const ui::Size size = setup.screenSize();

    int code = 0;
    {
        ui::PhoneScreen screen(size);
        screen.show();
        try {
            registerShellCoreClasses();
            registerShellClasses();
            registerEnrolmentClasses();
            run(screen, folder);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "jiaxiao-reading-screenshots: %s\n", error.what());
            code = 1;
        }
        ui::Application::shared().terminate();
    }
    ui::Application::shared().setDelegate(nullptr);
    return code;
}
