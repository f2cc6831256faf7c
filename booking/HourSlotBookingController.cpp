/*
 * Keeps the ten hour-slot buttons, their flags in m_slotFlags and the picks in timeArray in step
 * for the booking screens built on this class. A tap toggles one slot. Moving to another day, by a
 * step or by the date picker, goes through findYueCheDate. That drops the picks, marks the hours
 * that have begun, and sends the subclass's day query. The reply frees the slots again and marks
 * the listed hours as taken. Submitting opens the confirm overlay. Its confirm button sends one
 * item per pick, and a refused submission asks for the day again.
 */
#include "booking/HourSlotBookingController.h"

#include "booking/ConfirmAnimation.h"
#include "booking/ConfirmBoxLayout.h"
#include "booking/ScreenPresence.h"
#include "platform/Button.h"
#include "platform/Calendar.h"
#include "platform/DatePickerSheet.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/View.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/TevTools.h"
#include "shell/core/WeakAction.h"
#include "shell/core/YuCheRecordModel.h"

namespace {

// One green for the overlay's title bar and both of its buttons.
ui::Color overlayGreen() { return ui::Color::rgb(150, 222, 157); }

// Builds a confirm-box button at the given frame. ConfirmBoxLayout::arrange may move it later.
std::shared_ptr<ui::Button> overlayButton(const ui::Rect& frame, const QString& title) {
    auto button = ui::Button::create(frame);
    button->setTitle(title);
    button->setBackgroundColor(overlayGreen());
    return button;
}

}  // namespace

// Built once, on the first call. Index i is the slot starting at hour 8 + i, the same order as
// slotButtons and m_slotFlags.
const std::array<QString, HourSlotBookingController::slotCount>& HourSlotBookingController::slotTitles() {
    static const std::array<QString, slotCount> titles = {QStringLiteral("08:00-08:59"), QStringLiteral("09:00-09:59"),
                                                          QStringLiteral("10:00-10:59"), QStringLiteral("11:00-11:59"),
                                                          QStringLiteral("12:00-12:59"), QStringLiteral("13:00-13:59"),
                                                          QStringLiteral("14:00-14:59"), QStringLiteral("15:00-15:59"),
                                                          QStringLiteral("16:00-16:59"), QStringLiteral("17:00-17:59")};
    return titles;
}

ui::Color HourSlotBookingController::freeSlotColor() { return ui::Color::rgb(255, 255, 255); }

ui::Color HourSlotBookingController::pickedSlotColor() { return ui::Color::rgb(76, 163, 64); }

// Gives callbacks, the date picker and the animations a strong reference to this screen.
std::shared_ptr<HourSlotBookingController> HourSlotBookingController::self() {
    return std::static_pointer_cast<HourSlotBookingController>(shared_from_this());
}

// Each outlet is locked at the moment of the call. Index i matches slotTitles()[i] and
// m_slotFlags[i].
std::array<std::shared_ptr<ui::Button>, HourSlotBookingController::slotCount> HourSlotBookingController::slotButtons()
    const {
    return {eightBtn.lock(),    nineBtn.lock(),     tenBtn.lock(),     elevenBtn.lock(),  twelveBtn.lock(),
            thirteenBtn.lock(), fourteenBtn.lock(), fifteenBtn.lock(), sixteenBtn.lock(), seventeenBtn.lock()};
}

// Buttons only: flags and timeArray are left as they are. daySlotsReply calls this before marking
// the taken hours again.
void HourSlotBookingController::initBtnBg() {
    for (const auto& button : slotButtons()) {
        button->setBackgroundColor(freeSlotColor());
        button->setEnabled(true);
    }
}

void HourSlotBookingController::initTimeBtnStr() { m_slotFlags.fill(QStringLiteral("0")); }

