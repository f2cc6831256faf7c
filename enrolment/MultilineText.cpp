/*
 * Sets a label up for wrapped text of any length and then sizes it to fit; the overload that takes
 * a font sets the font first, so that the sizing uses it.
 */
#include "enrolment/MultilineText.h"

#include "platform/Font.h"
#include "platform/Label.h"

void showMultilineText(ui::Label& label, const QString& text, const ui::Font& font) {
    label.setFont(font);
    showMultilineText(label, text);
}

void showMultilineText(ui::Label& label, const QString& text) {
    label.setNumberOfLines(0);
    label.setLineBreakMode(ui::Label::LineBreakMode::WordWrap);
    label.setText(text);
    label.setLineSpacing(15);
    label.sizeToFit();
}
