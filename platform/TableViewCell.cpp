/*
 * Builds one table row: a content view, labels and an image view made only when first asked for, a
 * gap for the accessory, and the swipe-to-delete button. Each lazy accessor and each accessory or
 * button change marks the cell for layout, so layoutSubviews places everything from the current
 * state. Layout first narrows the content view to make room on the right, then frames the labels
 * inside it by style.
 */
#include "platform/TableViewCell.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <algorithm>

namespace ui {

namespace {
constexpr double kMargin = 15;
constexpr double kAccessoryWidth = 33;
constexpr double kDeleteButtonMinimumWidth = 82;
const Color kDeleteRed = Color::rgb(255, 59, 48);
}  // namespace

std::shared_ptr<TableViewCell> TableViewCell::create(Style style, const QString& reuseIdentifier) {
    return std::make_shared<TableViewCell>(style, reuseIdentifier);
}

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), m_style(style), m_reuseIdentifier(reuseIdentifier), m_contentView(View::create(bounds())) {
    setBackgroundColor(Color::white());
    addSubview(m_contentView);
}

TableViewCell::~TableViewCell() = default;

std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!m_textLabel) {
        m_textLabel = Label::create();
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    if (m_style == Style::Default) return nullptr;
    if (!m_detailTextLabel) {
        m_detailTextLabel = Label::create();
        m_detailTextLabel->setTextColor(Color::gray());
        m_contentView->addSubview(m_detailTextLabel);
        setNeedsLayout();
    }
    return m_detailTextLabel;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
    if (!m_imageView) {
        m_imageView = ImageView::create();
        m_contentView->addSubview(m_imageView);
        setNeedsLayout();
    }
    return m_imageView;
}

void TableViewCell::setAccessoryType(AccessoryType type) {
    m_accessoryType = type;
    setNeedsLayout();
}

// These only record the flag and ignore the animated argument, so any visible look for the state
// is left to an override.
void TableViewCell::setSelected(bool selected, bool) { m_selected = selected; }
void TableViewCell::setHighlighted(bool highlighted, bool) { m_highlighted = highlighted; }

// This clears the highlight, the selection and any delete button, so a reused cell shows nothing
// left over from its previous row.
void TableViewCell::prepareForReuse() {
    setHighlighted(false);
    setSelected(false);
    hideDeleteConfirmation();
}

void TableViewCell::showDeleteConfirmation(const QString& title, std::function<void()> onConfirm) {
    // Any earlier button goes first, so a second call replaces the button instead of stacking
    // another; the layout right after gives the new button its frame at once.
    hideDeleteConfirmation();
    m_deleteButton = Button::create();
    m_deleteButton->setTitle(title);
    m_deleteButton->setBackgroundColor(kDeleteRed);
    m_deleteButton->addTarget(ControlEvent::TouchUpInside, [onConfirm = std::move(onConfirm)](Control&) {
        if (onConfirm) onConfirm();
    });
    addSubview(m_deleteButton);
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::hideDeleteConfirmation() {
    if (!m_deleteButton) return;
    m_deleteButton->removeFromSuperview();
    m_deleteButton.reset();
    setNeedsLayout();
}

double TableViewCell::accessoryWidth() const {
    return m_accessoryType == AccessoryType::None ? 0 : kAccessoryWidth;
}

void TableViewCell::layoutSubviews() {
    const Rect b = bounds();
    double right = b.width() - accessoryWidth();
    if (m_deleteButton) {
        // The button is its fitted title width plus a margin on each side, but at least 82: a
        // title 40 wide gives max(82, 70) = 82, and one 60 wide gives 90.
        const double width = std::max(kDeleteButtonMinimumWidth, m_deleteButton->sizeThatFits({}).width + 2 * kMargin);
        m_deleteButton->setFrame({b.width() - width, 0, width, b.height()});
        // The content view ends at whichever edge lies further left. On a 320-wide cell with an
        // accessory and an 82-wide button, right = min(287, 238) = 238.
        right = std::min(right, b.width() - width);
    }
    m_contentView->setFrame({0, 0, std::max(0.0, right), b.height()});

    // The views of a cell made in code, by its style.
    const double h = b.height();
    double x = kMargin;
    if (m_imageView && m_imageView->image()) {
        Size s = m_imageView->image()->size();
        // An image taller than the row is cut to the row height but keeps its width; it is centred
        // vertically, and the text starts one margin after it.
        s.height = std::min(s.height, h);
        m_imageView->setFrame({x, (h - s.height) / 2, s.width, s.height});
        x += s.width + kMargin;
    }
    // With no image and a content width of 238, the text gets 238 - 15 - 15 = 208.
    const double width = std::max(0.0, m_contentView->bounds().width() - x - kMargin);
    if (m_textLabel) {
        switch (m_style) {
        case Style::Default: m_textLabel->setFrame({x, 0, width, h}); break;
        case Style::Subtitle: m_textLabel->setFrame({x, 0, width, h * 0.55}); break;
        case Style::Value1: m_textLabel->setFrame({x, 0, width / 2, h}); break;
        case Style::Value2: m_textLabel->setFrame({x, 0, width / 3, h}); break;
        }
    }
    if (m_detailTextLabel) {
        switch (m_style) {
        case Style::Default: break;
        case Style::Subtitle: m_detailTextLabel->setFrame({x, h * 0.55, width, h * 0.45}); break;
        case Style::Value1:
            m_detailTextLabel->setTextAlignment(TextAlignment::Right);
            m_detailTextLabel->setFrame({x + width / 2, 0, width / 2, h});
            break;
        // Value2 gives the text label a third of the width and the detail label the rest, less a
        // 6-point gap between them.
        case Style::Value2: m_detailTextLabel->setFrame({x + width / 3 + 6, 0, width * 2 / 3 - 6, h}); break;
        }
    }
}

}  // namespace ui
