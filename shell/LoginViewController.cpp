/*
 * Drives the sign-in scene. Two role check buttons choose between the student login and the
 * coach/school login, and login() checks that both fields are filled before it sends the chosen
 * role's request. viewDidLoad builds the role buttons, wires the taps and the field delegates,
 * adjusts the layout for narrow screens and pre-fills the name from the stored record. A
 * successful reply stores the account type, record and token in SignInStore and presents the main
 * scene; a failed reply shows its message.
 */
#include "shell/LoginViewController.h"

#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/LayoutConstraint.h"
#include "platform/Log.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/core/CheckButton.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/JiaXiaoModel.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RadioGroup.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInKeys.h"
#include "shell/core/SignInStore.h"
#include "shell/core/StudentLoginQuery.h"
#include "shell/core/UserModel.h"
#include "shell/core/WeakAction.h"

#include <QRegularExpression>

namespace {

// Builds one role button; the two buttons differ only in frame, text, tag and whether they start
// checked.
std::shared_ptr<CheckButton> makeRoleButton(const ui::Rect& frame, const QString& text, int tag, bool checked) {
    auto button = CheckButton::create(frame);
    button->setStyle(2);
    button->setValue(2);
    button->label()->setText(text);
    button->setTag(tag);
    button->setChecked(checked);
    return button;
}

}  // namespace

// Lets the scene's layout fill the constraint, button and field outlets, and hook up finishView,
// login and clearData.
void LoginViewController::registerClass() {
    UI_REGISTER_CLASS(LoginViewController)
    UI_OUTLETS(LoginViewController, logoView_top, logo_Hrozontal, mainView_logo_Hrozontal, loginLable_horizontal,
               leftLoginHorizontal, loginBtn, username, password)
    UI_ACTIONS(LoginViewController, finishView, login, clearData);
}

void LoginViewController::viewDidLoad() {
    // The student role starts checked and the coach/school role unchecked, so a role is chosen
    // even when no record is stored.
    m_checkButton1 = makeRoleButton(ui::Rect(55, 397, 150, 30), QStringLiteral("学员"), 11, true);
    m_checkButton2 = makeRoleButton(ui::Rect(180, 397, 150, 30), QStringLiteral("教练/驾校"), 12, false);

    // The group only gathers the pair; the taps below keep exactly one of them checked.
    auto group = RadioGroup::create();
    group->add(m_checkButton1);
    group->add(m_checkButton2);
    view()->addSubview(m_checkButton1);
    view()->addSubview(m_checkButton2);

    // A tap recogniser on the button itself wins over the button's own toggle, so a tap on the
    // checked role leaves it checked.
    m_checkButton1->addGestureRecognizer(
        ui::TapGestureRecognizer::create(weakAction(*this, &LoginViewController::select1)));
    m_checkButton2->addGestureRecognizer(
        ui::TapGestureRecognizer::create(weakAction(*this, &LoginViewController::select2)));
    // username and password are weak outlets, locked at each use; the controller goes to them as a
    // weak delegate.
    std::weak_ptr<LoginViewController> weakSelf = std::static_pointer_cast<LoginViewController>(shared_from_this());
    username.lock()->setDelegate(weakSelf);
    password.lock()->setDelegate(weakSelf);

    fitToSmallScreens();

    // Nothing ever stores "0"; the check stands for "not signed out".
    if (SignInStore::accountType() != QLatin1String("0")) initViewDate();
}

void LoginViewController::fitToSmallScreens() {
    const DeviceSize size = DeviceSize::current();
    if (!size.isNarrow()) return;

    // Each call gives one value per narrow size: for example, loginLable_horizontal becomes 130 at
    // 320x480 and 110 at 320x568.
    size.setConstants({logoView_top}, {.at320x480 = 50, .at320x568 = 50});
    size.setConstants({logo_Hrozontal, mainView_logo_Hrozontal}, {.at320x480 = 100, .at320x568 = 100});
    size.setConstants({loginLable_horizontal}, {.at320x480 = 130, .at320x568 = 110});
    size.setConstants({leftLoginHorizontal}, {.at320x480 = 100, .at320x568 = 80});

    const ui::Rect student = m_checkButton1->frame();
    // Both buttons move up to y 300; the student button keeps its x of 55 and the other moves from
    // 180 to 150.
    m_checkButton1->setFrame(ui::Rect(student.x(), 300, student.width(), student.height()));
    const ui::Rect other = m_checkButton2->frame();
    m_checkButton2->setFrame(ui::Rect(150, 300, other.width(), other.height()));
    const ui::Font roleFont = ui::Font::named(QStringLiteral("Arial"), 15);
    m_checkButton1->label()->setFont(roleFont);
    m_checkButton2->label()->setFont(roleFont);
}

void LoginViewController::initViewDate() {
    const QJsonObject record = SignInStore::record();
    // A record of neither kind leaves the name empty and keeps the student role checked from
    // viewDidLoad.
    if (SignInStore::isStudent()) {
        username.lock()->setText(UserModel::newWithDict(record)->phone());
        m_checkButton1->setChecked(true);
        m_checkButton2->setChecked(false);
    } else if (SignInStore::isSchoolAccount()) {
        username.lock()->setText(JiaXiaoModel::newWithDict(record)->UserName());
        m_checkButton2->setChecked(true);
        m_checkButton1->setChecked(false);
    }
}

void LoginViewController::touchesBegan(const ui::Touches&) {
    username.lock()->resignFirstResponder();
    password.lock()->resignFirstResponder();
}

