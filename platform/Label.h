#pragma once
// Read-only text: one line or several, wrapped at the label's width, in one font, colour and
// alignment. Takes no touches unless told to (they reach the view behind it).
#include "platform/Font.h"
#include "platform/TextAlignment.h"
#include "platform/View.h"

#include <QString>
#include <QStringList>

namespace ui {

class Label : public View {
public:
    enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

    static std::shared_ptr<Label> create(const Rect& frame = {}, const QString& text = {});
    explicit Label(const Rect& frame = {});
    const char* className() const override { return "Label"; }

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color) { m_textColor = color; }
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment) { m_alignment = alignment; }
    // 0: as many lines as the text needs.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);
    // Extra points between two lines.
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing);

    // A single-line label is as wide as its text; a multi-line one wraps at the given width (a
    // width of 0 does not wrap), up to numberOfLines lines. sizeToFit thus keeps a multi-line
    // label's width as the limit, as on a phone.
    Size sizeThatFits(Size size) const override;

    // The lines as shown in the label's bounds: wrapped, cut to numberOfLines, the last one
    // shortened with "…" where the line break mode truncates and text is left over.
    QStringList lines() const;

private:
    QStringList linesFor(double width) const;
    bool truncates() const;

    QString m_text;
    Font m_font;
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Left;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncateTail;
    double m_lineSpacing = 0;
};

}  // namespace ui
