#pragma once
// A personal-centre panel. The hub's scene makes its personal centre of this class; the hub's own
// code does not use it. Made from a scene, it takes its subviews tagged 12 to 15 as the
// registration, about, service and feedback parts and gives each a tap recogniser whose action
// does nothing. Made in code, it is a plain green panel.
#include "platform/View.h"

#include <memory>

namespace ui {
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace ui

class MainAccountView : public ui::View {
public:
    static constexpr int kRegistrationTag = 12;
    static constexpr int kAboutTag = 13;
    static constexpr int kServiceTag = 14;
    static constexpr int kFeedbackTag = 15;

    // Enters the class for scenes.
    static void registerClass();
    // A panel made in code: green.
    static std::shared_ptr<MainAccountView> create(const ui::Rect& frame = {});

    using View::View;
    const char* className() const override { return "MainAccountView"; }

    void awakeFromNib() override;
    // The tagged parts' taps: nothing happens.
    void action(ui::GestureRecognizer* sender);

    std::shared_ptr<ui::View> mAccountReg() const { return m_mAccountReg.lock(); }
    std::shared_ptr<ui::View> mAbout() const { return m_mAbout.lock(); }
    std::shared_ptr<ui::View> mServer() const { return m_mServer.lock(); }
    std::shared_ptr<ui::View> mFeedBack() const { return m_mFeedBack.lock(); }
    // Never set by anything.
    std::shared_ptr<ui::ImageView> mLoginImg() const { return m_mLoginImg.lock(); }
    std::shared_ptr<ui::Label> mAccountName() const { return m_mAccountName.lock(); }
    std::shared_ptr<ui::View> mLoginView() const { return m_mLoginView.lock(); }

private:
    std::weak_ptr<ui::View> m_mAccountReg;
    std::weak_ptr<ui::View> m_mAbout;
    std::weak_ptr<ui::View> m_mServer;
    std::weak_ptr<ui::View> m_mFeedBack;
    std::weak_ptr<ui::ImageView> m_mLoginImg;
    std::weak_ptr<ui::Label> m_mAccountName;
    std::weak_ptr<ui::View> m_mLoginView;
};