// Only picked slots (flag "1") turn white here. Taken slots stay green and disabled until the
// reply's initBtnBg frees them. Begun hours are greyed before the query is sent, so they never
// look free while it runs.
void HourSlotBookingController::findYueCheDate() {
    timeArray.clear();
    const auto buttons = slotButtons();
    for (int slot = 0; slot < slotCount; ++slot) {
        if (m_slotFlags[static_cast<size_t>(slot)] != QLatin1String("1")) continue;
        m_slotFlags[static_cast<size_t>(slot)] = QStringLiteral("0");
        buttons[static_cast<size_t>(slot)]->setBackgroundColor(freeSlotColor());
    }
    markBegunHours();
    sendDayQuery();
}

// "09:00" gives "09:00-09:59". The size check needs exactly five characters, so "9:00" gives "". A
// time outside 08–17 matches no title and also gives "".
QString HourSlotBookingController::changeBtnTimeStr(const QString& startTime) {
    for (const QString& title : slotTitles())
        if (title.startsWith(startTime + u'-') && startTime.size() == 5) return title;
    return QStringLiteral("");
}

// Matches against the buttons' own titles, not slotTitles. Only the first match is changed.
void HourSlotBookingController::changeBtnBg(const QString& title) {
    for (const auto& button : slotButtons()) {
        if (button->titleForState(ui::ControlState::Normal) != title) continue;
        button->setBackgroundColor(pickedSlotColor());
        button->setEnabled(false);
        return;
    }
}

QString HourSlotBookingController::getTimeStr(const QString& dateTime) { return TevTools::getTimeStr(dateTime); }

QDateTime HourSlotBookingController::changeStrToDate(const QString& day) { return TevTools::changeStrToDate(day); }

QString HourSlotBookingController::getDateStr(const QString& day, int setFlg) {
    return TevTools::getDateStr(day, setFlg);
}

// Equal dates give "2". That lets takeDay accept the first bookable day itself.
QString HourSlotBookingController::compareDate(const QDateTime& date, const QDateTime& setTime2) {
    return date > setTime2 ? QStringLiteral("1") : QStringLiteral("2");
}

// Slot 3 starts at 11:00 on currentTime. It counts as begun once the device clock reaches that
// time. Any earlier day has every slot begun and any later day none. An unparsable currentTime
// gives an invalid date, so false.
bool HourSlotBookingController::hasBegun(int slot) const {
    const QDateTime start(QDate::fromString(currentTime, QStringLiteral("yyyy-MM-dd")), QTime(8 + slot, 0));
    return start.isValid() && start <= ui::Calendar::now();
}

// The begun hour is also removed from timeArray, so it cannot be submitted even if it was picked
// before it began.
void HourSlotBookingController::markBegunHours() {
    const auto buttons = slotButtons();
    for (int slot = 0; slot < slotCount; ++slot) {
        if (!hasBegun(slot)) continue;
        const auto& button = buttons[static_cast<size_t>(slot)];
        timeArray.removeAll(button->titleForState(ui::ControlState::Normal));
        m_slotFlags[static_cast<size_t>(slot)] = QStringLiteral("0");
        button->setBackgroundColor(pickedSlotColor());
        button->setEnabled(false);
    }
}

// Taken slots are disabled, so taps arrive only on free or picked slots. A picked slot whose hour
// has begun can still be unpicked. An unpicked one instead triggers a full markBegunHours pass.
void HourSlotBookingController::clickSlot(int slot) {
    const auto button = slotButtons()[static_cast<size_t>(slot)];
    QString& flag = m_slotFlags[static_cast<size_t>(slot)];
    const QString title = button->titleForState(ui::ControlState::Normal);
    // An hour may begin while the screen shows its day: it is no longer offered.
    if (flag == QLatin1String("0") && hasBegun(slot)) {
        markBegunHours();
        return;
    }
    if (flag == QLatin1String("0")) {
        button->setBackgroundColor(pickedSlotColor());
        flag = QStringLiteral("1");
        timeArray.append(title);
    } else if (flag == QLatin1String("1")) {
        timeArray.removeAll(title);
        flag = QStringLiteral("0");
        button->setBackgroundColor(freeSlotColor());
    }
}

