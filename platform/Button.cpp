/*
 * Keeps per-state maps of titles, colours and images, and pushes the current state's values into a
 * child label and image view whenever a setter runs or the control's state changes. layoutSubviews
 * then places the image and the title side by side inside the bounds, following the content
 * alignments. Every lookup falls back from the requested state to Normal.
 */
#include "platform/Button.h"

#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <algorithm>

namespace ui {

namespace {
constexpr double kTitleFontSize = 15;
const Color kSystemTint = Color::rgb(0, 122, 255);
}  // namespace

std::shared_ptr<Button> Button::create(const Rect& frame, Type type) { return std::make_shared<Button>(frame, type); }

Button::Button(const Rect& frame, Type type)
    : Control(frame), m_type(type), m_titleLabel(Label::create()), m_imageView(ImageView::create()) {
    m_titleLabel->setFont(Font::systemFont(kTitleFontSize));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    // Runs once at construction, so a fresh button already has its empty label and image view
    // hidden.
    stateDidChange();
}

// Returns the state's entry, else Normal's, else nothing. An entry that exists wins even when it
// holds a null string or image, so the title and image getters check for null themselves first.
template <typename T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& values, ControlState state) {
    if (auto it = values.find(state); it != values.end()) return it->second;
    if (auto it = values.find(ControlState::Normal); it != values.end()) return it->second;
    return std::nullopt;
}

void Button::setTitle(const QString& title, ControlState state) {
    m_titles[state] = title;
    stateDidChange();
}

void Button::setTitleColor(const Color& color, ControlState state) {
    m_titleColors[state] = color;
    stateDidChange();
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
    m_images[state] = std::move(image);
    stateDidChange();
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
    m_backgroundImages[state] = std::move(image);
    stateDidChange();
}

void Button::setBackgroundColorForState(const Color& color, ControlState state) {
    m_backgroundColors[state] = color;
    stateDidChange();
}

QString Button::titleForState(ControlState state) const {
    // A title set to null for a state falls back too, as a phone's does.
    if (auto it = m_titles.find(state); it != m_titles.end() && !it->second.isNull()) return it->second;
    return lookup(m_titles, ControlState::Normal).value_or(QString());
}

Color Button::titleColorForState(ControlState state) const {
    if (auto color = lookup(m_titleColors, state)) return *color;
    // Reached only when neither the state nor Normal has a colour: System buttons show gray when
    // disabled and the tint otherwise, and Custom buttons are white.
    if (m_type == Type::System) return state == ControlState::Disabled ? Color::gray() : kSystemTint;
    return Color::white();
}

std::shared_ptr<Image> Button::imageForState(ControlState state) const {
    if (auto it = m_images.find(state); it != m_images.end() && it->second) return it->second;
    return lookup(m_images, ControlState::Normal).value_or(nullptr);
}

std::shared_ptr<Image> Button::backgroundImageForState(ControlState state) const {
    if (auto it = m_backgroundImages.find(state); it != m_backgroundImages.end() && it->second) return it->second;
    return lookup(m_backgroundImages, ControlState::Normal).value_or(nullptr);
}

void Button::stateDidChange() {
    const QString title = currentTitle();
    m_titleLabel->setText(title);
    m_titleLabel->setTextColor(currentTitleColor());
    m_titleLabel->setHidden(title.isEmpty());
    m_imageView->setImage(currentImage());
    m_imageView->setHidden(!m_imageView->image());
    applyBackgroundColorForState();
    setNeedsLayout();
}

void Button::applyBackgroundColorForState() {
    // Only the first state colour saves the own colour. Going from one state colour to another
    // does not save again, so the original is still there to restore.
    if (auto color = lookup(m_backgroundColors, state())) {
        // Keep the button's own colour, to show again when no state colour applies.
        if (!m_ownBackgroundColor) m_ownBackgroundColor = backgroundColor();
        setBackgroundColor(*color);
    } else if (m_ownBackgroundColor) {
        setBackgroundColor(*m_ownBackgroundColor);
        m_ownBackgroundColor.reset();
    }
}

Size Button::titleSize() const {
    const QString title = currentTitle();
    if (title.isEmpty()) return {};
    return m_titleLabel->font().sizeOfText(title);
}

Size Button::imageSize() const {
    auto image = currentImage();
    return image ? image->size() : Size{};
}

Size Button::sizeThatFits(Size) const {
    Size title = titleSize(), image = imageSize();
    return {title.width + image.width, std::max(title.height, image.height)};
}

void Button::layoutSubviews() {
    const Rect b = bounds();
    Size image = imageSize();
    Size title = titleSize();
    // The title gives way where the bounds are too narrow for both.
    title.width = std::max(0.0, std::min(title.width, b.width() - image.width));
    if (contentHorizontalAlignment() == HorizontalAlignment::Fill) title.width = std::max(0.0, b.width() - image.width);
    if (contentVerticalAlignment() == VerticalAlignment::Fill) {
        title.height = b.height();
        image.height = b.height();
    }

    const double contentWidth = image.width + title.width;
    // Centred by default: bounds at x 0 and 100 wide with content 60 wide give x = 20.
    double x = b.minX() + (b.width() - contentWidth) / 2;
    if (contentHorizontalAlignment() == HorizontalAlignment::Left || contentHorizontalAlignment() == HorizontalAlignment::Fill)
        x = b.minX();
    else if (contentHorizontalAlignment() == HorizontalAlignment::Right)
        x = b.maxX() - contentWidth;

    // Each part gets its own top. With Center, a 20-high image and a 16-high title in 40-high
    // bounds land at 10 and 12.
    auto top = [&](double height) {
        switch (contentVerticalAlignment()) {
        case VerticalAlignment::Top:
        case VerticalAlignment::Fill: return b.minY();
        case VerticalAlignment::Bottom: return b.maxY() - height;
        case VerticalAlignment::Center: break;
        }
        return b.minY() + (b.height() - height) / 2;
    };
    m_imageView->setFrame({x, top(image.height), image.width, image.height});
    // The title always starts right after the image, so the image sits on the left.
    m_titleLabel->setFrame({x + image.width, top(title.height), title.width, title.height});
}

}  // namespace ui
