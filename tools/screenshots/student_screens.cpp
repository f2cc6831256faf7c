// The screenshot tool's pictures of the student's rating and free-booking screens: the demo
// student signs in on the login screen, then the ratings list, the rating form (four stars, "是"
// and a remark) and the coach chooser with the coaches of 合肥通达驾校 are rendered.
#include "ScreenshotSteps.h"

#include "booking/CoachTableViewCell.h"
#include "booking/CustomStar.h"
#include "booking/GeneralViewController.h"
#include "booking/StuPingJiaViewController.h"
#include "booking/StuPjViewController.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PickerView.h"
#include "platform/RunLoop.h"
#include "platform/TableView.h"
#include "platform/Storyboard.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/TouchSimulator.h"
#include "platform/Window.h"
#include "shell/LoginViewController.h"
#include "shell/core/CheckButton.h"
#include "shell/core/JXView.h"
#include "shell/core/KM2Model.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/UserModel.h"

#include <QJsonArray>

namespace {

// Follows the chain of presented screens from the window's root to the last one; with no root it
// returns null.
std::shared_ptr<ui::ViewController> topScreen(const std::shared_ptr<ui::Window>& window) {
    auto top = window->rootViewController();
    while (top && top->presentedViewController()) top = top->presentedViewController();
    return top;
}

// Searches depth first below `root` and returns the first button whose current title matches;
// `root` itself is never tested, and no match gives null.
std::shared_ptr<ui::Button> buttonTitled(const ui::View& root, const QString& title) {
    for (const auto& view : root.subviews()) {
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view); button && button->currentTitle() == title) return button;
        if (auto inner = buttonTitled(*view, title)) return inner;
    }
    return nullptr;
}

template <class T>
std::shared_ptr<T> sceneOfMain(const QString& identifier) {
    // A scene whose class is not `T` casts to null, which is reported by name instead of being
    // returned.
    auto screen = std::dynamic_pointer_cast<T>(
        ui::Storyboard::named(QStringLiteral("Main"))->instantiateViewControllerWithIdentifier(identifier));
    if (!screen) fail(QStringLiteral("the scene %1 makes another class").arg(identifier));
    return screen;
}

// The student's coach for subject two, asked as the hub's rating entry asks for it.
std::shared_ptr<KM2Model> ownCoach() {
    const auto student = UserModel::newWithDict(SignInStore::record());
    ServiceRequest request(QStringLiteral("/app/UserService/"), 7);
    request.addItem({{QStringLiteral("type"), QStringLiteral("1")},
                     {QStringLiteral("orgid"), student->OrgID()},
                     {QStringLiteral("SysRegId"), student->ID()},
                     {QStringLiteral("bmbiaoid"), student->BMBiaoID()}});
    // The reply callback and the wait below share this one slot, which stays null until a reply
    // with data arrives.
    auto coach = std::make_shared<std::shared_ptr<KM2Model>>();
    auto holder = std::make_shared<int>(0);
    request.send(holder, [coach](const ServiceReply& reply) {
        const QJsonArray data = reply.payloadList(QStringLiteral("data"));
        // The last entry of `data` is taken; an empty list leaves the slot null, so the wait runs
        // its full 20 seconds and then fails.
        if (!data.isEmpty()) *coach = KM2Model::km2WithDict(data.last().toObject());
    });
    ui::RunLoop::main().runUntil([coach] { return *coach != nullptr; }, 20);
    if (!*coach) fail(QStringLiteral("the service gave the demo student no coach"));
    return *coach;
}

}  // namespace

void shootStudentScreens(const QDir& folder) {
    auto window = ui::Application::shared().keyWindow();
    ui::TouchSimulator finger(window);

    // The login screen must already be on top from the earlier steps; the phone and password are
    // set straight into the fields rather than typed.
    auto login = std::dynamic_pointer_cast<LoginViewController>(topScreen(window));
    if (!login) fail(QStringLiteral("the login screen is not on show"));
    login->username()->setText(QStringLiteral("13800000001"));
    login->password()->setText(QStringLiteral("xueche123"));
    finger.tap(*login->loginBtn());
    settle();
    // Checked only after `settle`, since the login reply arrives asynchronously and the sign-in is
    // stored when it does.
    if (!SignInStore::isStudent()) fail(QStringLiteral("the demo student could not sign in"));
    const auto coach = ownCoach();

    // The rating list gets the coach fetched above and is shown over whatever screen the sign-in
    // left on top.
    auto list = sceneOfMain<StuPingJiaViewController>(QStringLiteral("stuPingJiaView"));
    list->setKmModel(coach);
    topScreen(window)->presentViewController(list, false);
    settle();
    shoot(folder, QStringLiteral("ratings.png"));

    finger.tap(*buttonTitled(*list->view(), QStringLiteral("评价教练")));
    settle();
    auto form = std::dynamic_pointer_cast<StuPjViewController>(topScreen(window));
    if (!form) fail(QStringLiteral("the rating form did not open"));
    // Every star subview whose tag is 3 is tapped.
    for (const auto& star : form->statView->subviews())
        if (star->tag() == 3) finger.tap(*star);
    finger.tap(*form->checkButton2->icon());
    finger.tap(*form->contentTextView.lock());
    ui::TouchSimulator::type(QStringLiteral("讲解清楚，练车准时"));
    // Resigning closes the keyboard so the picture shows the whole form.
    form->contentTextView.lock()->resignFirstResponder();
    settle();
    shoot(folder, QStringLiteral("rating-form.png"));
    list->dismissViewController(false);
    settle();

    auto chooser = sceneOfMain<GeneralViewController>(QStringLiteral("generalViewController"));
    topScreen(window)->presentViewController(chooser, false);
    window->layoutIfNeeded();
    // The school label opens the school sheet, which is added as a subview of the chooser's view.
    finger.tap(*chooser->selectSchoolLable.lock());
    settle();
    std::shared_ptr<JXView> sheet;
    // If several sheets are subviews, the last one found is used.
    for (const auto& view : chooser->view()->subviews())
        if (auto found = std::dynamic_pointer_cast<JXView>(view)) sheet = found;
    if (!sheet) fail(QStringLiteral("the school sheet did not open"));
    int row = 0;
    // The row keeps the last index whose name matches; with no match it stays 0, the wheel is not
    // tapped and the preselected first school is confirmed.
    for (size_t i = 0; i < sheet->comboBoxDatasource().size(); ++i)
        if (sheet->comboBoxDatasource()[i]->Name() == QStringLiteral("合肥通达驾校")) row = static_cast<int>(i);
    window->layoutIfNeeded();
    auto wheel = sheet->jxPicker();
    // The wheel's bounds are converted to window coordinates so the finger can tap a point there.
    const ui::Rect band = wheel->convertRectTo(wheel->bounds(), nullptr);
    // Each row is taken as 40 points below the centre band: row 2, for example, is tapped 80
    // points below the middle of the wheel.
    if (row > 0) finger.tap(ui::Point{band.midX(), band.midY() + 40 * row});
    finger.tap(*sheet->jxConfirm());
    settle();
    // The photos come by the image loader, which the service's replies do not wait for.
    ui::RunLoop::main().runUntil([&] {
        window->layoutIfNeeded();
        // The cells are laid out again on each check, and the wait ends once every visible coach
        // cell has a photo or after 20 seconds; the picture is taken either way.
        for (const auto& cell : chooser->coachTableView.lock()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<CoachTableViewCell>(cell); row && !row->remoteImageView->image()) return false;
        return true;
    }, 20);
    shoot(folder, QStringLiteral("free-coaches.png"));
}
