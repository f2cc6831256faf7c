#pragma once
// A row of the slide shell's menus: a plain cell whose text sits on a tinted content background
// and which, while touched, shows its selected background colour instead.
#include "platform/TableViewCell.h"

#include <optional>

class SlideMenuCell : public ui::TableViewCell {
public:
    static std::shared_ptr<SlideMenuCell> create(const QString& reuseIdentifier);
    using TableViewCell::TableViewCell;
    const char* className() const override { return "SlideMenuCell"; }

    // The content background while the row is not touched.
    void setContentColor(const ui::Color& color);
    // The colour shown while touched; none: the row shows no highlight.
    void setSelectedColor(std::optional<ui::Color> color) { m_selectedColor = color; }
    const std::optional<ui::Color>& selectedColor() const { return m_selectedColor; }

    void setHighlighted(bool highlighted, bool animated = false) override;

private:
    void showColour();

    ui::Color m_contentColor = ui::Color::white();
    std::optional<ui::Color> m_selectedColor;
};
