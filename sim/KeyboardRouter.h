#pragma once
// The desktop keyboard and its input method as the phone's keyboard: keys and composed text
// (Chinese from an input method) go to the first responder when it takes text, a text field or
// a text view. Text being composed stays with the input method until it is committed.
#include "platform/Geometry.h"

#include <QString>

class QInputMethodEvent;
class QKeyEvent;

namespace ui {

class TextInput;
class View;

class KeyboardRouter {
public:
    // The first responder, when it takes text.
    static TextInput* target();
    // The view of that responder, for placing the input method's candidate window.
    static View* targetView();

    // Returns whether the key went to the text.
    bool keyPress(const QKeyEvent& event);
    bool inputMethod(const QInputMethodEvent& event);
    // What the input method is composing (pinyin), shown beside the phone while it lasts.
    const QString& composing() const { return m_composing; }

private:
    QString m_composing;
};

}  // namespace ui
