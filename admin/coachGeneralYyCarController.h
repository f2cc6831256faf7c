#pragma once
// The coach's review of a day's general bookings ("coachGeneralCar"), the menu's "普通约车". The
// review itself is BookingReviewController's; this twin also answers a row's deselection.
#include "admin/BookingReviewController.h"

class coachGeneralYyCarController : public BookingReviewController {
public:
    static void registerClass();
    const char* className() const override { return "coachGeneralYyCarController"; }

    ReviewTab reviewTab(Tab tab) const override;
    const ReviewTwin& twin() const override;

    // Tabs: pending, approved, rejected.
    std::weak_ptr<ui::Button> daichuliBtn, shenheTongguoBtn, shenheJujueBtn;
    std::weak_ptr<ui::View> daichuliView, shenheTongguoView, shenhejujueView;
    std::weak_ptr<ui::TableView> daichuliTableView, shenheTongyiTableView, shenhejujueTableView;
    // Select-all buttons and labels.
    std::weak_ptr<ui::Button> checkBtn, checkBtn1, checkBtn2;
    std::weak_ptr<ui::Label> checkLable, checkLable1, checkLable2;
    // Set on screens 320 points wide.
    std::weak_ptr<ui::LayoutConstraint> daichuBtnWContraist, shenHeBtnWContraist, daichuliSheheTyWidthContraist,
        shehetgjjWidthContraist, sheHeJujueHContraist, checkAllLContraist, sheheJujueLContraist,
        sheheJujueAgreeBtnLContraist;

protected:
    std::vector<std::pair<std::shared_ptr<ui::LayoutConstraint>, double>> narrowConstants() const override;
};
