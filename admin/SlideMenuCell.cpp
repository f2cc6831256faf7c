/*
 * Makes the slide menus' white, unselectable, bold 15-point rows, and repaints their content
 * background whenever the content colour or the highlight changes.
 */
#include "admin/SlideMenuCell.h"

#include "platform/Font.h"
#include "platform/Label.h"

std::shared_ptr<SlideMenuCell> SlideMenuCell::create(const QString& reuseIdentifier) {
    auto cell = std::make_shared<SlideMenuCell>(Style::Default, reuseIdentifier);
    cell->setBackgroundColor(ui::Color::white());
    cell->contentView()->setBackgroundColor(ui::Color::white());
    cell->setSelectionStyle(SelectionStyle::None);
    cell->textLabel()->setFont(ui::Font::boldSystemFont(15));
    return cell;
}

void SlideMenuCell::setContentColor(const ui::Color& color) {
    m_contentColor = color;
    showColour();
}

void SlideMenuCell::setHighlighted(bool highlighted, bool animated) {
    TableViewCell::setHighlighted(highlighted, animated);
    // The repaint runs after the base handles the highlight, so the content background tracks the
    // touch.
    showColour();
}

void SlideMenuCell::showColour() {
    // The touch colour shows only if one was set. Otherwise the row keeps its content colour while
    // touched.
    const bool touched = isHighlighted() && m_selectedColor;
    contentView()->setBackgroundColor(touched ? *m_selectedColor : m_contentColor);
}