// When the candidate is before the first bookable day, compareDate gives "1". The error shows and
// the label and currentTime stay as they were.
bool HourSlotBookingController::takeDay(const QString& candidate) {
    const QString first = firstBookableDay();
    if (compareDate(changeStrToDate(first), changeStrToDate(candidate)) == QLatin1String("1")) {
        OverlayShortcuts::showError(QStringLiteral("不能小于%1!").arg(first));
        return false;
    }
    timeLable.lock()->setText(candidate);
    currentTime = candidate;
    findYueCheDate();
    return true;
}

// Only backward steps are checked against the first bookable day. Forward steps skip takeDay and
// go straight to the new day.
void HourSlotBookingController::stepDay(int days) {
    const QString candidate = getDateStr(timeLable.lock()->text(), days);
    if (days < 0) {
        takeDay(candidate);
        return;
    }
    // Forward there is no limit.
    timeLable.lock()->setText(candidate);
    currentTime = candidate;
    findYueCheDate();
}

// The picker opens on the shown day. Keeping it in pickview holds it alive while it is on screen.
void HourSlotBookingController::selectTime1(ui::GestureRecognizer*) {
    pickview = ui::DatePickerSheet::create(changeStrToDate(timeLable.lock()->text()));
    pickview->setDelegate(self());
    pickview->showInView(view());
}

// left(10) keeps the "yyyy-MM-dd" part of the picker's result, which is the form currentTime and
// the label use.
void HourSlotBookingController::datePickerDidConfirm(ui::DatePickerSheet&, const QString& result) {
    takeDay(result.left(10));
}

void HourSlotBookingController::watchDayLabel() {
    auto label = timeLable.lock();
    label->setUserInteractionEnabled(true);
    label->addGestureRecognizer(
        ui::TapGestureRecognizer::create(weakAction(*this, &HourSlotBookingController::selectTime1)));
}

// The content is the screen height plus extraHeight, so the page scrolls by exactly extraHeight.
void HourSlotBookingController::scrollBookingPage(double extraHeight) {
    auto page = scrollerView.lock();
    page->setContentSize({TevTools::getScreenWidth(), TevTools::getScreenHeight() + extraHeight});
    page->setShowsVerticalScrollIndicator(false);
}

void HourSlotBookingController::submit() {
    if (timeArray.isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("至少选择一小时!"));
        return;
    }
    showConfirmDialog();
}

// Picks "09:00-09:59" then "08:00-08:59" give "day  09:00-09:59 08:00-08:59". The two spaces come
// from the joining space plus the space before each title. totalHours is set as a side effect,
// from the number of picks.
QString HourSlotBookingController::getYuCheStr() {
    QString hours;
    for (const QString& title : timeArray) hours += u' ' + title;
    totalHours = totalText(static_cast<int>(timeArray.size()));
    return timeLable.lock()->text() + u' ' + hours;
}

// Zero lines means as many as the text needs. The font is set before sizeToFit, so the measured
// height matches the shown text.
void HourSlotBookingController::setLableContent(const QString& text, const std::shared_ptr<ui::Label>& label) {
    label->setNumberOfLines(0);
    label->setLineBreakMode(ui::Label::LineBreakMode::WordWrap);
    label->setLineSpacing(10);
    label->setText(text);
    // Sized in the font it is shown in, at the width it is given, so that its height is that of
    // the lines it shows: the box grows to it.
    label->setFont(ui::Font::systemFont(12));
    label->sizeToFit();
    label->setTextColor(ui::Color::black());
}

