#include "enrolment/RegisterController.h"

#include "enrolment/EnrolmentChecks.h"
#include "platform/ClassRegistry.h"
#include "platform/LayoutConstraint.h"
#include "platform/TextField.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceRequest.h"

void RegisterController::registerClass() {
    UI_REGISTER_CLASS(RegisterController)
    UI_OUTLETS(RegisterController, phone, checkCode, password, phoneTextField, checkCodeField, passwordField,
               zcLable_returnHorizontal, zcLable_zcTitleViewHorizontal)
    UI_ACTIONS(RegisterController, getCheckCode, regist, finishView);
}

void RegisterController::viewDidLoad() {
    // The title keeps the scene's margins, the same on both sides, so that it stays centred.
    DeviceSize::current().setConstants({zcLable_returnHorizontal}, {.at320x480 = 70, .at320x568 = 70});
}

void RegisterController::touchesBegan(const ui::Touches&) {
    for (const auto& field : {phoneTextField, checkCodeField, passwordField})
        if (auto alive = field.lock()) alive->resignFirstResponder();
}

void RegisterController::showRefusal(const ServiceReply& reply, const QString& fallback) {
    OverlayShortcuts::showError(reply.msgOr(fallback));
}

bool RegisterController::validateMobile(const QString& text) { return EnrolmentChecks::isMobileNumber(text); }

void RegisterController::refuseNumber() {
    OverlayShortcuts::showError(QStringLiteral("手机号码不合法，请重新输入！"));
    phone.lock()->setText(QStringLiteral(""));
}

void RegisterController::getCheckCode() {
    if (!validateMobile(phone.lock()->text())) {
        refuseNumber();
        return;
    }
    getCode();
}

void RegisterController::regist() {
    if (phone.lock()->text().isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("手机号码不能为空!"));
        return;
    }
    if (!validateMobile(phone.lock()->text())) {
        refuseNumber();
        return;
    }
    if (checkCode.lock()->text().isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("验证码不能为空!"));
        return;
    }
    if (password.lock()->text().isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("密码不能为空!"));
        return;
    }
    toRegist();
}

void RegisterController::getCode() {
    ServiceRequest request(RequestIndex::SmsCodeRequest());
    request.addItem({{QStringLiteral("phone"), phone.lock()->text()}});
    auto self = std::static_pointer_cast<RegisterController>(shared_from_this());
    request.send(self, [self](const ServiceReply& reply) { self->smsCodeHandler(reply); });
}

void RegisterController::smsCodeHandler(const ServiceReply& reply) {
    // A service that says it sent nothing (too soon, a number it refuses) is not told to the user
    // as a code on its way; any other reply is.
    if (reply.code().isPresent() && !RequestIndex::SmsCodeRequest().succeeded(reply)) {
        showRefusal(reply, QStringLiteral("获取验证码失败"));
        return;
    }
    OverlayShortcuts::showSuccess(QStringLiteral("获取验证码成功,请注意查收短信"));
}

void RegisterController::toRegist() {
    ServiceRequest request(RequestIndex::RegisterRequest());
    request.addItem({{QStringLiteral("phone"), phone.lock()->text()},
                     {QStringLiteral("RndCode"), checkCode.lock()->text()},
                     {QStringLiteral("password"), password.lock()->text()}});
    auto self = std::static_pointer_cast<RegisterController>(shared_from_this());
    request.send(self, [self](const ServiceReply& reply) { self->registerHandler(reply); });
}

void RegisterController::registerHandler(const ServiceReply& reply) {
    // The refusal code stands for a wrong SMS code and also for a bound the service keeps (too many
    // registrations from one address, too many wrong codes for a phone today): the service's own
    // words say which.
    if (RequestIndex::RegisterRequest().refused(reply))
        showRefusal(reply, QStringLiteral("验证码错误,注册失败"));
    else if (RequestIndex::RegisterRequest().succeeded(reply))
        OverlayShortcuts::showSuccess(QStringLiteral("恭喜您注册成功!"));
    // Any other refusal (a number registered already, ...) is told in the service's words; a
    // body that is no reply at all still shows nothing.
    else if (reply.code().isPresent())
        showRefusal(reply, QStringLiteral("注册失败"));
}

void RegisterController::finishView() {
    endEditing(true);
    dismissViewController(true);
}
