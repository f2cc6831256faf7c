#pragma once
// Identity authentication ("stuRenZhengStorad"): a signed-in student who is not yet authenticated
// states the driving-licence status, picks a city and a school, types the identity-card number and
// submits; the service links the student to the school. The stored sign-in record is left as it
// is: the next login brings the new state.
//
// Licence status ("IFjiazheng"): "1" 有 (the default), "2" 学习中, "3" 打算学习.
#include "platform/ActionSheetDelegate.h"
#include "platform/ViewController.h"

#include <QString>

#include <memory>

namespace ui {
class Button;
class GestureRecognizer;
class Label;
class TextField;
}  // namespace ui
class CheckButton;
class ServiceReply;

class authenticationViewController : public ui::ViewController, public ui::ActionSheetDelegate {
public:
    static void registerClass();
    const char* className() const override { return "authenticationViewController"; }

    void viewDidLoad() override;
    void touchesBegan(const ui::Touches& touches) override;

    void select1(ui::GestureRecognizer* sender);
    void select2(ui::GestureRecognizer* sender);
    void select3(ui::GestureRecognizer* sender);
    void selectCity(ui::GestureRecognizer* sender);
    void selectJx(ui::GestureRecognizer* sender);
    // 1: a city was confirmed; 2: a school was confirmed; 0 and 3 change nothing.
    void actionSheet(const std::shared_ptr<ui::View>& sheet, int index) override;
    void submit(ui::Button* sender);
    static bool checkUserIdCard(const QString& text);
    void renZheng();
    // The storyboard's back action ("return").
    void return_();

    std::shared_ptr<CheckButton> checkButton1, checkButton2, checkButton3, checkButton4;
    std::shared_ptr<ui::TextField> idCard;
    std::shared_ptr<ui::Button> submitButn;
    QString cityName;
    QString OrgId;
    QString ID;
    QString IFjiazheng;
    QString card;
    QString phone;

    std::weak_ptr<ui::Label> selectCityLable, selectSchoolLable;

private:
    // Keeps the status buttons and the terms box within a narrow screen's width.
    void fitToWidth();
    void chooseStatus(CheckButton& tapped, const QString& value);
    void identityAuthHandler(const ServiceReply& reply);
};
