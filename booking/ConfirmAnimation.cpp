/*
 * Both pops use a keyframe animation built fresh by make: open adds it to the overlay as it is,
 * and close first sets the delegate so that the animation's end reaches it.
 */
#include "booking/ConfirmAnimation.h"

#include "platform/KeyframeAnimation.h"
#include "platform/LayerAnimations.h"

std::shared_ptr<ui::KeyframeAnimation> ConfirmAnimation::make() {
    auto animation = ui::KeyframeAnimation::create(QStringLiteral("transform"));
    animation->setValues({ui::Transform::identity(), ui::Transform::scale(1.3, 1.3), ui::Transform::scale(0.7, 0.7),
                          ui::Transform::scale(1.2, 1.2), ui::Transform::scale(0.9, 0.9), ui::Transform::identity()});
    animation->setDuration(duration);
    return animation;
}

// Each call makes a new animation, so an opening and a closing pop never share a delegate.
void ConfirmAnimation::open(const std::shared_ptr<ui::View>& overlay) { ui::LayerAnimations::add(overlay, make()); }

void ConfirmAnimation::close(const std::shared_ptr<ui::View>& overlay,
                             const std::shared_ptr<ui::AnimationDelegate>& delegate) {
    auto animation = make();
    animation->setDelegate(delegate);
    ui::LayerAnimations::add(overlay, animation);
}
