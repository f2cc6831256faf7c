// The hub's role gates: the booking entry (a student's choice between free and general booking in
// a popup; the slide shell for a coach or school account), the rating entry, the authentication
// and subject gates in front of both, and the request for the student's coach.
#include "shell/ViewController.h"

#include "admin/SlideShell.h"
#include "booking/FreedCarViewController.h"
#include "booking/StuPingJiaViewController.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/KeyframeAnimation.h"
#include "platform/Label.h"
#include "platform/LayerAnimations.h"
#include "platform/Log.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/View.h"
#include "shell/core/CheckButton.h"
#include "shell/core/KM2Model.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RadioGroup.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"
#include "shell/core/WeakAction.h"
#include "shell/core/WrappingLine.h"

namespace {

// The popup's green, shared by its title band and its two buttons.
const ui::Color kPopupGreen = ui::Color::rgb(61, 162, 30);
const QString kFreeDescription = QStringLiteral("(一车一人,教练一对一进行学车培训指导)");
const QString kGeneralDescription = QStringLiteral("(驾校学员正常学车预约教练)");
// Only resetBookingChoice uses this line, when a popup opens; choosing general booking later shows
// kGeneralDescription instead, so the opening line is not seen again in that popup.
const QString kOpeningDescription = QStringLiteral("(普通预约:驾校学员正常学车预约教练)");
// One duration for both the opening and the closing animation.
constexpr double kPopupSeconds = 0.4;
// The description's line as the box is drawn for it; a longer text wraps and the box grows.
constexpr double kDescriptionTop = 80;
constexpr double kDescriptionLine = 30;
constexpr double kBoxHeight = 150;

std::shared_ptr<ui::Label> popupLabel(const ui::Rect& frame, const QString& text) {
    auto label = ui::Label::create(frame, text);
    label->setFont(ui::Font::systemFont(12));
    label->setTextColor(ui::Color::black());
    return label;
}

// Both choices are made with the same style and value; only the initial checked state differs.
std::shared_ptr<CheckButton> popupChoice(const ui::Rect& frame, bool checked) {
    auto button = CheckButton::create(frame);
    button->setStyle(2);
    button->setValue(2);
    button->setChecked(checked);
    return button;
}

// Callers pass an empty frame; layoutPopup places the buttons.
std::shared_ptr<ui::Button> popupButton(const ui::Rect& frame, const QString& title) {
    auto button = ui::Button::create(frame);
    button->setTitle(title);
    button->setBackgroundColor(kPopupGreen);
    return button;
}

// Builds a uniform scale on "transform", one frame per scale, with scales and key times paired by
// index. For example, opening with {0.01, 1.1, 0.9, 1} at {0.2, 0.5, 0.75, 1.0} grows from almost
// nothing, overshoots to 110 percent, dips and settles at full size over 0.4 seconds.
std::shared_ptr<ui::KeyframeAnimation> scaleFrames(std::vector<double> scales, std::vector<double> keyTimes) {
    auto animation = ui::KeyframeAnimation::create(QStringLiteral("transform"));
    std::vector<ui::Transform> values;
    for (double scale : scales) values.push_back(ui::Transform::scale(scale, scale));
    animation->setValues(std::move(values));
    animation->setKeyTimes(std::move(keyTimes));
    animation->setTimingFunctions({ui::TimingFunction::EaseInEaseOut});
    animation->setDuration(kPopupSeconds);
    return animation;
}

}  // namespace

// --- Rating entry ---

void ViewController::clickPingJia() {
    ui::log(QStringLiteral(">>>>>>>>>ClickPingJia>>>>"));
    // The login state picks the branch: "0" is not signed in and "1" goes on to rating. "2" is
    // refused as a coach. Any other value, such as "3", which hideAlertAction also treats as
    // unauthenticated, leads to authentication.
    const QString loginState = TevTools::isLogin();
    if (loginState == QLatin1String("0")) {
        OverlayShortcuts::showError(QStringLiteral("您还没有登录"));
    } else if (loginState == QLatin1String("1")) {
        // Purpose "0" tells getCoachDate and coachInfoHandler that the request is for rating.
        getCoachDate(QStringLiteral("0"));
    } else if (loginState == QLatin1String("2")) {
        OverlayShortcuts::showError(QStringLiteral("已经是教练角色，不能进行评价!"));
    } else {
        OverlayShortcuts::showError(QStringLiteral("您还没有认证"));
        ScenePresenter::present(*this, QStringLiteral("stuRenZhengStorad"));
    }
}

