#pragma once
// A coach row of the free booking's chooser: the photo, the name, the service count, the years of
// teaching and up to five stars. Made from the nib "CoachCellView", reused under "coachCell"; the
// chooser fills it and gives it the image view that loads the photo.
#include "platform/TableViewCell.h"

#include <QString>

#include <memory>

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui

class CoachTableViewCell : public ui::TableViewCell {
public:
    static void registerClass();
    // A cell made in code: the photo view shows the placeholder "h_icon_jx.png" until a photo
    // comes, laid out for the phone it runs on.
    static std::shared_ptr<CoachTableViewCell> create(const QString& reuseIdentifier);
    const char* className() const override { return "CoachTableViewCell"; }

    // The small phones' layout of a cell made in code.
    void constainstView();
    // Loads the photo at `address` as it stands (not escaped) into the photo view.
    void setImageAddress(const QString& address);

    // The image view that loads the coach's photo.
    std::shared_ptr<ui::ImageView> remoteImageView;

    std::weak_ptr<ui::ImageView> coach_icon;
    std::weak_ptr<ui::Label> coach_name;
    std::weak_ptr<ui::Label> fuw_num;
    std::weak_ptr<ui::Label> teachYear;
    std::weak_ptr<ui::ImageView> start1;
    std::weak_ptr<ui::ImageView> start2;
    std::weak_ptr<ui::ImageView> start3;
    std::weak_ptr<ui::ImageView> start4;
    std::weak_ptr<ui::ImageView> start5;
    std::weak_ptr<ui::LayoutConstraint> coachImgContraistHeight;
    std::weak_ptr<ui::LayoutConstraint> coachImgwidthContrist;
    std::weak_ptr<ui::LayoutConstraint> start1WContraist;
    std::weak_ptr<ui::LayoutConstraint> start2WContraist;
    std::weak_ptr<ui::LayoutConstraint> start3WContraist;
    std::weak_ptr<ui::LayoutConstraint> start4Wcontraist;
    std::weak_ptr<ui::LayoutConstraint> start5HContraist;
    std::weak_ptr<ui::LayoutConstraint> start1HContraist;
    std::weak_ptr<ui::LayoutConstraint> start2HContraisy;
    std::weak_ptr<ui::LayoutConstraint> start3HContraist;
    std::weak_ptr<ui::LayoutConstraint> start4HContraist;
    std::weak_ptr<ui::LayoutConstraint> start5HeightContraist;
    std::weak_ptr<ui::LayoutConstraint> coachNameHContraist;
    std::weak_ptr<ui::LayoutConstraint> serviceCountHContraist;
    std::weak_ptr<ui::LayoutConstraint> teaYearHContraist;
    std::weak_ptr<ui::LayoutConstraint> startCountHContraist;
};
