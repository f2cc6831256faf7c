#pragma once
// What the keyboard types into: the first responder, when it is a text field or a text view.
// Typing goes to the end of the text (there is no caret to move).
#include "platform/TextRange.h"

#include <QString>

namespace ui {

class TextInput {
public:
    virtual ~TextInput() = default;

    // One keystroke's text (a character, a return, or a pasted run).
    virtual void insertText(const QString& text) = 0;
    // The backspace key: removes the last character, a whole emoji or accented letter at once.
    virtual void deleteBackward() = 0;
    // Ends editing whatever the delegate says (a view's endEditing(force)).
    virtual void forceEndEditing() = 0;

protected:
    // The range that a keystroke at the end of `text` replaces.
    static TextRange rangeAtEnd(const QString& text) { return {static_cast<int>(text.size()), 0}; }
    // The range of the last user-perceived character of `text` (empty for an empty text).
    static TextRange rangeOfLastCharacter(const QString& text);
    static QString replacing(const QString& text, TextRange range, const QString& replacement) {
        QString result = text;
        result.replace(range.location, range.length, replacement);
        return result;
    }
};

}  // namespace ui
