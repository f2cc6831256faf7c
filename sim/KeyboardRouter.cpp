/*
 * Routes desktop key and input-method events into whichever text input is the first responder, so
 * typing in the simulator reaches fields as a phone keyboard would. Each handler returns false
 * when it did not consume the event, leaving it to the caller. m_composing holds the input
 * method's current uncommitted text.
 */
#include "sim/KeyboardRouter.h"

#include "platform/Responder.h"
#include "platform/TextInput.h"
#include "platform/View.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace ui {

// Null when there is no first responder or it is not a TextInput.
TextInput* KeyboardRouter::target() { return dynamic_cast<TextInput*>(Responder::firstResponder()); }

View* KeyboardRouter::targetView() { return dynamic_cast<View*>(Responder::firstResponder()); }

bool KeyboardRouter::keyPress(const QKeyEvent& event) {
    TextInput* input = target();
    if (!input) return false;
    switch (event.key()) {
    // Backspace and Enter are handled before the text check, because their text is a control
    // character that the printable filter would refuse.
    case Qt::Key_Backspace: input->deleteBackward(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: input->insertText(QStringLiteral("\n")); return true;
    default: break;
    }
    // Printable text only: shortcuts and bare modifiers type nothing on a phone.
    const QString text = event.text();
    // Shift is not in the mask, so capitals and shifted symbols still type.
    if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return false;
    // Keys such as Tab or Escape carry a non-printing character and are passed on.
    for (const QChar c : text)
        if (!c.isPrint()) return false;
    input->insertText(text);
    return true;
}

bool KeyboardRouter::inputMethod(const QInputMethodEvent& event) {
    // Stored before the target check so it follows the latest event; cleared again when no input
    // would receive it.
    m_composing = event.preeditString();
    TextInput* input = target();
    if (!input) {
        m_composing.clear();
        return false;
    }
    // Only committed text is inserted; the preedit text is kept aside and never typed into the
    // field.
    if (!event.commitString().isEmpty()) input->insertText(event.commitString());
    return true;
}

}  // namespace ui
