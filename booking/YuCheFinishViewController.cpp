/*
 * The free-booking step built on HourSlotBookingController, supplying the base class's hooks: the
 * first day, the day query, the confirmation and total texts, and the booking parties. viewDidLoad
 * clears timeArray and fills the labels from the values the opener set. It then builds the hour
 * buttons' texts, picks the price and queries the day, sets the constraints for narrow phones, and
 * starts watchDayLabel, in that order. After a submission, afterSubmission reruns initDate, which
 * sets the price label again and repeats the day query.
 */
#include "booking/YuCheFinishViewController.h"

#include "booking/SlotFamilyBinding.h"

#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/LeadingInteger.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"

void YuCheFinishViewController::registerClass() {
    // After this class's own outlets and actions, the registration builder is passed to
    // bindSlotFamily.
    auto builder = UI_REGISTER_CLASS(YuCheFinishViewController)
        UI_OUTLETS(YuCheFinishViewController, coachNameLable, locationDescLable, jiaxiaoNameLable, price,
                   eightBtnWConstraint, nineBtnWContraist, tenBtnContraist, elevenBtnContraist, twelveBtnContraist,
                   thirteenBtnCOntraist, fourteenBtnContraist, fifteenBtnContraist, sixteenBtnContraist,
                   seventeenContraist, coachNameHContraist, priceHContraist, nineBtnHContraist, elevenBtnHContraist,
                   thirteenHContraist, fifteenHContraist, seveneteenHContraist, selectTimeWidthContraist,
                   goBackHContraist) UI_ACTIONS(YuCheFinishViewController, backTime, goAhead, finsish);
    bindSlotFamily(builder);
}

void YuCheFinishViewController::viewDidLoad() {
    timeArray.clear();
    initView();
    initTimeBtnStr();
    initDate();
    contraistView();
    watchDayLabel();
}

// This runs on every appearance, not only the first.
void YuCheFinishViewController::viewDidAppear(bool) { scrollBookingPage(80); }

void YuCheFinishViewController::contraistView() {
    // Only the narrow phones change the scene's values.
    auto onNarrow = [](double value) { return DeviceSize::PerSize{.at320x480 = value, .at320x568 = value}; };
    const DeviceSize size = DeviceSize::current();
    size.setConstants(
        {eightBtnWConstraint, nineBtnWContraist, tenBtnContraist, elevenBtnContraist, twelveBtnContraist,
         thirteenBtnCOntraist, fourteenBtnContraist, fifteenBtnContraist, sixteenBtnContraist, seventeenContraist},
        onNarrow(135));
    size.setConstants({coachNameHContraist}, onNarrow(50));
    size.setConstants({priceHContraist}, onNarrow(80));
    size.setConstants(
        {nineBtnHContraist, elevenBtnHContraist, thirteenHContraist, fifteenHContraist, seveneteenHContraist},
        onNarrow(20));
    size.setConstants({selectTimeWidthContraist}, onNarrow(300));
    size.setConstants({goBackHContraist}, onNarrow(10));
}

void YuCheFinishViewController::initView() {
    // currentTime starts at today, and sendDayQuery uses it as the day to query.
    currentTime = TevTools::getCurrentDate();
    timeLable.lock()->setText(currentTime);
    // Each label shows the setter's value, or nothing after the prefix if the opener did not set
    // it.
    coachNameLable.lock()->setText(QStringLiteral("教练:%1").arg(coachName));
    locationDescLable.lock()->setText(QStringLiteral("所属地区:%1").arg(cityName));
    jiaxiaoNameLable.lock()->setText(QStringLiteral("所属驾校:%1").arg(schoolName));
}

void YuCheFinishViewController::initDate() {
    const QString subject = TevTools::getKm();
    // Subject "2" takes km2Money and "3" takes km3Money; any other subject leaves money as it was,
    // which on first load is empty and shows "暂无价格".
    if (subject == QLatin1String("2"))
        money = km2Money;
    else if (subject == QLatin1String("3"))
        money = km3Money;
    price.lock()->setText(money.isEmpty() ? QStringLiteral("暂无价格") : QStringLiteral("价格:%1元").arg(money));
    // Each call of initDate, including the one after a submission, queries the day again.
    findYueCheDate();
}

// Today is the earliest day offered.
QString YuCheFinishViewController::firstBookableDay() const { return TevTools::getCurrentDate(); }

// Both day buttons go through stepDay, by -1 here and +1 in goAhead.
void YuCheFinishViewController::backTime() { stepDay(-1); }

void YuCheFinishViewController::goAhead() { stepDay(1); }

void YuCheFinishViewController::finsish() {
    view()->endEditing(true);
    dismissViewController(true);
}

void YuCheFinishViewController::sendDayQuery() {
    // The window is the whole of currentTime's day, from 00:00:01 to 23:59:59, with two spaces
    // before each time, and booking type "2".
    sendDayRequest(RequestIndex::CoachBookedSlotsRequest(),
                   {{QStringLiteral("orgid"), orgId},
                    {QStringLiteral("jiaoLianId"), coachID},
                    {QStringLiteral("SearcheSDT"), QStringLiteral("%1  00:00:01").arg(currentTime)},
                    {QStringLiteral("SearcheEDT"), QStringLiteral("%1  23:59:59 ").arg(currentTime)},
                    {QStringLiteral("type"), QStringLiteral("2")}},
                   QStringLiteral("yuyueInfo"), QStringLiteral("没有查到记录"));
}

QString YuCheFinishViewController::totalText(int picks) const {
    // The product is taken in qint64. For example, if leadingInteger gives 120 for money, three
    // picks read "共计3小时,共计360元".
    return QStringLiteral("共计%1小时,共计%2元").arg(picks).arg(static_cast<qint64>(leadingInteger(money)) * picks);
}

QString YuCheFinishViewController::confirmText(const QString& pickedHours) const {
    return QStringLiteral("所属地区:%1 \n 选择的驾校:%2 \n 选择的教练:%3 \n 所选预约时间:%4 \n 共计:%5 ")
        .arg(cityName, schoolName, coachName, pickedHours, totalHours);
}

HourSlotBookingController::BookingParties YuCheFinishViewController::bookingParties() const {
    const auto student = TevTools::getUser();
    // The coach's mobile and the car number are sent empty; YuyueName is null when no student is
    // signed in.
    return {.jiaoLianMobile = QStringLiteral(""),
            .YuyueName = student ? student->Name() : QString(),
            .jiaoLianID = coachID,
            .type = QStringLiteral("2"),
            .YuyueMobile = yuyueMobile,
            .jiaoLianName = coachName,
            .CarNo = QStringLiteral(""),
            .OrgID = orgId,
            .SysRegID = sysRegId};
}
