#pragma once
// Online enrolment ("wybmView"): anyone, signed in or not, picks a city and a school, types name,
// identity-card number, mobile number and a remark, chooses sex and car class, and sends an
// enrolment application to the school.
#include "platform/ActionSheetDelegate.h"
#include "platform/TextViewDelegate.h"
#include "platform/ViewController.h"

#include <QString>

#include <memory>

namespace ui {
class GestureRecognizer;
class Label;
class LayoutConstraint;
class TextField;
class TextView;
}  // namespace ui
class CheckButton;
class ServiceReply;

class WybmViewController : public ui::ViewController, public ui::ActionSheetDelegate, public ui::TextViewDelegate {
public:
    static constexpr int remarkLimit = 30;
    static constexpr double keyboardLift = 220;

    static void registerClass();
    const char* className() const override { return "WybmViewController"; }

    void viewDidLoad() override;
    void touchesBegan(const ui::Touches& touches) override;

    void contraistView();
    void initCheckButton1();
    void initCheckButton2();
    void initView();

    void select1(ui::GestureRecognizer* sender);
    void select2(ui::GestureRecognizer* sender);
    void select3(ui::GestureRecognizer* sender);
    void select4(ui::GestureRecognizer* sender);
    void selectCity(ui::GestureRecognizer* sender);
    void selectJx(ui::GestureRecognizer* sender);
    void actionSheet(const std::shared_ptr<ui::View>& sheet, int index) override;

    // The storyboard's submit action: runs every check, then sends the application.
    void submit();
    // "1" when every check passed, "-1" when any failed (each failure shows its own notice).
    QString check();
    void stuSubmit();
    void setCheckValue();
    static bool validateMobile(const QString& text);
    static bool checkUserIdCard(const QString& text);

    // The remark lifts the form above the keyboard and takes at most thirty characters.
    bool textViewShouldBeginEditing(ui::TextView& textView) override;
    bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const QString& text) override;
    void resumeView();
    void returnMain();

    std::shared_ptr<CheckButton> checkButton1, checkButton2, checkButton3, checkButton4;
    QString cityStr;
    QString OrgId;
    QString selectSexType;
    QString selectCarType;
    QString selectStatus;

    std::weak_ptr<ui::Label> selectCityLable, selectSchoolLable;
    std::weak_ptr<ui::TextField> stuNameTextField, idCardTextField, phoneTextField;
    std::weak_ptr<ui::TextView> bzTextView;
    std::weak_ptr<ui::LayoutConstraint> cityContrainstsH, selectSchoolContrainstH, stuNameFieldContraintH,
        idCardContrainstsH, phoneContrainstH, bzTextContraintsH, submitContrainstH, submitLeadingContrainstH,
        carPhoneConstraintH, bzTextViewHConstraint;

private:
    void moveView(double y);
    void enrolHandler(const ServiceReply& reply);
};
