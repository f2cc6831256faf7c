#pragma once
// Multi-line text, editable by default. A tap gives it the keyboard; each keystroke goes through
// its delegate, which may refuse it, and a change that went in is reported afterwards.
#include "platform/Font.h"
#include "platform/TextAlignment.h"
#include "platform/TextInput.h"
#include "platform/View.h"

#include <QString>
#include <QStringList>

namespace ui {

class TextViewDelegate;

class TextView : public View, public TextInput {
public:
    static constexpr double kDefaultFontSize = 12;
    // A phone's text view keeps its text this far off its edges.
    static constexpr EdgeInsets kDefaultTextContainerInset{8, 5, 8, 5};

    static std::shared_ptr<TextView> create(const Rect& frame = {});
    explicit TextView(const Rect& frame = {});
    ~TextView() override;
    const char* className() const override { return "TextView"; }

    // Setting the text from code asks no delegate and reports nothing.
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const Font& font() const { return m_font; }
    void setFont(const Font& font) { m_font = font; }
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color) { m_textColor = color; }
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment) { m_alignment = alignment; }
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    // The room between the view's edges and its text.
    const EdgeInsets& textContainerInset() const { return m_textContainerInset; }
    void setTextContainerInset(const EdgeInsets& inset) { m_textContainerInset = inset; }

    std::shared_ptr<TextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { m_delegate = std::move(delegate); }

    bool isEditing() const { return m_editing; }
    // The text wrapped at the width inside the text container insets: the lines drawn.
    QStringList lines() const;

    void insertText(const QString& text) override;
    void deleteBackward() override;
    void forceEndEditing() override;

    bool canBecomeFirstResponder() const override { return m_editable; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // A text view keeps its touches (they do not reach the screen behind it); a tap edits.
    void touchesBegan(const Touches&) override {}
    void touchesMoved(const Touches&) override {}
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches&) override {}

private:
    void replaceByKeyboard(TextRange range, const QString& replacement);
    void finishEditing();

    QString m_text;
    Font m_font = Font::systemFont(kDefaultFontSize);
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_editable = true;
    EdgeInsets m_textContainerInset = kDefaultTextContainerInset;
    bool m_editing = false;
    std::weak_ptr<TextViewDelegate> m_delegate;
};

}  // namespace ui
