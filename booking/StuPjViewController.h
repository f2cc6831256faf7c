#pragma once
// The rating form: a signed-in student rates the own coach with stars, a yes/no answer and a
// short remark, sends the rating and, once the service has stored it, opens a fresh list of the
// student's ratings over the form.
//
// The scene "StuPingJiaWrite"; the opener hands over the coach with setKmModel before showing it.
// The stars and the two answer buttons are made in code at fixed places.
#include "platform/TextViewDelegate.h"
#include "platform/ViewController.h"

#include <QString>

#include <memory>

namespace ui {
class GestureRecognizer;
class LayoutConstraint;
class TextView;
}  // namespace ui
class CheckButton;
class CustomStar;
class KM2Model;
class ServiceReply;

class StuPjViewController : public ui::ViewController, public ui::TextViewDelegate {
public:
    // The remark's room, in the platform's text units.
    static constexpr int remarkLimit = 30;

    static void registerClass();
    const char* className() const override { return "StuPjViewController"; }

    const std::shared_ptr<KM2Model>& kmModel() const { return m_kmModel; }
    void setKmModel(std::shared_ptr<KM2Model> kmModel) { m_kmModel = std::move(kmModel); }

    void viewDidLoad() override;
    // On 320-point-wide phones the title sits further left.
    void contraistView();
    // The "否" / "是" pair; exactly one is checked, "否" to begin with.
    void initCheckBtn();
    void select1(ui::GestureRecognizer* sender);
    void select2(ui::GestureRecognizer* sender);
    // The remark's limit: an edit that would make it longer than remarkLimit is refused with a
    // notice, whatever its length (a typed character or a paste); deletions always go in.
    bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const QString& text) override;
    // A touch beside the controls puts the keyboard away.
    void touchesBegan(const ui::Touches& touches) override;
    // Sends the rating as it stands; nothing is required.
    void subMitPj();
    // Opens a new list of the student's ratings over the form.
    void jumpPage();
    // The back control.
    void returnBtn();

    std::shared_ptr<CustomStar> statView;
    std::shared_ptr<CheckButton> checkButton1;
    std::shared_ptr<CheckButton> checkButton2;
    // The ratingAnswer chosen: "0" no, "1" yes.
    QString selectBtn;
    // The ratingStars sent: "0" until a star has been tapped.
    QString serviceType;
    QString content;

    std::weak_ptr<ui::TextView> contentTextView;
    std::weak_ptr<ui::LayoutConstraint> titleHContraist;

private:
    void ratingSubmitHandler(const ServiceReply& reply);

    std::shared_ptr<KM2Model> m_kmModel;
};
