// The app in the simulator's window on whatever display Qt is given (the test gives it an X
// display of its own): it launches the app, waits for the hub to settle and says whether a GL
// stack is mapped by then; then opens the enrolment guides and the guide to the path from
// enrolment to licence, as a finger would, waits for the page and grabs the window as the X
// server holds it, which is what a person sees.
//
//   jiaxiao-real-window SERVICE_URL PICTURE
//
// It prints, one a line: "hub-gl" and "page-gl" with the GL libraries mapped by then ("-": none), "web X Y W H" (the web page's rectangle in
// the picture, in pixels) and, last, "done". Exit 1 (with a reason on stderr) when a step fails.
#include "enrolment/BaoMingXuZhiController.h"
#include "enrolment/EnrolmentRegistration.h"
#include "platform/Application.h"
#include "platform/HttpClient.h"
#include "platform/ProgressOverlay.h"
#include "platform/Renderer.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TouchSimulator.h"
#include "platform/ViewController.h"
#include "platform/WebView.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/core/AppConfig.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/ShellCoreRegistration.h"
#include "sim/PhoneScreen.h"
#include "sim/Simulator.h"
#include "sim/SimulatorWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr ui::Size kDevice{375, 667};

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "jiaxiao-real-window: %s\n", why);
    std::exit(1);
}

// Runs the desktop application's events until `done` holds; false after `seconds`.
template <class Done>
bool waitFor(Done done, int seconds) {
    const QDeadlineTimer deadline(seconds * 1000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// The window as the X server holds it, which is what a person sees.
QImage grabbed(ui::SimulatorWindow& window) { return window.screen().screen()->grabWindow(window.winId()).toImage(); }

// Whether `rect` of the picture holds a drawn page: mostly its light background, with some dark
// text on it (an undrawn rectangle is one colour).
bool showsPage(const QImage& picture, const QRect& rect) {
    const QRect inside = rect.intersected(picture.rect());
    if (inside.isEmpty()) return false;
    qint64 light = 0, dark = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int luma = qGray(picture.pixel(x, y));
            light += luma > 235;
            dark += luma < 110;
        }
    const double all = double(inside.width()) * inside.height();
    return light > all / 2 && dark > 0;
}

// Whether the picture shows more than one colour: something has been drawn.
bool showsAnything(const QImage& picture) {
    if (picture.isNull()) return false;
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            if (picture.pixel(x, y) != first) return true;
    return false;
}

// The GL implementation's libraries mapped now, as "name,name" or "-" for none: Mesa's GLX or EGL
// vendor library, its DRI drivers, the LLVM they compile with (the dispatch libraries that Qt
// links are only small stubs).
QByteArray glStackMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) fail("cannot read /proc/self/maps");
    const QByteArray all = maps.readAll();
    QByteArrayList found;
    for (const char* library : {"libGLX_mesa", "libEGL_mesa", "_dri.so", "libgallium", "libLLVM"})
        if (all.contains(library)) found << library;
    return found.isEmpty() ? QByteArray("-") : found.join(',');
}

std::shared_ptr<ui::WebView> findWebView(const std::shared_ptr<ui::View>& view) {
    if (auto web = std::dynamic_pointer_cast<ui::WebView>(view)) return web;
    for (const auto& subview : view->subviews())
        if (auto web = findWebView(subview)) return web;
    return nullptr;
}

std::shared_ptr<ui::WebView> shownWebView() {
    for (const auto& window : ui::Application::shared().windows())
        if (auto web = findWebView(window)) return web;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    ui::Simulator::prepareProcess();
    QApplication app(argc, argv);
    if (argc != 3) fail("usage: jiaxiao-real-window SERVICE_URL PICTURE");
    ui::Simulator::useFoldersBesideProgram();
    registerShellCoreClasses();
    registerShellClasses();
    registerEnrolmentClasses();
    AppConfig::overrideServiceBaseAddress(QString::fromLocal8Bit(argv[1]));
    ui::RunLoop::main().useLiveClock();
    ui::Screen::main().setSize(kDevice);

    int code = 0;
    {
        ui::SimulatorWindow window(kDevice);
        if (!ui::Application::shared().launch(AppDelegate::create(), QStringLiteral("Main")))
            fail("the app did not launch");
        window.show();
        if (!waitFor([] { return ui::HttpClient::shared().requestsInFlight() == 0; }, 30))
            fail("the hub's requests got no answer");
        if (!waitFor(
                [&window] { return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed(); },
                30))
            fail("the window was never shown");
        // The hub's notices take their turns and block touches while they show; the finger waits them out.
        if (!waitFor([] { return ui::ProgressOverlay::overlaysOnView(*ui::Application::shared().keyWindow()).empty(); },
                     10))
            fail("the hub's notices never went");
        if (!waitFor([&window] { return showsAnything(grabbed(window)); }, 30))
            fail("the hub never reached the display");
        std::printf("hub-gl %s\n", glStackMapped().constData());

        auto hub = ui::Application::shared().keyWindow()->rootViewController();
        ScenePresenter::present(*hub, QStringLiteral("baoMingXuZhi"), false);
        auto guides = std::dynamic_pointer_cast<BaoMingXuZhiController>(hub->presentedViewController());
        if (!guides) fail("the enrolment guides did not open");
        window.screen().frame();
        auto table = guides->tableView.lock();
        const ui::Rect row = table->rectForRowAtIndexPath(ui::IndexPath::forRow(4, 0));
        ui::TouchSimulator finger(ui::Application::shared().keyWindow());
        finger.tap(table->convertPointTo(row.center(), nullptr));
        if (!waitFor([] { return shownWebView() != nullptr; }, 10)) fail("the guide page did not open");
        auto page = shownWebView();
        if (!waitFor([&page] { return page->enginePage() && !page->isLoading(); }, 60))
            fail("the guide page did not load");
        // Slid in, then drawn by the engine and shown by the X server, however long a busy machine takes.
        if (!waitFor([] { return !ui::Renderer().isScreenFinishingAnimations(); }, 30))
            fail("the guide page never slid in");
        const ui::Rect rect = page->convertRectTo(page->bounds(), nullptr);
        const QPoint origin = window.screen().mapTo(&window, QPoint(0, 0));
        const double ratio = window.devicePixelRatioF();
        const QRect pixels(qRound((origin.x() + rect.x()) * ratio), qRound((origin.y() + rect.y()) * ratio),
                           qRound(rect.width() * ratio), qRound(rect.height() * ratio));
        QImage picture;
        if (!waitFor([&] { return showsPage(picture = grabbed(window), pixels); }, 60))
            std::fprintf(stderr, "jiaxiao-real-window: the guide page never showed in the window\n");
        if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG"))
            fail("cannot grab or write the window");
        std::printf("web %d %d %d %d\n", pixels.x(), pixels.y(), pixels.width(), pixels.height());
        std::printf("page-gl %s\n", glStackMapped().constData());
        std::printf("done\n");
        std::fflush(stdout);
        ui::Application::shared().terminate();
    }
    ui::Application::shared().setDelegate(nullptr);
    return code;
}
