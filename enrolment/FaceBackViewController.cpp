/*
 * Shows the feedback form, a text view with a placeholder label and a contact field, and sends
 * both through FeedbackSubmission. Submitting checks both fields before anything is sent. A
 * successful reply shows the service's message and presents the hub scene "mainView" over the
 * form. A failed reply shows the message as an error and leaves the form as it was.
 */
#include "enrolment/FaceBackViewController.h"

#include "enrolment/FeedbackSubmission.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ScenePresenter.h"

void FaceBackViewController::registerClass() {
    UI_REGISTER_CLASS(FaceBackViewController)
    UI_OUTLETS(FaceBackViewController, content, contactWay, lable_returnBtn, lable_view_horizontal)
    UI_ACTIONS(FaceBackViewController, submit, finish);
}

void FaceBackViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto text = content.lock();
    text->setCornerRadius(10);
    // The placeholder sits at 3,3 inside the text view and takes no touches, so a tap on it still
    // reaches the text view beneath.
    m_label = ui::Label::create({3, 3, 200, 20}, QStringLiteral("在此输入反馈意见"));
    m_label->setUserInteractionEnabled(false);
    m_label->setFont(ui::Font::systemFont(15));
    m_label->setTextColor(ui::Color::lightGray());
    text->addSubview(m_label);
    // The controller is the text view's delegate, so textViewDidChange can hide the placeholder
    // while the user types.
    text->setDelegate(std::static_pointer_cast<FaceBackViewController>(shared_from_this()));
    setView();
}

void FaceBackViewController::setView() {
    if (DeviceSize::current().isNarrow()) DeviceSize::setConstants({lable_view_horizontal}, 100);
}

void FaceBackViewController::textViewDidChange(ui::TextView& textView) {
    // The placeholder comes back as soon as the text is cleared again.
    m_label->setHidden(!textView.text().isEmpty());
}

void FaceBackViewController::touchesBegan(const ui::Touches&) {
    // A touch outside the fields closes the keyboard for whichever of the two fields holds it.
    content.lock()->resignFirstResponder();
    contactWay.lock()->resignFirstResponder();
}

void FaceBackViewController::submit() {
    const QString text = content.lock()->text();
    const QString contact = contactWay.lock()->text();
    // The content is checked before the contact, so with both empty only the content error shows;
    // either error returns before any request is built.
    if (text.isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("反馈内容不能为空!"));
        return;
    }
    if (contact.isEmpty()) {
        OverlayShortcuts::showError(QStringLiteral("联系方式不能为空"));
        return;
    }
    // The reply callback captures the controller as a shared pointer, so it stays alive until the
    // reply arrives.
    auto self = std::static_pointer_cast<FaceBackViewController>(shared_from_this());
    FeedbackSubmission::make(text, contact).send(self, [self](const ServiceReply& reply) {
        self->submitHandler(reply);
    });
}

void FaceBackViewController::submitHandler(const ServiceReply& reply) {
    // The feedback entry of the request index decides success; the reply's msg is shown whether or
    // not it succeeded.
    if (!RequestIndex::FeedbackSubmitRequest().succeeded(reply)) {
        OverlayShortcuts::showError(reply.msg());
        return;
    }
    OverlayShortcuts::showSuccess(reply.msg());
    jumpMainView();
}

void FaceBackViewController::finish() {
    endEditing(true);
    dismissViewController(true);
}

void FaceBackViewController::jumpMainView() { ScenePresenter::present(*this, QStringLiteral("mainView")); }
