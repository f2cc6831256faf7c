#pragma once
// What a text field asks and tells the screen that edits it. Every answer defaults to yes.
#include "platform/TextRange.h"

#include <QString>

namespace ui {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // Before a keystroke replaces `range` (UTF-16 units) of the text with `replacement`.
    virtual bool shouldChangeCharactersInRange(TextField&, TextRange /*range*/, const QString& /*replacement*/) {
        return true;
    }
    // The return key.
    virtual bool textFieldShouldReturn(TextField&) { return true; }
    // The clear button.
    virtual bool textFieldShouldClear(TextField&) { return true; }
};

}  // namespace ui
