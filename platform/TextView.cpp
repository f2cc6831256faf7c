/*
 * Implements the multi-line text view's editing. Keystrokes at the end of the text go through the
 * delegate's shouldChangeTextInRange and, once applied, are reported through textViewDidChange. It
 * sends no control events and keeps line breaks. Only editability decides whether it may take the
 * keyboard.
 */
#include "platform/TextView.h"

#include "platform/TextViewDelegate.h"
#include "platform/Touch.h"

namespace ui {

std::shared_ptr<TextView> TextView::create(const Rect& frame) { return std::make_shared<TextView>(frame); }

TextView::TextView(const Rect& frame) : View(frame) {}

TextView::~TextView() = default;

void TextView::setEditable(bool editable) {
    m_editable = editable;
    // Turning editability off ends a current edit without asking the delegate, so a read-only view
    // does not stay first responder.
    if (!editable) forceEndEditing();
}

QStringList TextView::lines() const {
    // Recomputed on every call from the current bounds and insets, so the lines follow a resize.
    return m_font.wrapText(m_text, bounds().inset(m_textContainerInset).width());
}

void TextView::replaceByKeyboard(TextRange range, const QString& replacement) {
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->shouldChangeTextInRange(*this, range, replacement)) return;
    m_text = replacing(m_text, range, replacement);
    if (delegate) delegate->textViewDidChange(*this);
}

void TextView::insertText(const QString& text) {
    // Empty strings and read-only views ignore keystrokes; a newline goes in as text.
    if (text.isEmpty() || !m_editable) return;
    replaceByKeyboard(rangeAtEnd(m_text), text);
}

void TextView::deleteBackward() {
    TextRange range = rangeOfLastCharacter(m_text);
    if (range.length == 0 || !m_editable) return;
    replaceByKeyboard(range, QString(""));
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->textViewShouldBeginEditing(*this)) return false;
    if (!Responder::becomeFirstResponder()) return false;
    m_editing = true;
    if (delegate) delegate->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->textViewShouldEndEditing(*this)) return false;
    finishEditing();
    return true;
}

void TextView::forceEndEditing() {
    if (isFirstResponder()) finishEditing();
}

void TextView::finishEditing() {
    Responder::resignFirstResponder();
    m_editing = false;
    if (auto delegate = m_delegate.lock()) delegate->textViewDidEndEditing(*this);
}

void TextView::touchesEnded(const Touches& touches) {
    // Only the first touch is checked, against the view's own bounds; a touch lifted outside is
    // ignored.
    if (touches.empty() || !bounds().contains(touches.front()->locationInView(this))) return;
    becomeFirstResponder();
}

}  // namespace ui
