/*
 * Sets up the general booking screen and supplies the texts, request fields and parties that its
 * hour-slot base class asks for. On load it sizes the layout for the device, marks the booking tab
 * active, fills the coach labels from kmModel and starts the day query for the shown day. It then
 * makes itself the own-bookings table's delegate and data source. The tab actions flip clickStatus
 * between "0" and "1", swap the tab colours and the visible views, and opening the second tab
 * fetches the own bookings. sendDayQuery, confirmText, totalText and bookingParties turn the shown
 * day, kmModel and userModel into what the base class sends and shows.
 */
#include "booking/FreedCarViewController.h"

#include "booking/SlotFamilyBinding.h"

#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/KM2Model.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"

#include <QDate>

void FreedCarViewController::registerClass() {
    // Each outlet name is bound to the field of that name, and each action to the member function
    // of that name; bindSlotFamily then adds its own bindings to the same builder.
    auto builder = UI_REGISTER_CLASS(FreedCarViewController) UI_OUTLETS(
        FreedCarViewController, coachNameLable, phoneLable, carNoLable, wantYyBtn, lookYyBtn, wantYyView, lookYyView,
        lookYyTable, timeViewConstraintV, timeLablewidthConstraint, phoneLableWidthConstraintH,
        coachNameLableConstraintH, phoneLeadingCoachNameConstraint, eightWidthConstraintH, nineWIdthConstraint,
        tenWidthConstraint, elevenWidthConstraint, tweleWidthConstraint, thirteenWidthConstraint,
        fourteenWidthConstraint, fifteenWidthConstraint, sixteenWidthConstraint, seventeenWithConstraint,
        subBtnContrainstH, coachPhoneLableConstraint, coachCarNoLableConstraint, coachLableVConstrainst, wantYyWidth)
        UI_ACTIONS(FreedCarViewController, timeBack, timeAhead, finish, clickWantYy, clickLookYy);
    bindSlotFamily(builder);
}

// initDate and both tab actions use this green for the active tab and the grey below for the other
// one.
ui::Color FreedCarViewController::activeTabColor() { return ui::Color::rgb(61, 162, 30); }

ui::Color FreedCarViewController::inactiveTabColor() { return ui::Color::rgb(224, 224, 224); }

// initView must run before initDate: it sets currentTime, and sendDayQuery builds its time range
// from currentTime.
void FreedCarViewController::viewDidLoad() {
    timeArray.clear();
    constraintView();
    // "0" is the booking tab; clickLookYy acts only from this state.
    clickStatus = QStringLiteral("0");
    initBtnBg();
    initTimeBtnStr();
    initView();
    initDate();
    // The controller serves the own-bookings rows itself, at a fixed row height of 140.
    auto table = lookYyTable.lock();
    table->setDelegate(std::static_pointer_cast<FreedCarViewController>(shared_from_this()));
    table->setDataSource(std::static_pointer_cast<FreedCarViewController>(shared_from_this()));
    table->setRowHeight(140);
    watchDayLabel();
}

void FreedCarViewController::viewDidAppear(bool) {
    // Only narrow devices scroll the booking page, by 200, and only once the view has appeared.
    if (DeviceSize::current().isNarrow()) scrollBookingPage(200);
}

void FreedCarViewController::constraintView() {
    const DeviceSize size = DeviceSize::current();
    // timeViewConstraintV alone gets a value for all four device sizes, for example 10 at 320x480
    // and 120 at 375; the calls below use onNarrow, which gives a value only for the two 320-wide
    // sizes.
    size.setConstants({timeViewConstraintV}, {.at320x480 = 10, .at320x568 = 50, .at375 = 120, .at414 = 120});
    auto onNarrow = [](double value) { return DeviceSize::PerSize{.at320x480 = value, .at320x568 = value}; };
    size.setConstants({timeLablewidthConstraint}, onNarrow(150));
    size.setConstants({phoneLableWidthConstraintH, subBtnContrainstH}, onNarrow(100));
    size.setConstants(
        {coachNameLableConstraintH, coachPhoneLableConstraint, coachCarNoLableConstraint, coachLableVConstrainst},
        onNarrow(10));
    size.setConstants({phoneLeadingCoachNameConstraint}, onNarrow(30));
    // The ten slot-width constraints and wantYyWidth all take 140 on the narrow sizes.
    size.setConstants({eightWidthConstraintH, nineWIdthConstraint, tenWidthConstraint, elevenWidthConstraint,
                       tweleWidthConstraint, thirteenWidthConstraint, fourteenWidthConstraint, fifteenWidthConstraint,
                       sixteenWidthConstraint, seventeenWithConstraint, wantYyWidth},
                      onNarrow(140));
}

