#pragma once
// A one-line text entry. A tap gives it the keyboard (it becomes the first responder); typing goes
// through its delegate, which may veto each change, and sends the editing events.
#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/TextAlignment.h"
#include "platform/TextInput.h"

#include <QString>

namespace ui {

class TextFieldDelegate;

class TextField : public Control, public TextInput {
public:
    enum class BorderStyle { None, Line, Bezel, RoundedRect };
    enum class KeyboardType {
        Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad
    };
    enum class ReturnKeyType { Default, Go, Join, Next, Route, Search, Send, Done };
    // When the clear button shows.
    enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };

    static std::shared_ptr<TextField> create(const Rect& frame = {});
    explicit TextField(const Rect& frame = {});
    ~TextField() override;
    const char* className() const override { return "TextField"; }

    // Setting the text from code asks no delegate and sends no event, as on a phone.
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const QString& placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder) { m_placeholder = placeholder; }
    const Font& font() const { return m_font; }
    void setFont(const Font& font) { m_font = font; }
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color) { m_textColor = color; }
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment) { m_alignment = alignment; }
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style) { m_borderStyle = style; }
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }
    ViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(ViewMode mode) { m_clearButtonMode = mode; }
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure) { m_secure = secure; }

    std::shared_ptr<TextFieldDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { m_delegate = std::move(delegate); }

    bool isEditing() const { return m_editing; }
    // What is drawn: the text, dots for a secure entry, or nothing (the placeholder shows).
    QString displayedText() const;
    bool isShowingClearButton() const;
    // Where the text goes within `bounds`: inside the border, left of the clear button when it
    // shows. The text is clipped there.
    Rect textRectForBounds(const Rect& bounds) const;
    // Where the clear button is drawn within `bounds`.
    static Rect clearButtonRectForBounds(const Rect& bounds);
    // The clear button: empties the text if the delegate agrees.
    void clear();

    // The keyboard. A return ("\n") asks the delegate, then sends EditingDidEndOnExit and, when
    // something listens to that event, gives the keyboard up.
    void insertText(const QString& text) override;
    void deleteBackward() override;
    void forceEndEditing() override;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void touchesEnded(const Touches& touches) override;

private:
    void replaceByKeyboard(TextRange range, const QString& replacement);
    void pressReturn();
    void finishEditing();

    QString m_text;
    QString m_placeholder;
    Font m_font;
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Left;
    BorderStyle m_borderStyle = BorderStyle::None;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    ViewMode m_clearButtonMode = ViewMode::Never;
    bool m_secure = false;
    bool m_editing = false;
    std::weak_ptr<TextFieldDelegate> m_delegate;
};

}  // namespace ui
