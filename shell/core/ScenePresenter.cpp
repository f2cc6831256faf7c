/*
 * Finds a screen's storyboard, falling back to "Main" when the screen has none, and instantiates
 * or modally presents scenes from it by identifier.
 */
#include "shell/core/ScenePresenter.h"

#include "platform/Storyboard.h"
#include "platform/ViewController.h"

std::shared_ptr<ui::Storyboard> ScenePresenter::storyboardFor(const ui::ViewController& screen) {
    if (auto own = screen.storyboard()) return own;
    return ui::Storyboard::named(QStringLiteral("Main"));
}

std::shared_ptr<ui::ViewController> ScenePresenter::instantiate(const ui::ViewController& screen,
                                                                const QString& identifier) {
    return storyboardFor(screen)->instantiateViewControllerWithIdentifier(identifier);
}

void ScenePresenter::present(ui::ViewController& screen, const QString& identifier, bool animated) {
    // Instantiation runs first, so an unknown identifier throws before anything is presented.
    screen.presentViewController(instantiate(screen, identifier), animated);
}
