/*
 * Keeps a group's members weakly and records, as each is added, the checked member's label text
 * and value.
 */
#include "shell/core/RadioGroup.h"

#include "platform/Label.h"
#include "shell/core/CheckButton.h"

void RadioGroup::add(const std::shared_ptr<CheckButton>& button) {
    if (!button) return;
    // shared_from_this needs the group to be owned by a shared_ptr already, which create gives. A
    // group built any other way throws std::bad_weak_ptr here.
    button->setDelegate(shared_from_this());
    // When several checked buttons are added, the last one wins.
    if (button->isChecked()) {
        m_text = button->label()->text();
        m_value = button->value();
    }
    m_children.push_back(button);
}

std::vector<std::shared_ptr<CheckButton>> RadioGroup::children() const {
    std::vector<std::shared_ptr<CheckButton>> living;
    // Members that have gone are skipped, not removed, so m_children only grows.
    for (const auto& child : m_children)
        if (auto member = child.lock()) living.push_back(member);
    return living;
}
