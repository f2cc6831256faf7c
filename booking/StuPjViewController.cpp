/*
 * The rating form's controller. viewDidLoad sets the title constraint, makes itself the remark
 * view's text delegate, builds the star control and the two answer buttons, and sets both sent
 * values to "0". Taps on the answers go through select1 and select2, which keep one answer checked
 * and record it in selectBtn. subMitPj reads the stars and the remark and posts them with the
 * coach from m_kmModel and the student's keys. The reply handler shows notices only while the form
 * is on screen, and on success it opens the ratings list. setKmModel must run before subMitPj,
 * because m_kmModel is used without a check.
 */
#include "booking/StuPjViewController.h"

#include "booking/CustomStar.h"
#include "booking/ScreenPresence.h"
#include "booking/StuPingJiaViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextView.h"
#include "shell/core/CheckButton.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/KM2Model.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RadioGroup.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"
#include "shell/core/WeakAction.h"

namespace {

// Builds one answer button with its checked state, text and tag; both answers share style 2 and a
// 13-point system font.
std::shared_ptr<CheckButton> makeAnswerButton(const ui::Rect& frame, const QString& text, int tag, bool checked) {
    auto button = CheckButton::create(frame);
    button->setChecked(checked);
    button->label()->setText(text);
    button->setTag(tag);
    button->setStyle(2);
    button->label()->setFont(ui::Font::systemFont(13));
    return button;
}

// Checks `tapped` and unchecks `other`; false when `tapped` was checked already.
bool choose(CheckButton& tapped, CheckButton& other) {
    // A false result lets the caller leave selectBtn as it is, so tapping the answer already
    // checked changes nothing.
    if (tapped.isChecked()) return false;
    tapped.setChecked(true);
    other.setChecked(false);
    return true;
}

}  // namespace

void StuPjViewController::registerClass() {
    UI_REGISTER_CLASS(StuPjViewController)
    UI_OUTLETS(StuPjViewController, contentTextView, titleHContraist)
    UI_ACTIONS(StuPjViewController, subMitPj, returnBtn);
}

void StuPjViewController::viewDidLoad() {
    contraistView();
    // shared_from_this requires the controller to be held by a shared_ptr by the time its view
    // loads.
    contentTextView.lock()->setDelegate(std::static_pointer_cast<StuPjViewController>(shared_from_this()));

    // The five-star control at a fixed frame; its startCount is read only at submission.
    statView = CustomStar::create(ui::Rect(50, 100, 320, 100), 5, QStringLiteral("rating_36"),
                                  QStringLiteral("rating_show_36"), 30, 30, 20);
    view()->addSubview(statView);

    initCheckBtn();
    // These match the state at start: "否" checked and no star tapped.
    selectBtn = QStringLiteral("0");
    serviceType = QStringLiteral("0");
}

void StuPjViewController::contraistView() {
    // Only narrow devices change the constant; other sizes keep the scene's value.
    if (DeviceSize::current().isNarrow()) DeviceSize::setConstants({titleHContraist}, 80);
}

void StuPjViewController::initCheckBtn() {
    // The group holds the pair, and the tap handlers below also uncheck the other answer through
    // choose.
    auto group = RadioGroup::create();
    checkButton1 = makeAnswerButton(ui::Rect(50, 180, 150, 30), QStringLiteral("否"), 11, true);
    checkButton2 = makeAnswerButton(ui::Rect(120, 180, 150, 30), QStringLiteral("是"), 12, false);
    group->add(checkButton1);
    group->add(checkButton2);
    view()->addSubview(checkButton1);
    view()->addSubview(checkButton2);
    // A recogniser on the button wins over the button's own toggle, so a tap on the checked
    // answer leaves it checked.
    checkButton1->addGestureRecognizer(
        ui::TapGestureRecognizer::create(weakAction(*this, &StuPjViewController::select1)));
    checkButton2->addGestureRecognizer(
        ui::TapGestureRecognizer::create(weakAction(*this, &StuPjViewController::select2)));
}

