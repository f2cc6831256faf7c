#pragma once
// Opens a scene by its storyboard identifier, from the screen's own storyboard or, for a screen
// made in code, from "Main". An unknown identifier throws the storyboard's ui::LoadError.
//
//   ScenePresenter::present(*this, QStringLiteral("loginStord"));
//   auto detail = ScenePresenter::instantiate<NewsDetailController>(*this, QStringLiteral("newsdetail"));
//   detail->setModel(model);  // records handed over before it is shown
//   presentViewController(detail, true);
#include "platform/LoadError.h"

#include <QString>

#include <memory>

namespace ui {
class Storyboard;
class ViewController;
}  // namespace ui

class ScenePresenter {
public:
    ScenePresenter() = delete;

    // The screen's storyboard, or "Main" for a screen that no storyboard made.
    static std::shared_ptr<ui::Storyboard> storyboardFor(const ui::ViewController& screen);
    // A new, not yet loaded controller of the scene.
    static std::shared_ptr<ui::ViewController> instantiate(const ui::ViewController& screen, const QString& identifier);
    // The same, typed: throws ui::LoadError when the scene's class is not a T.
    template <class T>
    static std::shared_ptr<T> instantiate(const ui::ViewController& screen, const QString& identifier) {
        auto typed = std::dynamic_pointer_cast<T>(instantiate(screen, identifier));
        if (!typed) throw ui::LoadError("the scene " + identifier.toStdString() + " is of another class");
        return typed;
    }
    // Instantiates the scene and presents it modally over the screen.
    static void present(ui::ViewController& screen, const QString& identifier, bool animated = true);
};
