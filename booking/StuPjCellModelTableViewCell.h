#pragma once
// A row of the student's ratings list: the stars, the yes/no answer, the remark, the date and
// the tick that marks the rating for cancelling. Made from the nib "StuPingJiaCellView", reused
// under "stuPingJiaCell"; the list fills it.
#include "platform/TableViewCell.h"

#include <memory>

namespace ui {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui

class StuPjCellModelTableViewCell : public ui::TableViewCell {
public:
    static void registerClass();
    const char* className() const override { return "StuPjCellModelTableViewCell"; }

    std::weak_ptr<ui::ImageView> startImg1;
    std::weak_ptr<ui::ImageView> startImg2;
    std::weak_ptr<ui::ImageView> startImg3;
    std::weak_ptr<ui::ImageView> startImg4;
    std::weak_ptr<ui::ImageView> startImg5;
    // Shows the tick by its background image.
    std::weak_ptr<ui::Button> isClickBtn;
    std::weak_ptr<ui::Label> isEatLable;
    std::weak_ptr<ui::Label> pjContentLable;
    std::weak_ptr<ui::Label> pjDate;
    std::weak_ptr<ui::LayoutConstraint> isEatHContraist;
    std::weak_ptr<ui::LayoutConstraint> serviceHContraist;
    std::weak_ptr<ui::LayoutConstraint> pjHContraist;
    std::weak_ptr<ui::LayoutConstraint> dateHContraist;
};
