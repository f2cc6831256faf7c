/*
 * Lays out a check button from its frame, maps its style to a checked and unchecked image pair,
 * and toggles the button on touch-up-inside. setStyle always ends in setChecked, so the icon shows
 * the current pair's image for the current state. clicked toggles before the delegate hears of the
 * tap.
 */
#include "shell/core/CheckButton.h"

#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/core/CheckButtonDelegate.h"

std::shared_ptr<CheckButton> CheckButton::create(const ui::Rect& frame) { return std::make_shared<CheckButton>(frame); }

CheckButton::CheckButton(const ui::Rect& frame) : ui::Control(frame) {
    const double width = frame.width();
    // A 40-point-high frame gives a side of 30: a 30×30 icon at x 10, and a label from x 54 to the
    // right edge.
    const double side = frame.height() - 10;

    m_icon = ui::ImageView::create(ui::Rect(10, 0, side, side));
    addSubview(m_icon);
    // This must come after m_icon exists, since setStyle puts an image on it; it gives a new
    // button the check box pair, unchecked.
    setStyle(0);

    m_label = ui::Label::create(ui::Rect(side + 24, 0, width - side - 24, side));
    m_label->setBackgroundColor(ui::Color::clear());
    m_label->setFont(ui::Font::named(QStringLiteral("Arial"), 20));
    m_label->setTextColor(ui::Color::lightGray());
    m_label->setTextAlignment(ui::TextAlignment::Left);
    addSubview(m_label);

    // The action finds its button through the sender, so the button holds no reference to itself.
    addTarget(ui::ControlEvent::TouchUpInside,
              [](ui::Control& sender) { static_cast<CheckButton&>(sender).clicked(); });
}

void CheckButton::setStyle(int style) {
    m_style = style;
    if (style == 2) {
        m_checkname = QStringLiteral("select_down.png");
        m_uncheckname = QStringLiteral("select_up.png");
    } else if (style == 0 || style == 1) {
        m_checkname = QStringLiteral("checked.png");
        m_uncheckname = QStringLiteral("unchecked.png");
    }
    setChecked(m_checked);
}

void CheckButton::setChecked(bool checked) {
    m_checked = checked;
    m_icon->setImageNamed(checked ? m_checkname : m_uncheckname);
}

void CheckButton::clicked() {
    setChecked(!m_checked);
    // A copy: a delegate that replaces itself on the button stays alive until its call returns.
    if (std::shared_ptr<CheckButtonDelegate> delegate = m_delegate) delegate->checkButtonClicked();
}
