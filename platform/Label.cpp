#include "platform/Label.h"

#include <algorithm>

namespace ui {

std::shared_ptr<Label> Label::create(const Rect& frame, const QString& text) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    return label;
}

Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(const QString& text) {
    if (m_text == text && m_text.isNull() == text.isNull()) return;
    m_text = text;
    setNeedsLayout();
}

void Label::setFont(const Font& font) {
    m_font = font;
    setNeedsLayout();
}

void Label::setNumberOfLines(int lines) {
    m_numberOfLines = std::max(0, lines);
    setNeedsLayout();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    m_lineBreakMode = mode;
    setNeedsLayout();
}

void Label::setLineSpacing(double spacing) {
    m_lineSpacing = spacing;
    setNeedsLayout();
}

bool Label::truncates() const {
    return m_lineBreakMode == LineBreakMode::TruncateHead || m_lineBreakMode == LineBreakMode::TruncateTail ||
           m_lineBreakMode == LineBreakMode::TruncateMiddle;
}

QStringList Label::linesFor(double width) const {
    if (m_text.isEmpty()) return {};
    const Font::Elision elision = m_lineBreakMode == LineBreakMode::TruncateHead     ? Font::Elision::Head
                                  : m_lineBreakMode == LineBreakMode::TruncateMiddle ? Font::Elision::Middle
                                                                                     : Font::Elision::Tail;
    const bool single = m_numberOfLines == 1;
    // One line shows the text up to its first line break; several wrap at the width.
    QStringList lines = m_font.wrapText(m_text, single ? 0 : width, m_lineBreakMode == LineBreakMode::CharWrap);
    const int limit = single ? 1 : m_numberOfLines;
    if (limit > 0 && lines.size() > limit) {
        // Truncating, the last line shown carries what is left over, to be shortened below;
        // otherwise the lines past the limit are simply not shown.
        QString rest = lines.mid(limit - 1).join(QString());
        lines = lines.mid(0, limit);
        if (truncates()) lines.back() = rest;
    }
    if (truncates() && width > 0 && !lines.isEmpty()) {
        lines.back() = m_font.elidedText(lines.back(), width, elision);
    }
    return lines;
}

QStringList Label::lines() const { return linesFor(bounds().width()); }

Size Label::sizeThatFits(Size size) const {
    const QStringList shown = linesFor(m_numberOfLines == 1 ? 0 : size.width);
    if (shown.isEmpty()) return {};
    double width = 0;
    for (const QString& line : shown) width = std::max(width, m_font.widthOfText(line));
    const auto count = static_cast<double>(shown.size());
    return {width, count * m_font.lineHeight() + (count - 1) * m_lineSpacing};
}

}  // namespace ui