// Returns at once while an overlay is still attached, so a double tap cannot stack two overlays.
// On a 320-point screen the box is 240 wide at x 40. Otherwise it is the width less 120, at x 60.
void HourSlotBookingController::showConfirmDialog() {
    if (STAlertView && STAlertView->superview()) return;
    const ui::Rect bounds = view()->bounds();
    const bool narrow = TevTools::getScreenWidth() == 320;
    const double boxWidth = bounds.width() - (narrow ? 80 : 120);

    STAlertView = ui::View::create(ui::Rect(0, 0, bounds.width(), bounds.height()));
    STAlertView->setBackgroundColor(ui::Color::clear());
    contentView = ui::View::create(ui::Rect(narrow ? 40 : 60, bounds.height() / 4, boxWidth, 300));
    contentView->setBackgroundColor(ui::Color::white());
    contentView->setCornerRadius(3);
    contentView->setBorderWidth(2);
    contentView->setBorderColor(ui::Color{0.9, 0.9, 0.9, 0.9});

    // The message label's top is set below this bar plus ConfirmBoxLayout::gap.
    constexpr double titleHeight = 30;
    auto title = ui::Label::create(ui::Rect(0, 0, boxWidth, titleHeight), QStringLiteral("确定提交约车申请吗?"));
    title->setBackgroundColor(overlayGreen());
    title->setTextColor(ui::Color::white());
    title->setTextAlignment(ui::TextAlignment::Center);
    contentView->addSubview(title);

    // Under the title bar, within the box's margins, however many lines ten picks take.
    constexpr double margin = 20;
    auto message = ui::Label::create(ui::Rect(margin, 0, boxWidth - 2 * margin, 20));
    setLableContent(confirmText(getYuCheStr()), message);

    auto cancel = overlayButton(ui::Rect(10, 250, 80, 40), QStringLiteral("取消"));
    auto confirm = overlayButton(ui::Rect(boxWidth - 90, 250, 80, 40), QStringLiteral("确定"));
    cancel->addTarget(ui::ControlEvent::TouchUpInside,
                      weakAction(*this, &HourSlotBookingController::cancleAlertAction));
    confirm->addTarget(ui::ControlEvent::TouchUpInside, weakAction(*this, &HourSlotBookingController::hideAlertAction));
    ConfirmBoxLayout::arrange(*contentView, message, titleHeight + ConfirmBoxLayout::gap, cancel, confirm,
                              bounds.height());

    STAlertView->addSubview(contentView);
    view()->addSubview(STAlertView);
    show();
}

// The overlay pops open on the animation that ConfirmAnimation provides.
void HourSlotBookingController::show() { ConfirmAnimation::open(STAlertView); }

// The closing animation reports to this screen. animationDidStop then removes the overlay, and
// timeArray is left untouched.
void HourSlotBookingController::cancleAlertAction(ui::Button*) { ConfirmAnimation::close(STAlertView, self()); }

// The submission is sent right away, without waiting for the closing animation to finish.
void HourSlotBookingController::hideAlertAction(ui::Button*) {
    ConfirmAnimation::close(STAlertView, self());
    submitYueche();
}

// A closing pop that stops early still removes the overlay.
void HourSlotBookingController::animationDidStop(ui::Animation&, bool) {
    if (STAlertView) STAlertView->removeFromSuperview();
}

// EDT joins the day and the end time with two spaces; SDT joins the day and the start time with
// one.
ServiceItem HourSlotBookingController::bookingItem(const BookingParties& parties, const QString& start,
                                                   const QString& end) const {
    return {{QStringLiteral("jiaoLianMobile"), parties.jiaoLianMobile},
            {QStringLiteral("YuyueName"), parties.YuyueName},
            {QStringLiteral("jiaoLianID"), parties.jiaoLianID},
            {QStringLiteral("EDT"), QStringLiteral("%1  %2").arg(currentTime, end)},
            {QStringLiteral("type"), parties.type},
            {QStringLiteral("YuyueMobile"), parties.YuyueMobile},
            {QStringLiteral("jiaoLianName"), parties.jiaoLianName},
            {QStringLiteral("CarNo"), parties.CarNo},
            {QStringLiteral("YuyueDT"), currentTime},
            {QStringLiteral("SDT"), QStringLiteral("%1 %2").arg(currentTime, start)},
            {QStringLiteral("OrgID"), parties.OrgID},
            {QStringLiteral("SysRegID"), parties.SysRegID},
            {QStringLiteral("IFTongyi"), QStringLiteral("")},
            {QStringLiteral("Remark"), QStringLiteral("")},
            {QStringLiteral("IFTo"), QStringLiteral("")},
            {QStringLiteral("km"), QStringLiteral("")}};
}