// --- Booking entry ---

void ViewController::showYY() {
    // m_type comes from flushData: "1" opens the student popup, "2" the slide shell, and anything
    // else counts as not signed in.
    if (m_type == QLatin1String("1")) {
        // While a popup is still attached, including during its closing animation, a further tap
        // is ignored, so no second popup stacks on the first. animationDidStop detaches it.
        if (m_STAlertView && m_STAlertView->superview()) return;
        // Every popup opens on general booking, so the checked button, the line under it and
        // what 确定 goes on with agree, whatever an earlier popup chose.
        resetBookingChoice();
        buildPopup();
        show();
    } else if (m_type == QLatin1String("2")) {
        // Each call builds a new window and replaces the one kept before.
        m_window = SlideShell::buildWindow(shared_from_this(), m_coachType);
    } else {
        OverlayShortcuts::showError(QStringLiteral("您还没有登录!"));
    }
}

// "0" means general booking; hideAlertAction branches on this value.
void ViewController::resetBookingChoice() {
    m_yyType = QStringLiteral("0");
    m_yueCheDesc = kOpeningDescription;
}

// A clear overlay the size of the hub holds a white box inset 60 points on each side, whose top is
// at half the view's height. On a 320-point-wide view the box is 200 wide.
void ViewController::buildPopup() {
    const ui::Rect bounds = view()->bounds();
    m_STAlertView = ui::View::create(bounds);
    m_STAlertView->setBackgroundColor(ui::Color::clear());
    view()->addSubview(m_STAlertView);

    const double width = bounds.width() - 120;
    m_contentView = ui::View::create(ui::Rect(60, bounds.height() / 2, width, kBoxHeight));
    m_contentView->setCornerRadius(3);
    m_contentView->setBorderWidth(2);
    m_contentView->setBorderColor(ui::Color{0.9, 0.9, 0.9, 0.9});
    m_contentView->setBackgroundColor(ui::Color::white());
    m_STAlertView->addSubview(m_contentView);

    // A 30-point title band across the full box width.
    auto title = ui::Label::create(ui::Rect(0, 0, width, 30), QStringLiteral("约车类型选择"));
    title->setBackgroundColor(kPopupGreen);
    title->setTextColor(ui::Color::white());
    title->setTextAlignment(ui::TextAlignment::Center);
    m_contentView->addSubview(title);

    // Free booking sits on the left, with its button at x 62. General booking sits on the right,
    // with its button 40 points from the edge: at width 200 the label is at 105 and the button at
    // 160.
    m_contentView->addSubview(popupLabel(ui::Rect(10, 50, 50, 30), QStringLiteral("自由约车")));
    m_checkButton1 = popupChoice(ui::Rect(62, 50, 30, 30), false);
    m_contentView->addSubview(m_checkButton1);
    m_contentView->addSubview(popupLabel(ui::Rect(width - 95, 50, 50, 30), QStringLiteral("普通约车")));
    m_checkButton2 = popupChoice(ui::Rect(width - 40, 50, 30, 30), true);
    m_contentView->addSubview(m_checkButton2);
    auto group = RadioGroup::create();
    group->add(m_checkButton1);
    group->add(m_checkButton2);
    // A tap recogniser on each button wins over its own toggle: a tap on the checked one keeps it.
    m_checkButton1->addGestureRecognizer(ui::TapGestureRecognizer::create(weakAction(*this, &ViewController::select1)));
    m_checkButton2->addGestureRecognizer(ui::TapGestureRecognizer::create(weakAction(*this, &ViewController::select2)));

    // The description line and the buttons under it are placed by layoutPopup.
    m_bz = ui::Label::create(ui::Rect(), m_yueCheDesc);
    // Unlimited lines with word wrap let the description wrap, and layoutPopup grows the box to
    // fit.
    m_bz->setTextColor(ui::Color::red());
    m_bz->setFont(ui::Font::systemFont(12));
    m_bz->setNumberOfLines(0);
    m_bz->setLineBreakMode(ui::Label::LineBreakMode::WordWrap);
    m_contentView->addSubview(m_bz);

    m_cancelButton = popupButton(ui::Rect(), QStringLiteral("取消"));
    m_cancelButton->addTarget(ui::ControlEvent::TouchUpInside, weakAction(*this, &ViewController::cancleAlertAction));
    m_contentView->addSubview(m_cancelButton);
    m_confirmButton = popupButton(ui::Rect(), QStringLiteral("确定"));
    m_confirmButton->addTarget(ui::ControlEvent::TouchUpInside, weakAction(*this, &ViewController::hideAlertAction));
    m_contentView->addSubview(m_confirmButton);
    // This must run after m_bz and both buttons exist, because it sets all three frames.
    layoutPopup();
}

