#pragma once
// Registration ("registerStord"): a visitor asks for an SMS code to a mobile number, then registers
// with the code and a password. Nobody is signed in by it; the sign-in store is not touched.
#include "platform/ViewController.h"

#include <QString>

#include <memory>

namespace ui {
class LayoutConstraint;
class TextField;
}  // namespace ui
class ServiceReply;

class RegisterController : public ui::ViewController {
public:
    static void registerClass();
    const char* className() const override { return "RegisterController"; }

    void viewDidLoad() override;
    void touchesBegan(const ui::Touches& touches) override;

    // The storyboard's actions.
    void getCheckCode();
    void regist();
    void finishView();

    static bool validateMobile(const QString& text);
    // Sends the SMS-code request and the registration.
    void getCode();
    void toRegist();

    std::weak_ptr<ui::TextField> phone, checkCode, password;
    std::weak_ptr<ui::TextField> phoneTextField, checkCodeField, passwordField;
    std::weak_ptr<ui::LayoutConstraint> zcLable_returnHorizontal, zcLable_zcTitleViewHorizontal;

private:
    // Empties the phone field after the notice that the number is not valid.
    void refuseNumber();
    void smsCodeHandler(const ServiceReply& reply);
    void registerHandler(const ServiceReply& reply);
    // A refusal the service explains: its "msg", or `fallback` when it gives none.
    static void showRefusal(const ServiceReply& reply, const QString& fallback);
};
