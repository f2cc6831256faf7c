#pragma once
// "意见反馈": anyone sends a feedback text with a way to reach them; after the service has it, a
// new hub comes up over the form.
#include "platform/TextViewDelegate.h"
#include "platform/ViewController.h"

#include <memory>

class ServiceReply;

namespace ui {
class Label;
class LayoutConstraint;
class TextField;
class TextView;
}  // namespace ui

class FaceBackViewController : public ui::ViewController, public ui::TextViewDelegate {
public:
    static void registerClass();
    const char* className() const override { return "FaceBackViewController"; }

    // Outlets of the scene "faceBookStord".
    std::weak_ptr<ui::TextView> content;
    std::weak_ptr<ui::TextField> contactWay;
    std::weak_ptr<ui::LayoutConstraint> lable_returnBtn;
    std::weak_ptr<ui::LayoutConstraint> lable_view_horizontal;

    // The placeholder inside `content`, shown while it is empty.
    const std::shared_ptr<ui::Label>& label() const { return m_label; }

    void viewDidLoad() override;
    void setView();
    void textViewDidChange(ui::TextView& textView) override;
    void touchesBegan(const ui::Touches& touches) override;

    // Storyboard actions.
    void submit();
    void finish();

    void jumpMainView();

private:
    void submitHandler(const ServiceReply& reply);

    std::shared_ptr<ui::Label> m_label;
};
