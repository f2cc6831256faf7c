#pragma once
// A row of the school directory, from the nib "jiaxiaoCell" (reuse identifier "Cell"): the
// school's name, its popularity, price and address, and its logo in an image loader view.
#include "platform/TableViewCell.h"

#include <QString>

#include <memory>

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui

class JxTableViewCell : public ui::TableViewCell {
public:
    static ui::Rect logoFrame() { return {17, 18, 80, 80}; }

    static void registerClass();

    JxTableViewCell() : ui::TableViewCell(Style::Default, QStringLiteral("Cell")) {}
    const char* className() const override { return "JxTableViewCell"; }

    // A cell made in code: its logo view shows the placeholder "h_icon_jx.png" until a logo comes.
    static std::shared_ptr<JxTableViewCell> create();

    // Gives the logo view an address to load (nothing in the app calls it).
    void setLogoAddress(const QString& address);

    // The view showing the school's logo; the directory replaces it for every row it fills.
    std::shared_ptr<ui::ImageView> remoteImageView;

    std::weak_ptr<ui::Label> jxName;
    std::weak_ptr<ui::Label> dianjiCount;
    std::weak_ptr<ui::Label> price;
    std::weak_ptr<ui::Label> address;
    std::weak_ptr<ui::ImageView> logo;
    std::weak_ptr<ui::LayoutConstraint> titleConstainst;
};