void FreedCarViewController::initView() {
    // currentTime is the shown day, and it starts as tomorrow.
    currentTime = getCurrentDate();
    timeLable.lock()->setText(currentTime);
    // When the opener set no kmModel, the coach labels are left empty.
    coachNameLable.lock()->setText(kmModel ? kmModel->JiaoLianName() : QString());
    phoneLable.lock()->setText(kmModel ? kmModel->JiaoLianMobile() : QString());
    carNoLable.lock()->setText(kmModel ? kmModel->CarNo() : QString());
    // The screen opens on the booking tab, so the own-bookings view starts hidden.
    lookYyView.lock()->setHidden(true);
}

// afterSubmission also calls this, so a finished submission recolours the booking tab and queries
// the day again.
void FreedCarViewController::initDate() {
    wantYyBtn.lock()->setBackgroundColor(activeTabColor());
    findYueCheDate();
}

QString FreedCarViewController::getCurrentDate() const {
    // Today as the device reads it, then one calendar day on.
    return getDateStr(TevTools::getCurrentDate(), 1);
}

// Both arrows move the shown day through stepDay, by one day for each tap.
void FreedCarViewController::timeBack() { stepDay(-1); }

void FreedCarViewController::timeAhead() { stepDay(1); }

// Editing ends first so that no keyboard stays up while the screen is dismissed.
void FreedCarViewController::finish() {
    view()->endEditing(true);
    dismissViewController(true);
}

void FreedCarViewController::clickLookYy() {
    // A tap on the tab that is already open returns here, so it does not send the own-bookings
    // request again.
    if (clickStatus != QLatin1String("0")) return;
    clickStatus = QStringLiteral("1");
    lookYyBtn.lock()->setBackgroundColor(activeTabColor());
    wantYyBtn.lock()->setBackgroundColor(inactiveTabColor());
    // The booking page is hidden and the own-bookings list is shown in its place.
    scrollerView.lock()->setHidden(true);
    lookYyView.lock()->setHidden(false);
    findYyDateRecord();
}

void FreedCarViewController::clickWantYy() {
    // Going back to the booking page does not query the day again; the slots stay as they were
    // left.
    if (clickStatus != QLatin1String("1")) return;
    clickStatus = QStringLiteral("0");
    wantYyBtn.lock()->setBackgroundColor(activeTabColor());
    lookYyBtn.lock()->setBackgroundColor(inactiveTabColor());
    scrollerView.lock()->setHidden(false);
    lookYyView.lock()->setHidden(true);
}

void FreedCarViewController::sendDayQuery() {
    // For a shown day D, the range runs from D at 00:00:01 to D at 23:59:59, and type "1" marks
    // general bookings. The reply list is read from "Info", and the last text says that this day
    // has no bookings yet.
    sendDayRequest(RequestIndex::OwnDayBookingsRequest(),
                   {{QStringLiteral("orgid"), kmModel ? kmModel->OrgID() : QString()},
                    {QStringLiteral("SysRegId"), regID},
                    {QStringLiteral("SearcheSDT"), QStringLiteral("%1  00:00:01").arg(currentTime)},
                    {QStringLiteral("SearcheEDT"), QStringLiteral("%1  23:59:59 ").arg(currentTime)},
                    {QStringLiteral("type"), QStringLiteral("1")}},
                   QStringLiteral("Info"), QStringLiteral("这一天还没有约过"));
}

// For example, 3 picked slots give "共计3小时", which reads "3 hours in total".
QString FreedCarViewController::totalText(int picks) const { return QStringLiteral("共计%1小时").arg(picks); }

// The text has three lines: the coach's name, the picked hours and totalHours. The name is empty
// when there is no kmModel.
QString FreedCarViewController::confirmText(const QString& pickedHours) const {
    return QStringLiteral("选择的教练:%1 \n 所选预约时间:%2 \n 共计:%3 ")
        .arg(kmModel ? kmModel->JiaoLianName() : QString(), pickedHours, totalHours);
}

HourSlotBookingController::BookingParties FreedCarViewController::bookingParties() const {
    // When the opener set no model, a default-constructed one is read, so the call does not
    // dereference null. SysRegID comes from userModel's ID, while the queries send regID.
    const KM2Model coach = kmModel ? *kmModel : KM2Model();
    const UserModel student = userModel ? *userModel : UserModel();
    return {.jiaoLianMobile = coach.JiaoLianMobile(),
            .YuyueName = student.Name(),
            .jiaoLianID = coach.JiaoLianID(),
            .type = QStringLiteral("1"),
            .YuyueMobile = student.phone(),
            .jiaoLianName = coach.JiaoLianName(),
            .CarNo = coach.CarNo(),
            .OrgID = coach.OrgID(),
            .SysRegID = student.ID()};
}
