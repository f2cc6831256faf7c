#include "platform/ViewAnimation.h"

#include "platform/RunLoop.h"
#include "platform/ViewAnimationRecorder.h"

#include <algorithm>

namespace ui {

void animate(double duration, const std::function<void()>& animations, std::function<void(bool)> completion) {
    auto& recorder = ViewAnimationRecorder::shared();
    recorder.beginBlock(duration, TimingFunction::EaseInEaseOut);
    try {
        if (animations) animations();
    } catch (...) {
        recorder.commitBlock();
        throw;
    }
    recorder.commitBlock();
    // Even a zero-length animation finishes on a later turn of the loop, never inside the call.
    if (completion) RunLoop::main().after(std::max(duration, 0.0), [completion] { completion(true); });
}

}  // namespace ui
