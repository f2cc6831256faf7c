/*
 * Finds the last user-perceived character with Qt's grapheme boundaries, so that backspace removes
 * a whole emoji or accented letter.
 */
#include "platform/TextInput.h"

#include <QTextBoundaryFinder>

namespace ui {

TextRange TextInput::rangeOfLastCharacter(const QString& text) {
    if (text.isEmpty()) return {0, 0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    int end = static_cast<int>(text.size());
    int start = static_cast<int>(finder.toPreviousBoundary());
    if (start < 0) start = 0;
    return {start, end - start};
}

}  // namespace ui
