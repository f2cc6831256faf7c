/*
 * Helpers the slide shell's screens share. Scenes come from the owner's storyboard through
 * ScenePresenter, or from "Main" when there is no owner. The menu buttons pass a menu from
 * TevTools' slots, together with the content side from its slot, to SlideLayoutViewController. Tab
 * buttons are spread evenly across the screen width.
 */
#include "admin/SlideScreens.h"

#include "admin/SlideBaseViewController.h"
#include "admin/SlideContentViewController.h"
#include "admin/SlideLayoutViewController.h"
#include "platform/Storyboard.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/TevTools.h"

namespace SlideScreens {

std::shared_ptr<ui::ViewController> instantiate(const std::shared_ptr<ui::ViewController>& owner,
                                                const QString& identifier) {
    // A null owner falls through to the "Main" storyboard.
    if (owner) return ScenePresenter::instantiate(*owner, identifier);
    return ui::Storyboard::named(QStringLiteral("Main"))->instantiateViewControllerWithIdentifier(identifier);
}

namespace {

void openMenu(const std::shared_ptr<ui::ViewController>& menu) {
    // dynamic_pointer_cast yields null when a slot holds nothing or an object of another type.
    SlideLayoutViewController::openMenu(
        std::dynamic_pointer_cast<SlideContentViewController>(TevTools::getSlideContentViewController()),
        std::dynamic_pointer_cast<SlideBaseViewController>(menu));
}

}  // namespace

void openCoachMenu() { openMenu(TevTools::getmenuViewController()); }

void openManagerMenu() { openMenu(TevTools::getmenuView1Controller()); }

void presentHub(ui::ViewController& screen) { ScenePresenter::present(screen, QStringLiteral("mainView")); }

std::shared_ptr<ui::View> pickerHost(ui::ViewController& screen) {
    // A view not yet in a window falls back to the screen's own view.
    if (auto window = screen.view()->window()) return window;
    return screen.view();
}

void spreadAcrossScreen(const std::vector<std::shared_ptr<ui::View>>& views) {
    // Empty input returns early, which also keeps the share below from dividing by zero.
    if (views.empty()) return;
    // On a 320-point screen with three views, each gets about 106.7 points, placed at x 0, 106.7
    // and 213.3.
    const double share = TevTools::getScreenWidth() / double(views.size());
    for (size_t i = 0; i < views.size(); ++i) {
        const ui::Rect frame = views[i]->frame();
        views[i]->setFrame(ui::Rect(double(i) * share, frame.y(), share, frame.height()));
    }
}

}  // namespace SlideScreens
