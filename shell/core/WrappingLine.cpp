/*
 * Measures how much taller than one line a label's text becomes when wrapped at a given width.
 */
#include "shell/core/WrappingLine.h"

#include "platform/Font.h"
#include "platform/Label.h"

#include <algorithm>
#include <cmath>

double WrappingLine::extraHeight(const ui::Label& label, double width) {
    const double oneLine = std::ceil(label.font().lineHeight());
    const double text = std::ceil(label.sizeThatFits({width, 0}).height);
    // For example, line height 19.2 rounds to 20 and text height 58.1 to 59, giving 39; max keeps
    // a text shorter than a line at 0.
    return std::max(0.0, text - oneLine);
}
