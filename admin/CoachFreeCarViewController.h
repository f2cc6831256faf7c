#pragma once
// The coach's review of a day's free bookings ("coachFreeCar"): the shell's first screen, for
// today, and the menu's "自由约车". The review itself is BookingReviewController's.
#include "admin/BookingReviewController.h"

class CoachFreeCarViewController : public BookingReviewController {
public:
    static void registerClass();
    const char* className() const override { return "CoachFreeCarViewController"; }

    ReviewTab reviewTab(Tab tab) const override;
    const ReviewTwin& twin() const override;

    // Tabs: pending, approved, rejected.
    std::weak_ptr<ui::Button> daiChuliBtn, shenHeTongguoBtn, shenHeJuJueBtn;
    std::weak_ptr<ui::View> daichuliView, shenhetongyiView, shenhejujueView;
    std::weak_ptr<ui::TableView> daiChuliTableView, shenHeOkTableView, shenHeNoTableView;
    // Select-all buttons and labels.
    std::weak_ptr<ui::Button> daichuliBtn, selectBtn1, selectBtn2;
    std::weak_ptr<ui::Label> daichuliLable, shenHeLable, sheHeJujueLable;
    // Set on screens 320 points wide.
    std::weak_ptr<ui::LayoutConstraint> daichuliAgreeWidthContraist, daichuliJuJueContraist,
        daichuliShenheJJWidthContraist, daichuliShenHeTgWidthContraist, daichuliWidthContraist, sheheTgWContraist,
        sheheJjWidthContraist, agreebtnHContraist, jujueBtnHContraist, shehejujueHContraist;

protected:
    std::vector<std::pair<std::shared_ptr<ui::LayoutConstraint>, double>> narrowConstants() const override;
};
