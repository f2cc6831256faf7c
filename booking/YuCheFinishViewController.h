#pragma once
// The free booking's last step: a student books hours with a coach chosen by city and school
// (booking type "2"). The screen shows today, the coach, the region, the school and the hourly
// price; the coach's taken hours of the day are marked; the total counts hours and money.
//
// The scene "yueCheFinish"; the coach chooser hands over the city, school, coach, the student's
// identifier and mobile number and the school's hourly prices before presenting it.
#include "booking/HourSlotBookingController.h"

namespace ui {
class LayoutConstraint;
}

class YuCheFinishViewController : public HourSlotBookingController {
public:
    static void registerClass();
    const char* className() const override { return "YuCheFinishViewController"; }

    // Set by the opener.
    void setCityName(const QString& text) { cityName = text; }
    void setSchoolName(const QString& text) { schoolName = text; }
    void setCoachID(const QString& text) { coachID = text; }
    void setCoachName(const QString& text) { coachName = text; }
    void setOrgId(const QString& text) { orgId = text; }
    void setYuyueMobile(const QString& text) { yuyueMobile = text; }
    void setSysRegId(const QString& text) { sysRegId = text; }
    void setKm2Money(const QString& text) { km2Money = text; }
    void setKm3Money(const QString& text) { km3Money = text; }

    QString cityName, schoolName, orgId, coachID, coachName, yuyueMobile, sysRegId, km2Money, km3Money;
    // The hourly price in use, by the subject chosen for booking.
    QString money;

    std::weak_ptr<ui::Label> coachNameLable;
    std::weak_ptr<ui::Label> locationDescLable;
    std::weak_ptr<ui::Label> jiaxiaoNameLable;
    std::weak_ptr<ui::Label> price;

    // Per-device layout.
    std::weak_ptr<ui::LayoutConstraint> eightBtnWConstraint;
    std::weak_ptr<ui::LayoutConstraint> nineBtnWContraist;
    std::weak_ptr<ui::LayoutConstraint> tenBtnContraist;
    std::weak_ptr<ui::LayoutConstraint> elevenBtnContraist;
    std::weak_ptr<ui::LayoutConstraint> twelveBtnContraist;
    std::weak_ptr<ui::LayoutConstraint> thirteenBtnCOntraist;
    std::weak_ptr<ui::LayoutConstraint> fourteenBtnContraist;
    std::weak_ptr<ui::LayoutConstraint> fifteenBtnContraist;
    std::weak_ptr<ui::LayoutConstraint> sixteenBtnContraist;
    std::weak_ptr<ui::LayoutConstraint> seventeenContraist;
    std::weak_ptr<ui::LayoutConstraint> coachNameHContraist;
    std::weak_ptr<ui::LayoutConstraint> priceHContraist;
    std::weak_ptr<ui::LayoutConstraint> nineBtnHContraist;
    std::weak_ptr<ui::LayoutConstraint> elevenBtnHContraist;
    std::weak_ptr<ui::LayoutConstraint> thirteenHContraist;
    std::weak_ptr<ui::LayoutConstraint> fifteenHContraist;
    std::weak_ptr<ui::LayoutConstraint> seveneteenHContraist;
    std::weak_ptr<ui::LayoutConstraint> selectTimeWidthContraist;
    std::weak_ptr<ui::LayoutConstraint> goBackHContraist;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void contraistView();
    void initView();
    // The price label, then the day query.
    void initDate();

    // Actions.
    void backTime();
    void goAhead();
    void finsish();

protected:
    QString firstBookableDay() const override;
    void sendDayQuery() override;
    QString confirmText(const QString& pickedHours) const override;
    QString totalText(int picks) const override;
    BookingParties bookingParties() const override;
    void afterSubmission() override { initDate(); }
};