bool LoginViewController::textFieldShouldEndEditing(ui::TextField&) { return true; }

void LoginViewController::choose(const std::shared_ptr<CheckButton>& tapped,
                                 const std::shared_ptr<CheckButton>& other) {
    // A tap on the role that is already checked returns here, without logging.
    if (tapped->isChecked()) return;
    tapped->setChecked(true);
    other->setChecked(false);
    ui::log(QStringLiteral("login: role %1 tapped").arg(tapped->label()->text()));
}

void LoginViewController::select1(ui::GestureRecognizer*) { choose(m_checkButton1, m_checkButton2); }

void LoginViewController::select2(ui::GestureRecognizer*) { choose(m_checkButton2, m_checkButton1); }

void LoginViewController::finishView() {
    // Editing ends before the dismissal, so no field keeps the keyboard up while the scene goes.
    endEditing(true);
    dismissViewController(true);
    ui::log(QStringLiteral("login: back tapped"));
}

void LoginViewController::login() {
    endEditing(true);
    if (!checkNull()) return;
    // If neither button is checked, nothing is sent.
    if (m_checkButton1->isChecked())
        stuLogin();
    else if (m_checkButton2->isChecked())
        schoolLogin();
}

// The name is checked first: with both fields empty, only the name error shows and the name field
// takes focus.
bool LoginViewController::checkNull() {
    if (username.lock()->text().isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("用户名不能为空!"));
        username.lock()->becomeFirstResponder();
        return false;
    }
    if (password.lock()->text().isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("密码不能为空!"));
        password.lock()->becomeFirstResponder();
        return false;
    }
    return true;
}

void LoginViewController::stusLogin() { StudentLoginQuery::send(username.lock()->text(), password.lock()->text()); }

void LoginViewController::stuLogin() {
    sendLogin(RequestIndex::StudentLoginRequest(), QStringLiteral("Phone"), QStringLiteral("PSD"),
              &LoginViewController::studentLoginHandler);
}

bool LoginViewController::checkTel(const QString& text) {
    // ICU's reading of \d (any decimal digit), as the phone platform matches it. The whole text
    // must match: on its own "$" would also accept a name that ends in a line break.
    static const QRegularExpression mobile(
        QRegularExpression::anchoredPattern(QStringLiteral("^((13[0-9])|(147)|(15[^4,\\D])|(18[0,5-9]))\\d{8}$")),
        QRegularExpression::UseUnicodePropertiesOption);
    // The anchored pattern needs 11 digits with a prefix such as 13x, 147, 15x other than 154, 180
    // or 185 to 189. For example, 13912345678 matches and 15412345678 does not.
    return !text.isEmpty() && mobile.match(text).hasMatch();
}

void LoginViewController::schoolLogin() {
    // A mobile number signs in under the Phone/PSD keys and anything else under userName/psd, so
    // 13912345678 goes as Phone.
    const bool mobile = checkTel(username.lock()->text());
    sendLogin(RequestIndex::SchoolLoginRequest(), mobile ? QStringLiteral("Phone") : QStringLiteral("userName"),
              mobile ? QStringLiteral("PSD") : QStringLiteral("psd"), &LoginViewController::schoolLoginHandler);
}

// Both logins send one item holding the name and the password under the given keys. The callback
// captures a shared pointer, so the controller lives until the reply runs the member handler.
void LoginViewController::sendLogin(const RequestKind& kind, const QString& nameKey, const QString& passwordKey,
                                    void (LoginViewController::*handler)(const ServiceReply&)) {
    ServiceRequest request(kind);
    request.addItem({{nameKey, username.lock()->text()}, {passwordKey, password.lock()->text()}});
    auto self = std::static_pointer_cast<LoginViewController>(shared_from_this());
    request.send(self, [self, handler](const ServiceReply& reply) { (self.get()->*handler)(reply); });
}

void LoginViewController::studentLoginHandler(const ServiceReply& reply) {
    if (!RequestIndex::StudentLoginRequest().succeeded(reply)) {
        OverlayShortcuts::showError(reply.msg());
        return;
    }
    saveNSUserDefaults(reply.payloadObject(SignInKeys::userRecord));
    SignInStore::saveSignInToken(reply.object().value(QStringLiteral("token")).toString());
    // The stored type is what viewDidLoad compares with "0" before it pre-fills the name.
    SignInStore::setAccountType(SignInKeys::studentAccount);
    OverlayShortcuts::showSuccess(reply.msg());
    jumpMainView();
}

void LoginViewController::schoolLoginHandler(const ServiceReply& reply) {
    if (!RequestIndex::SchoolLoginRequest().succeeded(reply)) {
        OverlayShortcuts::showError(reply.msg());
        return;
    }
    SignInStore::setAccountType(SignInKeys::schoolAccount);
    saveNSUserDefaults(reply.payloadObject(SignInKeys::userRecord));
    SignInStore::saveSignInToken(reply.object().value(QStringLiteral("token")).toString());
    OverlayShortcuts::showSuccess(reply.msg());
    jumpMainView();
}

// initViewDate reads this record back through SignInStore::record.
void LoginViewController::saveNSUserDefaults(QJsonObject record) { SignInStore::saveRecord(std::move(record)); }

void LoginViewController::jumpMainView() { ScenePresenter::present(*this, QStringLiteral("mainView")); }

// Clears everything SignInStore holds; the text in the fields on screen stays as it is.
void LoginViewController::clearData() { SignInStore::clearAll(); }
