#pragma once
// The login screen: signs a student, or a coach or school account, in against the user service
// and writes the sign-in store ("type" and "userInfo"), then presents a new hub over itself.
//
// Two role buttons, made in code, choose the login: "学员" (student) and "教练/驾校" (coach or
// school). Exactly one is checked; the student's when the screen opens, unless the store says the
// last login was a coach's or a school's. The rest of the screen comes from the storyboard scene
// "loginStord".
#include "platform/TextFieldDelegate.h"
#include "platform/ViewController.h"

#include <QJsonObject>
#include <QString>

#include <memory>

namespace ui {
class Button;
class GestureRecognizer;
class LayoutConstraint;
class TextField;
}  // namespace ui
class CheckButton;
struct RequestKind;
class ServiceReply;

class LoginViewController : public ui::ViewController, public ui::TextFieldDelegate {
public:
    // Enters the class and its outlets and actions for the storyboard.
    static void registerClass();

    const char* className() const override { return "LoginViewController"; }

    // --- Outlets of the scene "loginStord" ---
    std::weak_ptr<ui::TextField> username;
    std::weak_ptr<ui::TextField> password;
    std::weak_ptr<ui::Button> loginBtn;
    // Moved closer together on the 320-point-wide phones.
    std::weak_ptr<ui::LayoutConstraint> logoView_top;
    std::weak_ptr<ui::LayoutConstraint> logo_Hrozontal;
    std::weak_ptr<ui::LayoutConstraint> mainView_logo_Hrozontal;
    std::weak_ptr<ui::LayoutConstraint> loginLable_horizontal;
    std::weak_ptr<ui::LayoutConstraint> leftLoginHorizontal;

    void viewDidLoad() override;
    // A touch on the background puts the keyboard away.
    void touchesBegan(const ui::Touches& touches) override;
    bool textFieldShouldEndEditing(ui::TextField& field) override;

    // Pre-fills the user name and the role from the sign-in store; never the password.
    void initViewDate();
    // The role buttons' taps: check the tapped button and uncheck the other; a tap on the checked
    // one changes nothing.
    void select1(ui::GestureRecognizer* sender);
    void select2(ui::GestureRecognizer* sender);
    // The back control: ends editing and dismisses the screen.
    void finishView();
    // The login button: checks the fields, then sends the login of the checked role.
    void login();
    // The student login once more through the network helpers, only logging whether it
    // succeeded; nothing calls it.
    void stusLogin();
    void stuLogin();
    void schoolLogin();
    // Whether the text is a mobile number, which the school login sends as "Phone"/"PSD" rather
    // than as "userName"/"psd".
    static bool checkTel(const QString& text);
    // Presents a new hub ("mainView" of this screen's storyboard), which reads the store again.
    void jumpMainView();
    // True when both fields are filled; otherwise shows the notice and moves the keyboard to the
    // empty field.
    bool checkNull();
    // Forgets everything the app keeps in its user defaults (a storyboard action; no code calls it).
    void clearData();
    // Stores the signed-in user's record, without its password, under "userInfo", and writes the
    // store to disk at once.
    static void saveNSUserDefaults(QJsonObject record);

    const std::shared_ptr<CheckButton>& checkButton1() const { return m_checkButton1; }
    const std::shared_ptr<CheckButton>& checkButton2() const { return m_checkButton2; }

private:
    void fitToSmallScreens();
    void sendLogin(const RequestKind& kind, const QString& nameKey, const QString& passwordKey,
                   void (LoginViewController::*handler)(const ServiceReply&));
    void studentLoginHandler(const ServiceReply& reply);
    void schoolLoginHandler(const ServiceReply& reply);
    // The role buttons keep exactly one checked.
    static void choose(const std::shared_ptr<CheckButton>& tapped, const std::shared_ptr<CheckButton>& other);

    std::shared_ptr<CheckButton> m_checkButton1;
    std::shared_ptr<CheckButton> m_checkButton2;
};
