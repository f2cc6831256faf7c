#pragma once
// Finding views in a screen's tree as a test sees them: by type and a test, a button by its title,
// a label by its text. Depth first, back to front, the root itself first.
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QString>

#include <functional>
#include <memory>

template <class T>
std::shared_ptr<T> findView(const std::shared_ptr<ui::View>& root, const std::function<bool(const T&)>& test) {
    if (auto typed = std::dynamic_pointer_cast<T>(root); typed && test(*typed)) return typed;
    for (const auto& child : root->subviews())
        if (auto found = findView<T>(child, test)) return found;
    return nullptr;
}

// A button whose title, as shown now or in its normal state, is `title` (controls bound by their
// action only have no outlet to reach them by).
inline std::shared_ptr<ui::Button> buttonTitled(const std::shared_ptr<ui::View>& root, const QString& title) {
    return findView<ui::Button>(root, [&](const ui::Button& button) {
        return button.currentTitle() == title || button.titleForState(ui::ControlState::Normal) == title;
    });
}
inline std::shared_ptr<ui::Button> buttonTitled(const ui::View& root, const QString& title) {
    return buttonTitled(std::const_pointer_cast<ui::View>(root.shared_from_this()), title);
}

inline std::shared_ptr<ui::Label> labelWithText(const std::shared_ptr<ui::View>& root, const QString& text) {
    return findView<ui::Label>(root, [&](const ui::Label& label) { return label.text() == text; });
}
