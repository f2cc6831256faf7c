#pragma once
// View animation blocks. The block's changes land on the views at once (code reads the new values
// straight back); the recorder keeps where each animated property came from, so the renderer can
// draw it moving. The completion runs on the main run loop once the duration has passed.
#include <functional>

namespace ui {

void animate(double duration, const std::function<void()>& animations,
             std::function<void(bool finished)> completion = {});

}  // namespace ui