// With no wrapping, grown is 0: the description is at y 80 and 30 tall, the box is 150, and the
// buttons are at y 110. If wrapping adds 15, the box becomes 165 and the buttons move to 125.
void ViewController::layoutPopup() {
    // Only the box height changes here, so its width stays the one buildPopup set.
    const double width = m_contentView->frame().width();
    // The description keeps the same room above the buttons whether it wraps (at 320 points) or not.
    const double grown = WrappingLine::extraHeight(*m_bz, width - 20);
    m_bz->setFrame(ui::Rect(10, kDescriptionTop, width - 20, kDescriptionLine + grown));
    ui::Rect box = m_contentView->frame();
    box.size.height = kBoxHeight + grown;
    m_contentView->setFrame(box);
    const double buttonsTop = kDescriptionTop + kDescriptionLine + grown;
    m_cancelButton->setFrame(ui::Rect(10, buttonsTop, 80, 40));
    // Both buttons are 80 wide with a 10-point margin: cancel at the left, confirm at the right.
    m_confirmButton->setFrame(ui::Rect(width - 90, buttonsTop, 80, 40));
}

// Runs after buildPopup; it raises the overlay above the hub's other subviews and plays the
// pop-in.
void ViewController::show() {
    m_STAlertView->setCenter(view()->center());
    view()->bringSubviewToFront(m_STAlertView);
    ui::LayerAnimations::add(m_STAlertView, scaleFrames({0.01, 1.1, 0.9, 1}, {0.2, 0.5, 0.75, 1.0}));
}

// A tap on the button already checked changes nothing. Otherwise it switches to free booking ("1")
// and lays the popup out again for the new line's length.
void ViewController::select1(ui::GestureRecognizer*) {
    if (m_checkButton1->isChecked()) return;
    m_checkButton1->setChecked(true);
    m_checkButton2->setChecked(false);
    m_yyType = QStringLiteral("1");
    m_yueCheDesc = kFreeDescription;
    m_bz->setText(m_yueCheDesc);
    layoutPopup();
}

// Switches back to general booking ("0"), now with kGeneralDescription rather than the opening
// line.
void ViewController::select2(ui::GestureRecognizer*) {
    if (m_checkButton2->isChecked()) return;
    m_checkButton2->setChecked(true);
    m_checkButton1->setChecked(false);
    m_yyType = QStringLiteral("0");
    m_yueCheDesc = kGeneralDescription;
    m_bz->setText(m_yueCheDesc);
    layoutPopup();
}

// Shrinks to 0. The hub is the delegate, so animationDidStop detaches the overlay once the
// animation ends.
void ViewController::closePopup() {
    auto closing = scaleFrames({1.1, 1, 0}, {0.2, 0.5, 0.75});
    closing->setDelegate(std::dynamic_pointer_cast<ui::AnimationDelegate>(shared_from_this()));
    ui::LayerAnimations::add(m_STAlertView, closing);
}

void ViewController::animationDidStop(ui::Animation&, bool) {
    // The overlay stays referenced after removal; showYY tells an open popup by whether it has a
    // superview.
    if (m_STAlertView) m_STAlertView->removeFromSuperview();
}

void ViewController::cancleAlertAction(ui::Button*) { closePopup(); }

