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

    // The tagged parts, found when the panel wakes from its scene.
    std::weak_ptr<ui::View> mAccountReg;
    std::weak_ptr<ui::View> mAbout;
    std::weak_ptr<ui::View> mServer;
    std::weak_ptr<ui::View> mFeedBack;
    // Never set by anything.
    std::weak_ptr<ui::ImageView> mLoginImg;
    std::weak_ptr<ui::Label> mAccountName;
    std::weak_ptr<ui::View> mLoginView;
};
