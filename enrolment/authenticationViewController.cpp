/*
 * Builds the identity-authentication form in code on top of the storyboard's two labels, keeps
 * each choice in the controller's string fields and sends them all in one request. viewDidLoad
 * seeds ID and phone from the stored sign-in record and the status "1", lays out the three status
 * buttons, the terms box, the card field and the submit button, then wires the taps. The city and
 * school sheets report back through actionSheet, which fills cityName and OrgId. submit checks the
 * school and the card before renZheng posts the five fields, and the reply only shows a notice.
 */
#include "enrolment/authenticationViewController.h"

#include "enrolment/EnrolmentChecks.h"
#include "enrolment/RadioChoice.h"
#include "enrolment/Taps.h"
#include "platform/Button.h"
#include "platform/CityPickerSheet.h"
#include "platform/ClassRegistry.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "shell/core/CheckButton.h"
#include "shell/core/JXView.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RadioGroup.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"
#include "shell/core/UserModel.h"
#include "shell/core/WeakAction.h"

// Registers the two label outlets and maps the storyboard action "return" to return_.
void authenticationViewController::registerClass() {
    UI_REGISTER_CLASS(authenticationViewController)
    UI_OUTLETS(authenticationViewController, selectCityLable, selectSchoolLable)
        .action(QStringLiteral("return"), &authenticationViewController::return_);
}

void authenticationViewController::viewDidLoad() {
    auto student = UserModel::newWithDict(SignInStore::record());
    // A null ID or phone becomes an empty string, so the request always carries a string for each
    // key.
    ID = student->ID().isNull() ? QStringLiteral("") : student->ID();
    phone = student->phone().isNull() ? QStringLiteral("") : student->phone();
    // Matches checkButton1, which is the only status button created checked.
    IFjiazheng = QStringLiteral("1");

    checkButton1 = RadioChoice::make({100, 80, 150, 30}, QStringLiteral("有"), true, 13);
    checkButton2 = RadioChoice::make({170, 80, 150, 30}, QStringLiteral("学习中"), false, 13);
    checkButton3 = RadioChoice::make({260, 80, 150, 30}, QStringLiteral("打算学习"), false, 13);
    // Only the three status buttons join the group; the terms box is added on its own.
    auto group = RadioGroup::create();
    for (const auto& button : {checkButton1, checkButton2, checkButton3}) {
        group->add(button);
        view()->addSubview(button);
    }
    checkButton4 = RadioChoice::make({112, 281, 220, 30}, QStringLiteral("我已阅读并同意相关服务条款"), true, 13);
    view()->addSubview(checkButton4);

    const double width = view()->bounds().width();
    // Starts at x 112 and ends 18 points before the view's right edge (112 + width - 130).
    idCard = ui::TextField::create({112, 227, width - 130, 30});
    // In the screen's own size of text: a whole number then fits beside the clear button on the
    // narrowest phone too.
    idCard->setFont(ui::Font::systemFont(15));
    idCard->setBorderColor(ui::Color::lightGray());
    idCard->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    idCard->setClearButtonMode(ui::TextField::ViewMode::Always);
    idCard->setKeyboardType(ui::TextField::KeyboardType::NumbersAndPunctuation);
    idCard->setReturnKeyType(ui::TextField::ReturnKeyType::Done);
    idCard->setPlaceholder(QStringLiteral("请输入身份证号码"));
    view()->addSubview(idCard);

    submitButn = ui::Button::create({150, 330, 150, 34}, ui::Button::Type::System);
    submitButn->setTitle(QStringLiteral("提交"));
    submitButn->setTitleColor(ui::Color::black());
    submitButn->setBackgroundColor(ui::Color::lightGray().withAlpha(0.2));
    view()->addSubview(submitButn);

    // Runs after every button is in place, because it reads their frames and labels.
    fitToWidth();

    addTap(*checkButton1, weakAction(*this, &authenticationViewController::select1));
    addTap(*checkButton2, weakAction(*this, &authenticationViewController::select2));
    addTap(*checkButton3, weakAction(*this, &authenticationViewController::select3));
    submitButn->addTarget(ui::ControlEvent::TouchUpInside, weakAction(*this, &authenticationViewController::submit));
    // Both outlets are locked and dereferenced here, so the storyboard must have connected them
    // before viewDidLoad runs.
    addTap(*selectSchoolLable.lock(), weakAction(*this, &authenticationViewController::selectJx));
    addTap(*selectCityLable.lock(), weakAction(*this, &authenticationViewController::selectCity));
}

namespace {

// Where a check button's icon starts, and where the text beside it ends, from the button's left.
constexpr double kIconInset = 10;
double contentEnd(const CheckButton& button) {
    // The label's left edge within the button plus its natural width gives where the text ends, in
    // the button's own coordinates.
    return button.label()->frame().x() + button.label()->sizeThatFits({}).width;
}

// Changes only x and keeps y and size.
void moveTo(CheckButton& button, double x) { button.setFrame(ui::Rect({x, button.frame().y()}, button.frame().size)); }

}  // namespace