// The popup closes first, then the choice kept in m_yyType decides what follows.
void ViewController::hideAlertAction(ui::Button*) {
    closePopup();
    if (m_yyType == QLatin1String("1")) {
        // The choice goes back to "0" after the screen is presented.
        presentViewController(ScenePresenter::instantiate(*this, QStringLiteral("generalViewController")), true);
        m_yyType = QStringLiteral("0");
    } else if (m_yyType == QLatin1String("0")) {
        // General booking needs authentication; state "3" is sent to the authentication scene
        // instead.
        if (TevTools::isLogin() == QLatin1String("3")) {
            OverlayShortcuts::showError(QStringLiteral("您还没有认证"));
            ScenePresenter::present(*this, QStringLiteral("stuRenZhengStorad"));
        } else {
            getCoachDate(QStringLiteral("1"));
        }
    }
}

// --- Subject gates and the student's coach ---

void ViewController::getCoachDate(const QString& purpose) {
    // Only booking, purpose "1", needs the chosen subject to match the current one; rating skips
    // this gate.
    if (purpose == QLatin1String("1") && TevTools::getKm() != TevTools::getCurrentKm()) {
        OverlayShortcuts::showError(QStringLiteral("与当前学习的科目不符请重新选择"));
        return;
    }
    // With no student model the status is empty and fails the gate below, so m_model is non-null
    // from here on.
    const QString status = m_model ? m_model->Status() : QString();
    if (status != QLatin1String("4") && status != QLatin1String("5")) {
        OverlayShortcuts::showError(QStringLiteral("您还没有学到科目二或者科目三，无法进行操作"));
        return;
    }
    // Status "4" learns subject two, "5" subject three.
    ServiceRequest request(RequestIndex::SubjectCoachRequest(
        status == QLatin1String("5") ? RequestIndex::Subject::Three : RequestIndex::Subject::Two));
    // The student's organisation, registration ID and enrolment ID go with the request.
    request.addItem({{QStringLiteral("type"), QStringLiteral("1")},
                     {QStringLiteral("orgid"), m_model->OrgID()},
                     {QStringLiteral("SysRegId"), m_model->ID()},
                     {QStringLiteral("bmbiaoid"), m_model->BMBiaoID()}});
    // The callback holds the hub by shared pointer, so the hub lives until the reply arrives.
    auto hub = self();
    request.send(hub, [hub, purpose](const ServiceReply& reply) { hub->coachInfoHandler(purpose, reply); });
}

void ViewController::coachInfoHandler(const QString& purpose, const ServiceReply& reply) {
    // Either subject's success code is accepted.
    if (!RequestIndex::SubjectCoachRequest(RequestIndex::Subject::Two).succeeded(reply)) {
        OverlayShortcuts::showError(QStringLiteral("获取教练信息失败"));
        return;
    }
    // Starting from an empty model means an empty "data" list still yields a coach object. With
    // several entries the last one wins: with three entries, the third is used.
    std::shared_ptr<KM2Model> coach = KM2Model::km2WithDict(QJsonObject());
    for (const auto& entry : reply.payloadList(QStringLiteral("data"))) coach = KM2Model::km2WithDict(entry.toObject());
    OverlayShortcuts::showSuccess(QStringLiteral("数据准备完毕.."));
    // Purpose "1" books with the coach; "0" rates them.
    if (purpose == QLatin1String("1"))
        jumpGeneralYueChe(coach);
    else if (purpose == QLatin1String("0"))
        jumpStuPingJia(coach);
}

// The booking screen gets the coach, the student's registration ID and the student model.
void ViewController::jumpGeneralYueChe(const std::shared_ptr<KM2Model>& coach) {
    auto booking = ScenePresenter::instantiate<FreedCarViewController>(*this, QStringLiteral("freedCar"));
    booking->setKmModel(coach);
    booking->setRegID(m_model->ID());
    booking->setUserModel(m_model);
    presentViewController(booking, true);
}

// The ratings screen gets only the coach.
void ViewController::jumpStuPingJia(const std::shared_ptr<KM2Model>& coach) {
    auto ratings = ScenePresenter::instantiate<StuPingJiaViewController>(*this, QStringLiteral("stuPingJiaView"));
    ratings->setKmModel(coach);
    presentViewController(ratings, true);
}
