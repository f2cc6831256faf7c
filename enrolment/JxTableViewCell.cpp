/*
 * Registers the directory cell's outlets. create() builds a cell in code holding a logo view with
 * a default icon. setLogoAddress loads a remote picture into that view, keeping the current image
 * until the remote one replaces it.
 */
#include "enrolment/JxTableViewCell.h"

#include "platform/ClassRegistry.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/WebImage.h"

void JxTableViewCell::registerClass() {
    UI_REGISTER_CLASS(JxTableViewCell)
    UI_OUTLETS(JxTableViewCell, jxName, dianjiCount, price, address, logo, titleConstainst);
}

std::shared_ptr<JxTableViewCell> JxTableViewCell::create() {
    auto cell = std::make_shared<JxTableViewCell>();
    cell->remoteImageView = ui::ImageView::create(logoFrame(), ui::Image::named(QStringLiteral("h_icon_jx.png")));
    cell->contentView()->addSubview(cell->remoteImageView);
    return cell;
}

void JxTableViewCell::setLogoAddress(const QString& address) {
    // The address is not loaded when the cell has no logo view, and whatever image is showing
    // stays until the load finishes.
    if (remoteImageView) ui::setImageWithURL(remoteImageView, address, remoteImageView->image());
}
