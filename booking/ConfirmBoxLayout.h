#pragma once
// The layout of the booking screens' confirm boxes: a title bar on top, a message of any length
// under it and the two buttons under the message. The box grows with its message, so the last
// line of a long confirm text (the total) is never under the buttons; a box that would outgrow the
// screen stays on it, and its message scrolls instead.
#include <memory>

namespace ui {
class Button;
class Label;
class View;
}  // namespace ui

class ConfirmBoxLayout {
public:
    ConfirmBoxLayout() = delete;

    // Space between the message and the buttons, and around the box on a screen it fills.
    static constexpr double gap = 10;

    // Adds `message` (already sized to its text at its width) to `box` at `messageTop`, then the
    // two buttons (one row, as tall as each other). The frames of the box and the buttons as built
    // are the least: the buttons move down to stay under the message, and the box grows by as
    // much. The box keeps its place unless it would run past the bottom of a screen
    // `screenHeight` high; then it moves up, and when it still does not fit, the message goes into
    // a scroll view of the height left for it.
    static void arrange(ui::View& box, const std::shared_ptr<ui::Label>& message, double messageTop,
                        const std::shared_ptr<ui::Button>& cancel, const std::shared_ptr<ui::Button>& confirm,
                        double screenHeight);
};
