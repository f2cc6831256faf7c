#pragma once
// Shows a text of several lines in a label as the detail and study-record screens do: unlimited
// lines, word wrapping, 15 points between lines, the label sized to fit the text.
#include <QString>

namespace ui {
class Font;
class Label;
}  // namespace ui

void showMultilineText(ui::Label& label, const QString& text);
// The same in the given font.
void showMultilineText(ui::Label& label, const QString& text, const ui::Font& font);