void authenticationViewController::fitToWidth() {
    const double right = view()->bounds().width() - 8;
    // The three statuses sit in one row after "驾照状态:"; where their places above run past the
    // edge, they are spread evenly between the title and the edge instead.
    const std::shared_ptr<CheckButton> row[] = {checkButton1, checkButton2, checkButton3};
    // With a right edge of 312 on a 320-point view, the third button at x 260 with its text ending
    // at 80 reaches 340, so the row is respread.
    if (row[2]->frame().x() + contentEnd(*row[2]) > right) {
        constexpr double firstIcon = 88;
        double contents = 0;
        for (const auto& button : row) contents += contentEnd(*button) - kIconInset;
        // With text ends of 40, 70 and 80, contents is 30 + 60 + 70 = 160 and gap is (312 - 88 -
        // 160) / 2 = 32. The icons then land at 88, 150 and 242, so the buttons' x values are 78,
        // 140 and 232.
        const double gap = (right - firstIcon - contents) / 2;
        double icon = firstIcon;
        for (const auto& button : row) {
            moveTo(*button, icon - kIconInset);
            icon += contentEnd(*button) - kIconInset + gap;
        }
    }
    // The terms box moves left as far as its text needs.
    const double overflow = checkButton4->frame().x() + contentEnd(*checkButton4) - right;
    if (overflow > 0) moveTo(*checkButton4, checkButton4->frame().x() - overflow);
}

// Any touch on the view ends editing of the card field.
void authenticationViewController::touchesBegan(const ui::Touches&) { idCard->resignFirstResponder(); }

void authenticationViewController::chooseStatus(CheckButton& tapped, const QString& value) {
    // IFjiazheng changes only when RadioChoice::choose returns true for the tapped button.
    if (RadioChoice::choose(tapped, {checkButton1.get(), checkButton2.get(), checkButton3.get()})) IFjiazheng = value;
}

void authenticationViewController::select1(ui::GestureRecognizer*) { chooseStatus(*checkButton1, QStringLiteral("1")); }

void authenticationViewController::select2(ui::GestureRecognizer*) { chooseStatus(*checkButton2, QStringLiteral("2")); }

void authenticationViewController::select3(ui::GestureRecognizer*) { chooseStatus(*checkButton3, QStringLiteral("3")); }

void authenticationViewController::selectCity(ui::GestureRecognizer*) {
    auto self = std::static_pointer_cast<authenticationViewController>(shared_from_this());
    // Passes the controller as the sheet's delegate, so a confirmed city reaches actionSheet.
    ui::CityPickerSheet::create(QStringLiteral("定位城市"), self)->showInView(view());
}

void authenticationViewController::selectJx(ui::GestureRecognizer*) {
    auto self = std::static_pointer_cast<authenticationViewController>(shared_from_this());
    // cityName is empty until a city is confirmed, and afterwards it holds the city with "市"
    // added.
    JXView::create(QStringLiteral("选择驾校列表"), self)->showInView(view(), cityName);
}

void authenticationViewController::actionSheet(const std::shared_ptr<ui::View>& sheet, int index) {
    if (index == ui::CityPickerSheet::confirmIndex) {
        // The index alone tells which sheet closed, so the cast to CityPickerSheet depends on that
        // index belonging only to the city picker.
        const QString city = std::dynamic_pointer_cast<ui::CityPickerSheet>(sheet)->locate().city;
        selectCityLable.lock()->setText(city);
        cityName = city + QStringLiteral("市");
    } else if (index == JXView::confirmIndex) {
        const auto school = std::dynamic_pointer_cast<JXView>(sheet)->model();
        // A confirmed school with an empty name changes nothing, so any earlier OrgId and label
        // text stay.
        if (school->Name().isEmpty()) return;
        selectSchoolLable.lock()->setText(school->Name());
        OrgId = school->ID();
    }
}

bool authenticationViewController::checkUserIdCard(const QString& text) {
    return EnrolmentChecks::isIdentityCard(text);
}

void authenticationViewController::submit(ui::Button*) {
    // Checks run in order: the school, then an empty card, then the card's format. The first one
    // that fails shows its error and stops the submit.
    if (OrgId.isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("您还没有选择驾校"));
        return;
    }
    if (idCard->text().isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("身份证号码必须要填"));
        idCard->becomeFirstResponder();
        return;
    }
    if (!checkUserIdCard(idCard->text())) {
        OverlayShortcuts::showError(QStringLiteral("输入的身份证号码不合法,请重新进行输入"));
        // An invalid number is cleared. Unlike the empty case, the field is not given focus.
        idCard->setText(QStringLiteral(""));
        return;
    }
    card = idCard->text();
    // Takes the label's text as shown, without the "市" that actionSheet adds.
    cityName = selectCityLable.lock()->text();
    renZheng();
}

void authenticationViewController::renZheng() {
    ServiceRequest request(RequestIndex::IdentityAuthRequest());
    request.addItem({{QStringLiteral("OrgId"), OrgId},
                     {QStringLiteral("ID"), ID},
                     {QStringLiteral("IFjiazheng"), IFjiazheng},
                     {QStringLiteral("card"), card},
                     {QStringLiteral("phone"), phone}});
    auto self = std::static_pointer_cast<authenticationViewController>(shared_from_this());
    // The lambda holds self, so the controller outlives the request until the reply is handled.
    request.send(self, [self](const ServiceReply& reply) { self->identityAuthHandler(reply); });
}

void authenticationViewController::identityAuthHandler(const ServiceReply& reply) {
    // A reply without data ends silently.
    if (!reply.hasData()) return;
    if (RequestIndex::IdentityAuthRequest().refused(reply)) {
        OverlayShortcuts::showError(reply.msg());
        return;
    }
    OverlayShortcuts::showSuccess(QStringLiteral("认证成功"));
}

void authenticationViewController::return_() {
    // Ends editing before dismissing, so the keyboard goes with the screen.
    endEditing(true);
    dismissViewController(true);
}
