/*
 * Implements the one-line text field. Keyboard input arrives through insertText and
 * deleteBackward; each edit is offered to the delegate before it replaces the text, and
 * EditingChanged is sent afterwards. A tap that ends inside the field makes it first responder.
 * Becoming or giving up first responder asks the delegate, sets or clears m_editing, and sends
 * EditingDidBegin or EditingDidEnd. Whether the clear button shows affects the width left for the
 * text.
 */
#include "platform/TextField.h"

#include "platform/TextFieldDelegate.h"

#include <algorithm>

namespace ui {

namespace {

// The clear button's side and its gap from the field's right edge, in points; textRectForBounds
// takes both off the text's width.
constexpr double kClearButtonSize = 19;
constexpr double kClearButtonMargin = 6;

}  // namespace

std::shared_ptr<TextField> TextField::create(const Rect& frame) { return std::make_shared<TextField>(frame); }

TextField::TextField(const Rect& frame) : Control(frame) {}

TextField::~TextField() = default;

QString TextField::displayedText() const {
    if (!m_secure) return m_text;
    // One dot per character as the user sees characters, not per UTF-16 unit.
    return QString(static_cast<int>(m_text.toUcs4().size()), QChar(0x2022));
}

bool TextField::isShowingClearButton() const {
    // An empty text never shows the button, whatever the mode.
    if (m_text.isEmpty()) return false;
    switch (m_clearButtonMode) {
    case ViewMode::Never: return false;
    case ViewMode::WhileEditing: return m_editing;
    case ViewMode::UnlessEditing: return !m_editing;
    case ViewMode::Always: return true;
    }
    // Reached only for a value outside the enum, since every enumerator returns above.
    return false;
}

Rect TextField::textRectForBounds(const Rect& bounds) const {
    double inset = 0;
    switch (m_borderStyle) {
    case BorderStyle::None: inset = 0; break;
    case BorderStyle::Line:
    case BorderStyle::Bezel: inset = 4; break;
    case BorderStyle::RoundedRect: inset = 7; break;
    }
    Rect rect = bounds.inset({0, inset, 0, inset});
    // Example: a 30-point-wide rect loses 25 points to the clear button, leaving 5; the next line
    // clamps a narrower result to 0 rather than a negative width.
    if (isShowingClearButton()) rect.size.width -= kClearButtonSize + kClearButtonMargin;
    rect.size.width = std::max(0.0, rect.width());
    return rect;
}

Rect TextField::clearButtonRectForBounds(const Rect& bounds) {
    // The button is vertically centred, 6 points in from the right edge. For bounds with maxX 200
    // and midY 15, it is 19 by 19 at (175, 5.5).
    return {bounds.maxX() - kClearButtonMargin - kClearButtonSize, bounds.midY() - kClearButtonSize / 2,
            kClearButtonSize, kClearButtonSize};
}

void TextField::clear() {
    auto delegate = m_delegate.lock();
    // The delegate is asked before the emptiness check, so it is consulted even for an empty text,
    // which then sends no EditingChanged.
    if (delegate && !delegate->textFieldShouldClear(*this)) return;
    if (m_text.isEmpty()) return;
    m_text = QString("");
    sendActionsForControlEvents(ControlEvent::EditingChanged);
}

void TextField::replaceByKeyboard(TextRange range, const QString& replacement) {
    auto delegate = m_delegate.lock();
    // A refused change leaves the text as it is and sends no event.
    if (delegate && !delegate->shouldChangeCharactersInRange(*this, range, replacement)) return;
    m_text = replacing(m_text, range, replacement);
    sendActionsForControlEvents(ControlEvent::EditingChanged);
}

void TextField::insertText(const QString& text) {
    // A lone newline is the return key, not text to insert.
    if (text == QLatin1String("\n")) return pressReturn();
    // One line only: line breaks in pasted text do not go in.
    QString typed = text;
    typed.remove(QLatin1Char('\n'));
    // A paste made only of line breaks changes nothing and asks no delegate.
    if (typed.isEmpty()) return;
    replaceByKeyboard(rangeAtEnd(m_text), typed);
}

void TextField::deleteBackward() {
    TextRange range = rangeOfLastCharacter(m_text);
    // Backspace on an empty text does nothing and asks no delegate.
    if (range.length == 0) return;
    replaceByKeyboard(range, QString(""));
}

void TextField::pressReturn() {
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->textFieldShouldReturn(*this)) return;
    // Whether any target listens is read before sending. With no listener, the field keeps the
    // keyboard after return.
    const bool listened = hasTargets(ControlEvent::EditingDidEndOnExit);
    sendActionsForControlEvents(ControlEvent::EditingDidEndOnExit);
    if (listened) resignFirstResponder();
}

bool TextField::becomeFirstResponder() {
    // Already editing: succeeds with no delegate call and no repeated events.
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->textFieldShouldBeginEditing(*this)) return false;
    // Editing state, the delegate's notice and EditingDidBegin follow only after the responder
    // chain accepts the field.
    if (!Responder::becomeFirstResponder()) return false;
    m_editing = true;
    if (delegate) delegate->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto delegate = m_delegate.lock();
    // A delegate refusal keeps the field first responder and editing.
    if (delegate && !delegate->textFieldShouldEndEditing(*this)) return false;
    finishEditing();
    return true;
}

void TextField::forceEndEditing() {
    // Skips textFieldShouldEndEditing, but finishEditing still tells the delegate and sends
    // EditingDidEnd.
    if (isFirstResponder()) finishEditing();
}

void TextField::finishEditing() {
    // The base class's result is ignored, so the field leaves editing here regardless.
    Responder::resignFirstResponder();
    m_editing = false;
    if (auto delegate = m_delegate.lock()) delegate->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvent::EditingDidEnd);
}

void TextField::touchesEnded(const Touches& touches) {
    // Both are read before Control::touchesEnded runs, so the tap test uses the state from before
    // the base handler.
    const bool tracked = isTracking();
    const bool inside = isTouchInside(touches);
    Control::touchesEnded(touches);
    if (tracked && inside) becomeFirstResponder();
}

}  // namespace ui