void StuPjViewController::select1(ui::GestureRecognizer*) {
    // selectBtn changes only when the answer actually switches; select2 mirrors this with "1".
    if (choose(*checkButton1, *checkButton2)) selectBtn = QStringLiteral("0");
}

void StuPjViewController::select2(ui::GestureRecognizer*) {
    if (choose(*checkButton2, *checkButton1)) selectBtn = QStringLiteral("1");
}

bool StuPjViewController::shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const QString& text) {
    // The length the edit leaves, so that a paste cannot carry the remark past its room.
    const qsizetype after = textView.text().size() - range.length + text.size();
    // An empty replacement is a deletion and always passes. For example, with 28 characters,
    // replacing 2 selected ones with 1 leaves 27 and is accepted; pasting 5 with nothing selected
    // would leave 33 and is refused.
    if (text.isEmpty() || after <= remarkLimit) return true;
    OverlayShortcuts::showError(QStringLiteral("最多只能输入30个字符!"));
    return false;
}

void StuPjViewController::touchesBegan(const ui::Touches&) {
    // The outlet is weak, so it is locked first and skipped if the view is gone.
    if (auto remark = contentTextView.lock()) remark->resignFirstResponder();
}

void StuPjViewController::subMitPj() {
    // A null count means no star was tapped, so "0" is sent.
    serviceType = statView->startCount().isNull() ? QStringLiteral("0") : statView->startCount();
    const QString remark = contentTextView.lock()->text();
    // A null or empty remark is sent as an empty string.
    content = remark.isEmpty() ? QStringLiteral("") : remark;

    // Without a signed-in student the student's keys go out empty.
    auto student = TevTools::getUser();
    if (!student) student = UserModel::newWithDict({});
    // The coach's keys come from m_kmModel; the stars, the answer and the remark come from the
    // fields set above.
    ServiceRequest request(RequestIndex::RatingSubmitRequest());
    request.addItem({{QStringLiteral("OrgID"), student->OrgID()},
                     {QStringLiteral("JiaoLianID"), m_kmModel->JiaoLianID()},
                     {QStringLiteral("JiaoLianName"), m_kmModel->JiaoLianName()},
                     {QStringLiteral("JiaoLianMobile"), m_kmModel->JiaoLianMobile()},
                     {QStringLiteral("PingJiaType_1"), serviceType},
                     {QStringLiteral("PingJiaType_2"), selectBtn},
                     {QStringLiteral("remark"), content},
                     {QStringLiteral("CarNo"), m_kmModel->CarNo()},
                     {QStringLiteral("SysRegID"), student->ID()},
                     {QStringLiteral("PingJiaName"), student->Name()}});
    auto self = std::static_pointer_cast<StuPjViewController>(shared_from_this());
    // The lambda holds a strong reference, so the controller lives until the reply arrives even if
    // it has been dismissed.
    request.send(self, [self](const ServiceReply& reply) { self->ratingSubmitHandler(reply); });
}

void StuPjViewController::ratingSubmitHandler(const ServiceReply& reply) {
    // The on-screen check decides only the notices; on success jumpPage runs whether or not the
    // form is shown.
    const bool shown = isOnScreen(*this);
    if (!RequestIndex::RatingSubmitRequest().succeeded(reply)) {
        if (shown) OverlayShortcuts::showError(QStringLiteral("评价失败"));
        return;
    }
    if (shown) {
        // The service's own message comes first, then the fixed success notice.
        OverlayShortcuts::showSuccess(reply.msg());
        OverlayShortcuts::showSuccess(QStringLiteral("提交评价成功!"));
    }
    jumpPage();
}

void StuPjViewController::jumpPage() {
    // A new list is made on each success, given the same coach, and presented over this form,
    // which stays beneath it.
    auto list = ScenePresenter::instantiate<StuPingJiaViewController>(*this, QStringLiteral("stuPingJiaView"));
    list->setKmModel(m_kmModel);
    presentViewController(list, true);
}

void StuPjViewController::returnBtn() {
    // Editing ends before the dismissal, so the keyboard goes away with the form.
    endEditing(true);
    dismissViewController(true);
}
