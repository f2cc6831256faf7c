#pragma once
// The pop of the booking screens' confirm overlays: a one-second key-frame animation of the
// overlay layer's transform through the scales 1, 1.3, 0.7, 1.2, 0.9 and 1, evenly spaced. It
// changes no model value. The opening pop has no delegate; a closing pop tells its delegate when it
// stops, which then removes the overlay.
#include <memory>

namespace ui {
class AnimationDelegate;
class KeyframeAnimation;
class View;
}  // namespace ui

class ConfirmAnimation {
public:
    ConfirmAnimation() = delete;

    static constexpr double duration = 1.0;

    static std::shared_ptr<ui::KeyframeAnimation> make();
    static void open(const std::shared_ptr<ui::View>& overlay);
    static void close(const std::shared_ptr<ui::View>& overlay, const std::shared_ptr<ui::AnimationDelegate>& delegate);
};
