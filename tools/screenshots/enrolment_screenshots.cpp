// jiaxiao-enrolment-screenshots: the README's pictures of the school directory, a school's detail
// and its map, registration, authentication, the study record and online enrolment.
//
//   build/service/jiaxiao-service --demo &        (the app's built service address)
//   build/app/jiaxiao-enrolment-screenshots docs/screenshots [--device 375x667]
//
// It runs the app in this process on the manual clock and drives it as a finger would, through
// the platform's touch path: the hub's "驾校展示" tile, the first school, its map row; the
// registration and enrolment forms filled in; the demo student not yet authenticated, signed in,
// on the authentication screen; the authenticated demo student's study record; last, the school's
// detail again on a 320-point-wide phone. Each screen is rendered at two pixels a point once the
// service's replies are in and the notices have gone.
#include "ScreenshotSetup.h"

#include "enrolment/EnrolmentRegistration.h"
#include "enrolment/JiaXiaoController.h"
#include "enrolment/ShoolMessageController.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ImageCache.h"
#include "platform/Label.h"
#include "platform/LocationManager.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/TouchSimulator.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/ShellRegistration.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/ShellCoreRegistration.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

namespace {

void settle() { settleScreen(3, false); }

template <class T>
std::shared_ptr<T> findView(const std::shared_ptr<ui::View>& root, const std::function<bool(const T&)>& test) {
    if (auto typed = std::dynamic_pointer_cast<T>(root); typed && test(*typed)) return typed;
    for (const auto& child : root->subviews())
        if (auto found = findView<T>(child, test)) return found;
    return nullptr;
}

std::shared_ptr<ui::View> labelled(const std::shared_ptr<ui::View>& root, const QString& text) {
    auto label = findView<ui::Label>(root, [&](const ui::Label& l) { return l.text() == text; });
    if (!label) fail(QStringLiteral("no view shows ") + text);
    return label;
}

std::shared_ptr<ui::Button> titled(const std::shared_ptr<ui::View>& root, const QString& title) {
    auto button = findView<ui::Button>(
        root, [&](const ui::Button& b) { return b.titleForState(ui::ControlState::Normal) == title; });
    if (!button) fail(QStringLiteral("no button titled ") + title);
    return button;
}

class Driver {
public:
    explicit Driver(std::shared_ptr<ui::Window> window) : m_window(std::move(window)), m_finger(m_window) {}

