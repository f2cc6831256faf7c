#pragma once
// A single tap: the finger goes down and comes up without wandering off.
#include "platform/GestureRecognizer.h"

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
public:
    // How far the finger may move before it is no longer a tap, in root points.
    static constexpr double kAllowedMovement = 10;

    static std::shared_ptr<TapGestureRecognizer> create(std::function<void(GestureRecognizer&)> target = {});

    const char* className() const override { return "TapGestureRecognizer"; }
    bool yieldsToControls() const override { return true; }

protected:
    void moved() override;
    void ended() override;
};

}  // namespace ui
