#pragma once
// A line laid out for one line of text (the booking popup's description, a school's phone
// numbers): a text that wraps makes the line taller by the height of its further lines, so that
// the text keeps the room around it that one line has, and what follows moves down by as much.
namespace ui {
class Label;
}

class WrappingLine {
public:
    WrappingLine() = delete;

    // The height the label's text takes beyond its first line at `width`; 0 for a single line.
    static double extraHeight(const ui::Label& label, double width);
};