    std::shared_ptr<ui::ViewController> top() const {
        auto screen = m_window->rootViewController();
        while (screen->presentedViewController()) screen = screen->presentedViewController();
        return screen;
    }
    void tap(const ui::View& view) {
        m_window->layoutIfNeeded();
        m_finger.tap(view);
        settle();
        m_window->layoutIfNeeded();
    }
    void type(const std::shared_ptr<ui::TextField>& field, const QString& text) {
        tap(*field);
        ui::TouchSimulator::type(text);
        field->resignFirstResponder();
    }
    // Presents a scene of "Main" over the screen on top.
    template <class T = ui::ViewController>
    std::shared_ptr<T> present(const QString& identifier) {
        auto screen =
            ui::Storyboard::named(QStringLiteral("Main"))->instantiateViewControllerWithIdentifier(identifier);
        top()->presentViewController(screen, true);
        settle();
        m_window->layoutIfNeeded();
        return std::dynamic_pointer_cast<T>(screen);
    }
    void dismissTop() {
        top()->dismissViewController(false);
        settle();
    }

private:
    std::shared_ptr<ui::Window> m_window;
    ui::TouchSimulator m_finger;
};

// Signs a student in through the login screen (which then presents a new hub).
void logIn(Driver& app, const QString& phone, const QString& password) {
    auto login = app.present(QStringLiteral("loginStord"));
    auto name = findView<ui::TextField>(login->view(),
                                        [](const ui::TextField& f) { return f.placeholder() == "手机号/用户名"; });
    name->setText(QString());
    app.type(name, phone);
    app.type(findView<ui::TextField>(login->view(), [](const ui::TextField& f) { return f.placeholder() == "密码"; }),
             password);
    app.tap(*titled(login->view(), QStringLiteral("登 录")));
}

// The same school's detail on a 320-point-wide phone, where its header and texts are tightest: in a
// window of that size over the rest, as the directory presents it.
void shootNarrowDetail(const std::shared_ptr<SchoolModel>& school, const QDir& folder) {
    ui::Screen::main().setSize({320, 568});
    auto window = ui::Window::create(ui::Rect(0, 0, 320, 568));
    auto below = ui::ViewController::create();
    window->setRootViewController(below);
    window->makeKeyAndVisible();
    auto detail = std::dynamic_pointer_cast<ShoolMessageController>(
        ui::Storyboard::named(QStringLiteral("Main"))
            ->instantiateViewControllerWithIdentifier(QStringLiteral("schoolMessage")));
    detail->setModel(school);
    detail->setLogoUrl(school->LogoURL());
    below->presentViewController(detail, true);
    settle();
    shoot(folder, QStringLiteral("school-detail-320.png"));
}

void shootAll(Driver& app, const QDir& folder) {
    // The directory through the hub's tile, a school's detail and its map.
    auto hub = app.top();
    app.tap(*titled(hub->view(), QStringLiteral("学车")));
    app.tap(*labelled(hub->view(), QStringLiteral("驾校展示"))->superview());
    auto directory = std::dynamic_pointer_cast<JiaXiaoController>(app.top());
    if (!directory) fail(QStringLiteral("the tile did not open the directory"));
    shoot(folder, QStringLiteral("school-directory.png"));
    app.tap(*directory->jxtableView.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    auto detail = std::dynamic_pointer_cast<ShoolMessageController>(app.top());
    if (!detail) fail(QStringLiteral("the row did not open the detail"));
    shoot(folder, QStringLiteral("school-detail.png"));
    const auto school = directory->mSourceData.at(0);
    app.tap(*detail->location.lock());
    shoot(folder, QStringLiteral("school-map.png"));
    app.dismissTop();
    app.dismissTop();
    app.dismissTop();

    // Registration with a number typed in.
    auto regist = app.present(QStringLiteral("registerStord"));
    app.type(findView<ui::TextField>(regist->view(),
                                     [](const ui::TextField& f) { return f.placeholder() == "请输入手机号码"; }),
             QStringLiteral("13912345678"));
    shoot(folder, QStringLiteral("registration.png"));
    app.dismissTop();

    // Online enrolment with the demo city's first school.
    auto enrol = app.present(QStringLiteral("wybmView"));
    app.tap(*labelled(enrol->view(), QStringLiteral("请选择驾校")));
    app.tap(*titled(enrol->view(), QStringLiteral("确定")));
    app.type(findView<ui::TextField>(enrol->view(),
                                     [](const ui::TextField& f) { return f.placeholder() == "请输入真实姓名"; }),
             QStringLiteral("赵小明"));
    shoot(folder, QStringLiteral("enrolment.png"));
    app.dismissTop();

    // The demo student not yet authenticated, signed in, on the authentication screen; then the
    // authenticated one's study record.
    logIn(app, QStringLiteral("13800000004"), QStringLiteral("xueche456"));
    app.present(QStringLiteral("stuRenZhengStorad"));
    shoot(folder, QStringLiteral("authentication.png"));
    app.dismissTop();
    logIn(app, QStringLiteral("13800000001"), QStringLiteral("xueche123"));
    app.present(QStringLiteral("stuMessage"));
    shoot(folder, QStringLiteral("study-record.png"));

    shootNarrowDetail(school, folder);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const ScreenshotSetup setup(app, QStringLiteral("Renders the enrolment screens to PNG files."));
    const QDir& folder = setup.folder();
    ui::LocationManager::setLocationServicesEnabled(false);

    try {
        registerShellCoreClasses();
        registerShellClasses();
        registerEnrolmentClasses();
        if (!ui::Application::shared().launch(AppDelegate::create(), QStringLiteral("Main")))
            fail(QStringLiteral("the app did not finish launching"));
        settle();
        Driver driver(ui::Application::shared().keyWindow());
        shootAll(driver, folder);
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
    }
    ui::Application::shared().setDelegate(nullptr);
    return 0;
}
