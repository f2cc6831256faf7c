/*
 * Collects an online enrolment application and sends it. On load it sets per-screen constraint
 * constants, builds the sex and car-class radio pairs at fixed frames and fills in default values.
 * The city and school labels open sheets whose choice comes back through actionSheet, which keeps
 * cityStr and OrgId current. submit runs check, copies the radio states into selectSexType and
 * selectCarType, then sends every field in one request. Editing the remark lifts the whole screen
 * by keyboardLift, and a touch on the screen puts it back.
 */
#include "enrolment/WybmViewController.h"

#include "enrolment/EnrolmentChecks.h"
#include "enrolment/RadioChoice.h"
#include "enrolment/Taps.h"
#include "platform/CityPickerSheet.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/ViewAnimation.h"
#include "shell/core/CheckButton.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/JXView.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RadioGroup.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/TevTools.h"
#include "shell/core/UserModel.h"
#include "shell/core/WeakAction.h"

namespace {

// The school label's prompt, put back whenever the city picker closes or confirms.
const QString kChooseSchool = QStringLiteral("请选择驾校");
constexpr double kKeyboardSeconds = 0.3;

}  // namespace

void WybmViewController::registerClass() {
    UI_REGISTER_CLASS(WybmViewController)
    UI_OUTLETS(WybmViewController, selectCityLable, selectSchoolLable, stuNameTextField, idCardTextField,
               phoneTextField, bzTextView, cityContrainstsH, selectSchoolContrainstH, stuNameFieldContraintH,
               idCardContrainstsH, phoneContrainstH, bzTextContraintsH, submitContrainstH, submitLeadingContrainstH,
               carPhoneConstraintH, bzTextViewHConstraint)
    UI_ACTIONS(WybmViewController, submit, returnMain);
}

void WybmViewController::viewDidLoad() {
    contraistView();
    initCheckButton1();
    initCheckButton2();
    initView();
}

void WybmViewController::contraistView() {
    // One screen reading serves every constant below. For example, the centring step turns a
    // 320-point view and a 120-point submit button into a leading constant of (320 − 120) / 2 =
    // 100, and it is skipped when the constraint or its item is gone.
    const DeviceSize size = DeviceSize::current();
    // The fields run from the labels' column to a margin of 50 points on the narrow phones and 65
    // on the wider ones.
    size.setConstants({cityContrainstsH, selectSchoolContrainstH, stuNameFieldContraintH, idCardContrainstsH,
                       phoneContrainstH, bzTextContraintsH},
                      {.at320x480 = 200, .at320x568 = 200, .at414 = 279});
    // "提交报名" is centred on every screen.
    if (auto leading = submitLeadingContrainstH.lock())
        if (auto submitButton = leading->item())
            leading->setConstant((view()->bounds().width() - submitButton->frame().width()) / 2);
    // The labels' column keeps one left edge ("车型" included) on every phone.
    if (!size.isNarrow()) return;
    DeviceSize::setConstants({submitContrainstH}, 5);
    size.setConstants({bzTextViewHConstraint}, {.at320x480 = 35, .at320x568 = 40});
}

void WybmViewController::initCheckButton1() {
    // 男 starts checked and 女 does not, both at y 240; they share one RadioGroup, and their taps
    // reach select1 and select2 rather than the buttons' own toggle.
    checkButton1 = RadioChoice::make({70, 240, 150, 30}, QStringLiteral("男"), true);
    checkButton2 = RadioChoice::make({140, 240, 150, 30}, QStringLiteral("女"), false);
    auto sex = RadioGroup::create();
    for (const auto& button : {checkButton1, checkButton2}) {
        sex->add(button);
        view()->addSubview(button);
    }
    addTap(*checkButton1, weakAction(*this, &WybmViewController::select1));
    addTap(*checkButton2, weakAction(*this, &WybmViewController::select2));
}

void WybmViewController::initCheckButton2() {
    // C1 starts checked, which matches the default selectCarType of "0".
    checkButton3 = RadioChoice::make({70, 368, 150, 30}, QStringLiteral("C1"), true);
    checkButton4 = RadioChoice::make({140, 368, 150, 30}, QStringLiteral("C2"), false);
    auto carClass = RadioGroup::create();
    for (const auto& button : {checkButton3, checkButton4}) {
        carClass->add(button);
        view()->addSubview(button);
    }
    addTap(*checkButton3, weakAction(*this, &WybmViewController::select3));
    addTap(*checkButton4, weakAction(*this, &WybmViewController::select4));
}

