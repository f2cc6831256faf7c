#pragma once
// What the two hour-slot booking screens share (the general booking with the own coach and the
// free booking with a chosen coach): the ten hour slots with their buttons and flags, the picks in
// pick order, the day steps and the date picker, the confirm overlay and its animation, the day
// query's and the submission's completions, and the submission's items.
//
// A slot is free (white, enabled, flag "0"), picked (green, flag "1", its title in timeArray) or
// taken (green, disabled, flag "0"). Every day query empties the picks when it is sent; a reply
// with data frees every slot and then marks the hours it lists as taken. An hour that has begun
// is taken as well. A submission, accepted or refused, is followed by a day query, so the slots
// show the day as the service has it then.
//
// A screen of the family gives its first bookable day, its day query, its confirm and total texts
// and the values of its booking items; the rest is here.
#include "platform/AnimationDelegate.h"
#include "platform/Color.h"
#include "platform/DatePickerSheetDelegate.h"
#include "platform/ViewController.h"
#include "shell/core/RequestKind.h"
#include "shell/core/ServiceRequest.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace ui {
class Button;
class DatePickerSheet;
class GestureRecognizer;
class Label;
class ScrollView;
class View;
}  // namespace ui

class HourSlotBookingController : public ui::ViewController,
                                  public ui::DatePickerSheetDelegate,
                                  public ui::AnimationDelegate {
public:
    static constexpr int slotCount = 10;
    // "08:00-08:59" … "17:00-17:59": the slot buttons' titles, in the order of the buttons.
    static const std::array<QString, slotCount>& slotTitles();

    // The slots' looks.
    static ui::Color freeSlotColor();
    static ui::Color pickedSlotColor();

    // Outlets, as the scene names them.
    std::weak_ptr<ui::Label> timeLable;
    std::weak_ptr<ui::ScrollView> scrollerView;
    std::weak_ptr<ui::Button> eightBtn;
    std::weak_ptr<ui::Button> nineBtn;
    std::weak_ptr<ui::Button> tenBtn;
    std::weak_ptr<ui::Button> elevenBtn;
    std::weak_ptr<ui::Button> twelveBtn;
    std::weak_ptr<ui::Button> thirteenBtn;
    std::weak_ptr<ui::Button> fourteenBtn;
    std::weak_ptr<ui::Button> fifteenBtn;
    std::weak_ptr<ui::Button> sixteenBtn;
    std::weak_ptr<ui::Button> seventeenBtn;

    // The shown day, "yyyy-MM-dd", always the day label's text.
    QString currentTime;
    // The titles of the picked slots, in pick order.
    QStringList timeArray;
    // The total line of the last confirm text.
    QString totalHours;
    // The picker opened by the last tap on the day label.
    std::shared_ptr<ui::DatePickerSheet> pickview;
    // The confirm overlay: its full-screen layer and its box.
    std::shared_ptr<ui::View> STAlertView;
    std::shared_ptr<ui::View> contentView;

    // The slot buttons in slot order.
    std::array<std::shared_ptr<ui::Button>, slotCount> slotButtons() const;
    // A slot's flag: "1" picked, "0" not picked.
    const QString& slotFlag(int slot) const { return m_slotFlags[static_cast<size_t>(slot)]; }
    const QString& clickEightBtnStr() const { return slotFlag(0); }
    const QString& clickNineBtnStr() const { return slotFlag(1); }
    const QString& clickTenBtnStr() const { return slotFlag(2); }
    const QString& clickElevenBtnStr() const { return slotFlag(3); }
    const QString& clickTwelveBtnStr() const { return slotFlag(4); }
    const QString& clickThirteenBtnStr() const { return slotFlag(5); }
    const QString& clickFourteenBtnStr() const { return slotFlag(6); }
    const QString& clickFifteenBtnStr() const { return slotFlag(7); }
    const QString& clickSixteenBtnStr() const { return slotFlag(8); }
    const QString& clickSeventeenBtnStr() const { return slotFlag(9); }

    // All ten slots white and enabled.
    void initBtnBg();
    // All ten flags "0".
    void initTimeBtnStr();
    // Empties the picks and sends the screen's day query.
    void findYueCheDate();
    // "08:00" → "08:00-08:59" … "17:00" → "17:00-17:59"; any other text → "".
    static QString changeBtnTimeStr(const QString& startTime);
    // The first slot button titled `title` turns green and disabled (taken); no match, no change.
    void changeBtnBg(const QString& title);
    static QString getTimeStr(const QString& dateTime);
    static QDateTime changeStrToDate(const QString& day);
    static QString getDateStr(const QString& day, int setFlg);
    // "1" when the first date is later than the second, otherwise "2".
    static QString compareDate(const QDateTime& date, const QDateTime& setTime2);

    // A tap on the day label: the date picker, on the shown day.
    void selectTime1(ui::GestureRecognizer* sender);
    void datePickerDidConfirm(ui::DatePickerSheet& picker, const QString& result) override;

    // The ten slot actions: pick a free slot, unpick a picked one.
    void clickEightBtn() { clickSlot(0); }
    void clickNineBtn() { clickSlot(1); }
    void clickTenBtn() { clickSlot(2); }
    void clickElevenBtn() { clickSlot(3); }
    void clickTwelveBtn() { clickSlot(4); }
    void clickThirteenBtn() { clickSlot(5); }
    void clickFourteenBtn() { clickSlot(6); }
    void clickFifteenBtn() { clickSlot(7); }
    void clickSixteenBtn() { clickSlot(8); }
    void clickSeventeenBtn() { clickSlot(9); }

    // The submit button: "至少选择一小时!" without picks, else the confirm overlay.
    void submit();
    void showConfirmDialog();
    // The picked hours ("day  title title"); sets totalHours.
    QString getYuCheStr();
    void setLableContent(const QString& text, const std::shared_ptr<ui::Label>& label);
    // The opening pop of the overlay.
    void show();
    // "取消": closes the overlay, the picks stay.
    void cancleAlertAction(ui::Button* sender);
    // "确定": closes the overlay and submits at once.
    void hideAlertAction(ui::Button* sender);
    // A closing pop stopped: the overlay goes.
    void animationDidStop(ui::Animation& animation, bool finished) override;
    void submitYueche();
    // The submission's items: one per pick, the newest pick first.
    std::vector<ServiceItem> getJSonStr() const;

protected:
    // The day the screen opens on and before which it refuses to go.
    virtual QString firstBookableDay() const = 0;
    // Sends the screen's day query for currentTime.
    virtual void sendDayQuery() = 0;
    // The confirm text for the picked hours.
    virtual QString confirmText(const QString& pickedHours) const = 0;
    // The total line for a number of picks.
    virtual QString totalText(int picks) const = 0;
    // Who books with whom: the values every booking item of the screen carries.
    struct BookingParties {
        QString jiaoLianMobile, YuyueName, jiaoLianID, type, YuyueMobile, jiaoLianName, CarNo, OrgID, SysRegID;
    };
    virtual BookingParties bookingParties() const = 0;
    // After a submission answered "100".
    virtual void afterSubmission() = 0;

    // Moves the shown day by a day step (-1 or 1), refusing days before the first bookable day.
    void stepDay(int days);
    // Shows the day when it is not before the first bookable day; otherwise "不能小于%@!".
    bool takeDay(const QString& candidate);

    // A day query's completion: `kind` judges the code, `payload` the list's key, `otherNotice` the
    // error notice of any other code.
    void daySlotsReply(const ServiceReply& reply, const RequestKind& kind, const QString& payload,
                       const QString& otherNotice);
    // The day query every family member sends: its kind and item, the completion above.
    void sendDayRequest(const RequestKind& kind, const ServiceItem& item, const QString& payload,
                        const QString& otherNotice);
    void bookingSubmitReply(const ServiceReply& reply);

    // A tap recogniser on the day label that opens the date picker.
    void watchDayLabel();
    // The booking page scrolls over the screen's size plus `extraHeight`, without an indicator.
    void scrollBookingPage(double extraHeight);

    // Whether the slot's hour on the shown day has begun by the device's clock: such an hour is
    // shown taken and cannot be picked, whatever the day reply says.
    bool hasBegun(int slot) const;
    void markBegunHours();

private:
    void clickSlot(int slot);
    // One booking item: the slot's two times ("08:00", "08:59") on the shown day.
    ServiceItem bookingItem(const BookingParties& parties, const QString& start, const QString& end) const;
    std::shared_ptr<HourSlotBookingController> self();

    std::array<QString, slotCount> m_slotFlags;
};