// Reverse order puts the newest pick first. "08:00-08:59" splits into "08:00" and "08:59". A title
// without '-' gives an empty end, because value() returns an empty string for a missing part.
std::vector<ServiceItem> HourSlotBookingController::getJSonStr() const {
    const BookingParties parties = bookingParties();
    std::vector<ServiceItem> items;
    for (auto title = timeArray.crbegin(); title != timeArray.crend(); ++title) {
        const QStringList times = title->split(u'-');
        items.push_back(bookingItem(parties, times.value(0), times.value(1)));
    }
    return items;
}

// The completion captures the screen strongly, so it runs on this object even after the screen has
// left the display.
void HourSlotBookingController::submitYueche() {
    ServiceRequest request(RequestIndex::BookingSubmitRequest());
    for (const ServiceItem& item : getJSonStr()) request.addItem(item);
    auto screen = self();
    request.send(screen, [screen](const ServiceReply& reply) { screen->bookingSubmitReply(reply); });
}

// On success the notice shows only while the screen is displayed, but afterSubmission runs either
// way. On a refusal off screen nothing is done at all.
void HourSlotBookingController::bookingSubmitReply(const ServiceReply& reply) {
    if (!RequestIndex::BookingSubmitRequest().succeeded(reply)) {
        // The service says why it refused (no own coach, an hour taken meanwhile, a bound); a
        // student told only that it failed submits the same hours again and again. The day is
        // asked for again, so an hour another student took meanwhile shows taken.
        if (!isOnScreen(*this)) return;
        OverlayShortcuts::showError(reply.msgOr(QStringLiteral("约车申请提交失败")));
        findYueCheDate();
        return;
    }
    if (isOnScreen(*this)) OverlayShortcuts::showSuccess(QStringLiteral("约车申请提交成功"));
    afterSubmission();
}

// Kind, payload key and notice are captured by value because the completion runs after this call
// returns.
void HourSlotBookingController::sendDayRequest(const RequestKind& kind, const ServiceItem& item, const QString& payload,
                                               const QString& otherNotice) {
    ServiceRequest request(kind);
    request.addItem(item);
    auto screen = self();
    request.send(screen, [screen, kind, payload, otherNotice](const ServiceReply& reply) {
        screen->daySlotsReply(reply, kind, payload, otherNotice);
    });
}

// The slots are reset and begun hours marked before the code is judged. So a failed query still
// leaves every slot free except the begun ones.
void HourSlotBookingController::daySlotsReply(const ServiceReply& reply, const RequestKind& kind,
                                              const QString& payload, const QString& otherNotice) {
    initBtnBg();
    markBegunHours();
    if (!kind.succeeded(reply)) {
        if (isOnScreen(*this)) OverlayShortcuts::showError(otherNotice);
        return;
    }
    for (const QJsonValue& entry : reply.payloadList(payload)) {
        const auto booking = YuCheRecordModel::initYueCheModel(entry.toObject());
        // An SDT whose time reads "10:00" becomes "10:00-10:59", and the third button is marked
        // taken. Times outside 08–17 give "" and change nothing.
        changeBtnBg(changeBtnTimeStr(getTimeStr(booking->SDT())));
    }
    if (isOnScreen(*this)) OverlayShortcuts::showSuccess(QStringLiteral("获取数据成功"));
}
