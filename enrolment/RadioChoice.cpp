/*
 * Builds the radio check buttons and keeps exactly one button of a group checked as taps change
 * the choice.
 */
#include "enrolment/RadioChoice.h"

#include "platform/Font.h"
#include "platform/Label.h"
#include "shell/core/CheckButton.h"

std::shared_ptr<CheckButton> RadioChoice::make(const ui::Rect& frame, const QString& text, bool checked,
                                               std::optional<double> fontSize) {
    auto button = CheckButton::create(frame);
    button->setStyle(2);
    button->setValue(2);
    button->label()->setText(text);
    if (fontSize) button->label()->setFont(ui::Font::systemFont(*fontSize));
    button->setChecked(checked);
    return button;
}

bool RadioChoice::choose(CheckButton& tapped, std::initializer_list<CheckButton*> group) {
    // A tap on the checked button changes nothing, so a group never ends up with no button
    // checked.
    if (tapped.isChecked()) return false;
    tapped.setChecked(true);
    for (CheckButton* other : group)
        if (other != &tapped) other->setChecked(false);
    return true;
}
