#pragma once
// Told when a layer animation (key-frame or transition) stops: finished is false when it was
// removed or replaced before its time ran out.

namespace ui {

class Animation;

class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;
    virtual void animationDidStop(Animation& animation, bool finished) = 0;
};

}  // namespace ui
