#pragma once
// Read-only text: one line or several, wrapped at the label's width, in one font, colour and
// alignment. Takes no touches unless told to (they reach the view behind it).
//
// Wrapping and eliding are costly, so a label keeps the lines it laid out (for its own width and
// for the last width it was asked to fit) until its text, font, line count or break mode changes.
// It only ever lays out as much of its text as its lines can show: a text far longer than that
// (a service may send megabytes) is cut to a bounded prefix before it is shaped, and shows "…"
// where the break mode truncates.
#include "platform/Font.h"
#include "platform/TextAlignment.h"
#include "platform/View.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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
    // The width of each of lines(), as measured when they were laid out.
    const std::vector<double>& lineWidths() const;

    // Lines a label without a line limit lays out at most.
    static constexpr int kUnlimitedLineBudget = 400;

private:
    struct LaidOut {
        double width = 0;
        QStringList lines;
        std::vector<double> widths;
    };
    const LaidOut& laidOutFor(double width, std::optional<LaidOut>& slot) const;
    QStringList linesFor(double width) const;
    // The part of the text that `width` and the line limit can show at most.
    QString shapedText(double width) const;
    bool truncates() const;
    void textLayoutChanged();

    QString m_text;
    Font m_font;
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Left;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncateTail;
    double m_lineSpacing = 0;
    // The lines at the bounds' width, and at the width sizeThatFits was last asked for.
    mutable std::optional<LaidOut> m_shown;
    mutable std::optional<LaidOut> m_fitted;
};

}  // namespace ui
