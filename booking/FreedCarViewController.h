#pragma once
// The general booking: a student books hours with the own coach for the subject chosen on the hub
// (booking type "1"). The booking page shows the first bookable day (tomorrow), the coach, and the
// ten hour slots, the student's bookings of the day taken; the student ticks slots, confirms them
// in the overlay and submits one booking per slot. The second tab lists the student's own general
// bookings and deletes pending ones by a swipe (FreedCarViewControllerOwnBookings.cpp).
//
// The scene "freedCar"; the opener hands over the coach assignment, the student's identifier and
// record before presenting it.
#include "booking/HourSlotBookingController.h"
#include "booking/PendingBookingDeletion.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <memory>
#include <vector>

namespace ui {
class LayoutConstraint;
class TableView;
}  // namespace ui
class KM2Model;
class UserModel;
class YuCheRecordModel;

class FreedCarViewController : public HourSlotBookingController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
public:
    static void registerClass();
    const char* className() const override { return "FreedCarViewController"; }

    // Set by the opener.
    void setKmModel(const std::shared_ptr<KM2Model>& model) { kmModel = model; }
    void setRegID(const QString& identifier) { regID = identifier; }
    void setUserModel(const std::shared_ptr<UserModel>& model) { userModel = model; }

    std::shared_ptr<KM2Model> kmModel;
    std::shared_ptr<UserModel> userModel;
    QString regID;
    // "0" the booking page, "1" the own bookings.
    QString clickStatus;
    std::vector<std::shared_ptr<YuCheRecordModel>> mDateSource;
    // Declared with the screen; nothing sets them.
    QString cityName, schoolName, coachName, coachID, orgId, money;

    std::weak_ptr<ui::Label> coachNameLable;
    std::weak_ptr<ui::Label> phoneLable;
    std::weak_ptr<ui::Label> carNoLable;
    std::weak_ptr<ui::Button> wantYyBtn;
    std::weak_ptr<ui::Button> lookYyBtn;
    std::weak_ptr<ui::View> wantYyView;
    std::weak_ptr<ui::View> lookYyView;
    std::weak_ptr<ui::TableView> lookYyTable;

    // Per-device layout.
    std::weak_ptr<ui::LayoutConstraint> timeViewConstraintV;
    std::weak_ptr<ui::LayoutConstraint> timeLablewidthConstraint;
    std::weak_ptr<ui::LayoutConstraint> phoneLableWidthConstraintH;
    std::weak_ptr<ui::LayoutConstraint> coachNameLableConstraintH;
    std::weak_ptr<ui::LayoutConstraint> phoneLeadingCoachNameConstraint;
    std::weak_ptr<ui::LayoutConstraint> eightWidthConstraintH;
    std::weak_ptr<ui::LayoutConstraint> nineWIdthConstraint;
    std::weak_ptr<ui::LayoutConstraint> tenWidthConstraint;
    std::weak_ptr<ui::LayoutConstraint> elevenWidthConstraint;
    std::weak_ptr<ui::LayoutConstraint> tweleWidthConstraint;
    std::weak_ptr<ui::LayoutConstraint> thirteenWidthConstraint;
    std::weak_ptr<ui::LayoutConstraint> fourteenWidthConstraint;
    std::weak_ptr<ui::LayoutConstraint> fifteenWidthConstraint;
    std::weak_ptr<ui::LayoutConstraint> sixteenWidthConstraint;
    std::weak_ptr<ui::LayoutConstraint> seventeenWithConstraint;
    std::weak_ptr<ui::LayoutConstraint> subBtnContrainstH;
    std::weak_ptr<ui::LayoutConstraint> coachPhoneLableConstraint;
    std::weak_ptr<ui::LayoutConstraint> coachCarNoLableConstraint;
    std::weak_ptr<ui::LayoutConstraint> coachLableVConstrainst;
    std::weak_ptr<ui::LayoutConstraint> wantYyWidth;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void constraintView();
    void initView();
    // The booking tab green, then the day query.
    void initDate();
    // Tomorrow: the first bookable day.
    QString getCurrentDate() const;

    // Actions.
    void timeBack();
    void timeAhead();
    void finish();
    void clickWantYy();
    void clickLookYy();

    // The own bookings.
    void findYyDateRecord();
    void deleteTableItem(const QString& identifier);
    static void setExtraCellLineHidden(const std::shared_ptr<ui::TableView>& table);
    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
    ui::TableViewCell::EditingStyle editingStyleForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style, const ui::IndexPath& indexPath) override;
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

    static ui::Color activeTabColor();
    static ui::Color inactiveTabColor();

protected:
    QString firstBookableDay() const override { return getCurrentDate(); }
    void sendDayQuery() override;
    QString confirmText(const QString& pickedHours) const override;
    QString totalText(int picks) const override;
    BookingParties bookingParties() const override;
    void afterSubmission() override { initDate(); }

private:
    void generalOwnBookingsHandler(const ServiceReply& reply);
    void generalBookingDeleteHandler(const ServiceReply& reply);

    PendingBookingDeletion m_deletion;
};
