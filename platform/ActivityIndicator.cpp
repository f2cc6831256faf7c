/*
 * Tracks a busy indicator's style, colour and running state, showing it on start and hiding it on
 * stop unless hidesWhenStopped is off.
 */
#include "platform/ActivityIndicator.h"

namespace ui {

namespace {
Color colorOf(ActivityIndicator::Style style) {
    return style == ActivityIndicator::Style::Gray ? Color::gray() : Color::white();
}
}  // namespace

std::shared_ptr<ActivityIndicator> ActivityIndicator::create(Style style) {
    return std::make_shared<ActivityIndicator>(style);
}

// The indicator is sized from its style and starts hidden, with touches disabled.
ActivityIndicator::ActivityIndicator(Style style) : m_style(style), m_color(colorOf(style)) {
    setUserInteractionEnabled(false);
    sizeToFit();
    setHidden(true);
}

void ActivityIndicator::setStyle(Style style) {
    // Resets the colour to the style's own, which overrides an earlier setColor; the size is left
    // as it is.
    m_style = style;
    m_color = colorOf(style);
}

void ActivityIndicator::startAnimating() {
    m_animating = true;
    setHidden(false);
}

void ActivityIndicator::stopAnimating() {
    m_animating = false;
    if (m_hidesWhenStopped) setHidden(true);
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    // While stopped, the flag takes effect at once: true hides the indicator and false shows it.
    if (!m_animating) setHidden(hides);
}

Size ActivityIndicator::sizeThatFits(Size) const {
    return m_style == Style::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

}  // namespace ui
