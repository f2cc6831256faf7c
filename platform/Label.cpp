#include "platform/Label.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The narrowest advance any visible character of the face has, as a fraction of the font size
// (its thinnest punctuation is wider): a line of `width` points holds no more characters than
// width / (this × size). Zero-width marks ride along with the characters they sit on.
constexpr double kNarrowestAdvance = 0.1;
// Characters taken beyond that for marks and joiners, per line.
constexpr int kLineSlack = 16;
// A line that does not wrap (width 0) is measured up to this many characters: wider than any
// screen by far.
constexpr int kUnwrappedLineCharacters = 2000;

// Cut before `length` characters without splitting a surrogate pair.
int cutPosition(const QString& text, qsizetype length) {
    if (length >= text.size()) return static_cast<int>(text.size());
    if (length > 0 && text.at(length - 1).isHighSurrogate()) --length;
    return static_cast<int>(length);
}

}  // namespace

std::shared_ptr<Label> Label::create(const Rect& frame, const QString& text) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    return label;
}

Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::textLayoutChanged() {
    m_shown.reset();
    m_fitted.reset();
    setNeedsLayout();
}

void Label::setText(const QString& text) {
    if (m_text == text && m_text.isNull() == text.isNull()) return;
    m_text = text;
    textLayoutChanged();
}

void Label::setFont(const Font& font) {
    if (m_font == font) return;
    m_font = font;
    textLayoutChanged();
}

void Label::setNumberOfLines(int lines) {
    lines = std::max(0, lines);
    if (m_numberOfLines == lines) return;
    m_numberOfLines = lines;
    textLayoutChanged();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    if (m_lineBreakMode == mode) return;
    m_lineBreakMode = mode;
    textLayoutChanged();
}

void Label::setLineSpacing(double spacing) {
    m_lineSpacing = spacing;
    setNeedsLayout();
}

bool Label::truncates() const {
    return m_lineBreakMode == LineBreakMode::TruncateHead || m_lineBreakMode == LineBreakMode::TruncateTail ||
           m_lineBreakMode == LineBreakMode::TruncateMiddle;
}

QString Label::shapedText(double width) const {
    const bool single = m_numberOfLines == 1;
    const double lineCharacters = width > 0 && !single
                                      ? std::ceil(width / (kNarrowestAdvance * m_font.pointSize())) + kLineSlack
                                      : kUnwrappedLineCharacters;
    const int lines = m_numberOfLines > 0 ? m_numberOfLines : kUnlimitedLineBudget;
    const double budget = std::min(lineCharacters * lines, double(m_text.size()));
    return m_text.left(cutPosition(m_text, static_cast<qsizetype>(budget)));
}

QStringList Label::linesFor(double width) const {
    if (m_text.isEmpty()) return {};
    const Font::Elision elision = m_lineBreakMode == LineBreakMode::TruncateHead     ? Font::Elision::Head
                                  : m_lineBreakMode == LineBreakMode::TruncateMiddle ? Font::Elision::Middle
                                                                                     : Font::Elision::Tail;
    const bool single = m_numberOfLines == 1;
    const QString shaped = shapedText(width);
    // One line shows the text up to its first line break (and, truncating, the rest joined to
    // it); several wrap at the width, where one line past the limit tells whether text is left
    // over and lines further on are never made.
    const int limit = single ? 1 : m_numberOfLines > 0 ? m_numberOfLines : kUnlimitedLineBudget;
    bool more = false;
    QStringList lines = m_font.wrapText(shaped, single ? 0 : width, m_lineBreakMode == LineBreakMode::CharWrap,
                                        single ? 0 : limit + 1, &more);
    const bool cut = shaped.size() < m_text.size() || more;
    if (lines.size() > limit) {
        // Truncating, the last line shown carries what is left over, to be shortened below;
        // otherwise the lines past the limit are simply not shown.
        QString rest = lines.mid(limit - 1).join(QString());
        lines = lines.mid(0, limit);
        if (truncates()) lines.back() = rest;
    }
    // Text beyond the shaped part is left over too: the last line says so.
    if (cut && truncates() && !lines.isEmpty()) lines.back() += QChar(0x2026);
    if (truncates() && width > 0 && !lines.isEmpty()) {
        lines.back() = m_font.elidedText(lines.back(), width, elision);
    }
    return lines;
}

const Label::LaidOut& Label::laidOutFor(double width, std::optional<LaidOut>& slot) const {
    if (slot && slot->width == width) return *slot;
    LaidOut laidOut;
    laidOut.width = width;
    laidOut.lines = linesFor(width);
    laidOut.widths.reserve(laidOut.lines.size());
    for (const QString& line : laidOut.lines) laidOut.widths.push_back(m_font.widthOfText(line));
    slot = std::move(laidOut);
    return *slot;
}

QStringList Label::lines() const { return laidOutFor(bounds().width(), m_shown).lines; }

const std::vector<double>& Label::lineWidths() const { return laidOutFor(bounds().width(), m_shown).widths; }

Size Label::sizeThatFits(Size size) const {
    const double width = m_numberOfLines == 1 ? 0 : size.width;
    // Asked for the width it has, the label answers from the lines it shows.
    const LaidOut& laidOut = m_shown && m_shown->width == width ? *m_shown : laidOutFor(width, m_fitted);
    if (laidOut.lines.isEmpty()) return {};
    const double widest = *std::max_element(laidOut.widths.begin(), laidOut.widths.end());
    const auto count = static_cast<double>(laidOut.lines.size());
    return {widest, count * m_font.lineHeight() + (count - 1) * m_lineSpacing};
}

}  // namespace ui
