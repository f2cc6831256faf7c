#pragma once
// The radio buttons of the enrolment forms: check buttons of style 2 whose taps go to the screen's
// own handler (addTap) rather than to the button's toggle, so one button of each pair or trio
// stays checked.
#include "platform/Geometry.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>

class CheckButton;

class RadioChoice {
public:
    RadioChoice() = delete;

    // A button of style 2 with the option value 2; `fontSize` sets the label's system font.
    static std::shared_ptr<CheckButton> make(const ui::Rect& frame, const QString& text, bool checked,
                                             std::optional<double> fontSize = std::nullopt);
    // Checks `tapped` and unchecks the rest of `group` (which may include it); false (and nothing changes) when it was checked.
    static bool choose(CheckButton& tapped, std::initializer_list<CheckButton*> group);
};