void WybmViewController::initView() {
    // These defaults hold until the user chooses: city 合肥市, sex 男 and car class "0". selectStatus
    // copies the stored user's Status, or "0" when no user is stored.
    cityStr = QStringLiteral("合肥市");
    selectSexType = QStringLiteral("男");
    selectCarType = QStringLiteral("0");
    auto student = TevTools::getUser();
    selectStatus = student ? student->Status() : QStringLiteral("0");
    addTap(*selectCityLable.lock(), weakAction(*this, &WybmViewController::selectCity));
    addTap(*selectSchoolLable.lock(), weakAction(*this, &WybmViewController::selectJx));
    // As the remark view's delegate, the form receives textViewShouldBeginEditing and
    // shouldChangeTextInRange.
    bzTextView.lock()->setDelegate(std::static_pointer_cast<WybmViewController>(shared_from_this()));
}

void WybmViewController::select1(ui::GestureRecognizer*) { RadioChoice::choose(*checkButton1, {checkButton2.get()}); }

void WybmViewController::select2(ui::GestureRecognizer*) { RadioChoice::choose(*checkButton2, {checkButton1.get()}); }

void WybmViewController::select3(ui::GestureRecognizer*) { RadioChoice::choose(*checkButton3, {checkButton4.get()}); }

void WybmViewController::select4(ui::GestureRecognizer*) { RadioChoice::choose(*checkButton4, {checkButton3.get()}); }

void WybmViewController::selectCity(ui::GestureRecognizer*) {
    auto self = std::static_pointer_cast<WybmViewController>(shared_from_this());
    ui::CityPickerSheet::create(QStringLiteral("定位城市"), self)->showInView(view());
}

void WybmViewController::selectJx(ui::GestureRecognizer*) {
    auto self = std::static_pointer_cast<WybmViewController>(shared_from_this());
    // The school list is asked for cityStr, which holds the city with 市 appended, for instance
    // 合肥市.
    JXView::create(QStringLiteral("选择驾校列表"), self)->showInView(view(), cityStr);
}

void WybmViewController::actionSheet(const std::shared_ptr<ui::View>& sheet, int index) {
    // Closing the picker without confirming resets the school as well.
    if (index == ui::CityPickerSheet::closeIndex || index == ui::CityPickerSheet::confirmIndex) {
        // The label asks for a school again, so the school chosen before is forgotten with it.
        selectSchoolLable.lock()->setText(kChooseSchool);
        OrgId = QStringLiteral("");
        if (index == ui::CityPickerSheet::confirmIndex) {
            const QString city = std::dynamic_pointer_cast<ui::CityPickerSheet>(sheet)->locate().city;
            selectCityLable.lock()->setText(city);
            // Picking 合肥 shows 合肥 on the label and stores 合肥市 in cityStr.
            cityStr = city + QStringLiteral("市");
        }
    } else if (index == JXView::confirmIndex) {
        const auto school = std::dynamic_pointer_cast<JXView>(sheet)->model();
        // A confirm with no school named leaves the label and OrgId as they were.
        if (school->Name().isEmpty()) return;
        selectSchoolLable.lock()->setText(school->Name());
        OrgId = school->ID();
    }
}

bool WybmViewController::validateMobile(const QString& text) { return EnrolmentChecks::isMobileNumber(text); }

bool WybmViewController::checkUserIdCard(const QString& text) { return EnrolmentChecks::isIdentityCard(text); }

