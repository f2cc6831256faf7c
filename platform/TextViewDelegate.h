#pragma once
// What a text view asks and tells the screen that edits it. Every answer defaults to yes.
#include "platform/TextRange.h"

#include <QString>

namespace ui {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;

    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    // Before a keystroke replaces `range` (UTF-16 units) of the text with `text`.
    virtual bool shouldChangeTextInRange(TextView&, TextRange /*range*/, const QString& /*text*/) { return true; }
    // After the user changed the text (not after setText).
    virtual void textViewDidChange(TextView&) {}
};

}  // namespace ui
