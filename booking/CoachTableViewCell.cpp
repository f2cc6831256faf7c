/*
 * Enters the coach cell's outlets, builds cells in code with a photo view laid out for the device,
 * and loads coach photos into that view. A cell from create has its photo view before
 * constainstView runs, so the small-phone resize can reach it. On a cell with no photo view, the
 * resize and the photo load are both skipped.
 */
#include "booking/CoachTableViewCell.h"

#include "platform/ClassRegistry.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/WebImage.h"
#include "shell/core/DeviceSize.h"

void CoachTableViewCell::registerClass() {
    // Binds 25 outlet names to the fields of the same names, with their spelling kept exactly as
    // the fields have it.
    UI_REGISTER_CLASS(CoachTableViewCell)
        UI_OUTLETS(CoachTableViewCell, coach_icon, coach_name, fuw_num, teachYear, start1, start2, start3, start4, start5,
                   coachImgContraistHeight, coachImgwidthContrist, start1WContraist, start2WContraist, start3WContraist,
                   start4Wcontraist, start5HContraist, start1HContraist, start2HContraisy, start3HContraist,
                   start4HContraist, start5HeightContraist, coachNameHContraist, serviceCountHContraist,
                   teaYearHContraist, startCountHContraist);
}

std::shared_ptr<CoachTableViewCell> CoachTableViewCell::create(const QString& reuseIdentifier) {
    auto cell = std::make_shared<CoachTableViewCell>();
    cell->setReuseIdentifier(reuseIdentifier);
    // The frame 5,20 at 110x110 stands on most devices; constainstView shrinks it to 50x50 at
    // 17,18 only on the 320x480 phone.
    cell->remoteImageView = ui::ImageView::create(ui::Rect(5, 20, 110, 110));
    cell->remoteImageView->setImage(ui::Image::named(QStringLiteral("h_icon_jx.png")));
    // Layout runs before the view is added, so the photo view enters the content view with its
    // final frame.
    cell->constainstView();
    cell->contentView()->addSubview(cell->remoteImageView);
    return cell;
}

void CoachTableViewCell::constainstView() {
    const DeviceSize size = DeviceSize::current();
    // Wider devices keep the frames and constants as built.
    if (!size.isNarrow()) return;
    // The four star width constraints are set to 6 and the fifth star's height constraint to 1;
    // the other height constraints are left as built.
    DeviceSize::setConstants({start1WContraist, start2WContraist, start3WContraist, start4Wcontraist}, 6);
    DeviceSize::setConstants({start5HContraist}, 1);
    // Skipped while no photo view has been given to the cell.
    if (size.kind() == DeviceSize::Kind::Phone320x480 && remoteImageView)
        remoteImageView->setFrame(ui::Rect(17, 18, 50, 50));
}

void CoachTableViewCell::setImageAddress(const QString& address) {
    // The placeholder matches create's, so the view looks the same before any photo arrives.
    if (remoteImageView) ui::setImageWithURL(remoteImageView, address, ui::Image::named(QStringLiteral("h_icon_jx.png")));
}