QString WybmViewController::check() {
    // Every check runs even after one fails, so one tap can show several notices; passed only
    // records whether any check failed.
    bool passed = true;
    if (OrgId.isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("您还没有选择驾校"));
        passed = false;
    }
    auto card = idCardTextField.lock();
    if (card->text().isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("身份证号码必须要填"));
        card->becomeFirstResponder();
        passed = false;
    }
    // A card number that fails the identity-card test is cleared, and a failing mobile number
    // below is cleared the same way.
    if (!checkUserIdCard(card->text())) {
        OverlayShortcuts::showError(QStringLiteral("输入的身份证号码不合法,请重新进行输入"));
        card->setText(QStringLiteral(""));
        passed = false;
    }
    auto mobile = phoneTextField.lock();
    if (!validateMobile(mobile->text())) {
        OverlayShortcuts::showError(QStringLiteral("手机号码不合法，请重新输入！"));
        mobile->setText(QStringLiteral(""));
        passed = false;
    }
    return passed ? QStringLiteral("1") : QStringLiteral("-1");
}

void WybmViewController::submit() {
    if (check() != QLatin1String("1")) return;
    // setCheckValue must run before stuSubmit, because the request sends selectSexType and
    // selectCarType as they stand.
    setCheckValue();
    stuSubmit();
}

void WybmViewController::setCheckValue() {
    selectSexType = checkButton1->isChecked() ? QStringLiteral("男") : QStringLiteral("女");
    // The car class goes out as "0" for C1 and "1" for C2.
    selectCarType = checkButton3->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
}

void WybmViewController::stuSubmit() {
    ServiceRequest request(RequestIndex::EnrolSubmitRequest());
    // ReMark is sent as typed, type is always "3", and Status is the value initView read.
    request.addItem({{QStringLiteral("OrgId"), OrgId},
                     {QStringLiteral("Name"), stuNameTextField.lock()->text()},
                     {QStringLiteral("Sex"), selectSexType},
                     {QStringLiteral("Card"), idCardTextField.lock()->text()},
                     {QStringLiteral("Tel"), phoneTextField.lock()->text()},
                     {QStringLiteral("PXCarcategory"), selectCarType},
                     {QStringLiteral("ReMark"), bzTextView.lock()->text()},
                     {QStringLiteral("Status"), selectStatus},
                     {QStringLiteral("type"), QStringLiteral("3")}});
    auto self = std::static_pointer_cast<WybmViewController>(shared_from_this());
    request.send(self, [self](const ServiceReply& reply) { self->enrolHandler(reply); });
}

void WybmViewController::enrolHandler(const ServiceReply& reply) {
    // The request's own succeeded test decides which notice shows; either way the form keeps its
    // contents.
    if (RequestIndex::EnrolSubmitRequest().succeeded(reply))
        OverlayShortcuts::showSuccess(QStringLiteral("报名成功"));
    else
        OverlayShortcuts::showError(QStringLiteral("报名失败"));
}

bool WybmViewController::textViewShouldBeginEditing(ui::TextView&) {
    // Sets the screen's frame origin to y −220 so the remark box sits above the keyboard;
    // returning true lets editing start.
    moveView(-keyboardLift);
    return true;
}

bool WybmViewController::shouldChangeTextInRange(ui::TextView&, ui::TextRange range, const QString&) {
    // Only where the change starts is tested: with 30 characters typed, a key at location 30 is
    // refused with a notice, while edits that start within the first 30 pass.
    if (range.location >= remarkLimit) {
        OverlayShortcuts::showError(QStringLiteral("最多只能输入30个字符!"));
        return false;
    }
    return true;
}

void WybmViewController::touchesBegan(const ui::Touches&) {
    // A touch reaching the screen ends editing in all three fields and in the remark, then slides
    // the screen back.
    for (const auto& field : {stuNameTextField, idCardTextField, phoneTextField})
        if (auto alive = field.lock()) alive->resignFirstResponder();
    if (auto remark = bzTextView.lock()) remark->resignFirstResponder();
    resumeView();
}

void WybmViewController::resumeView() { moveView(0); }

void WybmViewController::moveView(double y) {
    // The whole frame is set, so x returns to 0 while width and height stay the same; y 0 is the
    // resting place.
    auto screen = view();
    ui::animate(kKeyboardSeconds, [screen, y] {
        const ui::Rect frame = screen->frame();
        screen->setFrame(ui::Rect(0, y, frame.width(), frame.height()));
    });
}

void WybmViewController::returnMain() {
    // Editing ends first so the keyboard is put away before the screen closes.
    endEditing(true);
    dismissViewController(true);
}
